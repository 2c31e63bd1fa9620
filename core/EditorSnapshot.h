// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>

#include "core/Bindings.h"
#include "core/Layout.h"
#include "core/SettingsImage.h"

namespace orvex {

// A slider, its value label and whether the label shows a loaded value the
// slider cannot take (the slider then stays where it was).
struct SliderState
{
    int position = 0;
    std::string label;
    bool beyondSlider = false;

    friend bool operator==(const SliderState &, const SliderState &) = default;
};

// An FM box's colour: as drawn, the box last clicked, the box a station
// picked from the list moved the selection to.
enum class BoxColour { Ordinary, Clicked, Picked };

// Everything the editor shows and holds of the file at one moment, as plain
// values: what a test compares and what an undo puts back. The city and
// station lists are not in it: they come from the station file, and only the
// city whose stations are listed belongs to the edit.
struct EditorSnapshot
{
    // The bytes every shown value comes from, cells past the file included.
    SettingsImage image;

    // By binding row: the option chosen (none: no option is), and the
    // sliders of the General and sound effects pages. A row of another kind
    // holds its default.
    std::array<std::optional<int>, bindings::kBindings.size()> chosen {};
    std::array<SliderState, bindings::kBindings.size()> sliders {};

    // The equalizer: the preset chooser's state and text, the five bands,
    // and whether the bands and their two buttons take edits.
    bool presetChooserFilled = false;
    std::string presetText;
    bool bandsEnabled = true;
    std::array<SliderState, layout::kEqualizerBands> bands {};

    // The FM presets page.
    std::array<std::string, layout::kFmSlots> boxTexts {};
    std::array<BoxColour, layout::kFmSlots> boxColours {};
    std::size_t selectedBox = 0;
    // Typed since they were last validated or loaded: their text is not in the image.
    std::bitset<layout::kFmSlots> unvalidated;
    // Typed into, or a station picked into, since the last load: only these
    // stay unvalidated after a refused validation.
    std::bitset<layout::kFmSlots> typed;
    std::optional<std::size_t> listedCity;

    std::string status;
    bool writeEnabled = true; // "Ecrire orvex"
    bool backupAvailable = false; // "Lire sauvegarde"
    std::string foundDrive; // the found-drive label, once the player moved

    friend bool operator==(const EditorSnapshot &, const EditorSnapshot &) = default;
};

} // namespace orvex
