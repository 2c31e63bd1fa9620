// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/StateFiles.h"

#include "core/History.h"
#include "core/Transfers.h"
#include "device/DeviceLocator.h"

namespace orvex {

// Tells whether a target is one of the files the program keeps or reads, by comparing file
// identities, so another spelling of the path still matches. It tries the listed player files, the
// backup and the history entries, and scans for players last, only when nothing matched before. A
// target without an identity gives false.
bool isStateFile(FileSystem &fileSystem, const std::string &target, const StateFiles &files)
{
    const auto wanted = fileSystem.identity(target);
    if (!wanted)
        return false;
    // A path whose identity cannot be had counts as no match, and the search goes on.
    const auto is = [&](const std::string &path) {
        const auto identity = fileSystem.identity(path);
        return identity && identity.value() == wanted.value();
    };
    for (const std::string &path : files.playerFiles)
        if (!path.empty() && is(path))
            return true;
    if (!files.backupFolder.empty())
        if (auto name = fileSystem.findName(files.backupFolder, SettingsTransfers::kFileName);
            name && is(fileSystem.join(files.backupFolder, name.value())))
            return true;
    if (!files.historyFolder.empty()) {
        SettingsHistory history(fileSystem, files.historyFolder);
        if (auto entries = history.entries())
            for (const SettingsHistory::Entry &entry : entries.value())
                if (is(entry.path))
                    return true;
    }
    // Each player's file as its drive's look saw it: the drives are not asked again.
    for (const PlayerSeen &player : findPlayers(
                 fileSystem, [](const std::string &) {}, [] {}))
        if (player.identity && *player.identity == wanted.value())
            return true;
    return false;
}

} // namespace orvex
