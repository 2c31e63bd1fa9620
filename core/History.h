// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// Every earlier state of the player's file: before each write, the bytes the
// player held are kept in a folder of their own, one file per write, named
// after the moment in UTC (settings-20261220T161200Z.dat, then -2, -3, ...
// within one second). The newest entries are kept, the older ones removed.
class SettingsHistory
{
public:
    static constexpr std::size_t kKept = 50;
    static constexpr const char *kFolderName = "history";

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Entry
    {
        std::string name; // settings-20261220T161200Z.dat
        std::string path;
    };

    SettingsHistory(
            FileSystem &fileSystem, std::string folder,
            Clock clock = [] { return std::chrono::system_clock::now(); });

    const std::string &folder() const { return m_folder; }

    // Keeps `bytes` as the newest entry (the folder made for this user alone
    // if need be, the file written atomically and readable by this user
    // only), then removes the entries past the newest kKept. Returns the
    // entry's path.
    Result<std::string> keep(std::span<const std::uint8_t> bytes);

    // The entries, newest first; none when the folder does not exist.
    Result<std::vector<Entry>> entries();

    // How many older entries the last keep removed. The entries this
    // object kept are never among them: a run that writes many players
    // keeps every state it replaced.
    std::size_t lastPruned() const { return m_lastPruned; }

private:
    FileSystem &m_fs;
    std::string m_folder;
    Clock m_clock;
    std::set<std::string> m_keptHere; // names
    std::size_t m_lastPruned = 0;
};

// The history's folder inside the editor's folder of the user's data.
std::string historyFolderIn(FileSystem &fileSystem, const std::string &dataFolder);

// "settings-YYYYMMDDTHHMMSSZ.dat" for a moment, in UTC.
std::string historyName(std::chrono::system_clock::time_point moment, int sequence = 1);

} // namespace orvex
