// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace orvex::text {

// The editor's own French texts, spelt exactly as the player's owners know them.
inline constexpr const char *kUnsavedWarning =
        "attention votre modification n'est pas enregistée dans l'orvex";
inline constexpr const char *kLoaded = "fichier bien chargé";
inline constexpr const char *kWritten = " vos modifications on été effectués sur l'orvex";
inline constexpr const char *kBackupSaved = "fichier sauvegardé";
inline constexpr const char *kNotFound = "l'orvex n'a pas été trouvé";
// Behind the "l'orvex n'a pas été trouvé" box's details button: where the
// editor looked, then what the user can do.
inline constexpr const char *kLookedOnDrives = "settings.dat a été cherché à la racine de : ";
inline constexpr const char *kLookedInFolder = "settings.dat a été cherché dans le dossier : ";
inline constexpr const char *kNoDriveSeen = "(aucun lecteur)";
inline constexpr const char *kNotFoundAdvice =
        "\n\nBranchez l'ORVEX : la fenêtre s'ouvrira dès que son disque apparaîtra. "
        "Si son disque n'est toujours pas trouvé, donnez-le au programme : --device suivi du "
        "dossier du lecteur (sous Windows, dans la cible d'un raccourci).";
inline constexpr const char *kAttention = "attention";
inline constexpr const char *kNotRecognised = "je ne reconnait pas l'orvex";
inline constexpr const char *kLoadFailed = "je ne reconnais pas un ORVEX muni du firmware 2,226";
inline constexpr const char *kFrequencyError = "erreur";
inline constexpr const char *kBadFrequency = "mauvaise valeur pour la fréquence ";

// The status line when the player comes and goes while the window is open.
inline constexpr const char *kUnplugged = "l'orvex a été débranché";
inline constexpr const char *kPluggedBack = "l'orvex est rebranché";
inline constexpr const char *kPluggedBackUnwritten =
        "l'orvex est rebranché : vos modifications ne sont pas encore écrites";
inline constexpr const char *kOtherPlayer = "un autre orvex est branché : lisez-le avant d'écrire";

// Our own texts for failures the player's texts never named.
inline constexpr const char *kWriteDeviceFailed = "l'écriture sur l'orvex a échoué : ";
inline constexpr const char *kDeviceFileUnchanged =
        "\nle fichier de l'orvex est resté tel qu'il était.";
inline constexpr const char *kDeviceFileDamaged =
        "\nle fichier de l'orvex est peut-être incomplet.";
inline constexpr const char *kWriteDeviceKept =
        "\nvos modifications sont conservées, vous pouvez réessayer.";
inline constexpr const char *kWrittenNotProtected =
        "vos modifications ont été écrites sur l'orvex, mais le fichier n'a pas pu être remis en "
        "lecture seule : ";
inline constexpr const char *kSaveBackupFailed = "la sauvegarde a échoué : ";
inline constexpr const char *kSaveBackupKept =
        "\nla sauvegarde précédente, s'il y en avait une, est restée intacte.";
// Said the same whether the list was looked for beside the program only or
// in the installed data folder too.
inline constexpr const char *kStationsMissing =
        "la liste des stations FM (station_fm2.csv) est introuvable.";
inline constexpr const char *kStationsUnreadable =
        "la liste des stations FM (station_fm2.csv) est illisible : ";
inline constexpr const char *kStationsEmpty =
        "la liste des stations FM (station_fm2.csv) ne contient aucune ville.";
inline constexpr const char *kStationsCapped =
        "la liste des stations FM (station_fm2.csv) contient plus de 50000 villes : seules les "
        "50000 premières sont proposées.";
inline constexpr const char *kStationsStillEditable =
        "\nles fréquences restent modifiables à la main.";
inline constexpr const char *kDeviceFileReplaced =
        "l'écriture sur l'orvex a été refusée : le fichier settings.dat n'est plus celui qui a été "
        "chargé "
        "(l'orvex a-t-il été débranché ?).\nrien n'a été écrit ; vos modifications sont "
        "conservées.";
inline constexpr const char *kDeviceFileChanged =
        "le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; « lire orvex » "
        "charge son contenu actuel";
