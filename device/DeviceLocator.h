// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/PlayerSeen.h"
#include "platform/FileSystem.h"

namespace orvex {

struct LocatedDevice
{
    std::string root; // the drive's root, ending with the separator; empty when none qualified
    std::string fileName; // settings.dat as the drive stores it ("SETTINGS.DAT" on some players)
    // What the drive's look read of that file (FileSystem::probeFile).
    std::optional<std::uint64_t> length;
    std::optional<FileIdentity> identity;
    std::optional<std::vector<std::uint8_t>> bytes;
    VolumeIdentity volume;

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

// The same scan, giving every drive that qualifies, in list order: the last
// is the one locateDevice takes.
std::vector<LocatedDevice>
locatePlayers(FileSystem &fileSystem, const std::function<void(const std::string &)> &report,
              const std::function<void()> &processEvents,
              std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

// A player's file is 621 bytes; a look holds no more than this of one.
inline constexpr std::size_t kPlayerLookLimit = 64 * 1024;

// The one way to the player. Every player the drives show, in list order
// (the last is the one to take), as the editor names them: the root with
// the blanks around a drive list's text trimmed and one separator at its
// end, its file's name, and its length, identity and bytes as the drive's
// look read them. Nothing of a drive is touched outside that look.
std::vector<PlayerSeen> findPlayers(FileSystem &fileSystem,
                                    const std::function<void(const std::string &)> &report,
                                    const std::function<void()> &processEvents,
                                    std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

// The player in a folder the user named: the folder taken exactly as given
// (one separator added), looked at the same way and within the same time.
// NotFound without settings.dat there, NoMedium when it did not answer.
Result<PlayerSeen> findPlayerIn(FileSystem &fileSystem, const std::string &folder,
                                std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout);

// findName for a folder given by the user, with the same timeout: a folder
// on a hung mount is NoMedium after `timeout` instead of a window that never
// shows.
Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name,
                                   std::chrono::milliseconds timeout = kDriveAnswerTimeout);

} // namespace orvex
