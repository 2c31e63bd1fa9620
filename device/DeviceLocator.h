// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace orvex {

struct LocatedDevice
{
    std::string root; // the drive's root, ending with the separator; empty when none qualified
    std::string fileName; // settings.dat as the drive stores it ("SETTINGS.DAT" on some players)

    bool found() const { return !root.empty(); }
};

// How long a drive may take to show its current directory's settings.dat.
inline constexpr std::chrono::milliseconds kDriveAnswerTimeout { 2000 };

// Looks at every drive and takes the last one in list order whose current
// directory is its root and holds settings.dat (hidden and system files
// included, letter case ignored). `report` receives every directory in which
// the file was seen, taken or not, in list order; `processEvents` lets the
// window breathe twice per drive. A drive that fails at any step is skipped
// silently, and so is one that does not answer within `answerTimeout` of
// being asked: every drive is asked at once, each on a thread of its own, so
// hung drives cost one timeout in all, and one stuck for good in the system
// (a hung FUSE mount) holds up neither the scan nor the program's end.
LocatedDevice locateDevice(FileSystem &fileSystem,
                           const std::function<void(const std::string &)> &report,
                           const std::function<void()> &processEvents,
                           std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

// findName for a folder given by the user, with the same timeout: a folder
// on a hung mount is NoMedium after `timeout` instead of a window that never
// shows.
Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name,
                                   std::chrono::milliseconds timeout = kDriveAnswerTimeout);

} // namespace orvex
