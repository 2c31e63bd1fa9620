// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <QString>

namespace orvex::ui {

// Our texts are UTF-8 (core/ has no Qt); Qt's strings are UTF-16.
inline QString toQString(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline QString toQString(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace orvex::ui
