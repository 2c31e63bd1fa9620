// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// Every earlier state of the player's file: before each write, the bytes the
// player held are kept in a folder of their own, one file per write, named
// after a write number, the moment in UTC and the serial of the player's
// drive where it has one (settings-000124-20261220T161200Z-1234ABCD.dat).
// The number is one more than the highest present and orders the entries,
// whatever the clock said; names without one (settings-20261220T161200Z.dat,
// -2, -3 within one second, from earlier versions) come before every
// numbered one, by their time. The newest entries of each player are kept,
// the older ones removed; entries without a serial (a player known by its
// folder, or an earlier version's) count as one more player.
class SettingsHistory
{
public:
    static constexpr std::size_t kKept = 50;
    static constexpr const char *kFolderName = "history";
    // A temporary file of a run that was killed half-way through a write is
    // removed by a later one once it is this old.
    static constexpr std::chrono::minutes kStrayAge { 10 };

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Entry
    {
        std::string name; // settings-000124-20261220T161200Z.dat
        std::string path;
        std::optional<std::uint64_t> number; // the write number; none in older names
        std::string time; // "2026-12-20 16:12:00 UTC", the name's moment
        // The serial of the player it came from; none for a player without
        // one and for entries of earlier versions.
        std::optional<std::uint32_t> serial;
    };

    // What keep() did: the entry holding the bytes, and whether this call
    // made it (a newest entry holding the same bytes is not made again).
    struct Kept
    {
        std::string path;
        bool created = false;
    };

    SettingsHistory(
            FileSystem &fileSystem, std::string folder,
            Clock clock = [] { return std::chrono::system_clock::now(); });

    const std::string &folder() const { return m_folder; }

    // Keeps `bytes` as the newest entry (the folder and the one above it
    // made for this user alone, a link at either refused, the file created
    // without replacing any and readable by this user only), then removes
    // the entries past the newest kKept and stray temporary files.
    // `serial` names the player the bytes came from.
    Result<Kept> keep(std::span<const std::uint8_t> bytes,
                      std::optional<std::uint32_t> serial = std::nullopt);

    // The entries, newest first; none when the folder does not exist.
    Result<std::vector<Entry>> entries();

    // From now on the entries this object keeps are never removed by it: a
    // run that writes many players keeps every state it replaced, past kKept.
    void keepOwnEntries() { m_keepOwn = true; }
    // How many older entries the last keep removed.
    std::size_t lastPruned() const { return m_lastPruned; }

private:
    FileSystem &m_fs;
    std::string m_folder;
    Clock m_clock;
    bool m_keepOwn = false;
    std::set<std::string> m_keptHere; // paths, while m_keepOwn
    std::size_t m_lastPruned = 0;
};

// The history's folder inside the editor's folder of the user's data.
std::string historyFolderIn(FileSystem &fileSystem, const std::string &dataFolder);

// "settings-NNNNNN-YYYYMMDDTHHMMSSZ.dat" for a write number and a moment, in
// UTC, with "-XXXXXXXX" before ".dat" for a player's serial.
std::string historyName(std::uint64_t number, std::chrono::system_clock::time_point moment,
                        std::optional<std::uint32_t> serial = std::nullopt);

// Whether an entry may be a state of the player of that serial: one of its
// own, or one that names no player (it may have been anyone's).
bool mayBeFrom(const SettingsHistory::Entry &entry, std::optional<std::uint32_t> serial);

// The moment an entry's name carries, as "YYYY-MM-DD HH:MM:SS UTC"; empty
// for a name that is no entry's.
std::string historyMoment(std::string_view name);

} // namespace orvex
