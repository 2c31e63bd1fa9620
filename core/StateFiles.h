// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// The files that hold a state of a player's: its settings.dat (that of every
// player the drives show, and any other named here), the backup and the
// history's entries. A profile, being text, is never written over one.
struct StateFiles
{
    std::vector<std::string> playerFiles; // besides those the drives show
    std::string backupFolder; // empty: none
    std::string historyFolder; // empty: none
};

// Whether `target` is one of `files`, told by identity, so that another
// spelling of its path or a link to it counts. A path that names no file yet
// is none; the drives are looked at last, and only then.
bool isStateFile(FileSystem &fileSystem, const std::string &target, const StateFiles &files);

} // namespace orvex
