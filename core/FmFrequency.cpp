// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/FmFrequency.h"

#include <limits>

namespace orvex::fm {

namespace {

// Far beyond any frequency, yet small enough that kHz arithmetic cannot overflow.
constexpr std::int64_t kLargestWhole = 1'000'000'000'000;

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::int64_t> numericValue(std::string_view text)
{
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]))
            ++at;
    };
    skipBlanks();
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t value = 0;
    for (skipBlanks(); at < text.size() && isDigit(text[at]); skipBlanks()) {
        value = value * 10 + (text[at] - '0');
        if (value > kLargestWhole)
            return std::nullopt;
        ++at;
    }
    return negative ? -value : value;
}

BoxReading readBox(std::string_view text)
{
    const char separator = text.find('.') != std::string_view::npos ? '.' : ',';
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return { BoxReading::Outcome::Unreadable };
    const auto whole = numericValue(text.substr(0, at));
    const auto tenth = numericValue(text.substr(at + 1, 1)); // only the first decimal counts
    if (!whole || !tenth)
        return { BoxReading::Outcome::Unreadable };
    const std::int64_t kHz = *whole * 1000 + *tenth * 100;
    if (kHz < std::numeric_limits<std::int32_t>::min()
        || kHz > std::numeric_limits<std::int32_t>::max())
        return { BoxReading::Outcome::Unreadable };
    return { inBand(kHz) ? BoxReading::Outcome::InBand : BoxReading::Outcome::OutOfBand, kHz };
}

std::string boxText(std::uint32_t kHz, std::string_view decimalSeparator)
{
    // Whole tenths of a MHz, a half rounding up; done in integers so that
    // 87550 kHz is 87.6 and not whatever a binary fraction makes of it.
    const std::uint64_t tenths = (static_cast<std::uint64_t>(kHz) + 50) / 100;
    const std::uint64_t whole = tenths / 10;
    std::string text = whole > 0 ? std::to_string(whole) : std::string();
    text += decimalSeparator;
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

} // namespace orvex::fm
