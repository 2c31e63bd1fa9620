// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// One thread waiting, without a timer, for whichever of the system's signals
// comes first: the drives changing, a watched file changing, a request to
// end, another thread's wake-up.

struct Waitable
{
    std::intptr_t handle = -1; // a descriptor on Linux, an event handle on Windows; -1: skipped
    bool urgent = false; // Linux: ready on urgent data (the mount table's mark), not on input
};

// Waits at most `timeout` for any of `handles`; returns the indexes of those
// ready, in order, none when the time ran out or a signal broke the wait.
std::vector<std::size_t> waitForAny(std::span<const Waitable> handles,
                                    std::chrono::milliseconds timeout);

// A signal another thread raises (a scan has ended); takeChanges lowers it.
class WakeSignal : public ChangeSignal
{
public:
    // Safe from any thread, and never blocks.
    virtual void wake() = 0;
};

// None when the system gives no such handle.
std::unique_ptr<WakeSignal> makeWakeSignal();

// Called once by a console program at start-up: from then on its requests to
// end no longer end it at once, half-way through a write; it ends cleanly
// once the write in hand is done. On Linux SIGTERM, SIGINT and SIGHUP
// (watchEndRequests); on Windows Ctrl+C, Ctrl+Break and the console closed,
// as SIGINT, SIGBREAK and SIGTERM. Returns what waitForAny waits on for
// them, -1 where there is none.
std::intptr_t watchConsoleEndRequests();
// The signal's number of the next request, 0 if none.
int takeConsoleEndRequest();

} // namespace orvex
