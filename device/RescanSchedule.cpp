// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/RescanSchedule.h"

namespace orvex {

bool RescanSchedule::start()
{
    m_scanning = true;
    return true;
}

bool RescanSchedule::changed(Clock::time_point now)
{
    m_settleAt = now + kSettleDelay;
    if (m_scanning) {
        m_again = true;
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
    m_scanning = false;
    if (m_again) {
        m_again = false;
        // Started after the settling time, it is the settling scan too.
        if (m_settleAt && now >= *m_settleAt)
            m_settleAt.reset();
        return start();
    }
    return due(now);
}

bool RescanSchedule::due(Clock::time_point now)
{
    if (m_scanning || !m_settleAt || now < *m_settleAt)
        return false;
    m_settleAt.reset();
    return start();
}

std::optional<RescanSchedule::Clock::time_point> RescanSchedule::nextDeadline() const
{
    if (m_scanning)
        return std::nullopt;
    return m_settleAt;
}

} // namespace orvex
