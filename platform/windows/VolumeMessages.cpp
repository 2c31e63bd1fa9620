// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/VolumeMessages.h"

#include <windows.h>

#include <dbt.h>

#include <atomic>
#include <cstdint>

namespace orvex::windows {

namespace {

// How long the window's thread sleeps between looks at its stop flag, and
// how long making the window may take.
constexpr DWORD kStopCheckMs = 200;
constexpr DWORD kStartMs = 5000;

// Shared by the signal and the window's thread, which frees it: a thread
// that does not end in time is left with what it uses.
struct Shared
{
    HANDLE changed = nullptr; // auto-reset: set per volume message
    HANDLE ready = nullptr; // manual-reset: the window exists, or could not be made
    std::atomic<bool> stop { false };
    std::atomic<bool> made { false };
    std::atomic<int> owners { 2 };
};

void release(Shared *shared)
{
    if (--shared->owners == 0) {
        CloseHandle(shared->changed);
        CloseHandle(shared->ready);
        delete shared;
    }
}

LRESULT CALLBACK volumeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE
        && (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
        const auto *header = reinterpret_cast<const DEV_BROADCAST_HDR *>(lParam);
        auto *shared = reinterpret_cast<Shared *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME && shared)
            SetEvent(shared->changed);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI runVolumeWindow(void *parameter)
{
    auto *shared = static_cast<Shared *>(parameter);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = volumeWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kVolumeMessagesClass;
    // A second watcher finds the class already there.
    RegisterClassExW(&windowClass);
    // A top-level window, never shown: a message-only window is not told
    // of volumes.
    HWND window = CreateWindowExW(0, kVolumeMessagesClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                  nullptr, instance, nullptr);
    if (window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shared));
        shared->made = true;
    }
    SetEvent(shared->ready);
    while (window && !shared->stop) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kStopCheckMs, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (window)
        DestroyWindow(window);
    release(shared);
    return 0;
}

class VolumeChangeSignal : public DriveChangeSignal
{
public:
    VolumeChangeSignal(Shared *shared, HANDLE thread) : m_shared(shared), m_thread(thread) { }
    VolumeChangeSignal(const VolumeChangeSignal &) = delete;
    VolumeChangeSignal &operator=(const VolumeChangeSignal &) = delete;
    ~VolumeChangeSignal() override
    {
        // The thread sees the flag within its next look and ends by itself.
        m_shared->stop = true;
        CloseHandle(m_thread);
        release(m_shared);
    }
    std::intptr_t handle() const override
    {
        return reinterpret_cast<std::intptr_t>(m_shared->changed);
    }

private:
    Shared *m_shared;
    HANDLE m_thread;
};

} // namespace

std::unique_ptr<DriveChangeSignal> watchVolumeMessages()
{
    auto *shared = new Shared;
    shared->changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    shared->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = shared->changed && shared->ready
            ? CreateThread(nullptr, 0, runVolumeWindow, shared, 0, nullptr)
            : nullptr;
    if (!thread) {
        if (shared->changed)
            CloseHandle(shared->changed);
        if (shared->ready)
            CloseHandle(shared->ready);
        delete shared;
        return nullptr;
    }
    auto signal = std::make_unique<VolumeChangeSignal>(shared, thread);
    // An event, once set, stays set: no answer can be missed here.
    if (WaitForSingleObject(shared->ready, kStartMs) != WAIT_OBJECT_0 || !shared->made)
        return nullptr; // the signal's end tells the thread to end
    return signal;
}

} // namespace orvex::windows
