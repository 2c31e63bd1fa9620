// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The terminal's words for which player it is and for `orvexctl players`.
namespace orvex::text::players {

inline constexpr const char *kLabelAndSerial = "%1 (%2, numéro de série %3)";
inline constexpr const char *kSerialOnly = "%1 (numéro de série %2)";
inline constexpr const char *kLabelOnly = "%1 (%2)";

// `players`: one line per drive, and why a drive is not a player.
inline constexpr const char *kFolderHeading = "Dossier";
inline constexpr const char *kLabelHeading = "Nom";
inline constexpr const char *kSerialHeading = "Numéro de série";
inline constexpr const char *kStateHeading = "État";
inline constexpr const char *kRecognised = "reconnu";
inline constexpr const char *kNoSettings = "aucun settings.dat";
inline constexpr const char *kWrongLength = "settings.dat de %1 octets au lieu de 621";
inline constexpr const char *kNoAnswer = "ne répond pas";
inline constexpr const char *kNone = "—";
inline constexpr const char *kNoDrive = "aucun lecteur trouvé";

} // namespace orvex::text::players
