// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/WatchLog.h"

#include "core/AutoApplyTexts.h"
#include "core/Json.h"
#include "core/TextFill.h"

namespace orvex::autoapply {

namespace {

namespace t = text::autoApply;

// kKept lines of a folder and a French reason stay well under this.
constexpr std::size_t kLargestLog = 256 * 1024;

// A last line without a newline still counts: "a\nb" gives two lines, "a\n" only one. Empty lines
// in between are kept.
std::vector<std::string> splitLines(const std::vector<std::uint8_t> &bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::uint8_t byte : bytes) {
        if (byte != '\n') {
            line.push_back(static_cast<char>(byte));
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

WatchLog::WatchLog(FileSystem &fileSystem, const std::string &dataFolder)
    : m_fileSystem(fileSystem), m_path(fileSystem.join(dataFolder, kFileName))
{
}

std::string WatchLog::line(Outcome outcome, std::chrono::system_clock::time_point time,
                           const std::string &folder, const std::string &message)
{
    // One line each, whatever the message holds.
    std::string oneLine = message;
    // last() splits at each '\n', so a message left with two lines would use up two of the kept
    // places.
    for (char &c : oneLine)
        if (c == '\n' || c == '\r')
            c = ' ';
    switch (outcome) {
    case Outcome::Updated:
        return filled(t::kLogUpdated, { json::isoUtc(time), folder });
    case Outcome::UpToDate:
        return filled(t::kLogUpToDate, { json::isoUtc(time), folder });
    case Outcome::Failed:
        break;
    }
    // Only a failure carries the message; the other outcomes ignore it.
    return filled(t::kLogFailed, { json::isoUtc(time), folder, oneLine });
}

// Rewrites the whole file each time: at most 199 earlier lines are read back and the new one makes
// 200. When the log cannot be read, last() gives nothing and the new file starts with this line
// alone.
void WatchLog::add(Outcome outcome, std::chrono::system_clock::time_point time,
                   const std::string &folder, const std::string &message)
{
    std::vector<std::string> lines = last(kKept - 1);
    lines.push_back(line(outcome, time, folder, message));
    std::string text;
    for (const std::string &kept : lines)
        text.append(kept).append("\n");
    (void)m_fileSystem.writeAtomically(m_path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A log that cannot be read gives an empty list, the same as one without lines, so callers cannot
// tell the two apart.
std::vector<std::string> WatchLog::last(std::size_t count) const
{
    const auto bytes = m_fileSystem.readFile(m_path, kLargestLog);
    if (!bytes)
        return {};
    std::vector<std::string> lines = splitLines(bytes.value());
    // The size test keeps the subtraction from reaching before the first line. With 200 lines and
    // a count of 199, the oldest one is erased; a count of 0 erases them all.
    if (lines.size() > count)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

} // namespace orvex::autoapply
