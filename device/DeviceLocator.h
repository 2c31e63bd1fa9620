// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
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

// The drives whose examining thread an earlier scan left behind, still
// stuck in the system: a scan given them passes them over at once, as
// drives that failed, rather than leave one more thread behind on each.
// A drive is asked again once its stuck call has come back.
class StuckDrives
{
public:
    struct Roots
    {
        std::mutex mutex;
        std::set<std::string> held;
        void hold(const std::string &root);
        void release(const std::string &root);
    };

    bool contains(const std::string &root) const;
    std::shared_ptr<Roots> roots() const { return m_roots; }

private:
    std::shared_ptr<Roots> m_roots = std::make_shared<Roots>();
};

// The same scan, giving every drive that qualifies, in list order: the last
// is the one locateDevice takes. A caller that scans again and again passes
// the same `stuck` to every scan.
std::vector<LocatedDevice>
locatePlayers(FileSystem &fileSystem, const std::function<void(const std::string &)> &report,
              const std::function<void()> &processEvents,
              std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout,
              StuckDrives *stuck = nullptr);

} // namespace orvex
