// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's texts for choosing among several players and ejecting one.
// "%1" is filled in order.
namespace orvex::text::players {

inline constexpr const char *kChangePlayer = "Changer d'orvex…";
inline constexpr const char *kChooserTitle = "Changer d'orvex";
inline constexpr const char *kChooserLine =
        "les orvex branchés : celui choisi est lu comme par « lire orvex », puis écrit";
inline constexpr const char *kPlayersListName = "orvex branchés";
inline constexpr const char *kFolder = "Dossier";
inline constexpr const char *kLabel = "Nom";
inline constexpr const char *kSerial = "Numéro de série";
inline constexpr const char *kState = "État";
inline constexpr const char *kChoose = "Choisir";
inline constexpr const char *kCancel = "Annuler";
inline constexpr const char *kRecognised = "reconnu";
inline constexpr const char *kInWindow = "reconnu, dans la fenêtre";
inline constexpr const char *kWrongLength = "settings.dat de %1 octets au lieu de 621";
inline constexpr const char *kUnreadable = "ne se lit pas";
inline constexpr const char *kNone = "—";
inline constexpr const char *kPlayerChosen = "orvex choisi : %1";

} // namespace orvex::text::players
