#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stations/RecordReader.h"

using namespace orvex;

namespace {

// Hands out a text at most `step` bytes per read, so records, line ends and
// the byte order mark fall across reads; fails at a given read if asked.
class TextSource : public SequentialReader {
public:
    TextSource(std::string text, std::size_t step, int failingRead = -1)
        : m_text(std::move(text)), m_step(step), m_failingRead(failingRead)
    {
    }

    Result<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        if (m_reads++ == m_failingRead)
            return Error{ErrorCode::Io, "the card was pulled out"};
        const std::size_t n = std::min({buffer.size(), m_step, m_text.size() - m_position});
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

std::vector<std::string> recordsOf(SequentialReader& source)
{
    RecordReader reader(source);
    std::vector<std::string> records;
    std::string record;
    while (true) {
        auto more = reader.readDelimitedField(record);
        EXPECT_TRUE(more.ok());
        if (!more || !more.value())
            return records;
        records.push_back(record);
    }
}

struct RecordCase {
    const char* what;
    std::string file;
    std::vector<std::string> records;
};

class RecordCutting : public testing::TestWithParam<RecordCase> {};

} // namespace

TEST_P(RecordCutting, WholeFileAtOnce)
{
    TextSource source(GetParam().file, RecordReader::kChunkSize);
    EXPECT_EQ(recordsOf(source), GetParam().records);
}

TEST_P(RecordCutting, OneByteAtATime)
{
    TextSource source(GetParam().file, 1);
    EXPECT_EQ(recordsOf(source), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    RecordReader, RecordCutting,
    testing::Values(
        RecordCase{"EmptyFile", "", {}},
        RecordCase{"LastLineWithoutLineEnd", "Lyon*;69", {"Lyon*;69"}},
        RecordCase{"LineFeeds", "Lyon*;69\nParis*;75\n", {"Lyon*;69", "Paris*;75"}},
        RecordCase{"CarriageReturnLineFeeds", "Lyon*;69\r\nParis*;75\r\n", {"Lyon*;69", "Paris*;75"}},
        RecordCase{"LoneCarriageReturns", "Lyon*;69\rParis*;75\r", {"Lyon*;69", "Paris*;75"}},
        RecordCase{"BlankLineIsAnEmptyRecord", "Lyon*;69\n\nParis*;75", {"Lyon*;69", "", "Paris*;75"}},
        RecordCase{"BlankCrLfLine", "Lyon*;69\r\n\r\nParis*;75", {"Lyon*;69", "", "Paris*;75"}},
        RecordCase{"LineOfSpacesIsEmpty", "   \nLyon*;69", {"", "Lyon*;69"}},
        RecordCase{"SpacesAtFileEnd", "Lyon*;69\n  ", {"Lyon*;69", ""}},
        RecordCase{"LeadingSpacesSkipped", "   Lyon*;69", {"Lyon*;69"}},
        RecordCase{"TrailingSpacesKept", "Lyon* ;69  \n", {"Lyon* ;69  "}},
        RecordCase{"CommaEndsARecord", "Caen*;14;94.0;Un, Deux\n", {"Caen*;14;94.0;Un", "Deux"}},
        RecordCase{"CommaAtLineEnd", "Caen*;14,\nLyon*;69", {"Caen*;14", "", "Lyon*;69"}},
        RecordCase{"CommaAtFileEnd", "Caen*;14,", {"Caen*;14"}},
        RecordCase{"TabsAreText", "\tLyon*;69\t", {"\tLyon*;69\t"}},
        RecordCase{"QuotesAreText", "\"Lyon*;69, Rh\xF4ne\"", {"\"Lyon*;69", "Rh\xF4ne\""}},
        RecordCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFLyon*;69", {"Lyon*;69"}},
        RecordCase{"ByteOrderMarkOnlyAtTheStart", "A\n\xEF\xBB\xBF" "B", {"A", "\xEF\xBB\xBF" "B"}},
        RecordCase{"ShortFileNotAMark", "\xEF\xBB", {"\xEF\xBB"}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.what; });

TEST(RecordReader, ReadsRecordsLongerThanItsChunk)
{
    const std::string longRecord(3 * RecordReader::kChunkSize + 17, 'x');
    TextSource source(longRecord + "\r\nLyon*;69", RecordReader::kChunkSize);
    EXPECT_EQ(recordsOf(source), (std::vector<std::string>{longRecord, "Lyon*;69"}));
}

TEST(RecordReader, ReportsAReadFailure)
{
    TextSource source("Lyon*;69\nParis*;75\n", 9, 1); // the second read fails
    RecordReader reader(source);
    std::string record;
    auto first = reader.readDelimitedField(record);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(record, "Lyon*;69");
    auto second = reader.readDelimitedField(record);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, ErrorCode::Io);
}
