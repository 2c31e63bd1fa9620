// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's texts for choosing among several players and ejecting one.
// "%1" is filled in order.
namespace orvex::text::players {

// Holds the French wording for picking one of several plugged-in players and for ejecting one, as
// constants without logic. Texts with a "%1" are patterns: shown without being filled, they would
// display the mark itself. The accented letters, dashes and ellipsis are not ASCII, so the file's
// encoding must survive an edit.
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
// Only the length found is filled in, as in "settings.dat de 600 octets au lieu de 621"; the
// expected length is spelt out here and must agree with the length check.
inline constexpr const char *kWrongLength = "settings.dat de %1 octets au lieu de 621";
inline constexpr const char *kUnreadable = "ne se lit pas";
inline constexpr const char *kNone = "—";
inline constexpr const char *kPlayerChosen = "orvex choisi : %1";

// Ejecting the player, from the window or the terminal.
inline constexpr const char *kEject = "Éjecter l'orvex";
inline constexpr const char *kEjected = "l'orvex peut être débranché";
// The reason comes after the colon, so what fills it should read as a clause without a capital or
// a full stop.
inline constexpr const char *kNotEjected = "l'orvex n'a pas pu être éjecté : %1";
inline constexpr const char *kHeldBy = "%1 utilise l'orvex : rien n'a été éjecté";
inline constexpr const char *kNothingToEject = "aucun orvex à éjecter";
inline constexpr const char *kWriteInHand = "une écriture est en cours et ne finit pas";
// Takes a value of its own, so it must be filled before it can serve as a reason inside another
// pattern.
inline constexpr const char *kNotADisk = "son dossier n'est pas un disque (%1)";
inline constexpr const char *kNoUdisks = "le service UDisks2 est absent (paquet udisks2)";
inline constexpr const char *kNoAnswerFromUdisks = "le service UDisks2 n'a pas répondu";

} // namespace orvex::text::players
