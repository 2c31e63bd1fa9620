// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/Layout.h"

namespace orvex::equalizer {

// The chooser's entries, in preset order: preset p is the p-th stored curve
// and matches equalizer mode p ("Auto", mode 11, has no curve).
inline constexpr std::array<std::string_view, layout::kEqualizerPresets> kPresetNames {
    "normal", "jazz",  "pop",  "rock",   "classique", "extrème basses",
    "techno", "danse", "live", "Reggae", "perso",
};

// The built-in curves, one row per preset, one gain per band (62 Hz, 250 Hz,
// 1 kHz, 4 kHz, 16 kHz).
inline constexpr std::array<std::array<int, layout::kEqualizerBands>, layout::kEqualizerPresets>
        kBuiltInCurves { {
                { { 0, 0, 0, 0, 0 } },
                { { 12, -2, -4, 0, 8 } },
                { { -4, 8, 8, -2, 0 } },
                { { 18, -4, -2, 14, 14 } },
                { { 8, 8, 8, -3, 0 } },
                { { 12, 12, 2, -7, -12 } },
                { { 16, -2, 0, 13, 14 } },
                { { 14, 12, 10, -3, -2 } },
                { { -3, 7, 7, 5, 2 } },
                { { 0, -3, -1, 7, 0 } },
                { { 0, 0, 0, 0, 0 } },
        } };

// The curves "Valeurs par défaut" applies. They hold zeros until the first
// successful load fills them, so before it the button flattens the bands.
class DefaultCurves
{
public:
    void fill() { m_filled = true; }
    int gain(std::size_t preset, std::size_t band) const
    {
        return m_filled ? kBuiltInCurves.at(preset).at(band) : 0;
    }

private:
    bool m_filled = false;
};

} // namespace orvex::equalizer
