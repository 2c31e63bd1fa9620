// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drives' change signal on Windows: a hidden window of its own receives
// the volume messages, in a console program too, and sets the signal's event.

#include <gtest/gtest.h>

#include <windows.h>

#include <dbt.h>

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/windows/VolumeMessages.h"

namespace orvex {
namespace {

LRESULT tell(HWND window, WPARAM what, DWORD deviceType)
{
    DEV_BROADCAST_VOLUME volume {};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = deviceType;
    volume.dbcv_unitmask = 1u << ('G' - 'A');
    return SendMessageW(window, WM_DEVICECHANGE, what, reinterpret_cast<LPARAM>(&volume));
}

TEST(VolumeMessages, EveryVolumeThatComesOrGoesSetsTheSignalAndNothingElseDoes)
{
    std::unique_ptr<DriveChangeSignal> signal = makeSystemFileSystem()->watchDrives();
    // Wine without a display makes no top-level window; the session's test
    // has one.
    if (!signal && !std::getenv("ORVEX_EXPECT_WINDOWS"))
        GTEST_SKIP() << "no window can be made here";
    ASSERT_NE(signal, nullptr);
    const auto event = reinterpret_cast<HANDLE>(signal->handle());
    HWND window = FindWindowW(windows::kVolumeMessagesClass, nullptr);
    ASSERT_NE(window, nullptr) << "the hidden window exists once the signal is returned";
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    for (const WPARAM what : { DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE }) {
        EXPECT_EQ(tell(window, what, DBT_DEVTYP_VOLUME), TRUE);
        EXPECT_EQ(WaitForSingleObject(event, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT))
                << "seen once, the signal is clear again";
    }
    // Another kind of device, or a volume only asked about, is no change.
    tell(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_PORT);
    tell(window, DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_VOLUME);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Without the signal, its window goes.
    signal.reset();
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = FindWindowW(windows::kVolumeMessagesClass, nullptr) == nullptr;
        if (!gone)
            Sleep(50);
    }
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace orvex
