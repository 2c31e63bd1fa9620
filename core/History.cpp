// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/History.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

namespace orvex {

namespace {

constexpr std::string_view kPrefix = "settings-";
constexpr std::string_view kSuffix = ".dat";
constexpr std::size_t kStampLength = 16; // YYYYMMDDTHHMMSSZ

// What orders two entries: the moment's digits, then the sequence number.
struct Order
{
    std::string stamp;
    int sequence = 1;

    friend auto operator<=>(const Order &, const Order &) = default;
};

bool allDigits(std::string_view text)
{
    return !text.empty()
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only names of our own form are entries: anything else in the folder is
// left alone, and never removed.
std::optional<Order> orderOf(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    std::string_view middle =
            name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (middle.size() < kStampLength)
        return std::nullopt;
    const std::string_view stamp = middle.substr(0, kStampLength);
    if (!allDigits(stamp.substr(0, 8)) || stamp[8] != 'T' || !allDigits(stamp.substr(9, 6))
        || stamp[15] != 'Z')
        return std::nullopt;
    Order order { std::string(stamp), 1 };
    const std::string_view rest = middle.substr(kStampLength);
    if (rest.empty())
        return order;
    if (rest.size() < 2 || rest[0] != '-' || !allDigits(rest.substr(1)) || rest[1] == '0')
        return std::nullopt;
    const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), order.sequence);
    if (error != std::errc {} || end != rest.data() + rest.size() || order.sequence < 2)
        return std::nullopt;
    return order;
}

} // namespace

std::string historyName(std::chrono::system_clock::time_point moment, int sequence)
{
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto day = floor<days>(seconds);
    const year_month_day date { day };
    const hh_mm_ss time { seconds - day };
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string name = std::string(kPrefix) + stamp;
    if (sequence > 1)
        name.append("-").append(std::to_string(sequence));
    return name + std::string(kSuffix);
}

std::string historyFolderIn(FileSystem &fileSystem, const std::string &dataFolder)
{
    return dataFolder.empty() ? std::string()
                              : fileSystem.join(dataFolder, SettingsHistory::kFolderName);
}

SettingsHistory::SettingsHistory(FileSystem &fileSystem, std::string folder, Clock clock)
    : m_fs(fileSystem), m_folder(std::move(folder)), m_clock(std::move(clock))
{
}

Result<std::vector<SettingsHistory::Entry>> SettingsHistory::entries()
{
    auto names = m_fs.listFiles(m_folder);
    if (!names) {
        if (names.error().code == ErrorCode::NotFound)
            return std::vector<Entry> {};
        return names.error();
    }
    std::vector<std::pair<Order, std::string>> ours;
    for (const std::string &name : names.value())
        if (auto order = orderOf(name))
            ours.emplace_back(std::move(*order), name);
    std::sort(ours.begin(), ours.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<Entry> result;
    for (auto &[order, name] : ours)
        result.push_back(Entry { name, m_fs.join(m_folder, name) });
    return result;
}

Result<std::string> SettingsHistory::keep(std::span<const std::uint8_t> bytes)
{
    if (m_folder.empty())
        return Error { ErrorCode::NotFound, "history" };
    if (Status made = m_fs.createFolder(m_folder); !made)
        return made.error();
    auto listed = m_fs.listFiles(m_folder);
    if (!listed)
        return listed.error();
    const std::set<std::string> taken(listed.value().begin(), listed.value().end());
    const auto now = m_clock();
    std::string name = historyName(now);
    for (int sequence = 2; taken.count(name) != 0; ++sequence)
        name = historyName(now, sequence);
    const std::string path = m_fs.join(m_folder, name);
    if (Status written = m_fs.writePrivately(path, bytes); !written)
        return written.error();

    m_keptHere.insert(name);

    // The entry is kept; failing to remove an old one loses nothing.
    m_lastPruned = 0;
    if (auto all = entries(); all && all.value().size() > kKept)
        for (std::size_t i = kKept; i < all.value().size(); ++i)
            if (!m_keptHere.count(all.value()[i].name) && m_fs.deleteFile(all.value()[i].path))
                ++m_lastPruned;
    return path;
}

} // namespace orvex
