// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The FM boxes' number rules: what a box's text stores, and how a stored
// frequency reads in a box.
#include <gtest/gtest.h>

#include "core/FmFrequency.h"

using namespace orvex;
using Outcome = fm::BoxReading::Outcome;

TEST(FmBoxReading, ReadsWholeMegahertzAndTheFirstTenthIgnoringBlanks)
{
    struct Case
    {
        const char *text;
        Outcome outcome;
        std::int64_t kHz;
    } cases[] = {
        { "88.2", Outcome::InBand, 88200 },
        { "88,2", Outcome::InBand, 88200 },
        { "87.55", Outcome::InBand, 87500 }, // only the first decimal counts
        { "107,9", Outcome::InBand, 107900 },
        { "  88.2", Outcome::InBand, 88200 },
        { "9 9.5", Outcome::InBand, 99500 }, // a blank inside the number is ignored
        { "1 0 1 . 1", Outcome::InBand,
          101000 }, // the character after the separator is a blank: 0 tenths
        { "- 88.2", Outcome::OutOfBand, -87800 },
        { "88 1.0", Outcome::OutOfBand, 881000 },
        { "1.079,5", Outcome::OutOfBand, 1000 }, // "." wins over ","
        { "108.1", Outcome::OutOfBand, 108100 },
        { "FM 88.2", Outcome::OutOfBand, 200 }, // no number in front reads as 0
        { "1e2.5", Outcome::OutOfBand, 1500 }, // an exponent ends the number
        { "100", Outcome::Unreadable, 0 },
        { "", Outcome::Unreadable, 0 },
        { "3000000.0", Outcome::Unreadable, 0 }, // beyond 32 bits
        { "99999999999999999999.0", Outcome::Unreadable, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const fm::BoxReading reading = fm::readBox(c.text);
        EXPECT_EQ(reading.outcome, c.outcome);
        if (c.outcome != Outcome::Unreadable) {
            EXPECT_EQ(reading.kHz, c.kHz);
        }
    }
}

TEST(FmBoxReading, TheBandRunsFrom87500To108000Inclusive)
{
    EXPECT_FALSE(fm::inBand(87499));
    EXPECT_TRUE(fm::inBand(87500));
    EXPECT_TRUE(fm::inBand(108000));
    EXPECT_FALSE(fm::inBand(108001));
}

TEST(FmBoxText, OneRoundedDecimalWithoutALeadingZero)
{
    struct Case
    {
        std::uint32_t kHz;
        const char *separator;
        const char *text;
    } cases[] = {
        { 87500, ",", "87,5" },       { 100000, ",", "100,0" }, { 0, ",", ",0" },
        { 87500, ".", "87.5" },       { 87550, ".", "87.6" },   { 87549, ".", "87.5" },
        { 16777215, ".", "16777.2" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fm::boxText(c.kHz, c.separator), c.text) << c.kHz;
        // What a box shows validates back to the stored tenth.
        if (fm::inBand(c.kHz) && c.kHz % 100 == 0) {
            EXPECT_EQ(fm::readBox(fm::boxText(c.kHz, c.separator)).kHz, c.kHz);
        }
    }
}
