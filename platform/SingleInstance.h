// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace orvex {

// A name that one program of this user holds at a time, for as long as it
// runs: the first to claim it holds it, a later claimant learns that another
// holds it and can wake the holder. The holder's wake-ups raise a handle of
// the system's own, which the window waits on in its event loop: an event
// on Windows, a listening socket on Linux, where the name is an abstract
// local socket.
class SingleInstance
{
public:
    // `name` tells the users and players apart (a hash, letters and digits).
    explicit SingleInstance(const std::string &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Whether this program holds the name. When the system refuses to make
    // the name at all, this program holds it too: it keeps its window.
    bool held() const { return m_held; }
#ifdef _WIN32
    // Raised once for each wake-up a later claimant sends, while held.
    void *wakeHandle() const
    {
        return m_wake;
    }
#else
    // The descriptor that becomes readable on a wake-up (-1 for none), and
    // the wake-ups it holds, taken.
    int wakeDescriptor() const
    {
        return m_listening;
    }
    int takeWakeUps();
#endif
    // From a later claimant: wakes the holder and lets it come to the
    // foreground. Whether the holder was signalled.
    bool wakeHolder() const;

private:
#ifdef _WIN32
    void *m_claim = nullptr;
    void *m_wake = nullptr;
#else
    std::string m_name;
    int m_listening = -1;
#endif
    bool m_held = true;
};

} // namespace orvex
