// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// Edits shown in the window but not written to the player, kept per player
// in the user's data folder so that ending the program, a crash or a power
// cut loses none of them. One file per player, replaced atomically: the 621
// bytes "Ecrire orvex" would write, then a line with the moment they were
// kept ("2027-01-05 01:52:00 UTC").
class UnwrittenEdits
{
public:
    static constexpr const char *kFolderName = "unwritten";

    struct Kept
    {
        std::vector<std::uint8_t> bytes; // 621
        std::string time; // "YYYY-MM-DD HH:MM:SS UTC"
    };

    // `dataFolder` empty: nothing is kept.
    UnwrittenEdits(FileSystem &fileSystem, const std::string &dataFolder);

    // What a player's edits are kept under: its folder, as the player is
    // known by for now.
    static std::string playerKey(const std::string &playerFolder);

    Status keep(const std::string &key, std::span<const std::uint8_t> bytes,
                std::chrono::system_clock::time_point moment);
    // None when nothing is kept for this player, or the file does not read.
    std::optional<Kept> kept(const std::string &key) const;
    // Gone once written: nothing kept is a success.
    Status forget(const std::string &key);
    std::string pathOf(const std::string &key) const;

private:
    FileSystem &m_fs;
    std::string m_folder;
};

} // namespace orvex
