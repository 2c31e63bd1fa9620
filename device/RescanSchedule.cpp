// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/RescanSchedule.h"

#include <algorithm>

namespace orvex {

// Callers check m_scanning first, since nothing here refuses a second scan.
bool RescanSchedule::start()
{
    m_scanning = true;
    return true;
}

bool RescanSchedule::changed(Clock::time_point now)
{
    // Every change pushes this back, even during a scan: changes at 0 and 600 ms settle at 1600
    // ms.
    m_settleAt = now + kSettleDelay;
    if (m_scanning) {
        // The scan's end is unknown yet, so only a flag is kept; finished() turns it into a time.
        m_again = true;
        return false;
    }
    // Resting after a scan: the scan after the rest sees this change.
    if (now < m_restUntil) {
        m_againAt = m_restUntil;
        return false;
    }
    return start();
}

bool RescanSchedule::poll(Clock::time_point)
{
    return !m_scanning && start();
}

bool RescanSchedule::finished(Clock::time_point now)
{
    // Must precede due(), which refuses while a scan runs.
    m_scanning = false;
    m_restUntil = now + kRest;
    if (m_again) {
        m_again = false;
        m_againAt = m_restUntil;
    }
    return due(now);
}

bool RescanSchedule::due(Clock::time_point now)
{
    if (m_scanning)
        return false;
    const bool settling = m_settleAt && now >= *m_settleAt;
    const bool again = m_againAt && now >= *m_againAt;
    if (!settling && !again)
        return false;
    // One scan answers both when both are due.
    if (settling)
        m_settleAt.reset();
    // Cleared even when only settling is due: the scan starting now also covers a later m_againAt.
    m_againAt.reset();
    return start();
}

std::optional<RescanSchedule::Clock::time_point> RescanSchedule::nextDeadline() const
{
    // finished() asks due() itself, so no wake-up is needed meanwhile.
    if (m_scanning)
        return std::nullopt;
    if (m_settleAt && m_againAt)
        return std::min(*m_settleAt, *m_againAt);
    return m_againAt ? m_againAt : m_settleAt;
}

} // namespace orvex
