// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/DemoSettings.h"

#include <cstdint>

#include "core/Codecs.h"
#include "core/Layout.h"

namespace orvex {

namespace {

using layout::Field;

// Twenty Paris stations, in kHz.
constexpr std::uint32_t kPresets[layout::kFmSlots] = {
    87800,  89900,  90400,  91300,  91700,  92100,  93500,  96000,  97400,  98200,
    100300, 101100, 101500, 101900, 103500, 103900, 104300, 104700, 105100, 105500,
};

// Band gains of the eleven presets, in the player's order of modes.
constexpr int kCurves[layout::kEqualizerPresets][layout::kEqualizerBands] = {
    { 0, 0, 0, 0, 0 }, // Normal
    { 4, 2, 0, 2, 4 }, // Jazz
    { -2, 2, 4, 2, -2 }, // Pop
    { 6, 2, -2, 2, 6 }, // Rock
    { 4, 2, 0, 4, 6 }, // Classique
    { 12, 6, 0, 0, 0 }, // Extrême basse
    { 8, 4, 0, 4, 8 }, // Techno
    { 6, 4, 0, 2, 4 }, // Dance
    { 2, 4, 6, 4, 2 }, // Live (concert)
    { 2, 0, -4, 2, 4 }, // Reggae
    { 3, -1, 1, 5, 2 }, // Personnel
};

} // namespace

SettingsImage demoSettings()
{
    SettingsImage image;
    for (std::size_t slot = 0; slot < layout::kFmSlots; ++slot)
        codec::writeFmSlot(image, slot, kPresets[slot]);
    for (std::size_t preset = 0; preset < layout::kEqualizerPresets; ++preset)
        for (std::size_t band = 0; band < layout::kEqualizerBands; ++band)
            codec::writeBandGain(image, preset, band, kCurves[preset][band]);
    codec::writeCode(image, Field::CurrentFmPreset, 3);
    codec::writeCode(image, Field::EqualizerMode, 3); // Rock
    codec::writeCode(image, Field::RepeatMode, 2); // Répéter tout
    codec::writeCode(image, Field::PowerOff, 3); // 5 mn
    codec::writeCode(image, Field::Backlight, 2); // 10 Sec.
    codec::writeCode(image, Field::UsbMode, 0); // Orvex +charge
    codec::writeCode(image, Field::RecordingQuality, 5); // 44 Khz
    codec::writeCode(image, Field::ScrollSpeed, 1); // X 2
    codec::writeCode(image, Field::ABRecKey, 1); // Enregistrement
    codec::writeCode(image, Field::Focus, 1); // Aigües
    codec::writeCode(image, Field::OutputType, 1); // Ecouteurs
    codec::writeLevel(image, layout::Field::Bass, 6);
    codec::writeLevel(image, layout::Field::Sound3D, 4);
    codec::writeContrast(image, 7);
    return image;
}

} // namespace orvex
