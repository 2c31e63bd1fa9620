// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Json.h"

#include <cstdio>

namespace orvex::control {

// Builds the text of JSON values by hand, character by character for strings and field by field
// for moments, with no state between calls.
std::string jsonText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            const char *hex = "0123456789abcdef";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
            continue;
        }
        out += c;
    }
    return out + '"';
}

std::string isoUtc(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    // floor rounds towards the past, so half a second before 1970 gives 23:59:59 of the day before
    // and not a negative time.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto day = floor<days>(seconds);
    const year_month_day date { day };
    const hh_mm_ss time { seconds - day };
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace orvex::control
