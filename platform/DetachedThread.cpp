// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DetachedThread.h"

#include <memory>

#ifdef _WIN32
#include <windows.h>

#include <process.h>
#else
#include <system_error>
#include <thread>
#endif

namespace orvex {

#ifdef _WIN32

namespace {

// Starts a function on a thread nobody joins, by the C runtime on Windows and by std::thread
// elsewhere; a refused start comes back as false. On Windows the function crosses over as a raw
// heap pointer, which this entry point takes into ownership and frees after the run.
unsigned __stdcall runDetached(void *parameter)
{
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()> *>(parameter));
    (*work)();
    return 0;
}

} // namespace

bool startDetached(std::function<void()> work)
{
    auto job = std::make_unique<std::function<void()>>(std::move(work));
    const auto thread = _beginthreadex(nullptr, 0, runDetached, job.get(), 0, nullptr);
    if (thread == 0)
        return false;
    job.release(); // the thread owns it now
    // Closing the handle does not stop the thread.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}

#else

bool startDetached(std::function<void()> work)
{
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

#endif

} // namespace orvex
