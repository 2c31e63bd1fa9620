// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerSeen.h"
#include "platform/FileSystem.h"

namespace orvex {

// How long a drive may take to show its current directory's settings.dat.
inline constexpr std::chrono::milliseconds kDriveAnswerTimeout { 2000 };

// A player's file is 621 bytes; a look holds no more than this of one.
inline constexpr std::size_t kPlayerLookLimit = 64 * 1024;

// What one look at a player source found.
struct SourceLook
{
    // Every player seen, in drive-list order: the last is the one to take.
    std::vector<PlayerSeen> players;
    // Where it looked, for the user: the folder given, or every drive's root
    // joined by ", " (empty when the system shows no drive).
    std::string lookedIn;
    // A folder given and no player there: why (NotFound without
    // settings.dat, NoMedium when the folder did not answer in time).
    std::optional<Error> folderError;
    // Every drive: the roots of those that did not answer in time, in list
    // order. Each is passed over by later looks for kPassOverAfterSilence.
    std::vector<std::string> silentDrives;

    bool unanswered() const { return folderError && folderError->code == ErrorCode::NoMedium; }
};

// What a look at every drive tells while it goes, for a window that shows
// its progress: each directory in which settings.dat was seen, taken or
// not, and a turn of the window's events twice per drive.
struct LookProgress
{
    std::function<void(const std::string &)> seenIn;
    std::function<void()> breathe;
};

// Where the player is looked for: a folder the user named, or every drive.
// Every way to the player goes through its one look, which asks each drive
// once and reads the player's file there; nothing of a drive is touched
// outside it.
//
// Every drive: the players are the drives whose current directory is their
// root and holds settings.dat (hidden and system files included, letter case
// ignored), named as the editor names them: the root with the blanks around
// the drive list's text trimmed and one separator at its end. Every drive is
// asked at once, each on a thread of its own, so hung drives cost one timeout
// in all, and one stuck for good in the system (a hung FUSE mount) holds up
// neither the look nor the program's end; a drive that fails at any step, or
// does not answer in time, is passed over in silence.
//
// A folder: taken exactly as given (one separator added), looked at the same
// way and within the same time.
class PlayerSource
{
public:
    // Every drive.
    PlayerSource() = default;
    // The folder when one is given, every drive otherwise.
    explicit PlayerSource(std::optional<std::string> folder) : m_folder(std::move(folder)) { }

    const std::optional<std::string> &folder() const { return m_folder; }

    SourceLook look(FileSystem &fileSystem, const LookProgress &progress = {},
                    std::chrono::milliseconds answerTimeout = kDriveAnswerTimeout) const;

    // The look as a scan on a thread of its own: it owns the file system
    // it uses, and may be left behind by its caller.
    std::function<std::vector<PlayerSeen>()> scan(std::shared_ptr<FileSystem> fileSystem) const;

private:
    SourceLook lookAtFolder(FileSystem &fileSystem, std::chrono::milliseconds answerTimeout) const;
    SourceLook lookAtDrives(FileSystem &fileSystem, const LookProgress &progress,
                            std::chrono::milliseconds answerTimeout) const;

    std::optional<std::string> m_folder;
};

// FileSystem::findName for a folder given by the user, within the drives'
// time: a folder on a hung mount is NoMedium after `timeout`.
Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name,
                                   std::chrono::milliseconds timeout = kDriveAnswerTimeout);

} // namespace orvex
