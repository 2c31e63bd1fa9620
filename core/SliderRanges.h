// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvex {

// The sliders' ends as the user sees them (the larger value at the top) and
// where they stand before anything is loaded; they move in whole steps of 1.
struct SliderRange
{
    int top;
    int bottom;
    int initial;

    constexpr bool holds(int value) const { return value >= bottom && value <= top; }
};

inline constexpr SliderRange kContrastRange { 10, 0, 5 }; // display contrast
inline constexpr SliderRange kLevelRange { 10, 0, 5 }; // bass and 3D sound levels
inline constexpr SliderRange kGainRange { 20, -12, 0 }; // equalizer band gains

} // namespace orvex