inline constexpr const char *kDeviceFileChangedDuringWrite =
        "l'orvex a été modifié par un autre programme pendant l'écriture : son contenu a été "
        "gardé ; « lire orvex » le charge";
inline constexpr const char *kWriteNoAnswer =
        "l'orvex ne répond plus pendant l'écriture : débranchez-le et rebranchez-le, puis « lire "
        "orvex »";
inline constexpr const char *kHistoryImpossibleNumber =
        "l'historique contient un numéro impossible (%1) : cette entrée est ignorée";
inline constexpr const char *kProfileOverStateFile =
        "%1 est le fichier d'un orvex : un profil ne le remplace pas";
inline constexpr const char *kDeviceFileBusy =
        "l'orvex est en cours d'écriture par un autre programme : rien n'a été écrit";
inline constexpr const char *kSaveBackupDamaged =
        "\nla sauvegarde précédente est peut-être abîmée.";
inline constexpr const char *kIncompleteLoadNotSaved =
        "la sauvegarde a été refusée : le dernier fichier chargé n'était pas un fichier "
        "settings.dat "
        "complet de 621 octets."
        "\nla sauvegarde précédente, s'il y en avait une, est restée intacte.";
inline constexpr const char *kNothingToSave =
        "la sauvegarde a été refusée : aucun fichier settings.dat n'a été chargé, il n'y a rien à "
        "sauvegarder."
        "\nla sauvegarde précédente, s'il y en avait une, est restée intacte.";
inline constexpr const char *kBackupIsDeviceFile =
        "la sauvegarde a été refusée : le fichier de sauvegarde serait le fichier settings.dat de "
        "l'orvex lui-même."
        "\nrien n'a été écrit.";

// The short French reasons for a failure, by error code.
inline constexpr const char *kReasonNotFound = "le fichier est introuvable";
inline constexpr const char *kReasonAccessDenied = "l'accès au fichier est refusé";
inline constexpr const char *kReasonReadOnlyMedium = "le disque est protégé en écriture";
inline constexpr const char *kReasonNoMedium = "le disque n'est pas prêt ou a été retiré";
inline constexpr const char *kReasonTooLarge = "le fichier est trop grand";
inline constexpr const char *kReasonShortWrite = "l'écriture est restée incomplète";
inline constexpr const char *kReasonMismatch =
        "la relecture ne correspond pas à ce qui a été écrit";
inline constexpr const char *kReasonExists = "le fichier existe déjà";
inline constexpr const char *kReasonBusy = "le fichier est ouvert par un autre programme";
inline constexpr const char *kReasonIo = "erreur d'entrée-sortie";
// What the system said, in the program's own words.
inline constexpr const char *kReasonDiskFull = "le disque est plein";
inline constexpr const char *kReasonNameTooLong = "le nom est trop long";
inline constexpr const char *kReasonNotADirectory = "un élément du chemin n'est pas un dossier";
inline constexpr const char *kReasonIsADirectory = "c'est un dossier, pas un fichier";
inline constexpr const char *kReasonTooManyOpenFiles = "trop de fichiers sont ouverts";
inline constexpr const char *kReasonTooManySymbolicLinks = "trop de liens symboliques";
// After a reason why a player's file was not there, and only then.
inline constexpr const char *kMaybeUnplugged = "%1 (l'orvex a-t-il été débranché ?)";

// Between the items of a list in a sentence.
inline constexpr const char *kListSeparator = ", ";

// A short French reason for a failure.
std::string reason(const Error &error);
// The same for a failure on a player's file or folder: a file not found
// there may be a player unplugged.
std::string playerReason(const Error &error);

// A text's "%1" to "%9" replaced by the values in order, in one pass: a
// value holding "%2" stays as it is. A mark without a value is left.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The items joined with kListSeparator.
template<typename Items>
std::string joined(const Items &items)
{
    std::string out;
    for (const auto &item : items)
        out.append(out.empty() ? "" : kListSeparator).append(item);
    return out;
}

// A number after a text, as a signed number field: a space before a number
// of 0 or more, a minus sign before a negative one (" 600", "-3").
std::string signedNumber(long long number);

} // namespace orvex::text
