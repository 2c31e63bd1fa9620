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

// The kept states of several players.
inline constexpr const char *kUnknownPlayer = "orvex inconnu";
inline constexpr const char *kOtherPlayersState = "l'état %1 vient d'un autre orvex (%2) : rien "
                                                  "n'a été écrit ; --from %2 le prend quand même";
inline constexpr const char *kNoStateOfPlayer =
        "aucun état de cet orvex dans %1 : rien n'a été écrit ; --from-any prend ceux des autres";
inline constexpr const char *kBadSerial =
        "--from attend un numéro de série comme 1234-ABCD, pas « %1 »";

// `eject` among several players.
inline constexpr const char *kSeveralToEject =
        "%1 orvex trouvés (%2) : rien n'a été éjecté ; --device choisit celui à éjecter";

} // namespace orvex::text::players
