// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stations/StationList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "stations/RecordReader.h"
#include "stations/TextEncoding.h"

namespace orvex {

namespace {

constexpr char kFieldSeparator = ';';
constexpr char kWordSeparator = ' ';
constexpr char kQualifierOpening = '(';

std::string_view beforeFirst(std::string_view a, char separator)
{
    return a.substr(0, a.find(separator));
}

std::string_view afterFirst(std::string_view a, char separator)
{
    const auto cut = a.find(separator);
    return cut == std::string_view::npos ? std::string_view() : a.substr(cut + 1);
}

// The city a chooser text names: the text before the space that precedes its
// last '(' ("Saint (Nord) (59)" names "Saint (Nord)"). A text with no '(' or
// with '(' first cannot have come from the city list and names no city.
std::optional<std::string> cityNamedBy(std::string_view chosen)
{
    const auto opening = chosen.rfind(kQualifierOpening);
    if (opening == std::string_view::npos || opening == 0)
        return std::nullopt;
    return std::string(withoutLastCharacter(chosen.substr(0, opening)));
}

// Where the field starting at `from` ends (at its ';' or the end of the
// text), gathering its bytes into `seen` so the caller can tell ASCII (any
// high bit set). Eight bytes at a time: a byte loop leaves the processor
// guessing where each short field ends.
std::size_t fieldEnd(std::string_view text, std::size_t from, std::uint64_t &seen)
{
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            const std::uint64_t separators =
                    word ^ (kOnes * static_cast<unsigned char>(kFieldSeparator));
            // The lowest byte marked here is the first ';' (later marks may be
            // false, the first never is).
            const std::uint64_t marked = (separators - kOnes) & ~separators & kHighBits;
            if (marked) {
                seen |= word & ((marked & (~marked + 1)) - 1); // the bytes before it
                return i + static_cast<std::size_t>(std::countr_zero(marked)) / 8;
            }
            seen |= word;
        }
    }
    for (; i < text.size() && text[i] != kFieldSeparator; ++i)
        seen |= static_cast<unsigned char>(text[i]);
    return i;
}

// Whether the record may name `city`, judged from its first bytes alone. A
// record whose bytes differ from the city's at a point where all of them so
// far were ASCII cannot name it, whatever its encoding: both encodings keep
// that ASCII start as it stands, and so does its key. Most records are
// turned down here without looking for their first field or converting.
bool mayNameCity(std::string_view record, std::string_view city)
{
    const std::size_t shared = std::min(record.size(), city.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const auto byte = static_cast<unsigned char>(record[i]);
        if (byte >= 0x80)
            return true; // past here the encoding decides
        if (record[i] != city[i])
            return false;
    }
    return true;
}

} // namespace

std::string firstField(std::string_view a)
{
    return std::string(beforeFirst(a, kFieldSeparator));
}
std::string firstWord(std::string_view a)
{
    return std::string(beforeFirst(a, kWordSeparator));
}
std::string afterFirstField(std::string_view a)
{
    return std::string(afterFirst(a, kFieldSeparator));
}

StationList::StationList(FileSystem &fileSystem, std::string stationPath,
                         std::function<void()> processEvents)
    : m_fs(fileSystem), m_path(std::move(stationPath)), m_processEvents(std::move(processEvents))
{
}

void StationList::yield()
{
    if (m_processEvents)
        m_processEvents();
}

template<class Visit>
Status StationList::forEachRecord(Visit &&visit)
{
    auto opened = m_fs.openSequential(m_path);
    if (!opened)
        return opened.error();
    RecordReader reader(*opened.value());
    while (true) {
        std::string_view record;
        auto more = reader.next(record);
        if (!more)
            return more.error();
        if (!more.value())
            return {};
        if (!visit(record))
            return {};
    }
}

StationReadResult StationList::buildCityList(const Add &add)
{
    StationReadResult result;
    std::string converted;
    std::string entry;
    result.status = forEachRecord([&](std::string_view record) {
        if (result.entries == kMaxCities) {
            result.capped = true;
            return false;
        }
        // Both fields in one pass, which also tells whether they are ASCII.
        std::uint64_t seen = 0;
        const std::size_t firstEnd = fieldEnd(record, 0, seen);
        if (firstEnd == 0)
            return true;
        const std::size_t qualifierEnd =
                firstEnd == record.size() ? firstEnd : fieldEnd(record, firstEnd + 1, seen);
        std::string_view cityField = record.substr(0, firstEnd);
        std::string_view qualifierField = record.substr(firstEnd, qualifierEnd - firstEnd);
        if (!qualifierField.empty())
            qualifierField.remove_prefix(1); // the ';' before it
        // ASCII reads the same in both encodings: only convert when it matters.
        if ((seen & 0x8080808080808080ULL) != 0) {
            record = recordAsUtf8(record, converted);
            cityField = beforeFirst(record, kFieldSeparator);
            qualifierField = beforeFirst(afterFirst(record, kFieldSeparator), kFieldSeparator);
        }
        const std::string_view name = withoutLastCharacter(trimSpaces(cityField));
        const std::string_view qualifier = trimSpaces(qualifierField);
        // Written in one go into the reused entry: no reallocation, no
        // length bookkeeping between the pieces.
        entry.resize(name.size() + qualifier.size() + 3);
        char *out = std::copy(name.begin(), name.end(), entry.data());
        *out++ = ' ';
        *out++ = '(';
        out = std::copy(qualifier.begin(), qualifier.end(), out);
        *out = ')';
        add(entry);
        ++result.entries;
        yield();
        return true;
    });
    return result;
}

StationReadResult StationList::listStations(const std::string &chosen, const Add &add)
{
    const unsigned generation = ++m_generation;
    StationReadResult result;
    const std::optional<std::string> city = cityNamedBy(chosen);

    std::string converted;
    std::string match; // the last record whose key is the city, kept as UTF-8
    result.status = forEachRecord([&](std::string_view record) {
        // Without a city the file is read all the same, so a missing one is still reported.
        if (!city || !mayNameCity(record, *city))
            return true;
        std::string_view cityField = beforeFirst(record, kFieldSeparator);
        if (cityField.empty())
            return true;
        const bool plain = isAscii(cityField);
        if (!plain) {
            record = recordAsUtf8(record, converted);
            cityField = beforeFirst(record, kFieldSeparator);
        }
        // The key keeps its spaces: a first field ending with one never
        // matches the trimmed name the city list showed.
        if (withoutLastCharacter(cityField) == *city)
            match.assign(plain ? recordAsUtf8(record, converted) : record);
        return true;
    });
    if (!result.status)
        return result;

    // Even without a match one entry goes out (a single space), so the list
    // always shows that the choice was handled.
    std::string_view rest = afterFirst(afterFirst(match, kFieldSeparator), kFieldSeparator);
    std::string entry;
    do {
        const std::string_view frequency = beforeFirst(rest, kFieldSeparator);
        rest = afterFirst(rest, kFieldSeparator);
        const std::string_view station = beforeFirst(rest, kFieldSeparator);
        rest = afterFirst(rest, kFieldSeparator);
        entry.assign(frequency);
        entry.push_back(' ');
        entry.append(station);
        add(entry);
        ++result.entries;
        if (m_generation != generation) {
            result.superseded = true;
            return result;
        }
        yield();
        if (m_generation != generation) {
            result.superseded = true;
            return result;
        }
    } while (!rest.empty() && result.entries < kMaxStationsPerCity);
    return result;
}

} // namespace orvex
