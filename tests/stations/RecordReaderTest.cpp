// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stations/RecordReader.h"
#include "tests/support/RecordSources.h"

using namespace orvex;
using testsupport::recordsOf;
using TextSource = testsupport::TricklingSource;

namespace {

// One input file and the records expected from it, in order. The same case runs under both
// chunkings below, so an expectation must not depend on where reads split.
struct RecordCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char *what;
    std::string file;
    std::vector<std::string> records;
};

class RecordCutting : public testing::TestWithParam<RecordCase>
{
};

} // namespace

// Any of these short files fits in a single read if the chunk is at least as long, so delimiters
// and the byte order mark arrive unsplit.
TEST_P(RecordCutting, WholeFileAtOnce)
{
    TextSource source(GetParam().file, RecordReader::kChunkSize);
    EXPECT_EQ(recordsOf(source), GetParam().records);
}

// Puts a read boundary between every two bytes, so the CR and LF of one line end, and the three
// bytes of the mark, arrive in separate reads and must still be handled as one unit.
TEST_P(RecordCutting, OneByteAtATime)
{
    TextSource source(GetParam().file, 1);
    EXPECT_EQ(recordsOf(source), GetParam().records);
}

// Delimiters end records rather than separate them: "Caen*;14," gives one record, as nothing
// follows the comma, while "Caen*;14,\nLyon*;69" gives an empty one between comma and line feed.
// Spaces after the last delimiter do count as an empty record. The literal is split before "B"
// because B is a hex digit and would otherwise be absorbed into the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
        RecordReader, RecordCutting,
        testing::Values(
                RecordCase { "EmptyFile", "", {} },
                RecordCase { "LastLineWithoutLineEnd", "Lyon*;69", { "Lyon*;69" } },
                RecordCase { "LineFeeds", "Lyon*;69\nParis*;75\n", { "Lyon*;69", "Paris*;75" } },
                RecordCase { "CarriageReturnLineFeeds",
                             "Lyon*;69\r\nParis*;75\r\n",
                             { "Lyon*;69", "Paris*;75" } },
                RecordCase { "LoneCarriageReturns",
                             "Lyon*;69\rParis*;75\r",
                             { "Lyon*;69", "Paris*;75" } },
                RecordCase { "BlankLineIsAnEmptyRecord",
                             "Lyon*;69\n\nParis*;75",
                             { "Lyon*;69", "", "Paris*;75" } },
                RecordCase { "BlankCrLfLine",
                             "Lyon*;69\r\n\r\nParis*;75",
                             { "Lyon*;69", "", "Paris*;75" } },
                RecordCase { "LineOfSpacesIsEmpty", "   \nLyon*;69", { "", "Lyon*;69" } },
                RecordCase { "SpacesAtFileEnd", "Lyon*;69\n  ", { "Lyon*;69", "" } },
                RecordCase { "LeadingSpacesSkipped", "   Lyon*;69", { "Lyon*;69" } },
                RecordCase { "TrailingSpacesKept", "Lyon* ;69  \n", { "Lyon* ;69  " } },
                RecordCase { "CommaEndsARecord",
                             "Caen*;14;94.0;Un, Deux\n",
                             { "Caen*;14;94.0;Un", "Deux" } },
                RecordCase {
                        "CommaAtLineEnd", "Caen*;14,\nLyon*;69", { "Caen*;14", "", "Lyon*;69" } },
                RecordCase { "CommaAtFileEnd", "Caen*;14,", { "Caen*;14" } },
                RecordCase { "TabsAreText", "\tLyon*;69\t", { "\tLyon*;69\t" } },
                RecordCase {
                        "QuotesAreText", "\"Lyon*;69, Rh\xF4ne\"", { "\"Lyon*;69", "Rh\xF4ne\"" } },
                RecordCase { "ByteOrderMarkSkipped", "\xEF\xBB\xBFLyon*;69", { "Lyon*;69" } },
                RecordCase { "ByteOrderMarkOnlyAtTheStart",
                             "A\n\xEF\xBB\xBF"
                             "B",
                             { "A",
                               "\xEF\xBB\xBF"
                               "B" } },
                RecordCase { "ShortFileNotAMark", "\xEF\xBB", { "\xEF\xBB" } }),
        [](const testing::TestParamInfo<RecordCase> &info) { return info.param.what; });

// A record may run over several chunks up to the cap; past it the record is
// cut and the rest of its line, commas included, is skipped, so that a file
// without a single delimiter still reads in bounded memory.
TEST(RecordReader, RecordsRunOverChunksUpToTheCapAndAreCutThere)
{
    constexpr std::size_t kCap = RecordReader::kMaxRecordSize;
    // The three leading spaces are skipped and must not count towards the cap, so all kCap x's are
    // expected back.
    const std::string upToTheCap = "   " + std::string(kCap, 'x');
    // The z is the first byte past the cap. The comma after it must not start a record "still the
    // same line".
    const std::string overTheCap = std::string(kCap, 'y') + "z,still the same line";
    // Several caps long, so a reader that resumed after the cut would return further records of
    // w's instead of just one.
    const std::string huge = std::string(3 * kCap + 17, 'w');
    const struct
    {
        const char *what;
        std::string file;
        std::vector<std::string> records;
    } cases[] = {
        { "ExactlyTheCapAfterAShortRecord",
          "Lyon*;69\n" + upToTheCap + "\r\nParis*;75",
          { "Lyon*;69", std::string(kCap, 'x'), "Paris*;75" } },
        { "OverTheCapWithACommaAfterIt",
          overTheCap + "\nParis*;75",
          { std::string(kCap, 'y'), "Paris*;75" } },
        { "OverTheCapEndedByCrLf",
          huge + "\r\nParis*;75",
          { std::string(kCap, 'w'), "Paris*;75" } },
        { "OverTheCapEndedByALoneCr",
          huge + "\rParis*;75",
          { std::string(kCap, 'w'), "Paris*;75" } },
        { "NoDelimiterAtAll", huge, { std::string(kCap, 'w') } },
    };
    for (const auto &c : cases) {
        // 4093 is prime, so read boundaries fall at shifting offsets relative to the cap. The
        // explicit std::size_t gives both list elements one type, which the braced list needs.
        for (const std::size_t step : { RecordReader::kChunkSize, std::size_t { 4093 } }) {
            TextSource source(c.file, step);
            EXPECT_EQ(recordsOf(source), c.records) << c.what << ", " << step << " bytes per read";
        }
    }
}

TEST(RecordReader, ReportsAReadFailure)
{
    // "Lyon*;69\n" is exactly 9 bytes, so the first read delivers the first record together with
    // its delimiter.
    TextSource source("Lyon*;69\nParis*;75\n", 9, 1); // the second read fails
    RecordReader reader(source);
    std::string record;
    auto first = reader.readDelimitedField(record);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(record, "Lyon*;69");
    auto second = reader.readDelimitedField(record);
    // Fatal on purpose, since the error is only meaningful to inspect once the result is known to
    // be a failure.
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, ErrorCode::Io);
}
