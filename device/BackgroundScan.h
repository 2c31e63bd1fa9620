// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/DetachedThread.h"

namespace orvex {

// Runs one scan of the drives at a time on a thread of its own, so that a
// drive that hangs holds up neither the window nor the program's end: a scan
// still running when its owner goes is left behind, and its result dropped.
// The job must own what it uses (it may outlive the owner).
template<class Found>
class BackgroundScan
{
public:
    using Job = std::function<Found()>;
    // Called on the scan's thread when a result is ready to `take`; it only
    // wakes the owner's thread (a queued call), never waits for it.
    using Ready = std::function<void()>;

    explicit BackgroundScan(Ready ready) : m_shared(std::make_shared<Shared>())
    {
        m_shared->ready = std::move(ready);
    }
    BackgroundScan(const BackgroundScan &) = delete;
    BackgroundScan &operator=(const BackgroundScan &) = delete;

    ~BackgroundScan()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->ready = nullptr;
    }

    // False while a scan runs (or no thread could be had): nothing started.
    bool start(Job job)
    {
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->running)
                return false;
            m_shared->running = true;
            m_shared->found.reset();
        }
        const bool started = startDetached([shared = m_shared, job = std::move(job)] {
            Found found = job();
            std::lock_guard lock(shared->mutex);
            shared->found = std::move(found);
            shared->running = false;
            if (shared->ready)
                shared->ready();
        });
        if (!started) {
            std::lock_guard lock(m_shared->mutex);
            m_shared->running = false;
        }
        return started;
    }

    bool running() const
    {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->running;
    }

    // The last scan's result, once; none while it runs.
    std::optional<Found> take()
    {
        std::lock_guard lock(m_shared->mutex);
        return std::exchange(m_shared->found, std::nullopt);
    }

private:
    struct Shared
    {
        mutable std::mutex mutex;
        bool running = false;
        std::optional<Found> found;
        Ready ready;
    };
    std::shared_ptr<Shared> m_shared;
};

} // namespace orvex
