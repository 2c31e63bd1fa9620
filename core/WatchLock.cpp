// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/WatchLock.h"

#include <charconv>
#include <vector>

#include "core/Json.h"

namespace orvex::autoapply {

namespace {

// "PROCESS SINCE\n"; none when it is not such a line.
std::optional<WatchHolder> readLock(FileSystem &fileSystem, const std::string &path)
{
    // A lock file is one short line, so 256 bytes are ample.
    const auto bytes = fileSystem.readFile(path, 256);
    if (!bytes)
        return std::nullopt;
    const std::string text(bytes.value().begin(), bytes.value().end());
    WatchHolder holder;
    // Parsing stops at the first character that is not a digit: for "4312 2026-01-05T10:00:00Z"
    // holder.process becomes 4312 and end points at the space.
    const auto [end, failed] =
            std::from_chars(text.data(), text.data() + text.size(), holder.process);
    // The end test must come before the dereference, as a file holding digits alone leaves end one
    // past the text. An empty file, a number too large for the field or a missing space all give
    // none, which take() handles like a dead holder's file.
    if (failed != std::errc {} || end == text.data() + text.size() || *end != ' ')
        return std::nullopt;
    holder.since = text.substr(static_cast<std::size_t>(end - text.data()) + 1);
    while (!holder.since.empty() && holder.since.back() == '\n')
        holder.since.pop_back();
    return holder;
}

} // namespace

// Creating the file is itself the claim: there is no check beforehand, and only an Exists error
// leads to reading who holds it.
std::variant<std::unique_ptr<WatchLock>, WatchHolder, Error>
WatchLock::take(FileSystem &fileSystem, Processes &processes, const std::string &dataFolder,
                std::chrono::system_clock::time_point now)
{
    if (auto made = fileSystem.createPrivateFolder(dataFolder); !made)
        return made.error();
    const std::string path = fileSystem.join(dataFolder, kFileName);
    const std::uint64_t self = processes.currentId();
    const std::string line = std::to_string(self) + " " + json::isoUtc(now) + "\n";
    const std::vector<std::uint8_t> bytes(line.begin(), line.end());
    // Twice at most: once more after taking a dead holder's file away.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Status created = fileSystem.createPrivately(path, bytes);
        if (created)
            return std::unique_ptr<WatchLock>(new WatchLock(fileSystem, path, self));
        if (created.error().code != ErrorCode::Exists)
            return created.error();
        const auto holder = readLock(fileSystem, path);
        // A file with this process's own number counts as stale, since the system can reuse the
        // number of a process that has ended.
        if (holder && holder->process != self && processes.running(holder->process))
            return *holder;
        // NotFound is no failure here: the file went away in between, and the next attempt to
        // create it decides.
        if (auto removed = fileSystem.deleteFile(path);
            !removed && removed.error().code != ErrorCode::NotFound)
            return removed.error();
    }
    // Reached when both attempts met a file without a running holder.
    return Error { ErrorCode::Busy, path };
}

// Only reads: a stale file stays in place for take() to remove. Unlike take(), it makes no
// exception for the calling process.
std::optional<WatchHolder> WatchLock::holder(FileSystem &fileSystem, Processes &processes,
                                             const std::string &dataFolder)
{
    const auto holder = readLock(fileSystem, fileSystem.join(dataFolder, kFileName));
    if (holder && processes.running(holder->process))
        return holder;
    return std::nullopt;
}

// Uses the file system it was taken with, which must therefore outlive the lock.
WatchLock::~WatchLock()
{
    // Only while it still names this process: a watch that took over a
    // file it thought stale must not lose it to us.
    if (const auto holder = readLock(m_fileSystem, m_path); holder && holder->process == m_process)
        (void)m_fileSystem.deleteFile(m_path);
}

} // namespace orvex::autoapply
