// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "platform/Result.h"

namespace orvex::windows {

// Turns a Win32 error code into the editor's error, keeping the system's own
// words and the path concerned as detail.
Error errorFromCode(unsigned long code, const std::string &path);

// The same for the calling thread's last error (GetLastError).
Error lastError(const std::string &path);

} // namespace orvex::windows
