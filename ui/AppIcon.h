// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace orvex::ui {

// The program's icon, compiled in: drawn at 16, 24 and 32 pixels.
QIcon appIcon();

// The icon at `size` pixels, scaled without smoothing from the drawing whose
// size divides it (48 from the 24, 64 to 256 from the 32); a null image for a
// size no drawing divides.
QImage appIconImage(int size);

// The 32-pixel drawing as an SVG document of pixel squares.
QString appIconSvg();

} // namespace orvex::ui
