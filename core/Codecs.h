// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Layout.h"
#include "core/SettingsImage.h"

namespace orvex::codec {

// Each write changes exactly the bytes of its field and no other byte.

// Option fields (Encoding::OptionCode).
int readCode(const SettingsImage &image, layout::Field field);
void writeCode(SettingsImage &image, layout::Field field, int code); // code 0..255

std::uint32_t readFmSlot(const SettingsImage &image, std::size_t slot); // kHz, the whole word
void writeFmSlot(SettingsImage &image, std::size_t slot, std::uint32_t kHz); // low 24 bits kept

int readBandGain(const SettingsImage &image, std::size_t preset, std::size_t band);
void writeBandGain(SettingsImage &image, std::size_t preset, std::size_t band,
                   int gain); // -128..127

// Level fields (Encoding::LevelCode): bass and 3D sound.
int readLevel(const SettingsImage &image, layout::Field field);
void writeLevel(SettingsImage &image, layout::Field field, int level); // 0..10

int readContrast(const SettingsImage &image);
void writeContrast(SettingsImage &image, int level); // 0..25

// Any field by its encoding; `index` is the word of a repeated field (the FM
// slot; preset x 5 + band for the band gains), else 0.
int readField(const SettingsImage &image, layout::Field field, std::size_t index = 0);
void writeField(SettingsImage &image, layout::Field field, std::size_t index, int value);

} // namespace orvex::codec
