// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stations/TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

// Code points of bytes 80 to 9F in Windows-1252; the undefined ones keep
// their C1 value.
constexpr std::array<char16_t, 32> kHighControls {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A continuation byte carries 10 in its top two bits: 0xA9 passes, while the lead 0xC3 leaves 0xC0
// after the mask and does not.
bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Writes at most three bytes, which covers code points up to 0xFFFF. The converter below passes
// nothing above 0x2122, the largest entry of the table; a larger range would need a four-byte
// branch here.
void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        // The 16 bits are split 4, 6 and 6: 0x20AC gives 2, 0x02 and 0x2C, written as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    if (isAscii(text))
        return true;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        // The least code point that needs this many bytes. E0 80 80 has the right shape but
        // decodes to 0, below 0x800, and is refused for it after the loop.
        char32_t smallest = 0;
        // C0 and C1 could begin nothing but overlong forms, and 80 to BF are continuation bytes
        // without a lead, so they fall through to the refusal, as do F5 and above.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // Must come before the continuation loop, which would otherwise read past the end of a
        // sequence cut short. The subtraction cannot wrap, since i is below size here.
        if (size - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuation(bytes[i + k]))
                return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            || codePoint > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    // A starting size, not a limit: byte 0x80 alone grows to three bytes, so the string may still
    // reallocate.
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            appendUtf8(out, kHighControls[byte - 0x80]);
        else
            appendUtf8(out, byte); // ASCII and Latin-1 share their code points
    }
    return out;
}

// The result views either the bytes of `raw` or `scratch`, so it must not outlive them or a later
// change to `scratch`, which is left untouched when `raw` is valid.
std::string_view recordAsUtf8(std::string_view raw, std::string &scratch)
{
    if (isValidUtf8(raw))
        return raw;
    scratch = windows1252ToUtf8(raw);
    return scratch;
}

} // namespace orvex
