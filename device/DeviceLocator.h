// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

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

// Looks at every drive in list order and takes the last one whose current
// directory is its root and holds settings.dat (hidden and system files
// included, letter case ignored). `report` receives every directory in which
// the file was seen, taken or not; `processEvents` lets the window breathe
// twice per drive. A drive that fails at any step is skipped silently, and
// so is one that does not answer within `answerTimeout`: each drive is
// examined on a thread of its own, and one stuck for good in the system
// (a hung FUSE mount) is left behind, detached, without holding up the scan
// or the program's end.
LocatedDevice locateDevice(FileSystem &fileSystem,
                           const std::function<void(const std::string &)> &report,
                           const std::function<void()> &processEvents,
                           std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

// The same scan, giving every drive that qualifies, in list order: the last
// is the one locateDevice takes.
std::vector<LocatedDevice>
locatePlayers(FileSystem &fileSystem, const std::function<void(const std::string &)> &report,
              const std::function<void()> &processEvents,
              std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

} // namespace orvex
