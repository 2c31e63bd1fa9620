#include "stations/RecordReader.h"

#include <algorithm>
#include <array>

namespace orvex {

namespace {

constexpr std::uint8_t kComma = ',';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kSpace = ' ';
constexpr std::array<std::uint8_t, 3> kByteOrderMark{0xEF, 0xBB, 0xBF};

bool endsRecord(std::uint8_t byte) { return byte == kComma || byte == kLineFeed || byte == kCarriageReturn; }

} // namespace

RecordReader::RecordReader(SequentialReader& source) : m_source(source), m_chunk(kChunkSize) {}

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

Result<bool> RecordReader::readDelimitedField(std::string& record)
{
    record.clear();
    if (!m_started) {
        m_started = true;
        if (Status skipped = skipByteOrderMark(); !skipped)
            return skipped.error();
    }
    auto more = fill();
    if (!more)
        return more.error();
    if (!more.value())
        return false;

    bool atRecordStart = true;
    while (true) {
        auto available = fill();
        if (!available)
            return available.error();
        if (!available.value())
            return true; // the end of the file ends the last record
        const std::uint8_t* begin = m_chunk.data() + m_position;
        const std::uint8_t* end = m_chunk.data() + m_size;
        if (atRecordStart) {
            while (begin != end && *begin == kSpace)
                ++begin;
            m_position = static_cast<std::size_t>(begin - m_chunk.data());
            if (begin == end)
                continue; // spaces up to the end of the chunk: look at the next one
            atRecordStart = false;
        }
        const std::uint8_t* stop = std::find_if(begin, end, endsRecord);
        record.append(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(stop - begin));
        m_position = static_cast<std::size_t>(stop - m_chunk.data());
        if (stop == end)
            continue;
        const std::uint8_t delimiter = *stop;
        ++m_position;
        if (delimiter == kCarriageReturn) {
            // A CR right before an LF is one line end, even across chunks.
            auto next = fill();
            if (!next)
                return next.error();
            if (next.value() && m_chunk[m_position] == kLineFeed)
                ++m_position;
        }
        return true;
    }
}

} // namespace orvex
