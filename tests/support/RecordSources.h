// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the station tests and the station fuzzer: a source that hands a
// text out a few bytes per read, and the records a RecordReader cuts from a
// source.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "stations/RecordReader.h"

namespace orvex::testsupport {

// Hands out a text at most `step` bytes per read, so records, line ends and
// the byte order mark fall across reads; the read numbered `failingRead`
// (from 0) fails, if asked.
class TricklingSource : public SequentialReader
{
public:
    TricklingSource(std::string_view text, std::size_t step, int failingRead = -1)
        : m_text(text), m_step(step), m_failingRead(failingRead)
    {
    }

    Result<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        if (m_reads++ == m_failingRead)
            return Error { ErrorCode::Io, "the card was pulled out" };
        const std::size_t n = std::min({ buffer.size(), m_step, m_text.size() - m_position });
        std::copy_n(m_text.begin() + static_cast<std::ptrdiff_t>(m_position), n, buffer.begin());
        m_position += n;
        return n;
    }

private:
    std::string m_text;
    std::size_t m_step;
    int m_failingRead;
    int m_reads = 0;
    std::size_t m_position = 0;
};

// Every record of the source, in order; nothing when a read fails.
inline std::optional<std::vector<std::string>> recordsOf(SequentialReader &source)
{
    RecordReader reader(source);
    std::vector<std::string> records;
    std::string record;
    while (true) {
        auto more = reader.readDelimitedField(record);
        if (!more)
            return std::nullopt;
        if (!more.value())
            return records;
        records.push_back(record);
    }
}

} // namespace orvex::testsupport
