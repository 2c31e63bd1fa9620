// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French texts that say what differs between two states of the settings
// and why a profile does not read, for every front end.
namespace orvex::text::changes {

inline constexpr const char *kChange = "%1 : %2 → %3";
inline constexpr const char *kProfileLine = "%1, ligne %2 : %3 ; rien n'a été écrit";
inline constexpr const char *kOtherBytes = "%1 autres octets diffèrent";
inline constexpr const char *kOtherByte = "1 autre octet diffère";
inline constexpr const char *kSettingsDiffer = "%1 réglages diffèrent";
inline constexpr const char *kSettingDiffers = "1 réglage diffère";
inline constexpr const char *kNoSettingDiffers = "identique";
// Bytes that differ inside settings that read the same (a stored form the
// window would rewrite).
inline constexpr const char *kSameSettingsBytes = "mêmes réglages, %1 octets différents";
inline constexpr const char *kSameSettingsByte = "mêmes réglages, 1 octet différent";

} // namespace orvex::text::changes
