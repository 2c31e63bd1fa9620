// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the player's file beyond its fields. The table's own
// consistency (order, overlap, bounds, a caption for every code) is checked
// where the table is written, at compile time.
#include <gtest/gtest.h>

#include "core/Layout.h"

using namespace orvex;

TEST(Layout, OnlyAPlayerFileOf621BytesIsRecognised)
{
    EXPECT_TRUE(layout::isPlayerFileLength(621));
    for (long long length : { 0LL, 600LL, 620LL, 622LL, 800LL })
        EXPECT_FALSE(layout::isPlayerFileLength(length)) << length;
}
