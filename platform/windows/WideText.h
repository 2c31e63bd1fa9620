// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace orvex::windows {

// The rest of the editor speaks UTF-8; Win32's wide calls speak UTF-16.
// Conversions happen only where a path crosses into or out of Win32. A byte
// sequence that is not UTF-8 (or a lone surrogate in a name) becomes U+FFFD.
std::wstring toWide(const std::string &utf8);
std::string toUtf8(const std::wstring &wide);

} // namespace orvex::windows
