// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Codecs.h"

#include <cassert>

namespace orvex::codec {

using namespace orvex::layout;

int readCode(const SettingsImage &image, Field field)
{
    assert(entry(field).encoding == Encoding::OptionCode);
    return image.at(offsetOf(field));
}

void writeCode(SettingsImage &image, Field field, int code)
{
    assert(entry(field).encoding == Encoding::OptionCode);
    assert(code >= 0 && code <= 255);
    image.set(offsetOf(field), static_cast<std::uint8_t>(code));
}

std::uint32_t readFmSlot(const SettingsImage &image, std::size_t slot)
{
    assert(slot < kFmSlots);
    const std::size_t at = fmSlotOffset(slot);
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
    return first <= kGainPositiveMax ? first : first - 256;
}

void writeBandGain(SettingsImage &image, std::size_t preset, std::size_t band, int gain)
{
    assert(preset < kEqualizerPresets && band < kEqualizerBands);
    assert(gain >= -128 && gain <= 127);
    const std::size_t at = bandGainOffset(preset, band);
    const std::uint8_t fill = gain < 0 ? 255 : 0;
    image.set(at, static_cast<std::uint8_t>(gain < 0 ? gain + 256 : gain));
    image.set(at + 1, fill);
    image.set(at + 2, fill);
}

int readLevel(const SettingsImage &image, Field field)
{
    assert(entry(field).encoding == Encoding::LevelCode);
    const std::uint8_t high = image.at(offsetOf(field) + 2);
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
    for (std::size_t i = 0; i < row.size(); ++i)
        image.set(at + i, row[i]);
}

int readContrast(const SettingsImage &image)
{
    // Divide by ten, a half going to the even neighbour: 25 -> 2, 35 -> 4.
    const int byte = image.at(offsetOf(Field::Contrast));
    const int whole = byte / 10;
    const int rest = byte % 10;
    if (rest > 5 || (rest == 5 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

void writeContrast(SettingsImage &image, int level)
{
    assert(level >= 0 && level <= 25);
    image.set(offsetOf(Field::Contrast), static_cast<std::uint8_t>(level * 10));
}

} // namespace orvex::codec
