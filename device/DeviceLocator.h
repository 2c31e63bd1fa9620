// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <map>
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

// The drives a scan found stuck (they did not answer in time), so that the
// scans that follow, again and again while the window is open, pass them
// over instead of leaving one more probe behind in each: a stuck drive is
// asked again only after `retryAfter`, and forgotten once it is no longer
// listed or has answered. Used by one scan at a time.
class StuckDrives
{
public:
    using Clock = std::chrono::steady_clock;
    explicit StuckDrives(std::chrono::milliseconds retryAfter = std::chrono::seconds(30));

    bool passesOver(const std::string &root, Clock::time_point now) const;
    void didNotAnswer(const std::string &root, Clock::time_point now);
    void answered(const std::string &root);
    // Forgets the drives no longer listed: mounted again, they are new.
    void listedNow(const std::vector<Drive> &drives);
    // A stuck drive asked again at `now` (its wait over) starts a new wait.
    void askAgain(const std::string &root, Clock::time_point now);

private:
    std::chrono::milliseconds m_retryAfter;
    std::map<std::string, Clock::time_point> m_since;
};

// The same scan, giving every drive that qualifies, in list order: the last
// is the one locateDevice takes. A caller that scans again and again passes
// the same `stuck` to every scan.
std::vector<LocatedDevice>
locatePlayers(FileSystem &fileSystem, const std::function<void(const std::string &)> &report,
              const std::function<void()> &processEvents,
              std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout,
              StuckDrives *stuck = nullptr);

// findName for a folder given by the user, with the same timeout: a folder
// on a hung mount is NoMedium after `timeout` instead of a window that never
// shows.
Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name,
                                   std::chrono::milliseconds timeout = kDriveAnswerTimeout);

} // namespace orvex
