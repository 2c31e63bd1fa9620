// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orvex::json {

// `text` as a JSON string, quotes included: '"' and '\' escaped, and every
// control character as \u00XX, so a byte read from a file never breaks the
// document. UTF-8 passes through.
std::string quoted(std::string_view text);

// A moment as ISO 8601 in UTC, to the second: "2027-01-02T05:40:47Z".
std::string isoUtc(std::chrono::system_clock::time_point moment);

} // namespace orvex::json
