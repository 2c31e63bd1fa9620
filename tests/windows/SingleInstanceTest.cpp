// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "platform/SingleInstance.h"

using orvex::SingleInstance;

namespace {

std::string uniqueName(const char *player)
{
    return std::string(player) + std::to_string(GetCurrentProcessId());
}

bool woken(const SingleInstance &holder, DWORD milliseconds)
{
    return WaitForSingleObject(static_cast<HANDLE>(holder.wakeHandle()), milliseconds)
            == WAIT_OBJECT_0;
}

} // namespace

TEST(SingleInstance, TheFirstHoldsTheNameAndALaterClaimantWakesItOnce)
{
    SingleInstance first(uniqueName("a"));
    ASSERT_TRUE(first.held());
    ASSERT_NE(first.wakeHandle(), nullptr);
    EXPECT_FALSE(first.wakeHolder()); // the holder has no one to wake
    EXPECT_FALSE(woken(first, 0));

    SingleInstance second(uniqueName("a"));
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.wakeHolder());
    EXPECT_TRUE(woken(first, 1000));
    // Each wake-up is seen once: the window comes forward once per launch.
    EXPECT_FALSE(woken(first, 0));

    SingleInstance otherPlayer(uniqueName("b"));
    EXPECT_TRUE(otherPlayer.held());
    EXPECT_TRUE(second.wakeHolder());
    EXPECT_FALSE(woken(otherPlayer, 0));
}

// The claim lasts as long as its holder: the program that ended (or was
// killed, which closes its handles the same way) refuses no one.
TEST(SingleInstance, TheNameIsFreeOnceItsHolderIsGone)
{
    auto first = std::make_unique<SingleInstance>(uniqueName("c"));
    ASSERT_TRUE(first->held());
    first.reset();
    EXPECT_TRUE(SingleInstance(uniqueName("c")).held());
}

// A wake-up sent before the holder waits is kept until it does.
TEST(SingleInstance, AWakeUpSentBeforeTheHolderWaitsIsKept)
{
    SingleInstance first(uniqueName("d"));
    SingleInstance second(uniqueName("d"));
    ASSERT_TRUE(second.wakeHolder());
    Sleep(50);
    EXPECT_TRUE(woken(first, 0));
}
