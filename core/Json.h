// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orvex::json {

// `text` as a JSON string, quotes included: '"' and '\' escaped, and every
// control character as \u00XX, so a byte read from a file never breaks the
// document. UTF-8 passes through; each byte that is not part of a UTF-8
// character (a mount point named in another encoding) becomes U+FFFD, so
// the document stays UTF-8 as JSON must be.
std::string quoted(std::string_view text);

// Whether `text` is UTF-8 throughout (overlong forms, surrogates and code
// points past U+10FFFF are not).
bool isUtf8(std::string_view text);

// Every byte of `text` as two lowercase hex digits: a path's own bytes, for
// a path that is not UTF-8.
std::string hexBytes(std::string_view text);

// A moment as ISO 8601 in UTC, to the second: "2027-01-02T05:40:47Z".
std::string isoUtc(std::chrono::system_clock::time_point moment);

} // namespace orvex::json
