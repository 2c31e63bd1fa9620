// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SingleInstance.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace orvex {

namespace {

// The session's own namespace: a user's programs in one session meet there,
// and the name itself tells users of one session apart.
std::wstring objectName(const std::string &name, const char *kind)
{
    return windows::toWide(std::string("Local\\orvex-settings-") + name + '-' + kind);
}

} // namespace

SingleInstance::SingleInstance(const std::string &name)
{
    // The mutex is never taken: while any handle to it is open the name is
    // held, and the system closes the handle when the program ends, however
    // it ends.
    HANDLE claim = CreateMutexW(nullptr, FALSE, objectName(name, "window").c_str());
    const bool existed = claim && GetLastError() == ERROR_ALREADY_EXISTS;
    m_claim = claim;
    // Auto-reset: each wake-up is seen once. The holder and a claimant both
    // create it, whichever comes first, so a wake-up sent before the holder
    // made its own is kept until it waits.
    m_wake = CreateEventW(nullptr, FALSE, FALSE, objectName(name, "wake").c_str());
    m_held = !existed;
}

SingleInstance::~SingleInstance()
{
    if (m_wake)
        CloseHandle(static_cast<HANDLE>(m_wake));
    if (m_claim)
        CloseHandle(static_cast<HANDLE>(m_claim));
}

bool SingleInstance::wakeHolder() const
{
    if (m_held || !m_wake)
        return false;
    // The holder may take the foreground only if the program the user just
    // started lets it; its process is unknown here, so any may.
    AllowSetForegroundWindow(ASFW_ANY);
    return SetEvent(static_cast<HANDLE>(m_wake)) != 0;
}

} // namespace orvex
