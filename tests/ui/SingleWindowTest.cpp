// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "ui/SingleWindow.h"

using orvex::ui::SingleWindow;

namespace {

// A player key no other run of the suites claims at the same time.
std::string playerKey(const char *player)
{
    return std::string(player) + '-' + std::to_string(QCoreApplication::applicationPid());
}

} // namespace

// Local sockets on Linux, a name and an event of the system's own on
// Windows: either way a second program for the player opens no window and
// the first comes forward, while another player gets its own.
TEST(SingleWindow, ASecondClaimBringsTheFirstWindowForwardAndAnotherPlayerKeepsItsOwn)
{
    QWidget firstWindow;
    firstWindow.showMinimized();
    SingleWindow first(firstWindow);
    ASSERT_TRUE(first.claim(playerKey("A")));

    QWidget secondWindow;
    SingleWindow second(secondWindow);
    EXPECT_FALSE(second.claim(playerKey("A")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(firstWindow.windowState() & Qt::WindowMinimized); },
                                5000));

    QWidget otherWindow;
    SingleWindow other(otherWindow);
    EXPECT_TRUE(other.claim(playerKey("B")));
}

// A window that closed leaves nothing behind that refuses the next one.
TEST(SingleWindow, TheNextProgramClaimsThePlayerOnceTheFirstHasEnded)
{
    {
        QWidget window;
        SingleWindow first(window);
        ASSERT_TRUE(first.claim(playerKey("C")));
    }
    QWidget window;
    SingleWindow next(window);
    EXPECT_TRUE(next.claim(playerKey("C")));
}
