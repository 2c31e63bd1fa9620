// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
// after a write number and the moment in UTC (settings-000124-20261220T161200Z.dat).
// The number is one more than the highest present and orders the entries,
// whatever the clock said; names without one (settings-20261220T161200Z.dat,
// -2, -3 within one second, from earlier versions) come before every
// numbered one, by their time. The newest entries are kept, the older ones
// removed.
class SettingsHistory
{
public:
    static constexpr std::size_t kKept = 50;
    static constexpr const char *kFolderName = "history";
    // The file every writer of the history holds while it decides; no entry's name.
    static constexpr const char *kLockName = "writers.lock";
    // Beside an entry another write was answered with (its name, then this).
    static constexpr const char *kTakenSuffix = ".taken";
    // A temporary file of a run that was killed half-way through a write is
    // removed by a later one once it is this old.
    static constexpr std::chrono::minutes kStrayAge { 10 };
    // No history numbers past this (a write a second for 30,000 years): an
    // entry named with a larger number is no entry of ours, and is ignored.
    static constexpr std::uint64_t kHighestNumber = 999'999'999'999;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Entry
    {
        std::string name; // settings-000124-20261220T161200Z.dat
        std::string path;
        std::optional<std::uint64_t> number; // the write number; none in older names
        std::string time; // "2026-12-20 16:12:00 UTC", the name's moment; empty when it
                          // names none that exists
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
    // the entries past the newest kKept and stray temporary files. A newest
    // entry holding the same bytes answers instead, and is marked as taken:
    // the write that made it may fail, and must then leave it.
    Result<Kept> keep(std::span<const std::uint8_t> bytes);

    // Removes an entry this object's keep() made, for a write that failed
    // and left the player's file as it was; an entry another write was
    // answered with stays. Both are decided with every other writer of the
    // history held off.
    void drop(const Kept &kept);

    // The entries, newest first; none when the folder does not exist.
    Result<std::vector<Entry>> entries();
    // The numbers, as named, of the names entries() last ignored for a
    // number past kHighestNumber; each front end says so.
    const std::vector<std::string> &impossibleNumbers() const { return m_impossibleNumbers; }

    // From now on the entries this object keeps are never removed by it: a
    // run that writes many players keeps every state it replaced, past kKept.
    void keepOwnEntries() { m_keepOwn = true; }
    // How many older entries the last keep removed.
    std::size_t lastPruned() const { return m_lastPruned; }

private:
    Result<std::unique_ptr<OpenFile>> lockWriters();
    Result<Kept> keepLocked(std::span<const std::uint8_t> bytes);

    FileSystem &m_fs;
    std::string m_folder;
    Clock m_clock;
    bool m_keepOwn = false;
    std::set<std::string> m_keptHere; // paths, while m_keepOwn
    std::size_t m_lastPruned = 0;
    std::vector<std::string> m_impossibleNumbers;
};

// The history's folder inside the editor's folder of the user's data.
std::string historyFolderIn(FileSystem &fileSystem, const std::string &dataFolder);

// "settings-NNNNNN-YYYYMMDDTHHMMSSZ.dat" for a write number and a moment, in UTC.
std::string historyName(std::uint64_t number, std::chrono::system_clock::time_point moment);

// The moment an entry's name carries, as "YYYY-MM-DD HH:MM:SS UTC"; empty
// for a name that is no entry's, or whose moment does not exist.
std::string historyMoment(std::string_view name);

} // namespace orvex
