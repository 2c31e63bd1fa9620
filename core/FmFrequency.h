// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::fm {

// The player tunes from 87.5 to 108 MHz; the editor stores nothing else.
inline constexpr std::int64_t kMinKilohertz = 87500;
inline constexpr std::int64_t kMaxKilohertz = 108000;

constexpr bool inBand(std::int64_t kHz)
{
    return kHz >= kMinKilohertz && kHz <= kMaxKilohertz;
}

// The numeric value of a text as the FM boxes read it: blanks anywhere are
// ignored, then an optional sign and the decimal digits that follow; no
// digits read as 0. Only plain decimals count: "1e2" is 1, "&H10" is 0.
// Empty when the number is too large for the arithmetic that follows it.
std::optional<std::int64_t> numericValue(std::string_view text);

// What validating one box's text (UTF-8) gives.
struct BoxReading
{
    enum class Outcome {
        InBand, // kHz is to be stored
        OutOfBand, // kHz is reported, nothing is stored
        Unreadable, // no separator, or a number beyond 32 bits: the validation stops
    };
    Outcome outcome;
    std::int64_t kHz = 0;
};

// The separator is "." when the text holds one, else ","; the whole MHz are
// the numeric value before it, the tenths the one character after it.
BoxReading readBox(std::string_view text);

// Box text of a stored frequency: MHz with one decimal, rounded half up, in
// the given decimal separator and without a leading zero (87500 -> "87.5",
// 0 -> ".0").
std::string boxText(std::uint32_t kHz, std::string_view decimalSeparator);

} // namespace orvex::fm
