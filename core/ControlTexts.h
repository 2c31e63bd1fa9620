// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French texts of orvexctl, the terminal program: its help, its reports
// on standard output and its one-line failures on standard error.
namespace orvex::text::control {

// Texts carry no final line break, kHelp excepted, and %1, %2 and %3 mark where values go. This
// one ends in a space so that a failure text can follow directly.
inline constexpr const char *kPrefix = "orvexctl : ";
// A tail, not a message: it opens with " ; " to join onto a text that has no closing punctuation.
inline constexpr const char *kSeeHelp = " ; « orvexctl --help » montre l'usage";
// "toutes" is feminine plural and agrees with "clés", so this tail only reads correctly after a
// text about keys.
inline constexpr const char *kSeeShow = " ; « orvexctl show » les montre toutes";

// The group names repeat bindings::kGroupNames, and a new group must be added here by hand. Status
// 1 has two meanings: failure for most commands, but "different" for diff, which reports its
// problems as 2.
inline constexpr const char *kHelp =
        "Usage : orvexctl COMMANDE [OPTIONS]\n"
        "Lit et change les réglages du baladeur ORVEX (settings.dat) depuis un terminal.\n"
        "\n"
        "Commandes :\n"
        "  show [--json]                   chaque réglage : clé, libellé, valeur\n"
        "  get CLÉ...                      les valeurs seules, une par ligne\n"
        "  set CLÉ=VALEUR... [--dry-run]   change les réglages nommés\n"
        "  export FICHIER                  écrit un profil (- : la sortie standard)\n"
        "  import FICHIER [--only GROUPE,...] [--dry-run]\n"
        "                                  applique les réglages d'un profil\n"
        "  diff [A [B]]                    ce qui diffère entre deux sources\n"
        "  history [--json]                les états précédents gardés, le plus récent d'abord\n"
        "  restore [N | FICHIER] [--all] [--dry-run]\n"
        "                                  remet un état précédent sur l'orvex\n"
        "\n"
        "Source (par défaut l'orvex branché, trouvé comme le fait la fenêtre) :\n"
        "  --device DOSSIER   le lecteur dont DOSSIER est la racine\n"
        "  --file FICHIER     un fichier de réglages de 621 octets (lecture seule)\n"
        "  --backup           la sauvegarde de la fenêtre (lecture seule)\n"
        "\n"
        "Groupes (--only) : general, fm, parameters, equalizer, sound.\n"
        "Statut : 0 réussite, 1 échec, 2 erreur d'usage ; diff : 0 pareil, 1 différent, 2 "
        "problème.\n"
        "Voir orvexctl(1).\n";

// Usage errors.
inline constexpr const char *kNoCommand = "aucune commande";
inline constexpr const char *kUnknownCommand = "commande inconnue « %1 »";
inline constexpr const char *kUnknownOption = "option inconnue « %1 »";
inline constexpr const char *kOptionValue = "%1 demande une valeur";
// %1 is the option and %2 what it clashes with; swapping them still reads as a sentence but blames
// the wrong word.
inline constexpr const char *kOptionNotHere = "%1 ne va pas avec %2";
inline constexpr const char *kOneSource = "une seule source : --device, --file ou --backup";
// --file and --backup are read-only sources, as kHelp states, so a command that writes accepts
// neither.
inline constexpr const char *kWritesPlayerOnly =
        "%1 écrit seulement sur un orvex (trouvé, ou --device) : pas avec --file ni --backup";
inline constexpr const char *kMissingArgument = "%1 demande %2";
inline constexpr const char *kTooManyArguments = "trop d'arguments pour %1";
inline constexpr const char *kNotAssignment = "« %1 » : CLÉ=VALEUR attendu";
// The list is fixed text in the order of bindings::kGroupNames; nothing at compile time ties the
// two together.
inline constexpr const char *kUnknownGroup =
        "groupe inconnu « %1 » ; groupes : general, fm, parameters, equalizer, sound";
inline constexpr const char *kAllNeedsFile =
        "--all demande un fichier de 621 octets, pas un profil";

// Failures.
inline constexpr const char *kNoPlayer = "l'orvex n'a pas été trouvé (cherché dans %1)";
inline constexpr const char *kNoDrive = "aucun lecteur";
inline constexpr const char *kNoSettingsIn = "aucun settings.dat dans %1";
inline constexpr const char *kNoBackup = "aucune sauvegarde dans %1";
// %2 is the length found: 620 gives "620 octets au lieu de 621". The expected length is spelled
// out here, in kHelp and in kAllNeedsFile, so the three must agree.
inline constexpr const char *kWrongLength =
        "%1 : %2 octets au lieu de 621 : ce n'est pas le fichier de réglages d'un orvex";
inline constexpr const char *kUnreadable = "%1 : lecture impossible : %2";
inline constexpr const char *kUnknownKey = "clé inconnue « %1 »";
// Ends in a space because the keys themselves come next; it has no placeholder.
inline constexpr const char *kNearKeys = " ; clés proches : ";
inline constexpr const char *kBadValue = "valeur refusée pour %1 : « %2 » ; valeurs permises : %3";
// Same wording as text::changes::kProfileLine, so edit both together. Its ending holds only if the
// whole profile is read before the first write.
inline constexpr const char *kProfileLine = "%1, ligne %2 : %3 ; rien n'a été écrit";
inline constexpr const char *kWriteProfileFailed = "%1 : écriture impossible : %2";
// Asking for state 12 when 5 are kept gives "n° 12 (5 gardés)".
inline constexpr const char *kNoHistoryEntry = "l'historique n'a pas d'état n° %1 (%2 gardés)";
inline constexpr const char *kHistoryEmpty = "l'historique est vide (%1)";
inline constexpr const char *kHistoryUnreadable = "l'historique %1 ne se lit pas : %2";
// Losing the history copy does not undo the write: the text says the write took place, so it is
// true only after one that succeeded.
inline constexpr const char *kHistoryNotKept =
        "l'état précédent n'a pas pu être gardé dans l'historique (%1 : %2) ; l'écriture a eu lieu";
// Running the command again is the remedy because it reads the file afresh and starts from the new
// content.
inline constexpr const char *kDeviceFileChanged =
        "le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; relancez la "
        "commande pour partir de son contenu actuel";
inline constexpr const char *kNoDataFolder = "aucun dossier de données pour cet utilisateur";

// Reports.
inline constexpr const char *kChange = "%1 : %2 → %3";
inline constexpr const char *kNothingWouldChange = "rien ne changerait";
// For two bytes or more; one byte takes kOtherByte, since noun and verb both change in the
// singular.
inline constexpr const char *kOtherBytes = "%1 autres octets diffèrent";
inline constexpr const char *kOtherByte = "1 autre octet diffère";
// Three texts cover the count: 0 reads kNoSettingDiffers, 1 reads kSettingDiffers, and 2 gives "2
// réglages diffèrent".
inline constexpr const char *kSettingsDiffer = "%1 réglages diffèrent";
inline constexpr const char *kSettingDiffers = "1 réglage diffère";
inline constexpr const char *kNoSettingDiffers = "identique";

} // namespace orvex::text::control
