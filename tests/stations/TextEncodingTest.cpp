// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "stations/TextEncoding.h"

using namespace orvex;

TEST(TextEncoding, TellsUtf8FromOtherBytes)
{
    struct Case
    {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        { "Lyon*;69", true },
        { "Orl\xC3\xA9"
          "ans",
          true }, // é as UTF-8
        { "\xF0\x9F\x93\xBB radio", true }, // a four-byte sequence
        { "Orl\xE9"
          "ans",
          false }, // é as Windows-1252
        { "\xC3", false }, // cut short
        { "\xC0\xAF", false }, // overlong '/'
        { "\xED\xA0\x80", false }, // a surrogate
        { "\xF4\x90\x80\x80", false }, // past U+10FFFF
        { "\x80", false }, // a lone continuation byte
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextEncoding, MapsWindows1252ToUtf8)
{
    EXPECT_EQ(windows1252ToUtf8("Orl\xE9"
                                "ans"),
              "Orl\xC3\xA9"
              "ans");
    EXPECT_EQ(windows1252ToUtf8("\x80 \x9C \x9F \xFF"), "\xE2\x82\xAC \xC5\x93 \xC5\xB8 \xC3\xBF");
    // The five undefined bytes keep their C1 code points.
    EXPECT_EQ(windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"),
              "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(windows1252ToUtf8("plain;ascii"), "plain;ascii");
}

TEST(TextEncoding, KeepsUtf8RecordsAndConvertsTheOthers)
{
    std::string scratch;
    const std::string utf8 = "Besan\xC3\xA7on*;25";
    EXPECT_EQ(recordAsUtf8(utf8, scratch).data(), utf8.data()); // no copy
    EXPECT_EQ(recordAsUtf8("Besan\xE7on*;25", scratch), "Besan\xC3\xA7on*;25");
    // One stray byte makes the whole record Windows-1252, even its valid-looking pairs.
    EXPECT_EQ(recordAsUtf8("\xC3\xA9\xE9", scratch), "\xC3\x83\xC2\xA9\xC3\xA9");
}

TEST(TextEncoding, DropsTheWholeLastCharacter)
{
    EXPECT_EQ(withoutLastCharacter("Lyon*"), "Lyon");
    EXPECT_EQ(withoutLastCharacter("Annecy\xC2\xA7"), "Annecy"); // '§', two bytes
    EXPECT_EQ(withoutLastCharacter("Caf\xE2\x82\xAC"), "Caf"); // '€', three bytes
    EXPECT_EQ(withoutLastCharacter("*"), "");
    EXPECT_EQ(withoutLastCharacter(""), "");
}

TEST(TextEncoding, TrimsSpacesOnly)
{
    EXPECT_EQ(trimSpaces("  Lyon*  "), "Lyon*");
    EXPECT_EQ(trimSpaces("\tLyon\t"), "\tLyon\t");
    EXPECT_EQ(trimSpaces("   "), "");
}
