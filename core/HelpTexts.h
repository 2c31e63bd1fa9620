// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// The window's help, "Aide" (F1): one section per question a user has,
// each short enough to be read whole without scrolling.
namespace orvex::text::help {

// Being inline constexpr, these constants can sit in a header that several sources include: the
// program holds one object for each, with nothing to build at start-up. They are pointers to
// string literals, which live as long as the program, so code may keep them and must not free
// them.
inline constexpr const char *kTitle = "Aide";
// The key is only part of the label here and binds nothing. The "Raccourcis" section names F1 as
// well, so a change of key has to reach both texts.
inline constexpr const char *kMenuEntry = "Aide (F1)";
inline constexpr const char *kSectionsName = "sujets de l'aide";
inline constexpr const char *kTextName = "texte de l'aide";
inline constexpr const char *kClose = "Fermer";

// A plain aggregate, filled by position: title first, then text. Both members have the same type,
// so swapping them still compiles. Copying a Section copies two pointers, not the text they point
// to.
struct Section
{
    const char *title;
    // Within a paragraph a single \n starts a new line, as the list of shortcuts does.
    const char *text; // paragraphs separated by a blank line
};

// The array's size is deduced from its entries, so adding a section needs no count changed; each
// entry spells out Section because the deduction needs elements of one type. Neighbouring literals
// are joined with nothing between them, so a piece that ends in mid-sentence keeps its trailing
// space: "de l'orvex " and "trouvé." give "de l'orvex trouvé.". A comma forgotten after a title
// would join it to the text and leave the text pointer null. The prose quotes button labels, page
// contents, file names and folders that the code defines elsewhere, such as the twenty boxes, the
// five bands or settings.dat; nothing checks that they agree, so a change there has to be repeated
// here by hand.
inline constexpr std::array kSections {
    Section { "Les cinq pages",
              "Général : la touche A<>B-Rec, le contraste de l'écran, et le disque de l'orvex "
              "trouvé.\n\n"
              "Fréquences FM : les vingt présélections A à T. Choisissez une ville, cliquez une "
              "case puis double-cliquez une station pour la mettre dans la case ; « valide les "
              "fréquences FM » vérifie ce que vous avez tapé.\n\n"
              "Paramètres : les modes de répétition, la qualité d'enregistrement, la vitesse de "
              "défilement des titres, l'extinction automatique, le rétroéclairage et l'USB.\n\n"
              "Egaliseur : choisissez un préréglage, puis montez ou baissez ses cinq bandes ; "
              "« Valeurs par défaut » et « Mise à normal » les remettent d'un coup.\n\n"
              "WOW-SRS-3D : True bass, le son 3D, le type d'écouteurs et le focus." },
    Section { "Lire et écrire l'orvex",
              "Rien n'est écrit sur le baladeur avant « Ecrire orvex ». « lire orvex » relit son "
              "fichier ; « Sauvegarde » garde une copie sur l'ordinateur et « Lire sauvegarde » "
              "la remet dans la fenêtre.\n\n"
              "Avant chaque écriture, l'état précédent du baladeur est gardé : « États "
              "précédents de l'orvex… » les montre et en recharge un.\n\n"
              "« Fin » ou la fermeture de la fenêtre quittent sans rien écrire sur le baladeur ; "
              "les modifications non écrites sont gardées sur l'ordinateur et reviennent en tête "
              "des états précédents." },
    Section { "Raccourcis",
              "Ctrl+Z annule, Ctrl+Maj+Z ou Ctrl+Y rétablit.\n"
              "Ctrl+H : états précédents de l'orvex.\n"
              "Ctrl+S : enregistrer un profil ; Ctrl+O : en charger un.\n"
              "Ctrl+D : ce qui sera écrit sur l'orvex.\n"
              "F1 : cette aide.\n\n"
              "Un clic droit, la touche Menu, Maj+F10 ou le bouton « Historique, profils… » de "
              "la page Général ouvrent le menu.\n\n"
              "Tab va d'un réglage au suivant, Entrée ou Espace appuie sur un bouton, les "
              "flèches déplacent un curseur." },
    Section {
            "Où sont les fichiers",
            "Le baladeur : settings.dat à la racine de son disque.\n\n"
            "Sur l'ordinateur, dans le dossier des données de l'utilisateur "
            "(~/.local/share/orvex-settings sous Linux, %LOCALAPPDATA%\\orvex-settings "
            "sous Windows) : la sauvegarde settings.dat (ou à côté du programme quand il n'est pas "
            "installé), les états précédents dans history, les modifications non écrites dans "
            "unwritten.\n\n"
            "Les profils sont des fichiers texte, là où vous les enregistrez ; orvexctl les "
            "lit aussi.\n\n"
            "orvex-settings --help dit les dossiers exacts." },
    Section { "L'orvex n'est pas trouvé",
              "Branchez l'ORVEX : la fenêtre s'ouvre dès que son disque apparaît.\n\n"
              "Si rien ne se passe, vérifiez que son disque est monté (il apparaît dans le "
              "gestionnaire de fichiers) et qu'il contient settings.dat. Le bouton des détails du "
              "message dit où le programme a cherché.\n\n"
              "Vous pouvez aussi donner le disque au programme : orvex-settings --device suivi "
              "du dossier du lecteur (sous Windows, dans la cible d'un raccourci)." },
    Section { "Une écriture est refusée",
              "Vos modifications restent dans la fenêtre : rien n'est perdu.\n\n"
              "Débranché : rebranchez l'orvex, « Ecrire orvex » revient.\n\n"
              "Un autre orvex, ou un fichier changé ailleurs : « lire orvex » le lit d'abord ; "
              "enregistrez un profil avant si vous voulez garder vos modifications.\n\n"
              "Disque en lecture seule ou plein : le message dit pourquoi ; libérez de la place "
              "ou déverrouillez le disque, puis appuyez de nouveau sur « Ecrire orvex »." },
};

} // namespace orvex::text::help
