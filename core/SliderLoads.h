// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/Layout.h"
#include "core/SettingsImage.h"
#include "core/SliderRanges.h"

namespace orvex::sliderload {

// A slider that a load moves runs its edit behaviour, which stores the value
// in canonical form; a slider already at the loaded value stores nothing.
// What a load writes therefore depends on where each slider stood. These
// stand in for the sliders of a page whose controls are not made yet: they
// stand where the page's sliders would and write what the page's load would,
// so the page can be made later, set to their positions, and find nothing
// left to write.

// The sound effects page: the bass and 3D sound level sliders.
struct LevelSliders
{
    int bass = kLevelRange.initial;
    int sound3D = kLevelRange.initial;

    // Each slider goes to its stored level; every decoded level fits.
    void load(SettingsImage &image);
};

// The equalizer page: the five band sliders over the preset its chooser
// shows.
struct BandSliders
{
    BandSliders() { positions.fill(kGainRange.initial); }

    // The chooser's entry: none until the chooser is filled, the first one
    // after (only the user chooses another, on the page itself).
    std::optional<std::size_t> preset;
    // A stored gain the slider cannot take leaves it where it was, and the
    // bytes as they are.
    std::array<int, layout::kEqualizerBands> positions {};

    // The chooser filled, its first entry chosen and that preset's gains shown.
    void fillChooser(SettingsImage &image);
    // The chosen preset's gains shown; nothing happens while none is chosen.
    void showPresetGains(SettingsImage &image);
};

} // namespace orvex::sliderload
