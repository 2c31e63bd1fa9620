// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orvex::control {

// A JSON string for UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonText(std::string_view text);

// A moment as ISO 8601 in UTC, to the second: "2027-01-02T05:40:47Z".
std::string isoUtc(std::chrono::system_clock::time_point moment);

} // namespace orvex::control
