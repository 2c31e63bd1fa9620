// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/DriveWatcher.h"

#include <algorithm>
#include <utility>

namespace orvex {

DriveWatcher::DriveWatcher(Scan scan, Found found, std::function<void()> scanEnded)
    : m_scan(std::move(scan)),
      m_found(std::move(found)),
      m_wakes(static_cast<bool>(scanEnded)),
      m_running(std::move(scanEnded))
{
}

DriveWatcher::~DriveWatcher() = default;

void DriveWatcher::watch(std::unique_ptr<DriveChangeSignal> signal, Clock::time_point now)
{
    m_signal = std::move(signal);
    m_noSignal = !m_signal;
    lookPeriodically(now);
}

void DriveWatcher::setLookingOften(bool often, Clock::time_point now)
{
    m_often = often;
    lookPeriodically(now);
}

void DriveWatcher::lookPeriodically(Clock::time_point now)
{
    const bool periodic = m_noSignal || m_often;
    if (periodic && !m_nextLook)
        m_nextLook = now + kLookInterval;
    else if (!periodic)
        m_nextLook.reset();
}

void DriveWatcher::drivesChanged(Clock::time_point now)
{
    // Mounts come in bursts and each one signals: only the schedule is told.
    if (m_schedule.changed(now))
        startScan(now);
}

void DriveWatcher::lookNow(Clock::time_point now)
{
    if (m_schedule.poll(now))
        startScan(now);
}

void DriveWatcher::startScan(Clock::time_point now)
{
    // No thread to be had: try again at the next change or look.
    if (!m_running.start(m_scan))
        m_schedule.finished(now);
}

void DriveWatcher::update(Clock::time_point now)
{
    if (m_schedule.scanning() && !m_running.running()) {
        std::optional<Players> players = m_running.take();
        const bool again = m_schedule.finished(now);
        if (players && m_found)
            m_found(*players);
        if (again)
            startScan(now);
    }
    if (m_schedule.due(now))
        startScan(now);
    if (m_nextLook && now >= *m_nextLook) {
        // A look that falls due while a scan runs is dropped, not queued.
        m_nextLook = now + kLookInterval;
        if (m_schedule.poll(now))
            startScan(now);
    }
}

std::optional<DriveWatcher::Clock::time_point> DriveWatcher::wakeAt(Clock::time_point now) const
{
    std::optional<Clock::time_point> at = m_schedule.nextDeadline();
    if (m_nextLook)
        at = at ? std::min(*at, *m_nextLook) : *m_nextLook;
    if (m_schedule.scanning() && !m_wakes)
        at = at ? std::min(*at, now + kScanCheck) : now + kScanCheck;
    return at;
}

} // namespace orvex
