// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "device/BackgroundScan.h"
#include "core/PlayerSeen.h"
#include "device/RescanSchedule.h"
#include "platform/FileSystem.h"

namespace orvex {

// Looks at the drives again whenever the system says they changed, one scan
// at a time on a thread of its own, and hands each scan's players to its
// owner. Linux tells of every mount and unmount through the mount table;
// Windows of every volume that comes or goes. Where neither can be had, it
// looks every two seconds. Nothing runs while nothing changes.
//
// It has no loop of its own: the owner's event loop waits on `signal()`'s
// handle and until `wakeAt()`, then calls `drivesChanged` or `update`. The
// window drives it from Qt's loop, a terminal program from its own poll().
// Every call passes the owner's clock.
class DriveWatcher
{
public:
    using Clock = RescanSchedule::Clock;
    using Players = std::vector<PlayerSeen>;
    using Scan = std::function<Players()>;
    using Found = std::function<void(const Players &)>;
    static constexpr std::chrono::milliseconds kLookInterval { 2000 };
    // Without a wake-up call, how often the owner's loop comes back to see
    // whether a running scan has ended.
    static constexpr std::chrono::milliseconds kScanCheck { 50 };

    // `scan` runs on the scan's thread and must own what it uses; `found`
    // receives its result in `update`. `scanEnded`, when given, is called on
    // the scan's thread as a scan ends and must only wake the owner's loop
    // (a queued call, a byte in a pipe), which then calls `update`.
    DriveWatcher(Scan scan, Found found, std::function<void()> scanEnded = {});
    DriveWatcher(const DriveWatcher &) = delete;
    DriveWatcher &operator=(const DriveWatcher &) = delete;
    // A scan still running is left behind; its result goes nowhere.
    ~DriveWatcher();

    // Waits on `signal`; without one, looks every two seconds.
    void watch(std::unique_ptr<DriveChangeSignal> signal, Clock::time_point now);
    // The signal the owner's loop waits on; none while looking every two seconds.
    const DriveChangeSignal *signal() const { return m_signal.get(); }

    // Looks every two seconds as well while `often` (the loaded player is
    // missing and the system may not tell of its return).
    void setLookingOften(bool often, Clock::time_point now);

    // The system told of a change of the drives (the signal fired).
    void drivesChanged(Clock::time_point now);
    // One look now, as a periodic look is: no second one follows it.
    void lookNow(Clock::time_point now);
    // Does what has fallen due: a scan that ended handed over, the next
    // scan or look started. Harmless at any time.
    void update(Clock::time_point now);
    // When the owner's loop calls `update` next; none while nothing waits.
    std::optional<Clock::time_point> wakeAt(Clock::time_point now) const;

private:
    void startScan(Clock::time_point now);
    void lookPeriodically(Clock::time_point now);

    Scan m_scan;
    Found m_found;
    bool m_wakes; // a scan's end wakes the owner
    RescanSchedule m_schedule;
    BackgroundScan<Players> m_running;
    std::unique_ptr<DriveChangeSignal> m_signal;
    bool m_noSignal = true;
    bool m_often = false;
    std::optional<Clock::time_point> m_nextLook; // the next two-second look
};

} // namespace orvex
