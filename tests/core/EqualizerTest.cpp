// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equalizer's built-in curves, known only once a load has succeeded.
#include <gtest/gtest.h>

#include "core/Equalizer.h"

using namespace orvex;

namespace {
constexpr std::size_t kRock = 3;
constexpr std::size_t kReggae = 9;
} // namespace

TEST(DefaultCurves, AreFlatUntilFilledThenHoldTheBuiltInGains)
{
    equalizer::DefaultCurves curves;
    EXPECT_EQ(curves.gain(kRock, 0), 0);
    curves.fill();
    EXPECT_EQ(curves.gain(kRock, 0), 18);
    EXPECT_EQ(curves.gain(kReggae, 4), 0);
    EXPECT_EQ(curves.gain(kReggae, 3), 7);
    EXPECT_EQ(curves.gain(5, 4), -12); // extrème basses, 16K
}

TEST(DefaultCurves, EveryBuiltInGainFitsTheSliders)
{
    for (const auto &curve : equalizer::kBuiltInCurves)
        for (int gain : curve)
            EXPECT_TRUE(gain >= -12 && gain <= 20) << gain;
}
