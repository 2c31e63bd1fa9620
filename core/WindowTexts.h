// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own French texts: captions, hints and the names screen
// readers announce for controls without a caption, spelt as the player's
// owners know them. The option captions live with their fields in
// core/Layout.h, the messages in core/Messages.h.
namespace orvex::text::window {

// The version figures are plain characters inside the literal, so they change only when this
// string is edited. Accented letters are stored as bytes of the compiler's narrow execution
// character set, so the code that displays these strings must decode them with that same encoding.
inline constexpr const char *kTitle = "Paramètrage ORVEX firm. 3.296 (V2.0.)";

// The two rows of command buttons: caption, then the hint the pointer shows.
inline constexpr const char *kGeneralButton = "Général";
// Each hint stays apart from its caption, so rewording one leaves the other as it was and both
// need checking when a button's role changes.
inline constexpr const char *kGeneralHint =
        "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme";
inline constexpr const char *kFmButton = "Fréquences FM";
inline constexpr const char *kFmHint =
        "En appuyant sur ce bouton, vous avez accès aux modifications des fréquences FM";
inline constexpr const char *kParametersButton = "Paramètres";
inline constexpr const char *kParametersHint =
        "En appuyant sur ce bouton, vous avez accès aux modifications de différents paramètres";
inline constexpr const char *kEqualizerButton = "Egaliseur";
inline constexpr const char *kEqualizerHint =
        "En appuyant sur ce bouton, vous avez accès aux modifications de l'égaliseur";
inline constexpr const char *kSoundButton = "WOW-SRS-3D";
inline constexpr const char *kSoundHint =
        "En appuyant sur ce bouton, vous avez accès aux modifications des paramêtres son 3D";
// This caption promises a read from the player, while SettingsTransfers::reload reads whatever
// currentPath names, so the path has to point at the player for the words to hold.
inline constexpr const char *kReloadButton = "lire orvex";
inline constexpr const char *kReloadHint =
        "En appuyant sur ce bouton, vous rechargez les infos qui sont stockées sur l'ORVEX";
// TransferView::setWriteEnabled quotes this caption to say which button it governs; a new wording
// here leaves that comment behind.
inline constexpr const char *kWriteButton = "Ecrire orvex";
inline constexpr const char *kWriteHint =
        "en appuyant sur ce bouton, vous enregistrez vos modifications sur l'ORVEX";
inline constexpr const char *kLoadBackupButton = "Lire sauvegarde";
// The compiler joins adjacent literals with nothing between them, so the space closing the first
// piece is what keeps "sur" and "votre" apart.
inline constexpr const char *kLoadBackupHint =
        "En appuyant sur ce bouton, vous chargez les informations que vous aviez sauvegardée sur "
        "votre disque dur";
// The trailing space is part of the caption, so a search or comparison for the word alone does not
// match the whole string.
inline constexpr const char *kSaveBackupButton = "Sauvegarde ";
inline constexpr const char *kSaveBackupHint = "En appuyant sur ce bouton, vous sauvegardez les "
                                               "informations courantes sur votre disque dur";
inline constexpr const char *kEndButton = "Fin";
inline constexpr const char *kEndHint =
        "En appuyant sur ce bouton, vous mettez fin au programme de paramétrage de votre ORVEX";
inline constexpr const char *kStatusLineName = "ligne d'état";
inline constexpr const char *kHintLineName = "ligne d'aide";

// The General page.
inline constexpr const char *kContactLine = "questions et bugs : orvex-settings@example.org";
// "Cette adresse" means the address inside kContactLine, so this hint only makes sense shown with
// that line.
inline constexpr const char *kContactHint =
        "Vous pouvez envoyer toutes remarques ou suggestions à cette adresse";
inline constexpr const char *kUpdateLine =
        "Mise à jour éventuelle : https://example.org/orvex-settings/";
inline constexpr const char *kFoundDriveCaption = "Disque orvex trouvé :";
// The same words as the caption above without " :", which introduces a value on screen but adds
// nothing to a spoken name.
inline constexpr const char *kFoundDriveName = "Disque orvex trouvé";
inline constexpr const char *kABRecFrame = "A<>B-Rec";
inline constexpr const char *kContrastFrame = "Contraste";
// The frame and its slider share a wording but keep separate constants, so a visible title can
// change without altering what a screen reader announces.
inline constexpr const char *kContrastSliderName = "Contraste";
inline constexpr const char *kContrastLevelName = "niveau de contraste";

// The FM presets page.
inline constexpr const char *kFmPage = "Fréquences FM";
// The leading spaces belong to the caption and count in its width and in any comparison.
inline constexpr const char *kValidateButton = "    valide les fréquences FM";
// One paragraph cut into pieces for line length: each piece but the last ends with its own space,
// and there is no line break in the text, so wrapping is left to the control. The figure 15 is
// typed in and does not follow the number of boxes.
inline constexpr const char *kFmHelp = "Sélectionnez une des 15 fréquences FM puisSélectionnez "
                                       "votre ville , puis sélectionnez une station de "
                                       "radio. Vous pouvez alors double-cliquer sur le nom de la "
                                       "station  choisie  pour transférer la fréquence "
                                       "radio. dans la case sélectionnée. Vous pouvez également "
                                       "modifier à la main chacune des cases.";
// The text must be filled in before use, and a rewording must keep %1: with the letter A it gives
// "Fréquence A".
inline constexpr const char *kFmBoxName = "Fréquence %1"; // %1: the box's letter
// Takes the same letter as kFmBoxName, and the different words before it keep the two names
// distinct: "Préréglage en cours A" beside "Fréquence A".
inline constexpr const char *kCurrentPresetName = "Préréglage en cours %1"; // %1: the box's letter
inline constexpr const char *kCityChooserName = "Ville";
inline constexpr const char *kStationListName = "Stations";

// The parameters page.
inline constexpr const char *kParametersPage = "Parametres";
inline constexpr const char *kRepeatFrame = "Modes répétition";
inline constexpr const char *kRecordingFrame = "Qualité d'enregistrement";
inline constexpr const char *kScrollFrame = "Vitesse défilement des titres";
inline constexpr const char *kPowerOffFrame = "extinction automatique";
inline constexpr const char *kBacklightFrame = "Extinction rétroéclairage";
inline constexpr const char *kUsbFrame = "USB";

// The equalizer page.
inline constexpr const char *kEqualizerPage = "Egaliseur";
inline constexpr const char *kPresetChooserName = "Préréglage de l'égaliseur";
inline constexpr const char *kDefaultsButton = "Valeurs par défaut";
inline constexpr const char *kFlatButton = "Mise à normal";
inline constexpr const char *kActiveMode = "Egaliseur actif";
// The unit comes with the argument: "62 Hz" gives "gain 62 Hz", so adding a unit here would show
// it twice.
inline constexpr const char *kBandGainName = "gain %1"; // %1: the band, "62 Hz" to "16 kHz"

// The sound effects page.
inline constexpr const char *kSoundPage = "WOW-SRS";
inline constexpr const char *kBassFrame = "True bass";
inline constexpr const char *kBassSliderName = "True bass";
inline constexpr const char *kBassLevelName = "niveau True bass";
inline constexpr const char *k3DFrame = "Son 3D";
inline constexpr const char *k3DSliderName = "Son 3D";
inline constexpr const char *k3DLevelName = "niveau Son 3D";
inline constexpr const char *kOutputFrame = "Type d'écouteurs";
inline constexpr const char *kFocusFrame = "Focus";

} // namespace orvex::text::window
