// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stations/RecordReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvex {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kSpace = ' ';
constexpr std::array<std::uint8_t, 3> kByteOrderMark { 0xEF, 0xBB, 0xBF };

} // namespace

RecordReader::RecordReader(SequentialReader &source) : m_source(source), m_chunk(kChunkSize) { }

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
    m_nextComma = m_nextLineFeed = m_nextCarriageReturn = kUnknown;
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
    if (m_size >= kByteOrderMark.size()
        && std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), m_chunk.begin()))
        m_position = kByteOrderMark.size();
    return {};
}

Result<bool> RecordReader::next(std::string_view &record)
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
        const auto *chunk = reinterpret_cast<const char *>(m_chunk.data());
        const char *begin = chunk + m_position;
        const char *end = chunk + m_size;
        if (atRecordStart) {
            while (begin != end && *begin == kSpace)
                ++begin;
            m_position = static_cast<std::size_t>(begin - chunk);
            if (begin == end)
                continue; // spaces up to the end of the chunk: look at the next one
            atRecordStart = false;
        }
        const char *stop = chunk + nextDelimiter(m_position);
        const std::string_view piece(begin, static_cast<std::size_t>(stop - begin));
        if (carried && piece.size() > kMaxRecordSize - m_carry.size()) {
            // Over the cap: keep its start, drop the rest of the line.
            m_carry.append(piece.substr(0, kMaxRecordSize - m_carry.size()));
            m_position = static_cast<std::size_t>(stop - chunk);
            if (Status skipped = skipRestOfLine(); !skipped)
                return skipped.error();
            record = m_carry;
            return true;
        }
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
        passDelimiter(static_cast<std::size_t>(stop - chunk));
        return true;
    }
}

Status RecordReader::skipRestOfLine()
{
    while (true) {
        if (m_position == m_size) {
            auto more = fill();
            if (!more)
                return more.error();
            if (!more.value())
                return {};
        }
        const std::size_t lineEnd = std::min(find(m_position, kLineFeed), find(m_position, '\r'));
        if (lineEnd < m_size) {
            passDelimiter(lineEnd);
            return {};
        }
        m_position = m_size;
    }
}

Result<bool> RecordReader::readDelimitedField(std::string &record)
{
    std::string_view view;
    auto more = next(view);
    record.assign(view);
    return more;
}

} // namespace orvex
