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

} // namespace
} // namespace orvex
