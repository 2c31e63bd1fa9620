// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Result.h"

namespace orvex {

// Cuts the station list into records as the player's tools write it:
//  - a record ends at the end of its line or at a comma, whichever comes
//    first, and the delimiter is consumed; so a comma splits a line in two;
//  - a line ends at LF, at CR LF (the CR belongs to the line end) or at a
//    lone CR; the end of the file ends the last line;
//  - the spaces at the front of a record are skipped, and a blank line is an
//    empty record;
//  - everything else is plain text: tabs and double quotes are ordinary
//    characters, and trailing spaces stay in the record;
//  - a UTF-8 byte order mark at the very start of the file is not text;
//  - a record is at most kMaxRecordSize bytes: a longer one is cut there and
//    the rest of its line is skipped (so a file without a single delimiter,
//    a large sparse one say, reads as one cut record).
// The file is read in fixed chunks, so memory stays at one chunk plus one
// record of at most kMaxRecordSize bytes, whatever the file's size.
class RecordReader
{
public:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    static constexpr std::size_t kMaxRecordSize = 64 * 1024;

    explicit RecordReader(SequentialReader &source);

    // Tests for the end of the file, then reads the next record into
    // `record` (its raw bytes, without the delimiter). Returns false, leaving
    // `record` empty, when the file had no more bytes.
    Result<bool> readDelimitedField(std::string &record);

    // The same without a copy: `record` views the reader's own storage and
    // stays valid until the next call.
    Result<bool> next(std::string_view &record);

private:
    // Makes at least one unread byte available; false at the end of the file.
    Result<bool> fill();
    Status skipByteOrderMark();
    // Moves past the next line end, commas included, across refills.
    Status skipRestOfLine();
    // Where the first delimiter at or after `from` lies within the chunk
    // (m_size when none does).
    std::size_t nextDelimiter(std::size_t from);
    std::size_t find(std::size_t from, char delimiter) const;
    // Moves past the delimiter that ended a record.
    void passDelimiter(std::size_t delimiter);
    const char *chunkText() const { return reinterpret_cast<const char *>(m_chunk.data()); }

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    SequentialReader &m_source;
    // On the heap: a listing superseded from inside its yield still holds its
    // reader while the next one runs, and stacks are small on some systems.
    std::vector<std::uint8_t> m_chunk;
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    // Each delimiter's next position in the chunk, m_size when it has none;
    // stale once the reading has passed it, kUnknown after a refill.
    std::size_t m_nextComma = kUnknown;
    std::size_t m_nextLineFeed = kUnknown;
    std::size_t m_nextCarriageReturn = kUnknown;
    bool m_atEnd = false;
    bool m_started = false;
    bool m_lineFeedMayFollow = false;
    std::string m_carry;
};

inline void RecordReader::passDelimiter(std::size_t delimiter)
{
    m_position = delimiter + 1;
    // CR LF is one line end: the next record starts past an LF right after
    // the CR, even one at the start of the next chunk.
    m_lineFeedMayFollow = m_chunk[delimiter] == '\r';
}

inline std::size_t RecordReader::find(std::size_t from, char delimiter) const
{
    const void *found = std::memchr(chunkText() + from, delimiter, m_size - from);
    return found ? static_cast<std::size_t>(static_cast<const char *>(found) - chunkText())
                 : m_size;
}

inline std::size_t RecordReader::nextDelimiter(std::size_t from)
{
    // Each delimiter's next position is searched for only once the reading
    // has passed the previous one, so every byte of a chunk is looked at once
    // per delimiter: a comma-free chunk costs one search for commas, and a
    // file of LF line ends one search for CRs.
    if (m_nextLineFeed == kUnknown || m_nextLineFeed < from)
        m_nextLineFeed = find(from, '\n');
    if (m_nextComma == kUnknown || m_nextComma < from)
        m_nextComma = find(from, ',');
    if (m_nextCarriageReturn == kUnknown || m_nextCarriageReturn < from)
        m_nextCarriageReturn = find(from, '\r');
    return std::min({ m_nextLineFeed, m_nextComma, m_nextCarriageReturn });
}

// A record lying whole in one chunk is never longer than the cap.
static_assert(RecordReader::kChunkSize <= RecordReader::kMaxRecordSize);

} // namespace orvex
