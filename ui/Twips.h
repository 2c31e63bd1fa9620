// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QtMath>

namespace orvex::ui {

// The window was designed in twips: 15 twips are one pixel at 96 dpi. Qt's
// high-dpi scaling takes care of other screens.
inline int twips(int value)
{
    return qRound(value / 15.0);
}
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace orvex::ui
