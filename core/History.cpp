// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/History.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>
#include <utility>

namespace orvex {

namespace {

constexpr std::string_view kPrefix = "settings-";
constexpr std::string_view kSuffix = ".dat";
constexpr std::size_t kStampLength = 16; // YYYYMMDDTHHMMSSZ
constexpr std::size_t kNumberDigits = 6; // at least
// Names taken by other writers at the same moment before this one gives up.
constexpr int kCreateAttempts = 1000;

// What orders two entries: numbered ones after all others, by number; the
// others by their moment, then their sequence within one second.
struct Order
{
    bool numbered = false;
    std::uint64_t number = 0;
    std::string stamp;
    int sequence = 1;

    // Members compare in declaration order, so the stamp decides first. Its fixed width makes text
    // order equal time order, while the sequence compares as a number: -10 ranks above -9, which
    // comparing names as text would reverse.
    friend auto operator<=>(const Order &, const Order &) = default;
};

// An entry's place in the order and the player it names.
struct Parsed
{
    Order order;
    std::optional<std::uint32_t> serial;
};

constexpr std::size_t kSerialDigits = 8;

bool isSerial(std::string_view text)
{
    return text.size() == kSerialDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

bool allDigits(std::string_view text)
{
    // all_of is true for an empty range, so emptiness is tested separately.
    return !text.empty()
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isStamp(std::string_view stamp)
{
    return stamp.size() == kStampLength && allDigits(stamp.substr(0, 8)) && stamp[8] == 'T'
            && allDigits(stamp.substr(9, 6)) && stamp[15] == 'Z';
}

int digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Whether a stamp's date and time exist (not 2027-13-99 25:61:99).
bool isRealMoment(std::string_view stamp)
{
    using namespace std::chrono;
    const year_month_day date { year { digitsAt(stamp, 0, 4) },
                                month { static_cast<unsigned>(digitsAt(stamp, 4, 2)) },
                                day { static_cast<unsigned>(digitsAt(stamp, 6, 2)) } };
    return date.ok() && digitsAt(stamp, 9, 2) < 24 && digitsAt(stamp, 11, 2) < 60
            && digitsAt(stamp, 13, 2) < 60;
}

// settings-NNNNNN-STAMP.dat or settings-NNNNNN-STAMP-SERIAL.dat: the
// number's digits, the stamp and the player's serial.
struct NumberedParts
{
    std::string_view number;
    std::string_view stamp;
    std::optional<std::uint32_t> serial;
};

std::optional<NumberedParts> numberedParts(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view middle =
            name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash < kNumberDigits
        || !allDigits(middle.substr(0, dash)))
        return std::nullopt;
    NumberedParts parts { middle.substr(0, dash), middle.substr(dash + 1), std::nullopt };
    if (parts.stamp.size() == kStampLength + 1 + kSerialDigits && parts.stamp[kStampLength] == '-'
        && isSerial(parts.stamp.substr(kStampLength + 1))) {
        std::uint32_t value = 0;
        const std::string_view digits = parts.stamp.substr(kStampLength + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        parts.serial = value;
        parts.stamp = parts.stamp.substr(0, kStampLength);
    }
    if (!isStamp(parts.stamp))
        return std::nullopt;
    return parts;
}

template<class Number>
bool parseNumber(std::string_view text, Number &into)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
    return error == std::errc {} && end == text.data() + text.size();
}

// Only names of our own forms are entries: anything else in the folder is
// left alone, and never removed.
std::optional<Parsed> parse(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    std::string_view middle =
            name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // settings-NNNNNN-STAMP.dat, settings-NNNNNN-STAMP-SERIAL.dat; a number
    // past the highest is no entry's.
    if (const auto parts = numberedParts(name)) {
        Parsed parsed { { true, 0, std::string(parts->stamp), 1 }, parts->serial };
        if (!parseNumber(parts->number, parsed.order.number)
            || parsed.order.number > SettingsHistory::kHighestNumber)
            return std::nullopt;
        return parsed;
    }
    // settings-STAMP.dat, settings-STAMP-N.dat
    if (middle.size() < kStampLength || !isStamp(middle.substr(0, kStampLength)))
        return std::nullopt;
    Order order { false, 0, std::string(middle.substr(0, kStampLength)), 1 };
    const std::string_view rest = middle.substr(kStampLength);
    if (rest.empty())
        return Parsed { order, std::nullopt };
    if (rest.size() < 2 || rest[0] != '-' || !allDigits(rest.substr(1)) || rest[1] == '0')
        return std::nullopt;
    if (!parseNumber(rest.substr(1), order.sequence) || order.sequence < 2)
        return std::nullopt;
    return Parsed { order, std::nullopt };
}

std::string stampOf(std::chrono::system_clock::time_point moment)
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
    return stamp;
}

} // namespace

std::string historyName(std::uint64_t number, std::chrono::system_clock::time_point moment,
                        std::optional<std::uint32_t> serial)
{
    std::string digits = std::to_string(number);
    if (digits.size() < kNumberDigits)
        digits.insert(0, kNumberDigits - digits.size(), '0');
    std::string name(kPrefix);
    name.append(digits).append(1, '-').append(stampOf(moment));
    if (serial) {
        // "1234-ABCD" as the name has it: without the dash.
        const std::string shown = serialText(*serial);
        name.append(1, '-').append(shown, 0, 4).append(shown, 5, 4);
    }
    return name.append(kSuffix);
}

bool mayBeFrom(const SettingsHistory::Entry &entry, std::optional<std::uint32_t> serial)
{
    return !entry.serial || entry.serial == serial;
}

std::string historyMoment(std::string_view name)
{
    const auto parsed = parse(name);
    if (!parsed || !isRealMoment(parsed->order.stamp))
        return {};
    const std::string_view s = parsed->order.stamp;
    return std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-"
            + std::string(s.substr(6, 2)) + " " + std::string(s.substr(9, 2)) + ":"
            + std::string(s.substr(11, 2)) + ":" + std::string(s.substr(13, 2)) + " UTC";
}

std::string historyFolderIn(FileSystem &fileSystem, const std::string &dataFolder)
{
    // An empty result means there is no history folder; keep refuses it before touching the disk.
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
    std::vector<std::pair<Parsed, std::string>> ours;
    m_impossibleNumbers.clear();
    for (const std::string &name : names.value()) {
        if (auto parsed = parse(name))
            ours.emplace_back(std::move(*parsed), name);
        else if (const auto parts = numberedParts(name))
            // Left where it is, and never counted: the next number stays reachable.
            m_impossibleNumbers.emplace_back(parts->number);
    }
    std::sort(m_impossibleNumbers.begin(), m_impossibleNumbers.end());
    std::sort(ours.begin(), ours.end(),
              [](const auto &a, const auto &b) { return a.first.order > b.first.order; });
    std::vector<Entry> result;
    for (auto &[parsed, name] : ours)
        result.push_back(
                Entry { name, m_fs.join(m_folder, name),
                        parsed.order.numbered ? std::optional(parsed.order.number) : std::nullopt,
                        historyMoment(name), parsed.serial });
    return result;
}

Result<std::unique_ptr<OpenFile>> SettingsHistory::lockWriters()
{
    // Writers of several players, in this program or another, share the
    // folder: the lock is the folder's, not a player file's.
    const std::string path = m_fs.join(m_folder, kLockName);
    if (Status created = m_fs.createPrivately(path, {});
        !created && created.error().code != ErrorCode::Exists)
        return created.error();
    return m_fs.lockForRewrite(path, FileSystem::kRewriteLockWait);
}

Result<SettingsHistory::Kept> SettingsHistory::keep(std::span<const std::uint8_t> bytes,
                                                    std::optional<std::uint32_t> serial)
{
    m_lastPruned = 0;
    if (m_folder.empty())
        return Error { ErrorCode::NotFound, "history" };
    if (Status made = m_fs.createPrivateFolder(m_folder); !made)
        return made.error();
    auto locked = lockWriters();
    if (!locked)
        return locked.error();
    return keepLocked(bytes, serial);
}

void SettingsHistory::drop(const Kept &kept)
{
    if (!kept.created)
        return;
    // Without the lock, keeping the entry loses nothing.
    auto locked = lockWriters();
    if (!locked)
        return;
    if (m_fs.identity(kept.path + kTakenSuffix))
        return;
    if (m_fs.deleteFile(kept.path))
        m_keptHere.erase(kept.path);
}

Result<SettingsHistory::Kept> SettingsHistory::keepLocked(std::span<const std::uint8_t> bytes,
                                                          std::optional<std::uint32_t> serial)
{
    m_fs.removeStaleTemporaryFiles(m_folder, kStrayAge);
    auto listed = entries();
    if (!listed)
        return listed.error();
    const std::vector<Entry> &present = listed.value();
    // A write that failed and was tried again has nothing new to keep: the
    // newest entry of the same player holds the bytes already.
    const auto newestOwn = std::find_if(present.begin(), present.end(),
                                        [&](const Entry &entry) { return entry.serial == serial; });
    if (newestOwn != present.end()) {
        if (auto newest = m_fs.readFile(newestOwn->path, bytes.size() + 1); newest
            && std::equal(bytes.begin(), bytes.end(), newest.value().begin(),
                          newest.value().end())) {
            // Whoever made it must not drop it now: this write relies on it.
            const std::string &path = newestOwn->path;
            if (Status marked = m_fs.createPrivately(path + kTakenSuffix, {});
                !marked && marked.error().code != ErrorCode::Exists)
                return marked.error();
            return Kept { path, false };
        }
    }
    std::uint64_t number = 1;
    for (const Entry &entry : present)
        if (entry.number)
            number = std::max(number, *entry.number + 1);
    const auto now = m_clock();
    std::string path;
    for (int attempt = 0;; ++attempt, ++number) {
        if (number > kHighestNumber)
            return Error { ErrorCode::Exists, m_folder + ": no history number left" };
        path = m_fs.join(m_folder, historyName(number, now, serial));
        Status created = m_fs.createPrivately(path, bytes);
        if (created)
            break;
        // Another writer took that number first: the next one is ours.
        if (created.error().code != ErrorCode::Exists || attempt + 1 >= kCreateAttempts)
            return created.error();
    }

    if (m_keepOwn)
        m_keptHere.insert(path);

    // The entry is kept; failing to remove an old one loses nothing. Each
    // player keeps its own newest: one written often never pushes out
    // another's.
    if (auto all = entries()) {
        std::size_t ownSeen = 0;
        for (const Entry &entry : all.value())
            if (entry.serial == serial && ++ownSeen > kKept && !m_keptHere.count(entry.path)
                && m_fs.deleteFile(entry.path)) {
                (void)m_fs.deleteFile(entry.path + kTakenSuffix);
                ++m_lastPruned;
            }
    }
    return Kept { path, true };
}

} // namespace orvex
