// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// What tells one player's drive from another's: the volume serial the FAT
// boot sector carries (the one mkfs.vfat -i sets and Windows reports), and
// the volume's name where the system knows it. A drive without one (tmpfs,
// a network folder) has neither.
struct VolumeIdentity
{
    std::optional<std::uint32_t> serial;
    std::string label; // empty when none

    friend bool operator==(const VolumeIdentity &, const VolumeIdentity &) = default;
};

// A serial as blkid and Windows show it: "1234-ABCD".
inline std::string serialText(std::uint32_t serial)
{
    constexpr const char *kDigits = "0123456789ABCDEF";
    std::string text(9, '-');
    for (int i = 0; i < 8; ++i)
        text[static_cast<std::size_t>(i < 4 ? i : i + 1)] = kDigits[(serial >> (28 - 4 * i)) & 0xF];
    return text;
}

// The serial from its text, with or without the dash, either letter case;
// none when it is not one.
inline std::optional<std::uint32_t> serialFromText(const std::string &text)
{
    std::uint32_t serial = 0;
    int digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 4 && digits == 4)
            continue;
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        if (value < 0 || ++digits > 8)
            return std::nullopt;
        serial = (serial << 4) | static_cast<std::uint32_t>(value);
    }
    if (digits != 8)
        return std::nullopt;
    return serial;
}

} // namespace orvex
