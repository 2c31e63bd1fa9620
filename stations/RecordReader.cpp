#include "stations/RecordReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvex {

namespace {

constexpr char kComma = ',';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kSpace = ' ';
constexpr std::array<char, 3> kDelimiters{kComma, kLineFeed, kCarriageReturn};
constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
constexpr std::array<std::uint8_t, 3> kByteOrderMark{0xEF, 0xBB, 0xBF};

} // namespace

RecordReader::RecordReader(SequentialReader& source) : m_source(source), m_chunk(kChunkSize)
{
    m_next.fill(kUnknown);
}

Result<bool> RecordReader::fill()
{
    if (m_position < m_size)
        return true;
    if (m_atEnd)
        return false;
    auto got = m_source.read(m_chunk);
    if (!got)
        return got.error();
    m_position = 0;
    m_size = std::min(got.value(), m_chunk.size());
    m_next.fill(kUnknown);
    if (m_size == 0)
        m_atEnd = true;
    return !m_atEnd;
}

Status RecordReader::skipByteOrderMark()
{
    // A source may hand out fewer bytes than asked; gather the first three
    // before comparing, so the mark is seen even when split over reads.
    while (!m_atEnd && m_size < kByteOrderMark.size()) {
        auto got = m_source.read(std::span<std::uint8_t>(m_chunk).subspan(m_size));
        if (!got)
            return got.error();
        if (got.value() == 0)
            m_atEnd = true;
        m_size += std::min(got.value(), m_chunk.size() - m_size);
    }
    if (m_size >= kByteOrderMark.size() && std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), m_chunk.begin()))
        m_position = kByteOrderMark.size();
    return {};
}

std::size_t RecordReader::nextDelimiter()
{
    // Each delimiter's next position is searched for only once the reading
    // has passed the previous one, so every byte of a chunk is looked at once
    // per delimiter and a comma-free chunk costs one search for commas.
    std::size_t nearest = m_size;
    for (std::size_t k = 0; k < kDelimiters.size(); ++k) {
        std::size_t& next = m_next[k];
        if (next == kUnknown || next < m_position) {
            const auto* found = static_cast<const std::uint8_t*>(
                std::memchr(m_chunk.data() + m_position, kDelimiters[k], m_size - m_position));
            next = found ? static_cast<std::size_t>(found - m_chunk.data()) : m_size;
        }
        nearest = std::min(nearest, next);
    }
    return nearest;
}

Result<bool> RecordReader::next(std::string_view& record)
{
    record = {};
    if (!m_started) {
        m_started = true;
        if (Status skipped = skipByteOrderMark(); !skipped)
            return skipped.error();
    }
    if (m_lineFeedMayFollow) {
        // The previous record ended at a CR: an LF right after it (perhaps in
        // the next chunk) belongs to the same line end.
        m_lineFeedMayFollow = false;
        if (m_position == m_size) {
            auto more = fill();
            if (!more)
                return more.error();
        }
        if (m_position < m_size && m_chunk[m_position] == static_cast<std::uint8_t>(kLineFeed))
            ++m_position;
    }
    if (m_position == m_size) {
        auto more = fill();
        if (!more)
            return more.error();
        if (!more.value())
            return false;
    }

    // Most records lie within one chunk and are handed out in place; only a
    // record that runs past the chunk's end is gathered in m_carry.
    bool atRecordStart = true;
    bool carried = false;
    while (true) {
        if (m_position == m_size) {
            auto more = fill();
            if (!more)
                return more.error();
            if (!more.value()) {
                // The end of the file ends the last record.
                record = carried ? std::string_view(m_carry) : std::string_view();
                return true;
            }
        }
        const auto* chunk = reinterpret_cast<const char*>(m_chunk.data());
        const char* begin = chunk + m_position;
        const char* end = chunk + m_size;
        if (atRecordStart) {
            while (begin != end && *begin == kSpace)
                ++begin;
            m_position = static_cast<std::size_t>(begin - chunk);
            if (begin == end)
                continue; // spaces up to the end of the chunk: look at the next one
            atRecordStart = false;
        }
        const char* stop = chunk + nextDelimiter();
        const std::string_view piece(begin, static_cast<std::size_t>(stop - begin));
        if (stop == end) {
            if (!carried)
                m_carry.clear();
            m_carry.append(piece);
            carried = true;
            m_position = m_size;
            continue;
        }
        if (carried) {
            m_carry.append(piece);
            record = m_carry;
        } else {
            record = piece;
        }
        m_lineFeedMayFollow = *stop == kCarriageReturn;
        m_position = static_cast<std::size_t>(stop - chunk) + 1;
        return true;
    }
}

Result<bool> RecordReader::readDelimitedField(std::string& record)
{
    std::string_view view;
    auto more = next(view);
    record.assign(view);
    return more;
}

} // namespace orvex
