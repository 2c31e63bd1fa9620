// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Profiles come from other people: a line of any length is refused quickly,
// and the reason quotes only its start.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/Profile.h"

using namespace orvex;

TEST(ProfileRead, AHugeKeyOrValueIsQuotedShort)
{
    const std::string huge(1 << 20, 'x');
    for (const std::string &line : { huge + " = 3", "contrast = " + huge }) {
        const auto read = profile::read(std::string(profile::kFirstLine) + "\n" + line + "\n");
        const auto *bad = std::get_if<profile::LineError>(&read);
        ASSERT_NE(bad, nullptr);
        EXPECT_EQ(bad->line, 2u);
        EXPECT_LT(bad->reason.size(), 400u) << bad->reason.substr(0, 80);
        EXPECT_NE(bad->reason.find("xxx…"), std::string::npos);
    }
}
