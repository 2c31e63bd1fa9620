// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's texts for going back in time: undo and redo, the player's
// earlier states, profiles and what a write will change. "%1", "%2" are
// filled in order. The counts of what differs are core/ChangeTexts.h's.
namespace orvex::text::timeMachine {

// The menu, its button on the General page, and the button's hint.
inline constexpr const char *kUndo = "Annuler";
inline constexpr const char *kRedo = "Rétablir";
inline constexpr const char *kEarlierStates = "États précédents de l'orvex…";
inline constexpr const char *kSaveProfile = "Enregistrer un profil…";
inline constexpr const char *kLoadProfile = "Charger un profil…";
inline constexpr const char *kPendingWrite = "Ce qui sera écrit…";
inline constexpr const char *kMenuName = "Historique et profils";
inline constexpr const char *kMenuButton = "Historique, profils…";
inline constexpr const char *kMenuButtonHint =
        "En appuyant sur ce bouton, vous pouvez annuler vos modifications, revenir à un état "
        "précédent de l'orvex et enregistrer ou charger un profil";

// Buttons of the dialogs.
inline constexpr const char *kLoad = "Charger";
inline constexpr const char *kClose = "Fermer";
inline constexpr const char *kCancel = "Annuler";

// The earlier states.
inline constexpr const char *kEarlierStatesTitle = "États précédents de l'orvex";
inline constexpr const char *kEarlierStatesLine =
        "les états gardés avant chaque écriture, ceux de cet orvex d'abord, puis ceux des autres";
inline constexpr const char *kStatesListName = "états gardés";
inline constexpr const char *kDate = "Date";
inline constexpr const char *kSettings = "Réglages";
inline constexpr const char *kPlayer = "Orvex";
inline constexpr const char *kUnknownPlayer = "orvex inconnu";
inline constexpr const char *kPlayerNamed = "%1 (%2)"; // its label, its serial
inline constexpr const char *kBackupEntry = "sauvegarde";
// %1 the moment they were kept.
inline constexpr const char *kUnwrittenEntry = "modifications non écrites (%1)";
inline constexpr const char *kUnwrittenLoaded =
        "modifications non écrites chargées : « Ecrire orvex » les met sur l'orvex";
inline constexpr const char *kDifferencesName = "réglages qui diffèrent";
inline constexpr const char *kSetting = "Réglage";
inline constexpr const char *kInWindow = "Dans la fenêtre";
inline constexpr const char *kInState = "Dans cet état";
inline constexpr const char *kStateUnreadable = "cet état ne se lit plus : %1";
// The date of an entry whose name carries a moment that does not exist.
inline constexpr const char *kImpossibleDate = "date impossible";
inline constexpr const char *kNoEarlierState = "aucun état précédent n'a été gardé";
inline constexpr const char *kHistoryUnreadable = "l'historique ne se lit pas : %1";
inline constexpr const char *kWrongLength = "%1 octets au lieu de 621";

// Profiles.
inline constexpr const char *kSaveProfileTitle = "Enregistrer un profil";
inline constexpr const char *kLoadProfileTitle = "Charger un profil";
inline constexpr const char *kProfileName = "mon-orvex.txt";
inline constexpr const char *kProfileFilter = "Profils orvex (*.txt)";
inline constexpr const char *kAllFilesFilter = "Tous les fichiers (*)";
inline constexpr const char *kProfileSaved = "profil enregistré";
// After a profile or an earlier state is loaded: the tail while the window
// differs from the player. %1 the state's date.
inline constexpr const char *kProfileLoaded = "profil chargé";
inline constexpr const char *kProfileLoadedUnwritten =
        "profil chargé : « Ecrire orvex » le met sur l'orvex";
inline constexpr const char *kStateLoaded = "état du %1 chargé";
inline constexpr const char *kStateLoadedUnwritten =
        "état du %1 chargé : « Ecrire orvex » le met sur l'orvex";
inline constexpr const char *kBackupLoaded = "état de la sauvegarde chargé";
inline constexpr const char *kBackupLoadedUnwritten =
        "état de la sauvegarde chargé : « Ecrire orvex » le met sur l'orvex";
inline constexpr const char *kProfileSaveFailed = "l'enregistrement du profil a échoué : %1";
inline constexpr const char *kGroupsQuestion = "Réglages à prendre dans le profil :";
inline constexpr const char *kProfileLine = "%1, ligne %2 : %3 ; aucun réglage n'a été changé";
inline constexpr const char *kProfileUnreadable =
        "%1 : lecture impossible : %2 ; aucun réglage n'a été changé";
inline constexpr const char *kNotAProfile =
        "%1 n'est pas un profil orvex-settings ; aucun réglage n'a été changé";

// What "Ecrire orvex" will change.
inline constexpr const char *kPendingWriteTitle = "Ce qui sera écrit";
inline constexpr const char *kOnPlayer = "Sur l'orvex";
inline constexpr const char *kNothingChanges = "rien ne sera changé sur l'orvex";
inline constexpr const char *kWriteDisabled = "« Ecrire orvex » est désactivé : rien ne sera écrit";

} // namespace orvex::text::timeMachine
