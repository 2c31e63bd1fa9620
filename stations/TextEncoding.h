// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orvex {

// The station list is written by hand or by Windows tools: a record is kept
// as it stands when it is valid UTF-8, and read as Windows-1252 otherwise, so
// that "Orl\xE9ans" saved by an old editor still reaches the window as
// "Orléans". The decision is made per record, since files assembled from
// several sources mix both.
bool isValidUtf8(std::string_view text);

// Whether every byte is below 80: such text reads the same in both encodings.
// Inline, like the two below: the readers call them for every record.
inline bool isAscii(std::string_view text)
{
    // Eight bytes at a time: most station lists are plain ASCII throughout.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    std::uint64_t seen = 0;
    for (; i + sizeof seen <= text.size(); i += sizeof seen) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < text.size(); ++i)
        seen |= static_cast<unsigned char>(text[i]);
    return (seen & kHighBits) == 0;
}

// Every byte through the Windows-1252 table. The five bytes that table leaves
// undefined (81, 8D, 8F, 90, 9D) become their C1 code points, as Windows
// itself converts them, so nothing is lost.
std::string windows1252ToUtf8(std::string_view text);

// The record as UTF-8: `raw` itself when it already is, else its conversion
// stored in `scratch`.
std::string_view recordAsUtf8(std::string_view raw, std::string &scratch);

// The text without its last character (a whole UTF-8 sequence, not one byte);
// empty text stays empty.
inline std::string_view withoutLastCharacter(std::string_view text)
{
    if (text.empty())
        return text;
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

// The text without the spaces at either end (spaces only, not tabs).
inline std::string_view trimSpaces(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.substr(first, last - first);
}

} // namespace orvex
