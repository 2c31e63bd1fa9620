#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
//  - a UTF-8 byte order mark at the very start of the file is not text.
// The file is read in fixed chunks, so memory stays at one chunk plus the
// longest record whatever the file's size.
class RecordReader {
public:
    static constexpr std::size_t kChunkSize = 64 * 1024;

    explicit RecordReader(SequentialReader& source);

    // Tests for the end of the file, then reads the next record into
    // `record` (its raw bytes, without the delimiter). Returns false, leaving
    // `record` empty, when the file had no more bytes.
    Result<bool> readDelimitedField(std::string& record);

    // The same without a copy: `record` views the reader's own storage and
    // stays valid until the next call.
    Result<bool> next(std::string_view& record);

private:
    // Makes at least one unread byte available; false at the end of the file.
    Result<bool> fill();
    Status skipByteOrderMark();
    // Where the first delimiter at or after m_position lies within the
    // chunk (m_size when none does).
    std::size_t nextDelimiter();

    SequentialReader& m_source;
    // On the heap: a listing superseded from inside its yield still holds its
    // reader while the next one runs, and stacks are small on some systems.
    std::vector<std::uint8_t> m_chunk;
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    // Per delimiter (comma, LF, CR): its next position in the chunk, m_size
    // when it has none; stale once m_position has passed it or the chunk
    // was refilled.
    std::array<std::size_t, 3> m_next{};
    bool m_atEnd = false;
    bool m_started = false;
    bool m_lineFeedMayFollow = false;
    std::string m_carry;
};

} // namespace orvex
