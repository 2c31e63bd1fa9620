// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>

namespace orvex {

// A flag one thread raises and others wait for, each wait bounded; once
// raised it stays raised. On Windows it is an event of the system's own:
// the thread library's condition variables there can miss a wake-up, and
// then even a timed wait has been seen never to return. Elsewhere it is a
// condition variable.
class WakeEvent
{
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent &) = delete;
    WakeEvent &operator=(const WakeEvent &) = delete;

    void raise();
    bool raised() const;
    // Waits at most `timeout`; whether the flag is raised.
    bool waitFor(std::chrono::milliseconds timeout) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvex
