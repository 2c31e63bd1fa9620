// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>

namespace orvex {

// When to look at the drives again after the system said they changed. At
// most one scan runs at a time; a change during a scan asks for one more
// after it; a scan follows a change at once unless another ended less than
// a tenth of a second ago, and then comes at the end of that rest (a burst
// of mounts costs a few scans, not one per mount); and one more follows
// about a second after the last change, because a drive is often mounted
// (or its files appear) a little after the system first tells of it. The caller owns the clock: it
// passes the time to every call and asks `due` again at `nextDeadline`.
class RescanSchedule
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSettleDelay { 1000 };
    static constexpr std::chrono::milliseconds kRest { 100 };

    // The system told of a change. True: start a scan now.
    bool changed(Clock::time_point now);
    // A look on the off chance (a periodic timer): no scan follows it. True:
    // start a scan now.
    bool poll(Clock::time_point now);
    // The scan started last has ended. True: start another now.
    bool finished(Clock::time_point now);
    // True: a scan has fallen due at `now`; start it now.
    bool due(Clock::time_point now);
    // When to ask `due` next; none while a scan runs or nothing waits.
    std::optional<Clock::time_point> nextDeadline() const;

    bool scanning() const { return m_scanning; }

private:
    bool start();

    bool m_scanning = false;
    bool m_again = false; // a change came while scanning
    std::optional<Clock::time_point> m_againAt; // when that scan may start
    Clock::time_point m_restUntil {}; // a tenth of a second after the last scan
    std::optional<Clock::time_point> m_settleAt; // a second after the last change
};

} // namespace orvex
