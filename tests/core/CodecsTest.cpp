// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Codecs.h"

using namespace orvex;
using layout::Field;

namespace {

// Checks the codecs that turn player settings into bytes of a SettingsImage and back. Tests place
// raw bytes and decode them, or encode a value and compare the bytes, at offsets written as
// literal numbers so that an error in the layout table cannot hide itself. A word is three bytes,
// lowest first, and some fields use just its first byte. The last test runs a list of writes over
// images filled by this seeded generator, whose varied filler shows up bytes changed by mistake.
SettingsImage randomImage(unsigned seed)
{
    std::mt19937 generator(seed);
    // The distribution works on int because the standard allows it no byte type. Both bounds are
    // included, so the cast loses nothing.
    std::uniform_int_distribution<int> byte(0, 255);
    SettingsImage image;
    for (std::size_t cell = 0; cell < SettingsImage::kCells; ++cell)
        image.set(cell, static_cast<std::uint8_t>(byte(generator)));
    return image;
}

void setBytes(SettingsImage &image, std::size_t offset, std::array<std::uint8_t, 3> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image.set(offset + i, bytes[i]);
}

std::array<std::uint8_t, 3> bytesAt(const SettingsImage &image, std::size_t offset)
{
    return { image.at(offset), image.at(offset + 1), image.at(offset + 2) };
}

using Bytes = std::array<std::uint8_t, 3>;

// Where the player keeps each option code, written out here rather than taken
// from the layout table under test.
const std::pair<Field, std::size_t> kOptionFields[] = {
    { Field::CurrentFmPreset, 111 },  { Field::EqualizerMode, 255 },
    { Field::RepeatMode, 273 },       { Field::PowerOff, 282 },
    { Field::Backlight, 291 },        { Field::UsbMode, 309 },
    { Field::RecordingQuality, 336 }, { Field::ScrollSpeed, 525 },
    { Field::ABRecKey, 552 },         { Field::Focus, 588 },
    { Field::OutputType, 606 },
};

} // namespace

// The level table, row by row: written as its three bytes, read back from the
// high byte alone.
TEST(LevelCodec, EveryRowBothWaysForBothFields)
{
    // The index is the level. The third bytes, rising from 0 through 64 to 127, all differ, which
    // is what makes decoding from that byte alone possible.
    const std::array<Bytes, 11> rows { { { 6, 0, 0 },
                                         { 210, 204, 12 },
                                         { 158, 153, 25 },
                                         { 106, 102, 38 },
                                         { 54, 51, 51 },
                                         { 2, 0, 64 },
                                         { 206, 204, 76 },
                                         { 154, 153, 89 },
                                         { 102, 102, 102 },
                                         { 50, 51, 115 },
                                         { 254, 255, 127 } } };
    const std::array<std::pair<Field, std::size_t>, 2> fields { { { Field::Sound3D, 579 },
                                                                  { Field::Bass, 597 } } };
    for (const auto &[field, offset] : fields) {
        for (int level = 0; level <= 10; ++level) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", level " + std::to_string(level));
            const Bytes &row = rows[static_cast<std::size_t>(level)];
            SettingsImage written;
            codec::writeLevel(written, field, level);
            EXPECT_EQ(bytesAt(written, offset), row);

            // Only the high byte counts when reading.
            SettingsImage read;
            // No row has 99 as its first or second byte, so a reader that matched whole rows would
            // fail here.
            setBytes(read, offset, { 99, 99, row[2] });
            EXPECT_EQ(codec::readLevel(read, field), level);
        }
    }
}

TEST(LevelCodec, AnUndecodableHighByteReadsAsFiveAndWritesBackAsTheRowOfFive)
{
    // 13 is one above level 1's 12 and 128 one above level 10's 127, yet both read as 5: there is
    // no rounding to the nearest row.
    for (std::uint8_t high : { 13, 1, 128, 255 }) {
        SettingsImage image;
        setBytes(image, 597, { 1, 2, high });
        EXPECT_EQ(codec::readLevel(image, Field::Bass), 5) << int(high);
        // Reading and writing back is therefore not neutral: 1, 2, 13 becomes 2, 0, 64.
        codec::writeLevel(image, Field::Bass, codec::readLevel(image, Field::Bass));
        EXPECT_EQ(bytesAt(image, 597), (Bytes { 2, 0, 64 }));
    }
}

