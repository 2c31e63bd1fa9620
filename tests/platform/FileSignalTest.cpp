// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's signals a watch waits on, on a real folder: a change to the
// player's file wakes the wait and is told, a change to another file is
// not; another thread's wake-up wakes it too.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Waiting.h"
#include "tests/TempFolder.h"

namespace orvex {
namespace {

using namespace std::chrono_literals;

// Waits for the signal and takes what it says, until it has been quiet for
// a moment (one write is several notifications).
bool changedWithin(ChangeSignal &signal, std::chrono::milliseconds limit)
{
    const Waitable waited[] { { signal.handle(), false } };
    bool changed = false;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const bool woke = !waitForAny(waited, changed ? 200ms : 50ms).empty();
        if (signal.takeChanges())
            changed = true;
        else if (changed && !woke)
            break;
    }
    return changed;
}

TEST(FileSignal, TellsOfThePlayersFileOnlyAndWakesTheWait)
{
    auto fs = makeSystemFileSystem();
    testfiles::TempFolder folder(*fs, "orvex-signal");
    auto signal = fs->watchFile(folder.path(), "settings.dat");
    ASSERT_TRUE(signal);
    EXPECT_FALSE(changedWithin(*signal, 300ms)) << "nothing changed yet";

    folder.write("settings.dat", std::vector<std::uint8_t>(621, 1));
    EXPECT_TRUE(changedWithin(*signal, 3000ms)) << "created";
    folder.write("musique.mp3", std::vector<std::uint8_t>(100, 2));
    EXPECT_FALSE(changedWithin(*signal, 500ms)) << "another file";
    folder.write("settings.dat", std::vector<std::uint8_t>(621, 3));
    EXPECT_TRUE(changedWithin(*signal, 3000ms)) << "rewritten";
    std::filesystem::remove(testfiles::fromUtf8(folder.file("settings.dat")));
    EXPECT_TRUE(changedWithin(*signal, 3000ms)) << "removed";
    EXPECT_FALSE(signal->folderGone());
#ifndef _WIN32
    // The folder itself gone (as a mount point is when its drive goes): the
    // signal says so, and a folder made there again needs a signal of its own.
    std::filesystem::remove_all(testfiles::fromUtf8(folder.path()));
    EXPECT_TRUE(changedWithin(*signal, 3000ms)) << "the folder removed";
    EXPECT_TRUE(signal->folderGone());
#endif
}

TEST(FileSignal, AnotherThreadsWakeUpEndsTheWait)
{
    auto wake = makeWakeSignal();
    ASSERT_TRUE(wake);
    const Waitable waited[] { { -1, false }, { wake->handle(), false } };
    EXPECT_TRUE(waitForAny(waited, 0ms).empty());
    std::thread([&] {
        std::this_thread::sleep_for(50ms);
        wake->wake();
    }).join();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForAny(waited, 10000ms), std::vector<std::size_t> { 1 });
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5000ms);
    EXPECT_TRUE(wake->takeChanges());
    EXPECT_FALSE(wake->takeChanges());
    EXPECT_TRUE(waitForAny(waited, 0ms).empty());
}

} // namespace
} // namespace orvex
