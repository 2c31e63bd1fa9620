// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One program of this user holds a player's name at a time; a later one is
// refused and wakes the holder. On Linux the name is an abstract local
// socket, dropped with its holder however the holder ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "platform/SingleInstance.h"

namespace orvex {
namespace {

// Whether the holder's descriptor says a wake-up came, within `ms`.
bool wokenWithin(const SingleInstance &holder, int ms)
{
    pollfd wait { holder.wakeDescriptor(), POLLIN, 0 };
    return ::poll(&wait, 1, ms) == 1 && (wait.revents & POLLIN) != 0;
}

std::string nameOfThisTest()
{
    return "test-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(SingleInstance, TheFirstHoldsALaterOneIsRefusedAndWakesIt)
{
    const std::string name = nameOfThisTest();
    SingleInstance first(name);
    ASSERT_TRUE(first.held());
    ASSERT_GE(first.wakeDescriptor(), 0);
    EXPECT_FALSE(wokenWithin(first, 0));

    SingleInstance second(name);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.wakeHolder());
    ASSERT_TRUE(wokenWithin(first, 1000));
    EXPECT_EQ(first.takeWakeUps(), 1);
    EXPECT_FALSE(wokenWithin(first, 0)) << "each wake-up is taken once";

    // Another player's name is its own.
    SingleInstance other(name + "-other");
    EXPECT_TRUE(other.held());
    EXPECT_FALSE(wokenWithin(first, 0));
}

TEST(SingleInstance, TheNameIsFreeOnceItsHolderIsGone)
{
    const std::string name = nameOfThisTest();
    auto first = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(first->held());
    first.reset();
    SingleInstance again(name);
    EXPECT_TRUE(again.held());
}

} // namespace
} // namespace orvex
