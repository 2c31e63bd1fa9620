// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvex {

// The three splitting helpers of the station list, also used by the FM page.
std::string firstField(std::string_view a); // before the first ';', or all of a
std::string firstWord(std::string_view a); // before the first ' ', or all of a
std::string afterFirstField(std::string_view a); // after the first ';', or empty

// How a reading went, for the window to report.
struct StationReadResult
{
    Status status; // failed when the file is missing or unreadable
    std::size_t entries = 0; // entries handed to `add`
    bool superseded = false; // a later listing started while this one yielded
    bool capped = false; // the city list stopped at kMaxCities
};

// Reads station_fm2.csv beside the program: one record per line, fields
// separated by ';' (records are cut as RecordReader describes). Entries reach
// `add` as UTF-8; the window processes pending events after each one. The
// file is opened for each reading and stays open until its last entry has
// been handed out. A record whose first field is empty (a blank line, say)
// names no city: both readers pass over it.
class StationList
{
public:
    static constexpr const char *kFileName = "station_fm2.csv";
    // No city has more stations than this; the rest of its record is not listed.
    static constexpr std::size_t kMaxStationsPerCity = 1000;
    // The city chooser offers at most this many cities, the first in the
    // file: each costs the window memory, and a list of millions would take
    // hundreds of megabytes. The cities after them are not offered.
    static constexpr std::size_t kMaxCities = 50000;
    using Add = std::function<void(const std::string &entry)>;

    StationList(FileSystem &fileSystem, std::string stationPath,
                std::function<void()> processEvents);

    const std::string &path() const { return m_path; }

    // "Lyon (69)" for every record, in file order, up to kMaxCities. When the file cannot be
    // opened, or fails part way, the status says so; the entries already
    // handed out stay handed out.
    StationReadResult buildCityList(const Add &add);
    // "98.2 Radio Un" for every station of the chosen city entry; one entry
    // made of a single space when no record matches. A later call made while
    // this one is yielding supersedes it: this one then adds nothing more.
    // A file that cannot be read to its end gives no entry and a failed
    // status, since its unread part might have held the matching record.
    StationReadResult listStations(const std::string &chosen, const Add &add);

private:
    // Opens the file and hands each record to `visit`, in file order; the
    // status says whether the file was read to its end.
    template<class Visit>
    Status forEachRecord(Visit &&visit);
    void yield();

    FileSystem &m_fs;
    std::string m_path;
    std::function<void()> m_processEvents;
    unsigned m_generation = 0; // counts listings, so a superseded one can tell
};

} // namespace orvex
