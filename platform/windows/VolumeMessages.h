// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "platform/FileSystem.h"

namespace orvex::windows {

// The window class of the hidden window that receives the volume messages.
inline constexpr const wchar_t *kVolumeMessagesClass = L"OrvexVolumeMessages";

// Windows tells every top-level window of each volume that comes or goes
// (WM_DEVICECHANGE). A hidden window of its own, on a thread of its own,
// receives these messages, so that any program has them, a console one too,
// and sets the returned signal's event for each. None when the window cannot
// be made.
std::unique_ptr<DriveChangeSignal> watchVolumeMessages();

} // namespace orvex::windows
