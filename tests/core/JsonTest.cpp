// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one JSON string writer: what a file's bytes or a user's text can hold
// never ends the string early or breaks the document.

#include <gtest/gtest.h>

#include <string>

#include "core/Json.h"

namespace orvex {
namespace {

TEST(JsonString, EscapesQuotesBackslashesAndEveryControlCharacter)
{
    const struct
    {
        std::string text;
        std::string quoted;
    } cases[] = {
        { "Enregistrement", "\"Enregistrement\"" },
        { "désactivé", "\"désactivé\"" }, // UTF-8 as it is
        { "a\"b\\c", "\"a\\\"b\\\\c\"" },
        { std::string("x\0y", 3), "\"x\\u0000y\"" },
        { "\n\t\x1f", "\"\\u000a\\u0009\\u001f\"" },
        { "\x7f", "\"\x7f\"" }, // not a control character for JSON
    };
    for (const auto &c : cases)
        EXPECT_EQ(json::quoted(c.text), c.quoted) << c.text;
}

// JSON text is UTF-8: each byte that starts no UTF-8 character becomes
// U+FFFD, and whole characters of every length pass.
TEST(JsonString, EachByteThatIsNotUtf8BecomesTheReplacementCharacter)
{
    const std::string r = "\xEF\xBF\xBD";
    const struct
    {
        const char *name;
        std::string text;
        std::string quoted;
    } cases[] = {
        { "Latin-1 é",
          "donn\xe9"
          "es",
          "\"donn" + r + "es\"" },
        { "0xff", "\xff", "\"" + r + "\"" },
        { "cut short", "a\xc3", "\"a" + r + "\"" },
        { "cut short before a quote", "\xe2\x82\"", "\"" + r + r + "\\\"\"" },
        { "overlong slash", "\xc0\xaf", "\"" + r + r + "\"" },
        { "overlong three bytes", "\xe0\x80\xaf", "\"" + r + r + r + "\"" },
        { "surrogate", "\xed\xa0\x80", "\"" + r + r + r + "\"" },
        { "past U+10FFFF", "\xf4\x90\x80\x80", "\"" + r + r + r + r + "\"" },
        { "lone continuation", "\x80", "\"" + r + "\"" },
        { "every length", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5",
          "\"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\"" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(json::quoted(c.text), c.quoted) << c.name;
        EXPECT_TRUE(json::isUtf8(json::quoted(c.text))) << c.name;
        EXPECT_EQ(json::isUtf8(c.text),
                  c.text == std::string_view(c.quoted).substr(1, c.quoted.size() - 2))
                << c.name;
    }
    EXPECT_EQ(json::hexBytes("/m\xff\n"), "2f6dff0a");
}

} // namespace
} // namespace orvex
