// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>

#include "platform/FileSystem.h"

namespace orvex {

// Tells who wrote the player's file when the window did not: our own watch
// applying a profile, when its log in the data folder has a « mis à jour »
// line for this player that the window has not yet put down to it, written
// no earlier than the second the window last took the player's bytes;
// another program otherwise. Only the data folder is read, never the player.
class OutsideWriters
{
public:
    using Clock = std::chrono::system_clock;

    explicit OutsideWriters(FileSystem &fileSystem);

    // The window took the player's bytes (a load, a write) at `time`: the
    // watch's earlier lines are no longer about what the player holds.
    void taken(Clock::time_point time);
    // Whether the change just seen on the player at `root` is our watch's;
    // its line then speaks for this change only.
    bool byOurWatch(const std::string &root);

private:
    FileSystem &m_fs;
    std::string m_takenAt; // as the log spells times; they sort as text
    std::string m_usedLine; // the last line put down to the watch
};

} // namespace orvex
