// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of the profile applied to every player plugged in: the window's
// dialog, `orvexctl autostart`, the watch's lock and its log. "%1", "%2"
// are filled in order.
namespace orvex::text::autoApply {

inline constexpr const char *kMenuEntry = "Appliquer un profil à chaque orvex branché…";
inline constexpr const char *kTitle = "Application automatique d'un profil";
inline constexpr const char *kWindowSettings = "les réglages de la fenêtre";
inline constexpr const char *kProfileFile = "Un profil :";
inline constexpr const char *kChooseProfile = "Choisir…";
inline constexpr const char *kGroups = "Réglages appliqués :";
inline constexpr const char *kActivate = "Activer";
inline constexpr const char *kDeactivate = "Désactiver";
inline constexpr const char *kLastEvents = "Dernières applications :";

// The state, read back from the system.
inline constexpr const char *kOn = "activée : %1 (réglages : %2)";
inline constexpr const char *kOff = "désactivée";
inline constexpr const char *kHidden =
        "désactivée dans la session (l'entrée de démarrage est masquée)";
inline constexpr const char *kCopyUsed = "copie utilisée : %1";
// « réglages : » when no group is named.
inline constexpr const char *kAllGroups = "tous";
inline constexpr const char *kRunning = "en cours (processus %1, depuis %2)";
inline constexpr const char *kNotRunning = "aucune application automatique ne tourne";
inline constexpr const char *kEntryAt = "entrée de démarrage : %1";

// The one watch per user.
inline constexpr const char *kAlreadyRunning =
        "une application automatique tourne déjà (processus %1, depuis %2) : rien n'a été lancé";

// The watch's log, one line per player it put the profile on.
inline constexpr const char *kLogUpdated = "%1 %2 : mis à jour";
inline constexpr const char *kLogUpToDate = "%1 %2 : déjà à jour";
inline constexpr const char *kLogFailed = "%1 %2 : en échec : %3";

// Failures.
inline constexpr const char *kNoProgram = "%1 est introuvable à côté du programme";
inline constexpr const char *kProfileUnreadable = "le profil %1 ne se lit pas : %2";
inline constexpr const char *kProfileWrong = "le profil %1 est faux à la ligne %2 : %3";
inline constexpr const char *kCopyUnwritable = "la copie du profil %1 ne s'écrit pas : %2";
inline constexpr const char *kEntryUnwritable = "l'entrée de démarrage %1 ne s'écrit pas : %2";
inline constexpr const char *kEntryUnremovable = "l'entrée de démarrage %1 ne s'efface pas : %2";
inline constexpr const char *kEntryUnreadable = "l'entrée de démarrage %1 ne se lit pas : %2";
inline constexpr const char *kNotStarted =
        "l'entrée de démarrage est écrite mais l'application n'a pas pu être lancée : %1";
inline constexpr const char *kNotEnded =
        "l'application automatique (processus %1) ne s'est pas arrêtée";
inline constexpr const char *kNoDataFolder = "aucun dossier de données pour cet utilisateur";

} // namespace orvex::text::autoApply
