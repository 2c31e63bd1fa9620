// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French lines of `orvexctl watch`: one per event, as it happens.
namespace orvex::text::watch {

// Patterns for the lines a watch prints, with %1, %2 and so on replaced by position when fill is
// given its values. In the event lines %1 is the player's folder. A translation may move the
// placeholders around but must keep their numbers, since the callers pass values in a fixed order.
inline constexpr const char *kPresent = "orvex présent : %1";
inline constexpr const char *kArrived = "orvex branché : %1";
inline constexpr const char *kLeft = "orvex débranché : %1";
inline constexpr const char *kChanged = "fichier de l'orvex modifié : %1";
inline constexpr const char *kApplied = "%1 : profil appliqué";
inline constexpr const char *kUpToDate = "%1 : déjà à jour";
inline constexpr const char *kWouldChange = "%1 : changerait :";
// Printed once per changed setting, indented under its event's line: the caption, then the value
// before and the value after.
inline constexpr const char *kChangeLine = "  %1 : %2 → %3";
inline constexpr const char *kSummary =
        "%1 orvex mis à jour, %2 déjà à jour, %3 en échec (dont %4 sans réponse)";

inline constexpr const char *kWrongLength =
        "%1 : le fichier n'a pas 621 octets : rien n'a été écrit";
inline constexpr const char *kUnreadable = "%1 : le fichier ne se lit pas : rien n'a été écrit";
// The 50 is part of the text, not a placeholder: it has to be kept in step by hand with the limit
// it describes.
inline constexpr const char *kPruned =
        "l'historique garde les 50 états les plus récents de tous les orvex ensemble : %1 plus "
        "anciens viennent d'être effacés (ceux de cette surveillance restent tous)";

// Usage.
inline constexpr const char *kOnlyWithApply = "%1 ne va qu'avec --apply";
inline constexpr const char *kNoDriveWatch =
        "le système ne dit pas quand un lecteur arrive : les lecteurs sont regardés toutes les "
        "2 secondes";

} // namespace orvex::text::watch
