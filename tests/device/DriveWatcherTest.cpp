// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drive watcher driven as an owner's loop drives it, on a clock the test
// owns: what it asks the loop to wait for, when its scans start, and that
// each scan's players reach the owner in `update`.

#include "device/DriveWatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace orvex {
namespace {

using namespace std::chrono_literals;
using Clock = DriveWatcher::Clock;

class SomeSignal : public DriveChangeSignal
{
public:
    std::intptr_t handle() const override { return 7; }
};

// A scan the test lets end: each scan waits until the test opens the gate.
struct Scans
{
    std::mutex mutex;
    bool open = true;
    std::atomic<int> started { 0 };
    std::atomic<int> ended { 0 };

    DriveWatcher::Scan scan()
    {
        return [this] {
            ++started;
            for (;;) {
                {
                    std::lock_guard lock(mutex);
                    if (open)
                        break;
                }
                std::this_thread::sleep_for(1ms);
            }
            ++ended;
            return DriveWatcher::Players { PlayerSeen {
                    "/media/anne/ORVEX/", {}, {}, {}, {}, {} } };
        };
    }
    void hold(bool held)
    {
        std::lock_guard lock(mutex);
        open = !held;
    }
};

// The owner's loop coming back, as often as it likes, until the scan ended
// and was handed over; the clock the watcher is told of stays at `now`.
void updateUntil(DriveWatcher &watcher, Clock::time_point now, const std::atomic<int> &found,
                 int wanted)
{
    for (int i = 0; i < 100000 && found < wanted; ++i) {
        watcher.update(now);
        if (found < wanted)
            std::this_thread::sleep_for(100us);
    }
}

TEST(DriveWatcher, WithoutASignalLooksEveryTwoSecondsAndHandsOverWhatEachLookFound)
{
    Scans scans;
    std::atomic<int> found { 0 };
    std::string root;
    DriveWatcher watcher(scans.scan(), [&](const DriveWatcher::Players &players) {
        ++found;
        root = players.at(0).root;
    });
    const Clock::time_point t0 {};
    watcher.watch(nullptr, t0);
    EXPECT_EQ(watcher.wakeAt(t0), t0 + DriveWatcher::kLookInterval);

    watcher.update(t0 + 1s);
    EXPECT_EQ(scans.started, 0) << "nothing before the look is due";
    watcher.update(t0 + 2s);
    updateUntil(watcher, t0 + 2s, found, 1);
    EXPECT_EQ(scans.started, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(root, "/media/anne/ORVEX/");
    EXPECT_EQ(watcher.wakeAt(t0 + 2s), t0 + 4s) << "the next look, no scan to check on";
}

TEST(DriveWatcher, WithASignalScansOnChangesOnlyAndOnceMoreAfterABurst)
{
    Scans scans;
    std::atomic<int> found { 0 };
    DriveWatcher watcher(scans.scan(), [&](const DriveWatcher::Players &) { ++found; });
    const Clock::time_point t0 {};
    watcher.watch(std::make_unique<SomeSignal>(), t0);
    ASSERT_NE(watcher.signal(), nullptr);
    EXPECT_EQ(watcher.signal()->handle(), 7);
    EXPECT_FALSE(watcher.wakeAt(t0)) << "nothing runs while nothing changes";

    scans.hold(true);
    watcher.drivesChanged(t0);
    // Without a wake-up call, the loop comes back soon to see the scan's end.
    EXPECT_EQ(watcher.wakeAt(t0), t0 + DriveWatcher::kScanCheck);
    watcher.drivesChanged(t0 + 10ms);
    watcher.drivesChanged(t0 + 20ms);
    scans.hold(false);
    updateUntil(watcher, t0 + 50ms, found, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(watcher.wakeAt(t0 + 50ms), t0 + 50ms + RescanSchedule::kRest)
            << "the burst's scan waits for the rest after the first";
    watcher.update(t0 + 50ms + RescanSchedule::kRest);
    updateUntil(watcher, t0 + 150ms, found, 2);
    EXPECT_EQ(scans.started, 2) << "one scan for the whole burst";
    // And one more about a second after the last change.
    EXPECT_EQ(watcher.wakeAt(t0 + 150ms), t0 + 20ms + RescanSchedule::kSettleDelay);
    watcher.update(t0 + 20ms + RescanSchedule::kSettleDelay);
    updateUntil(watcher, t0 + 1020ms, found, 3);
    EXPECT_EQ(scans.started, 3);
    EXPECT_FALSE(watcher.wakeAt(t0 + 1020ms));
}

TEST(DriveWatcher, LooksOftenOnlyWhileAskedAndDropsALookThatFallsDueDuringAScan)
{
    Scans scans;
    std::atomic<int> found { 0 };
    std::atomic<int> woken { 0 };
    DriveWatcher watcher(
            scans.scan(), [&](const DriveWatcher::Players &) { ++found; }, [&] { ++woken; });
    const Clock::time_point t0 {};
    watcher.watch(std::make_unique<SomeSignal>(), t0);
    watcher.setLookingOften(true, t0);
    EXPECT_EQ(watcher.wakeAt(t0), t0 + DriveWatcher::kLookInterval);
    scans.hold(true);
    watcher.update(t0 + 2s);
    while (scans.started == 0)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(watcher.wakeAt(t0 + 2s), t0 + 4s) << "a scan's end wakes the loop itself";
    watcher.update(t0 + 4s);
    scans.hold(false);
    updateUntil(watcher, t0 + 4s, found, 1);
    EXPECT_EQ(scans.started, 1) << "the look during the scan started nothing";
    EXPECT_GE(woken, 1);
    watcher.setLookingOften(false, t0 + 4s);
    EXPECT_FALSE(watcher.wakeAt(t0 + 4s));
}

TEST(DriveWatcher, AScanStillRunningWhenTheWatcherGoesIsLeftBehind)
{
    auto scans = std::make_shared<Scans>();
    std::atomic<int> found { 0 };
    {
        DriveWatcher watcher([scans] { return scans->scan()(); },
                             [&](const DriveWatcher::Players &) { ++found; }, [] {});
        scans->hold(true);
        watcher.drivesChanged(Clock::time_point {});
        while (scans->started == 0)
            std::this_thread::sleep_for(1ms);
    }
    scans->hold(false);
    while (scans->ended == 0)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(found, 0);
}

} // namespace
} // namespace orvex