TEST(BandGainCodec, ReadsTheFirstByteAloneWithEightyAsTheLargestPositive)
{
    struct Case
    {
        std::uint8_t first;
        int gain;
    };
    // Up to 80 the byte is the gain; from 81 on, 256 is taken off, so 81 gives -175 and 244 gives
    // -12.
    for (const Case c : { Case { 0, 0 }, Case { 20, 20 }, Case { 80, 80 }, Case { 81, -175 },
                          Case { 244, -12 }, Case { 0xF6, -10 }, Case { 255, -1 } }) {
        SettingsImage image;
        // Upper bytes that contradict the sign are not consulted.
        setBytes(image, 345 + 15 * 4 + 3 * 2, { c.first, 0x55, 0xAA });
        // Preset 4, band 2 lies at 345 + 60 + 6 = 411: a preset takes 15 bytes, five bands of
        // three.
        EXPECT_EQ(codec::readBandGain(image, 4, 2), c.gain) << int(c.first);
    }
}

TEST(BandGainCodec, WritesSignedTwentyFourBitWords)
{
    struct Case
    {
        int gain;
        Bytes bytes;
    };
    // Negative gains are two's complement over three bytes: -12 is 0xFFFFF4, stored as 244, 255,
    // 255.
    for (const Case &c :
         { Case { -12, { 244, 255, 255 } }, Case { -4, { 252, 255, 255 } },
           Case { -1, { 255, 255, 255 } }, Case { 0, { 0, 0, 0 } }, Case { 20, { 20, 0, 0 } } }) {
        // Random filling makes upper bytes left unwritten likely to show, as for 0 and 20, which
        // need zeros there.
        SettingsImage image = randomImage(7);
        codec::writeBandGain(image, 10, 4, c.gain);
        EXPECT_EQ(bytesAt(image, 345 + 15 * 10 + 3 * 4), c.bytes) << c.gain;
        EXPECT_EQ(codec::readBandGain(image, 10, 4), c.gain);
    }
}

TEST(ContrastCodec, ReadsTenthsRoundingHalvesToEven)
{
    struct Case
    {
        std::uint8_t byte;
        int level;
    };
    // Halves go to the even neighbour: 15 is 1.5 and gives 2, 25 is 2.5 and also gives 2. Nothing
    // caps the result at 10, so 255 reads as 26.
    for (const Case c : { Case { 0, 0 }, Case { 4, 0 }, Case { 6, 1 }, Case { 15, 2 },
                          Case { 25, 2 }, Case { 35, 4 }, Case { 45, 4 }, Case { 55, 6 },
                          Case { 100, 10 }, Case { 105, 10 }, Case { 255, 26 } }) {
        SettingsImage image;
        image.set(615, c.byte);
        EXPECT_EQ(codec::readContrast(image), c.level) << int(c.byte);
    }
}

TEST(ContrastCodec, WritesTheLevelTimesTen)
{
    for (int level = 0; level <= 10; ++level) {
        SettingsImage image;
        codec::writeContrast(image, level);
        // Multiples of ten leave no half to round, so the level reads back unchanged.
        EXPECT_EQ(image.at(615), level * 10);
        EXPECT_EQ(codec::readContrast(image), level);
    }
}

TEST(FmSlotCodec, StoresKilohertzLittleEndianInEveryOtherWord)
{
    SettingsImage image;
    // 87500 is 0x0155CC, hence 204, 85, 1 with the low byte first.
    codec::writeFmSlot(image, 0, 87500);
    EXPECT_EQ(bytesAt(image, 120), (Bytes { 204, 85, 1 }));
    EXPECT_EQ(codec::readFmSlot(image, 0), 87500u);

    // Slots are six bytes apart though each value takes three; slot 19, the last, starts at 234.
    setBytes(image, 120 + 6 * 19, { 0xE0, 0xA5, 0x01 }); // 108000
    EXPECT_EQ(codec::readFmSlot(image, 19), 108000u);

    // Whatever the word holds is shown, even far out of the band.
    setBytes(image, 120 + 6 * 7, { 255, 255, 255 });
    // Decoding neither clamps nor rejects, so a caller can receive 16777215 and has to cope with
    // it.
    EXPECT_EQ(codec::readFmSlot(image, 7), 0xFFFFFFu);
}

