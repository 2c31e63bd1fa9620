// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Unwritten edits kept per player in the user's data folder: one file per
// player, replaced by newer edits, gone once written; a file that is not
// ours reads as nothing kept.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/Layout.h"
#include "core/UnwrittenEdits.h"
#include "platform/FakeFileSystem.h"

using namespace orvex;

namespace {

std::vector<std::uint8_t> image(std::uint8_t fill)
{
    return std::vector<std::uint8_t>(layout::kFileSize, fill);
}

const auto kMoment = std::chrono::sys_days { std::chrono::year { 2027 } / 1 / 5 }
        + std::chrono::hours { 1 } + std::chrono::minutes { 52 } + std::chrono::seconds { 7 };

} // namespace

TEST(UnwrittenEdits, KeptPerPlayerReplacedAndForgotten)
{
    FakeFileSystem fs { '/' };
    UnwrittenEdits edits(fs, "/home/anne/.local/share/orvex-settings");
    // The player's key is its folder, with or without a closing separator.
    EXPECT_EQ(UnwrittenEdits::playerKey("/media/anne/ORVEX/"), "/media/anne/ORVEX");
    EXPECT_EQ(UnwrittenEdits::playerKey("E:\\"), "E:");
    const std::string one = UnwrittenEdits::playerKey("/media/anne/ORVEX");
    const std::string two = UnwrittenEdits::playerKey("/media/anne/ORVEX1");
    EXPECT_FALSE(edits.kept(one));

    ASSERT_TRUE(edits.keep(one, image(1), kMoment));
    ASSERT_TRUE(edits.keep(two, image(2), kMoment));
    ASSERT_TRUE(edits.kept(one));
    EXPECT_EQ(edits.kept(one)->bytes, image(1));
    EXPECT_EQ(edits.kept(one)->time, "2027-01-05 01:52:07 UTC");
    EXPECT_NE(edits.pathOf(one), edits.pathOf(two));
    EXPECT_EQ(edits.pathOf(one).rfind("/home/anne/.local/share/orvex-settings/unwritten/", 0), 0u);

    ASSERT_TRUE(edits.keep(one, image(3), kMoment + std::chrono::seconds { 1 }));
    EXPECT_EQ(edits.kept(one)->bytes, image(3)); // replaced
    EXPECT_EQ(edits.kept(one)->time, "2027-01-05 01:52:08 UTC");

    ASSERT_TRUE(edits.forget(one));
    EXPECT_FALSE(edits.kept(one));
    EXPECT_TRUE(edits.forget(one)); // nothing kept: nothing to do
    EXPECT_EQ(edits.kept(two)->bytes, image(2)); // the other player's stay

    // A file of another length, or without its moment, is none of ours.
    for (std::size_t length : { std::size_t { 0 }, layout::kFileSize, layout::kFileSize + 30 }) {
        fs.addFile(edits.pathOf(two), std::vector<std::uint8_t>(length, '\n'));
        EXPECT_FALSE(edits.kept(two)) << length;
    }
    // Without a data folder nothing is kept, and that is no failure.
    UnwrittenEdits nowhere(fs, "");
    EXPECT_TRUE(nowhere.keep(one, image(1), kMoment));
    EXPECT_FALSE(nowhere.kept(one));
}
