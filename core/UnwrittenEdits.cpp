// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/UnwrittenEdits.h"

#include <cstdio>

#include "core/Layout.h"

namespace orvex {

namespace {

// Ties the two directions together: keep() writes 621 settings bytes, a newline, this many
// characters of time and a last newline, and kept() accepts exactly that length. A change to the
// text momentOf() prints must change this too, or no kept file reads back.
constexpr std::size_t kTimeLength = 23; // "YYYY-MM-DD HH:MM:SS UTC"

std::string momentOf(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    // floor, unlike a plain cast, rounds down before 1970 as well, so the time of day left after
    // taking the day off is never negative.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto day = floor<days>(seconds);
    const year_month_day date { day };
    const hh_mm_ss time { seconds - day };
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// A name the file system takes whatever the key holds: FNV-1a of the key.
std::string fileNameOf(const std::string &key)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that a byte above 127 in an accented path is not sign-extended into the hash's
    // upper bits. Any change to the hash leaves files already kept under names no longer looked
    // up.
    for (const unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[48];
    std::snprintf(name, sizeof name, "unwritten-%016llx.dat",
                  static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

UnwrittenEdits::UnwrittenEdits(FileSystem &fileSystem, const std::string &dataFolder)
    : m_fs(fileSystem),
      m_folder(dataFolder.empty() ? std::string() : fileSystem.join(dataFolder, kFolderName))
{
}

std::string UnwrittenEdits::playerKey(const std::string &playerFolder)
{
    std::string key = playerFolder;
    // "/media/x/" and "/media/x" must give one key, hence one file. The size check leaves a lone
    // "/" whole.
    while (key.size() > 1 && (key.back() == '/' || key.back() == '\\'))
        key.pop_back();
    return key;
}

std::string UnwrittenEdits::pathOf(const std::string &key) const
{
    return m_folder.empty() ? std::string() : m_fs.join(m_folder, fileNameOf(key));
}

// The length of `bytes` is not checked here, but kept() finds nothing unless it was 621.
Status UnwrittenEdits::keep(const std::string &key, std::span<const std::uint8_t> bytes,
                            std::chrono::system_clock::time_point moment)
{
    if (m_folder.empty())
        return {};
    if (Status made = m_fs.createFolder(m_folder); !made)
        return made;
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    const std::string when = momentOf(moment);
    file.push_back('\n');
    file.insert(file.end(), when.begin(), when.end());
    file.push_back('\n');
    return m_fs.writeAtomically(pathOf(key), file);
}

std::optional<UnwrittenEdits::Kept> UnwrittenEdits::kept(const std::string &key) const
{
    if (m_folder.empty())
        return std::nullopt;
    constexpr std::size_t kLength = layout::kFileSize + kTimeLength + 2;
    // 621 + 23 + 2 = 646 bytes are expected; allowing 647 keeps a longer file from passing as a
    // whole one.
    auto bytes = m_fs.readFile(pathOf(key), kLength + 1);
    if (!bytes || bytes.value().size() != kLength || bytes.value()[layout::kFileSize] != '\n'
        || bytes.value().back() != '\n')
        return std::nullopt;
    const auto &all = bytes.value();
    // Bytes 0 to 620 are the settings, 622 to 644 the time; the newlines at 621 and 645 are left
    // out.
    return Kept { { all.begin(), all.begin() + layout::kFileSize },
                  { all.begin() + layout::kFileSize + 1, all.end() - 1 } };
}

Status UnwrittenEdits::forget(const std::string &key)
{
    const std::string path = pathOf(key);
    // A file whose size cannot be had counts as not kept, so forgetting twice succeeds.
    if (path.empty() || !m_fs.fileSize(path))
        return {};
    return m_fs.deleteFile(path);
}

} // namespace orvex