TEST(OptionCodec, TheOffsetTableNamesEveryOptionField)
{
    // Guards the hand-written list: an option field added to the layout but not to kOptionFields
    // would otherwise be skipped silently by the next test.
    for (const layout::FieldEntry &entry : layout::kFields)
        if (entry.encoding == layout::Encoding::OptionCode) {
            EXPECT_TRUE(std::any_of(std::begin(kOptionFields), std::end(kOptionFields),
                                    [&](const auto &known) { return known.first == entry.field; }))
                    << "field " << static_cast<int>(entry.field);
        }
}

TEST(OptionCodec, EachFieldIsTheFirstByteOfItsWord)
{
    // The same cell serves both directions: 42 placed there must be read, and a written 3 must
    // land there.
    for (const auto &[field, offset] : kOptionFields) {
        SettingsImage image;
        image.set(offset, 42);
        EXPECT_EQ(codec::readCode(image, field), 42) << offset;
        codec::writeCode(image, field, 3);
        EXPECT_EQ(image.at(offset), 3) << offset;
    }
}

// Writing a field changes its own bytes and not one other, the two upper
// bytes of a one-byte field's word included. Offsets are the player's, written
// out here rather than taken from the layout table under test.
TEST(FieldWrites, ChangeExactlyTheirOwnBytes)
{
    struct Write
    {
        Field field;
        std::string name;
        std::size_t offset;
        // How many bytes the write may touch from offset on: 1 for option codes and contrast, 3
        // for the others.
        std::size_t width;
        // Called after the building loops are over, so the lambdas capture field, slot, preset and
        // band by value.
        std::function<void(SettingsImage &)> apply;
    };
    std::vector<Write> writes;
    for (const auto &[field, offset] : kOptionFields)
        writes.push_back(
                { field, "code at " + std::to_string(offset), offset, 1,
                  [field = field](SettingsImage &image) { codec::writeCode(image, field, 1); } });
    for (std::size_t slot = 0; slot < 20; ++slot)
        writes.push_back(
                { Field::FmSlot, "FM slot " + std::to_string(slot), 120 + 6 * slot, 3,
                  [slot](SettingsImage &image) { codec::writeFmSlot(image, slot, 99900); } });
    for (std::size_t preset = 0; preset < 11; ++preset)
        for (std::size_t band = 0; band < 5; ++band)
            writes.push_back({ Field::BandGain,
                               "gain " + std::to_string(preset) + "/" + std::to_string(band),
                               345 + 15 * preset + 3 * band, 3,
                               [preset, band](SettingsImage &image) {
                                   codec::writeBandGain(image, preset, band, -7);
                               } });
    writes.push_back({ Field::Sound3D, "3D level", 579, 3,
                       [](SettingsImage &image) { codec::writeLevel(image, Field::Sound3D, 3); } });
    writes.push_back({ Field::Bass, "bass level", 597, 3,
                       [](SettingsImage &image) { codec::writeLevel(image, Field::Bass, 9); } });
    writes.push_back({ Field::Contrast, "contrast", 615, 1,
                       [](SettingsImage &image) { codec::writeContrast(image, 7); } });

    // Every word of every field the layout knows has its write above.
    for (const layout::FieldEntry &entry : layout::kFields)
        EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                                [&](const Write &w) { return w.field == entry.field; }),
                  static_cast<std::ptrdiff_t>(entry.repeats))
                << "field " << static_cast<int>(entry.field);

    unsigned seed = 1;
    for (const Write &write : writes) {
        SCOPED_TRACE(write.name);
        // A new seed per write gives each its own background, kept unchanged here to compare the
        // cells outside the field with.
        const SettingsImage before = randomImage(seed++);
        SettingsImage after = before;
        write.apply(after);
        bool changedOwnBytes = false;
        for (std::size_t cell = 0; cell < SettingsImage::kCells; ++cell) {
            // Half-open range: for contrast, offset 615 and width 1 make 615 the one cell allowed
            // to change, and 616 must stay.
            const bool own = cell >= write.offset && cell < write.offset + write.width;
            if (!own)
                ASSERT_EQ(after.at(cell), before.at(cell)) << "cell " << cell;
            else
                changedOwnBytes = changedOwnBytes || after.at(cell) != before.at(cell);
        }
        // Catches a write that does nothing. One changed byte is enough, since a new byte may
        // equal the random one it replaces.
        EXPECT_TRUE(changedOwnBytes);
    }
}
