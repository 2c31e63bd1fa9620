// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An option group stores its choice in its byte, with its status rule, and
// nothing before a choice is made.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "ui/OptionGroup.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

using ui::OptionGroup;

TEST(OptionGroup, TheUnchangedRuleStoresWithoutTouchingTheStatusLine)
{
    EditorBench bench;
    OptionGroup focus(&bench.window, QStringLiteral("Option10"), layout::Field::Focus,
                      OptionGroup::StatusRule::Unchanged, bench.context);
    focus.option(1)->click();
    EXPECT_EQ(bench.image.at(588), 1);
    EXPECT_TRUE(bench.statuses.isEmpty());
}

TEST(OptionGroup, AGroupCreatedWithAChoiceStoresNothingUntilChosen)
{
    EditorBench bench;
    OptionGroup mode(&bench.window, QStringLiteral("Option1"), layout::Field::EqualizerMode,
                     OptionGroup::StatusRule::Before, bench.context, 0);
    EXPECT_EQ(mode.selected(), 0);
    EXPECT_TRUE(bench.statuses.isEmpty());
    bench.image.set(255, 1);
    mode.load();
    EXPECT_EQ(mode.selected(), 1);
    EXPECT_EQ(bench.image.at(255), 1);
}

} // namespace
} // namespace orvex::windowtest
