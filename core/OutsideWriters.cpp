// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/OutsideWriters.h"

#include <utility>
#include <vector>

#include "core/AutoApplyTexts.h"
#include "core/Json.h"
#include "core/TextFill.h"
#include "core/WatchLog.h"

namespace orvex {

namespace {

// The log's times, "2027-01-05T02:09:05Z", are this long.
constexpr std::size_t kTimeLength = 20;

} // namespace

OutsideWriters::OutsideWriters(FileSystem &fileSystem) : m_fs(fileSystem) { }

void OutsideWriters::taken(Clock::time_point time)
{
    m_takenAt = json::isoUtc(time);
}

bool OutsideWriters::byOurWatch(const std::string &root)
{
    const std::string dataFolder = m_fs.userDataFolder();
    if (dataFolder.empty())
        return false;
    const autoapply::WatchLog log(m_fs, dataFolder);
    const std::vector<std::string> lines = log.last(autoapply::WatchLog::kKept);
    // The log names a player as the mount table does ("/media/anne/ORVEX"
    // for the root "/media/anne/ORVEX/", "E:\\" as it is).
    std::string folder = root;
    if (folder.size() > 1 && folder.back() == m_fs.separator())
        folder.pop_back();
    // Newest first, down to the line already used or the last take.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::string time = line->substr(0, kTimeLength);
        if (*line == m_usedLine || time < m_takenAt)
            break;
        if (*line == filled(text::autoApply::kLogUpdated, { time, folder })
            || *line == filled(text::autoApply::kLogUpdated, { time, root })) {
            m_usedLine = *line;
            return true;
        }
    }
    return false;
}

} // namespace orvex
