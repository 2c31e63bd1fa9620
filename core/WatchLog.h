// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex::autoapply {

// What the watch applying a profile did, for the dialog and `orvexctl
// autostart`: a text file in the data folder holding its latest lines,
// one per player it put the profile on (or found up to date, or failed on).
class WatchLog
{
public:
    static constexpr const char *kFileName = "watch-log.txt";
    static constexpr std::size_t kKept = 200;

    enum class Outcome { Updated, UpToDate, Failed };

    WatchLog(FileSystem &fileSystem, const std::string &dataFolder);

    // Adds a line, keeping the latest kKept. A log that cannot be written
    // is passed over: the players matter more than the log.
    void add(Outcome outcome, std::chrono::system_clock::time_point time, const std::string &folder,
             const std::string &message = {});
    // The latest `count` lines, oldest first.
    std::vector<std::string> last(std::size_t count) const;

    static std::string line(Outcome outcome, std::chrono::system_clock::time_point time,
                            const std::string &folder, const std::string &message);

private:
    FileSystem &m_fileSystem;
    std::string m_path;
};

} // namespace orvex::autoapply
