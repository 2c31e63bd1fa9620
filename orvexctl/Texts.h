// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French texts of orvexctl, the terminal program: its help around the
// command table's lines, its reports on standard output and its one-line
// failures on standard error.
namespace orvex::text::control {

inline constexpr const char *kPrefix = "orvexctl : ";
inline constexpr const char *kSeeHelp = "%1 ; « orvexctl --help » montre l'usage";
inline constexpr const char *kSeeShow = "%1 ; « orvexctl show » les montre toutes";

// --help: these, the commands' lines and the sources' lines between them.
inline constexpr const char *kHelpHead =
        "Usage : orvexctl COMMANDE [OPTIONS]\n"
        "Lit et change les réglages du baladeur ORVEX (settings.dat) depuis un terminal.\n"
        "\n"
        "Commandes :\n";
inline constexpr const char *kHelpSources =
        "\n"
        "Source (par défaut l'orvex branché, trouvé comme le fait la fenêtre) :\n";
inline constexpr const char *kHelpGroups = "\nGroupes (--only) : %1.\n";
// The sources' lines of --help: the name of an option's value, and the line.
inline constexpr const char *kFolderValue = "DOSSIER";
inline constexpr const char *kFileValue = "FICHIER";
inline constexpr const char *kProfileValue = "PROFIL";
inline constexpr const char *kSerialValue = "NUMÉRO";
inline constexpr const char *kGroupsValue = "GROUPE,...";
inline constexpr const char *kDeviceHelp = "le lecteur dont DOSSIER est la racine";
inline constexpr const char *kFileHelp = "un fichier de réglages de 621 octets (lecture seule)";
inline constexpr const char *kBackupHelp = "la sauvegarde de la fenêtre (lecture seule)";
inline constexpr const char *kHelpFoot =
        "--verbose (-v) ajoute à un échec d'écriture ce que le système en a dit.\n"
        "Statut : 0 réussite, 1 échec, 2 erreur d'usage ; diff : 0 pareil, 1 différent, 2 "
        "problème.\n"
        "watch tourne jusqu'à Ctrl+C, SIGTERM ou SIGHUP ; avec --apply, son statut est 1 si un "
        "orvex a échoué.\n"
        "Voir orvexctl(1).\n";

// Usage errors.
inline constexpr const char *kNoCommand = "aucune commande";
inline constexpr const char *kUnknownCommand = "commande inconnue « %1 »";
inline constexpr const char *kUnknownOption = "option inconnue « %1 »";
inline constexpr const char *kOptionValue = "%1 demande une valeur";
inline constexpr const char *kOptionNotHere = "%1 ne va pas avec %2";
inline constexpr const char *kOneSource = "une seule source : --device, --file ou --backup";
inline constexpr const char *kWritesPlayerOnly =
        "%1 écrit seulement sur un orvex (trouvé, ou --device) : pas avec --file ni --backup";
inline constexpr const char *kMissingArgument = "%1 demande %2";
inline constexpr const char *kAtLeastOneAssignment = "au moins une CLÉ=VALEUR";
inline constexpr const char *kOneFile = "un FICHIER";
inline constexpr const char *kAtLeastOneKey = "au moins une CLÉ";
inline constexpr const char *kTooManyArguments = "trop d'arguments pour %1";
inline constexpr const char *kNotAssignment = "« %1 » : CLÉ=VALEUR attendu";
inline constexpr const char *kUnknownGroup = "groupe inconnu « %1 » ; groupes : %2";
inline constexpr const char *kAllNeedsFile =
        "--all demande un fichier de 621 octets, pas un profil";

// Failures.
inline constexpr const char *kNoFileService = "aucun service de fichiers sur ce système.";
inline constexpr const char *kNoPlayer = "l'orvex n'a pas été trouvé (cherché dans %1)";
inline constexpr const char *kNoDrive = "aucun lecteur";
// On standard error when the player was found by the scan.
inline constexpr const char *kPlayerFound = "orvex trouvé : %1";
inline constexpr const char *kPlayerChosen =
        "%1 orvex trouvés (%2) : celui de %3 est lu ; --device en choisit un autre";
inline constexpr const char *kSeveralPlayers =
        "%1 orvex trouvés (%2) : rien n'a été écrit ; --device choisit celui où écrire";
inline constexpr const char *kNoSettingsIn = "aucun settings.dat dans %1";
inline constexpr const char *kFolderSilent = "%1 n'a pas répondu : aucun réglage n'a été lu";
inline constexpr const char *kNoBackup = "aucune sauvegarde dans %1";
inline constexpr const char *kWrongLength =
        "%1 : %2 octets au lieu de 621 : ce n'est pas le fichier de réglages d'un orvex";
inline constexpr const char *kUnreadable = "%1 : lecture impossible : %2";
inline constexpr const char *kNotRegular =
        "%1 n'est pas un fichier ordinaire (dossier, tube ou périphérique)";
inline constexpr const char *kIsFolder = "%1 est un dossier : écriture impossible";
inline constexpr const char *kUnknownKey = "clé inconnue « %1 »";
inline constexpr const char *kNearKeys = "%1 ; clés proches : %2";
inline constexpr const char *kBadValue = "valeur refusée pour %1 : « %2 » ; valeurs permises : %3";
inline constexpr const char *kWriteProfileFailed = "%1 : écriture impossible : %2";
inline constexpr const char *kNoHistoryEntry = "l'historique n'a pas d'état n° %1 (%2 gardés)";
inline constexpr const char *kHistoryEmpty = "l'historique est vide (%1)";
inline constexpr const char *kHistoryUnreadable = "l'historique %1 ne se lit pas : %2";
inline constexpr const char *kHistoryNotKept =
        "l'état précédent n'a pas pu être gardé dans l'historique (%1 : %2) ; l'écriture a eu lieu";
inline constexpr const char *kDeviceFileChanged =
        "le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; relancez la "
        "commande pour partir de son contenu actuel";
inline constexpr const char *kDeviceFileChangedDuringWrite =
        "l'orvex a été modifié par un autre programme pendant l'écriture : son contenu a été "
        "gardé ; relancez la commande pour partir de son contenu actuel";
// In `history`, for an entry whose name carries a moment that does not exist.
inline constexpr const char *kImpossibleTime = "date impossible";
inline constexpr const char *kOutputNotWritten = "la sortie n'a pas pu être écrite : %1";
inline constexpr const char *kNoDataFolder = "aucun dossier de données pour cet utilisateur";

// What a failed write to the player says in a terminal, where nothing is
// kept after the command and there is no "lire orvex".
inline constexpr const char *kWriteUnchanged = "\nrien n'a été écrit.";
inline constexpr const char *kWriteDamaged = "\nle fichier de l'orvex est peut-être incomplet.";
// Said only after a failure that may pass: a busy file, a drive not ready,
// an input-output error, a read-back that differed.
inline constexpr const char *kRetry = "vous pouvez relancer la commande.";
// Under --verbose, after the message: what the system said (its own words,
// in its own language).
inline constexpr const char *kSystemSaid = "%1 (%2)";
// Between the sentences of one message, on one line.
inline constexpr const char *kSentenceJoint = " ; ";
inline constexpr const char *kFileReplaced =
        "l'écriture sur l'orvex a été refusée : le fichier settings.dat n'est plus celui qui a été "
        "lu (l'orvex a-t-il été débranché ?) ; rien n'a été écrit";
inline constexpr const char *kFileChanged =
        "le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; relancez la "
        "commande pour partir de son contenu actuel";

// Reports.
inline constexpr const char *kNothingWouldChange = "rien ne changerait";
inline constexpr const char *kNothingChanged = "rien n'a changé";
// Before each change line of a write that took place (a dry run's lines say
// what would be written, bare).
inline constexpr const char *kWrote = "écrit : %1";
// On standard error: an empty history is no failure.
inline constexpr const char *kNoEarlierState = "aucun état précédent n'a été gardé";

} // namespace orvex::text::control
