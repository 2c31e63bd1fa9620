// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/SliderLoads.h"

#include "core/Codecs.h"

namespace orvex::sliderload {

namespace {

// Replays what loading does to the sliders: each value is decoded from the image, compared with
// the slider's position, and written back through its codec only when the slider moves.
void loadLevel(SettingsImage &image, layout::Field field, int &position)
{
    const int level = codec::readLevel(image, field);
    if (level != position)
        codec::writeLevel(image, field, level);
    position = level;
}

} // namespace

void LevelSliders::load(SettingsImage &image)
{
    loadLevel(image, layout::Field::Bass, bass);
    loadLevel(image, layout::Field::Sound3D, sound3D);
}

void BandSliders::fillChooser(SettingsImage &image)
{
    // Must be set first, since showPresetGains does nothing without a preset.
    preset = 0;
    showPresetGains(image);
}

void BandSliders::showPresetGains(SettingsImage &image)
{
    if (!preset)
        return;
    for (std::size_t band = 0; band < layout::kEqualizerBands; ++band) {
        const int gain = codec::readBandGain(image, *preset, band);
        // With the slider at 0, a stored 4 moves it and is rewritten, while a stored 0 is left
        // alone.
        if (kGainRange.holds(gain) && gain != positions[band]) {
            positions[band] = gain;
            codec::writeBandGain(image, *preset, band, gain);
        }
    }
}

} // namespace orvex::sliderload
