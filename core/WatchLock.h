// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/FileSystem.h"
#include "platform/Processes.h"

namespace orvex::autoapply {

// The watch that holds the lock: its process and since when (ISO 8601 UTC).
struct WatchHolder
{
    std::uint64_t process = 0;
    std::string since;
};

// One watch applying a profile per user: a file in the data folder naming
// the process that holds it. A file left by a process that has ended is
// taken over.
class WatchLock
{
public:
    static constexpr const char *kFileName = "watch.lock";

    // The lock, or who holds it, or why it could not be made.
    static std::variant<std::unique_ptr<WatchLock>, WatchHolder, Error>
    take(FileSystem &fileSystem, Processes &processes, const std::string &dataFolder,
         std::chrono::system_clock::time_point now);
    // The running watch holding it, if any.
    static std::optional<WatchHolder> holder(FileSystem &fileSystem, Processes &processes,
                                             const std::string &dataFolder);

    ~WatchLock();
    WatchLock(const WatchLock &) = delete;
    WatchLock &operator=(const WatchLock &) = delete;

private:
    WatchLock(FileSystem &fileSystem, std::string path, std::uint64_t process)
        : m_fileSystem(fileSystem), m_path(std::move(path)), m_process(process)
    {
    }

    FileSystem &m_fileSystem;
    std::string m_path;
    std::uint64_t m_process;
};

} // namespace orvex::autoapply
