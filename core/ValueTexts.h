// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French texts around a setting's value: what stands for a value no
// control can show, and what a control takes, said when a value is refused.
namespace orvex::text::values {

inline constexpr const char *kUnshowable = "? (octet %1)";
inline constexpr const char *kAllowedOption = "« %1 »";
inline constexpr const char *kAllowedWholeNumber = "un nombre entier de %1 à %2";
inline constexpr const char *kAllowedMegahertz = "des MHz de %1 à %2, avec au plus une décimale";

} // namespace orvex::text::values
