// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace orvex::ui {

// The window's font: the design's 8-point "MS Sans Serif", or a sans serif of
// the same widths standing in for it. On Windows the program carries its
// stand-in (Liberation Sans, compiled in), so every machine draws the same
// letters at the same widths; elsewhere the system's is used.
QFont designFont();

// Loads the carried Liberation Sans (regular and bold) into the application's
// fonts, once; its family name, or an empty string where the platform cannot
// take an application font (Qt's offscreen platform on Windows) or the
// program was built without it.
QString carriedFontFamily();

} // namespace orvex::ui
