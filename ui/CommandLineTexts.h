// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's French answers on the terminal: the options' help, the help
// text naming where the files live, and the one-line reports on standard
// error. %1 to %5 are filled in by the program.
namespace orvex::text::commandLine {

inline constexpr const char *kDeviceHelp =
        "prend DOSSIER pour la racine du lecteur au lieu de le chercher.";
inline constexpr const char *kDeviceValue = "DOSSIER";
inline constexpr const char *kDemoHelp =
        "essaie l'éditeur sur un lecteur d'exemple, dans un dossier temporaire effacé à la fin.";
inline constexpr const char *kHelpHelp = "montre cette aide et les dossiers des fichiers.";
// The help box on Windows, where Qt's own lines are not shown.
inline constexpr const char *kVersionHelp = "montre la version du programme.";
inline constexpr const char *kUsage = "Utilisation : %1 [options]";
inline constexpr const char *kUnknownOption =
        "option inconnue : %1 ; orvex-settings --help donne les options";

// %1 the program's folder, %2 the installed data folder, %3 the station list
// taken, %4 the user's data folder, %5 the backup's folder taken.
inline constexpr const char *kDescription =
        "Éditeur des réglages du baladeur ORVEX (settings.dat).\n\n"
        "La liste des stations FM (station_fm2.csv) est lue à côté du programme (%1), "
        "sinon dans le dossier des données installées (%2) : ici %3.\n"
        "La sauvegarde (settings.dat) est écrite et relue à côté du programme quand ce dossier "
        "est modifiable, sinon dans le dossier des données de l'utilisateur (%4) : ici %5."
        "\n\nDans la fenêtre : Ctrl+Z annule, Ctrl+Maj+Z ou Ctrl+Y rétablit, Ctrl+H montre les "
        "états "
        "précédents de l'orvex, Ctrl+S enregistre un profil, Ctrl+O en charge un, Ctrl+D montre ce "
        "qui sera écrit ; un clic droit, la touche Menu, Maj+F10 ou le bouton « Historique, "
        "profils… » ouvrent le même menu.";
// The same on Windows, where the station list is always beside the program
// and an installed program keeps its backup in the user's folder. %1 the
// station list, %2 the user's data folder, %3 the backup's folder taken.
inline constexpr const char *kDescriptionWindows =
        "Éditeur des réglages du baladeur ORVEX (settings.dat).\n\n"
        "La liste des stations FM (station_fm2.csv) est lue à côté du programme : %1\n"
        "La sauvegarde (settings.dat) est écrite et relue à côté du programme quand il n'est pas "
        "installé et que ce dossier est modifiable, sinon dans le dossier des données de "
        "l'utilisateur (%2) : ici %3"
        "\n\nDans la fenêtre : Ctrl+Z annule, Ctrl+Maj+Z ou Ctrl+Y rétablit, Ctrl+H montre les "
        "états "
        "précédents de l'orvex, Ctrl+S enregistre un profil, Ctrl+O en charge un, Ctrl+D montre ce "
        "qui sera écrit ; un clic droit, la touche Menu, Maj+F10 ou le bouton « Historique, "
        "profils… » ouvrent le même menu.";

inline constexpr const char *kPrefix = "orvex-settings : ";
inline constexpr const char *kNoTemporaryFolder = "impossible de créer le dossier temporaire : ";
inline constexpr const char *kNoFileSystem = "aucun service de fichiers sur ce système.";
inline constexpr const char *kDeviceAndDemo = "--device et --demo ne vont pas ensemble.";
inline constexpr const char *kNotFoundIn = "aucun settings.dat trouvé dans ";
inline constexpr const char *kAlreadyOpen = "cet orvex est déjà ouvert dans une autre fenêtre";
inline constexpr const char *kNoDrive = "(aucun lecteur)";
inline constexpr const char *kNoDisplay =
        "aucun écran n'est disponible (ni DISPLAY ni WAYLAND_DISPLAY) ; depuis un terminal, "
        "orvexctl lit et change les réglages de l'orvex (orvexctl --help).";

} // namespace orvex::text::commandLine
