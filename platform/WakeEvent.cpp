// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WakeEvent.h"

#ifdef _WIN32
#include <windows.h>

#include <new>
#else
#include <condition_variable>
#include <mutex>
#endif

namespace orvex {

#ifdef _WIN32

struct WakeEvent::State
{
    HANDLE event = nullptr;
};

WakeEvent::WakeEvent() : m_state(std::make_unique<State>())
{
    // Manual reset: raised once, it stays raised for every waiter.
    m_state->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A throw here skips the destructor, so CloseHandle is never given a null handle.
    if (!m_state->event)
        throw std::bad_alloc();
}

WakeEvent::~WakeEvent()
{
    CloseHandle(m_state->event);
}

void WakeEvent::raise()
{
    SetEvent(m_state->event);
}

bool WakeEvent::raised() const
{
    // A zero timeout only looks, and manual reset means the look does not lower the event.
    return WaitForSingleObject(m_state->event, 0) == WAIT_OBJECT_0;
}

bool WakeEvent::waitFor(std::chrono::milliseconds timeout) const
{
    // A negative count cast to DWORD would turn huge: -1 ms would become INFINITE. Clamped to 0,
    // it only polls.
    const auto ms = timeout.count() <= 0 ? 0 : timeout.count();
    return WaitForSingleObject(m_state->event, static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

#else

struct WakeEvent::State
{
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool raised = false;
};

WakeEvent::WakeEvent() : m_state(std::make_unique<State>()) { }

WakeEvent::~WakeEvent() = default;

void WakeEvent::raise()
{
    {
        // Without the lock, a raise could fall between a waiter's check of the flag and its sleep,
        // and that waiter would miss the notification.
        std::lock_guard lock(m_state->mutex);
        m_state->raised = true;
    }
    m_state->changed.notify_all();
}

bool WakeEvent::raised() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->raised;
}

bool WakeEvent::waitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_state->mutex);
    // The flag is tested before sleeping, so an earlier raise returns at once, and again after
    // each wake-up, so a spurious one does not end the wait early.
    return m_state->changed.wait_for(lock, timeout, [this] { return m_state->raised; });
}

#endif

} // namespace orvex
