// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Json.h"

#include <cstdio>

namespace orvex::json {

namespace {

// Turns raw text and moments into strings fit for a JSON document. The UTF-8 check underlies both
// quoting and validation: each loop asks it for the length of the next character and advances by
// that much, and a length of 0 means a bad byte, which quoting replaces and validation rejects.
// Nothing here keeps state between calls.
constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the UTF-8 character at the start of `text`; 0 when none starts there.
std::size_t characterLength(std::string_view text)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; both callers ask only while
    // bytes remain.
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so none
    // of them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // not overlong
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // up to U+10FFFF
    } else {
        return 0;
    }
    // The length test must come first, as it keeps at(1) inside a text cut off in mid-character.
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text.substr(i));
        if (length == 0) {
            out += kReplacement;
            // Skips one byte, not the length the lead promised, so a valid character right after a
            // broken one survives: E2 82 41 gives two U+FFFD, then "A".
            ++i;
            continue;
        }
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            out.append("\\u00").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
        else if (c == '"' || c == '\\')
            out.append(1, '\\').append(1, c);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out + '"';
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string hexBytes(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // A plain char may be signed; without the cast, byte E9 could shift to a negative index
        // instead of giving "e9".
        const auto byte = static_cast<unsigned char>(c);
        out.append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
    }
    return out;
}

std::string isoUtc(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    // Rounds down, not towards zero, so half a second before 1970 reads 1969-12-31T23:59:59Z and
    // the time of day is never negative.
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

} // namespace orvex::json
