// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Codecs.h"

#include <cassert>

namespace orvex::codec {

using namespace orvex::layout;

// Converts between the raw bytes of a settings image and plain numbers, with each byte position
// taken from the layout tables. readField and writeField look up a field's encoding and pass the
// work to the matching routine, so callers can handle a field without knowing how it is stored.
// Nothing is kept between calls. Argument limits are checked by assert alone, so a build with
// NDEBUG drops those checks.
int readCode(const SettingsImage &image, Field field)
{
    assert(entry(field).encoding == Encoding::OptionCode);
    return image.at(offsetOf(field));
}

void writeCode(SettingsImage &image, Field field, int code)
{
    assert(entry(field).encoding == Encoding::OptionCode);
    // Without this check the cast below would wrap modulo 256: 256 would be stored as 0.
    assert(code >= 0 && code <= 255);
    image.set(offsetOf(field), static_cast<std::uint8_t>(code));
}

std::uint32_t readFmSlot(const SettingsImage &image, std::size_t slot)
{
    assert(slot < kFmSlots);
    const std::size_t at = fmSlotOffset(slot);
    // Low byte first: the bytes 248, 86, 1 give 248 + 86 * 256 + 1 * 65536 = 87800.
    return static_cast<std::uint32_t>(image.at(at))
            | static_cast<std::uint32_t>(image.at(at + 1)) << 8
            | static_cast<std::uint32_t>(image.at(at + 2)) << 16;
}

void writeFmSlot(SettingsImage &image, std::size_t slot, std::uint32_t kHz)
{
    assert(slot < kFmSlots);
    const std::size_t at = fmSlotOffset(slot);
    image.set(at, static_cast<std::uint8_t>(kHz & 0xFF));
    image.set(at + 1, static_cast<std::uint8_t>((kHz >> 8) & 0xFF));
    image.set(at + 2, static_cast<std::uint8_t>((kHz >> 16) & 0xFF));
}

int readBandGain(const SettingsImage &image, std::size_t preset, std::size_t band)
{
    assert(preset < kEqualizerPresets && band < kEqualizerBands);
    const int first = image.at(bandGainOffset(preset, band));
    // The first byte alone carries the gain; larger bytes stand for negatives, so 254 reads as 254
    // - 256 = -2.
    return first <= kGainPositiveMax ? first : first - 256;
}

void writeBandGain(SettingsImage &image, std::size_t preset, std::size_t band, int gain)
{
    assert(preset < kEqualizerPresets && band < kEqualizerBands);
    assert(gain >= -128 && gain <= 127);
    const std::size_t at = bandGainOffset(preset, band);
    // The upper two bytes repeat the sign, making a three-byte two's complement number: -2 becomes
    // 254, 255, 255 and 4 becomes 4, 0, 0. readBandGain does not look at them.
    const std::uint8_t fill = gain < 0 ? 255 : 0;
    image.set(at, static_cast<std::uint8_t>(gain < 0 ? gain + 256 : gain));
    image.set(at + 1, fill);
    image.set(at + 2, fill);
}

int readLevel(const SettingsImage &image, Field field)
{
    assert(entry(field).encoding == Encoding::LevelCode);
    const std::uint8_t high = image.at(offsetOf(field) + 2);
    // The third byte alone identifies a level, and the lowest level that matches wins. Changing
    // the table's last column therefore changes what is read back.
    for (int level = 0; level <= kLevelMax; ++level)
        if (kLevelRows[static_cast<std::size_t>(level)].bytes[2] == high)
            return level;
    return kLevelFallback;
}

void writeLevel(SettingsImage &image, Field field, int level)
{
    assert(entry(field).encoding == Encoding::LevelCode);
    assert(level >= 0 && level <= kLevelMax);
    const std::size_t at = offsetOf(field);
    const auto &row = kLevelRows[static_cast<std::size_t>(level)].bytes;
    // The whole row is copied, including the bytes readLevel ignores.
    for (std::size_t i = 0; i < row.size(); ++i)
        image.set(at + i, row[i]);
}

namespace {

// Divide by ten, a half going to the even neighbour: 25 -> 2, 35 -> 4.
int readTenths(const SettingsImage &image, Field field)
{
    const int byte = image.at(offsetOf(field));
    const int whole = byte / 10;
    const int rest = byte % 10;
    // A remainder of 5 rounds up from an odd whole only. Results run from 0 to 26, because 255 has
    // whole 25 and remainder 5.
    if (rest > 5 || (rest == 5 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

void writeTenths(SettingsImage &image, Field field, int level)
{
    // 25 is the largest level whose tenfold value, 250, fits in one byte.
    assert(level >= 0 && level <= 25);
    image.set(offsetOf(field), static_cast<std::uint8_t>(level * 10));
}

} // namespace

int readContrast(const SettingsImage &image)
{
    return readTenths(image, Field::Contrast);
}

void writeContrast(SettingsImage &image, int level)
{
    writeTenths(image, Field::Contrast, level);
}

int readField(const SettingsImage &image, Field field, std::size_t index)
{
    switch (entry(field).encoding) {
    case Encoding::OptionCode:
        return readCode(image, field);
    case Encoding::FmKilohertz:
        return static_cast<int>(readFmSlot(image, index));
    case Encoding::BandGain:
        // The flat index splits into preset and band: with five bands, 17 is preset 3, band 2.
        return readBandGain(image, index / kEqualizerBands, index % kEqualizerBands);
    case Encoding::LevelCode:
        return readLevel(image, field);
    case Encoding::Contrast:
        return readTenths(image, field);
    }
    return 0;
}

void writeField(SettingsImage &image, Field field, std::size_t index, int value)
{
    switch (entry(field).encoding) {
    case Encoding::OptionCode:
        writeCode(image, field, value);
        break;
    case Encoding::FmKilohertz:
        writeFmSlot(image, index, static_cast<std::uint32_t>(value));
        break;
    case Encoding::BandGain:
        writeBandGain(image, index / kEqualizerBands, index % kEqualizerBands, value);
        break;
    case Encoding::LevelCode:
        writeLevel(image, field, value);
        break;
    case Encoding::Contrast:
        writeTenths(image, field, value);
        break;
    }
}

} // namespace orvex::codec
