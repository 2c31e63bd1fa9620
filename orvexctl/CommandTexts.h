// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French texts of orvexctl's commands, by command: what follows its name
// in --help, its line there and its paragraph of the manual page (roff).
namespace orvex::text::control::commands {

// --device, --file and --backup are left out although show takes them: helpText lists the sources
// once, below the commands. "  show [--json]" is 15 columns wide, so its summary fits on the same
// line at column 34.
inline constexpr const char *kShowUsage = "[--json]";
inline constexpr const char *kShowSummary = "chaque réglage : clé, libellé, valeur";
// The raw string ends only at its )roff" mark, so quotes and backslashes reach roff unchanged. A
// line that begins with a dot is a macro, so running text must not start with a dot or an
// apostrophe. .BR alternates bold and roman and joins its arguments without spaces, which sets the
// comma right against the option's name.
inline constexpr const char *kShowManual =
        R"roff(Chaque réglage : sa clé, son libellé français et sa valeur.
Avec
.BR \-\-json ,
un objet clé \(-> valeur : des nombres pour les niveaux, les gains et les MHz,
le libellé exact pour les options, une lettre de A à T pour
.BR fm.preset .
Une valeur que la fenêtre ne peut pas montrer s'écrit
.B ? (octet N)
(N est le nombre lu dans le fichier) et vaut
.B null
en JSON.)roff";

inline constexpr const char *kGetUsage = "CLÉ... [--json]";
inline constexpr const char *kGetSummary = "les valeurs seules, une par ligne";
// \(-> is roff's right arrow. The paragraph leans on show for how values are written, so a change
// to show's output, plain or JSON, has to be checked against this text too.
inline constexpr const char *kGetManual = R"roff(Les valeurs seules, une par ligne, comme
.B show
les écrit.
Avec
.BR \-\-json ,
un objet clé \(-> valeur des clés nommées, chacune une fois, dans leur ordre,
comme
.B show \-\-json
les écrit.)roff";

// With the indent and the name this makes 31 columns. helpLine wants two more before the summary,
// 33 in all, so it just stays on one line at column 34. Two more characters here would push the
// summary to the next line.
inline constexpr const char *kSetUsage = "CLÉ=VALEUR... [--dry-run]";
inline constexpr const char *kSetSummary = "change les réglages nommés";
// A phrase given to .IR has to be quoted, because that macro changes font at each argument and
// drops the spaces between them. .I sets all its arguments in one font and keeps the spaces, so
// the unquoted phrase after it is fine.
inline constexpr const char *kSetManual =
        R"roff(Change les réglages nommés, tous ou aucun, et écrit une ligne
.I "écrit : libellé : ancien \(-> nouveau"
par réglage changé, ou
.I rien n'a changé
quand le baladeur avait déjà ces valeurs.
.B \-\-dry\-run
montre ce qui changerait sans rien écrire, chaque ligne sans
.IR "écrit :" ,
ou
.IR "rien ne changerait" .)roff";

inline constexpr const char *kExportUsage = "FICHIER";
inline constexpr const char *kExportSummary = "écrit un profil (- : la sortie standard)";
// The quoted first line is what the diff paragraph says a profile is recognised by. Its wording
// has to stay equal to what a profile really starts with, the version number included.
inline constexpr const char *kExportManual =
        R"roff(Écrit un profil : du texte UTF-8 dont la première ligne est
.BR "# orvex-settings profile 1" ,
puis une ligne
.B clé = valeur
par réglage, dans l'ordre de
.BR show ,
chacune après un commentaire qui donne le libellé.
Une valeur que la fenêtre ne peut pas montrer reste en commentaire.
.B \-
écrit le profil sur la sortie standard.)roff";

// Too wide for the help column: with indent and name it takes 48 columns, so helpLine puts the
// summary on a line of its own, indented by 34 spaces.
inline constexpr const char *kImportUsage = "FICHIER [--only GROUPE,...] [--dry-run]";
inline constexpr const char *kImportSummary = "applique les réglages d'un profil";
inline constexpr const char *kImportManual =
        R"roff(Applique les réglages d'un profil (ceux des groupes nommés avec
.BR \-\-only ) ;
les autres octets du baladeur restent tels quels.
Les commentaires et les lignes vides sont sautés.
Une ligne fausse : son numéro et la raison, le code 1, rien n'est écrit.)roff";

inline constexpr const char *kDiffUsage = "[A [B]]";
inline constexpr const char *kDiffSummary = "ce qui diffère entre deux sources";
// The cases for a missing source follow diff in CompareCommands.cpp: no name stands for --backup,
// and a single source is compared with the player, which comes first. The length 621 is written
// out here and in the restore, watch and players paragraphs, so all four change together. \- gives
// a real minus sign, where a bare hyphen may be typeset as a different character.
inline constexpr const char *kDiffManual =
        R"roff(Ce qui diffère entre deux sources, une ligne par réglage :
.IR "libellé : ancien \(-> nouveau" .
Une source est un dossier de baladeur, un fichier de réglages, un profil
(reconnu à sa première ligne) ou
.BR \-\-backup .
Avec une seule source : le baladeur contre elle ; sans source : le baladeur
contre la sauvegarde.
Entre deux fichiers de 621 octets,
.I N autres octets diffèrent
compte aussi les octets qu'aucun réglage ne couvre, et
.I mêmes réglages, N octets différents
dit que des octets diffèrent dans des réglages qui se lisent pareil.
Une ligne
.B \-\-\-
puis une ligne
.B +++
nomment d'abord les deux côtés, comme
.BR diff (1) ;
le baladeur vient le premier quand il en est un, comme
.B \-\-dry\-run
montre ce qui changerait sur lui.)roff";

inline constexpr const char *kHistoryUsage = "[--json] [--from NUMÉRO | --from-any]";
inline constexpr const char *kHistorySummary =
        "les états précédents gardés, le plus récent d'abord";
// The space inside " NUMÉRO" is needed: .BI joins its arguments, and without it the option and its
// value would run together. .RI starts in roman, so the parenthesis stays upright and only the
// serial is in italics.
inline constexpr const char *kHistoryManual =
        R"roff(Les états précédents gardés de l'orvex branché, le plus récent d'abord,
numérotés, avec le nombre de réglages où chacun diffère de lui (sans ce nombre
quand aucun orvex n'est là ; tous les états sont alors listés).
Chaque état nomme l'orvex dont il vient par le numéro de série de son lecteur ;
les numéros sont ceux de l'historique entier, que
.B restore
prend, si bien qu'un numéro manquant est l'état d'un autre orvex.
Les états gardés par une version antérieure ne nomment aucun orvex : ils sont
listés pour chaque orvex, marqués
.IR "orvex inconnu" .
Avec
.BI \-\-from " NUMÉRO"
ceux de l'orvex de ce numéro de série
.RI ( 1234-ABCD ),
avec
.B \-\-from\-any
ceux de tous.
L'historique garde les 50 états les plus récents de chaque orvex.
Sans état gardé,
.I aucun état précédent n'a été gardé
sur la sortie d'erreur, et le code 0.)roff";

// The bar separates choices of which only one is meant to be given: a number or a file, and --from
// or --from-any. The table in Commands.cpp grants the options themselves, so a new one has to be
// added in both places.
inline constexpr const char *kRestoreUsage =
        "[N | FICHIER] [--all] [--dry-run] [--from NUMÉRO | --from-any]";
inline constexpr const char *kRestoreSummary = "remet un état précédent sur l'orvex";
// The long refusal is a single quoted argument, with the parentheses as arguments of their own, so
// that only the message is in italics. It quotes a message of the program word for word and has to
// follow any change to it.
inline constexpr const char *kRestoreManual =
        R"roff(Remet sur le baladeur son état le plus récent de l'historique (ou le numéro
.I N
que
.B history
montre, ou
.IR FICHIER ) :
ses réglages nommés, en gardant les autres octets du baladeur, ou les
621 octets avec
.BR \-\-all .
Seuls ses propres états, et ceux qui ne nomment aucun orvex, sont pris :
l'état d'un autre orvex est refusé
.RI ( "l'état N vient d'un autre orvex (1234-ABCD) : rien n'a été écrit" )
sauf avec
.BI \-\-from " 1234-ABCD"
ou
.BR \-\-from\-any .)roff";

// --only and --dry-run stand inside the brackets of --apply because they mean something only along
// with it.
inline constexpr const char *kWatchUsage =
        "[--json] [--apply PROFIL [--only GROUPE,...] [--dry-run]]";
inline constexpr const char *kWatchSummary = "chaque orvex qui arrive, part ou change";
// .IP opens a new indented paragraph and so divides the text into events, --apply and JSON without
// leaving the command's entry. In the .BR lists the names fall on the odd arguments and the
// separators on the even ones. A name added without its separator would swap the fonts of all that
// follow on that line. Each macro line starts again in bold.
inline constexpr const char *kWatchManual =
        R"roff(Tourne jusqu'à SIGINT (Ctrl+C), SIGTERM ou SIGHUP et écrit une ligne par
événement, dès qu'il a lieu, pour chaque orvex et pas seulement le dernier :
.I orvex présent : DOSSIER
(chaque orvex là au départ, d'abord),
.IR "orvex branché : DOSSIER" ,
.I orvex débranché : DOSSIER
(son lecteur parti ou son
.I settings.dat
effacé) et
.I fichier de l'orvex modifié : DOSSIER
quand un autre programme a changé ses 621 octets.
Les lecteurs sont regardés chaque fois que le système dit qu'ils ont changé
(la table des montages sous Linux, les messages de volume sous Windows, plus
un regard toutes les 2 secondes sous Windows) ; le fichier de chaque orvex est
suivi par inotify ou ReadDirectoryChangesW, jamais relu périodiquement.
Un lecteur qui ne répond plus ne retarde les autres que de ses 2 secondes.
Un fichier d'une autre longueur est signalé et jamais écrit.
.IP
Avec
.BI \-\-apply " PROFIL" ,
le profil est appliqué comme par
.B import
à chaque orvex présent au départ et à chaque orvex qui arrive, une fois par
arrivée (l'état précédent gardé dans l'historique d'abord, seuls les octets
des réglages nommés changent, rien n'est écrit quand rien ne changerait) :
.I DOSSIER : profil appliqué
suivi des lignes de changement,
.IR "DOSSIER : déjà à jour" ,
ou avec
.B \-\-dry\-run
.I DOSSIER : changerait :
et les lignes de changement.
Ses propres écritures ne sont jamais signalées comme des changements, et un
changement fait par un autre programme n'est jamais recouvert.
L'échec d'un orvex est dit sur la sortie d'erreur et la surveillance continue.
Le signal de fin attend l'écriture en cours, puis écrit
.I N orvex mis à jour, N déjà à jour, N en échec (dont N sans réponse)
et le code de sortie est 0 sans échec, 1 sinon (sans
.BR \-\-apply ,
toujours 0).
Une fenêtre
.BR orvex-settings (1)
ouverte sur un orvex que
.B watch
vient d'écrire refuse ensuite sa propre écriture (le fichier a changé depuis sa
lecture) : relisez l'orvex dans la fenêtre.
.IP
Avec
.BR \-\-json ,
un objet JSON par ligne :
.BR event " (" present ", " arrived ", " left ", " changed ", " applied ", "
.BR up_to_date ", " would_change ", " failed ", " summary ),
.B time
(ISO 8601 UTC),
.BR folder ", " file ", " serial ", " label
(le numéro de série du lecteur et son nom, null sans eux) ;
.B changes
pour applied et would_change,
.B message
pour failed,
.BR updated ", " up_to_date ", " failed
pour summary.)roff";

// The bar matches the refusal in autostart, which takes --apply or --off but not both.
inline constexpr const char *kAutostartUsage =
        "[--json] [--apply PROFIL [--only GROUPE,...] | --off]";
inline constexpr const char *kAutostartSummary =
        "applique un profil à chaque orvex branché, dès la connexion";
// \e prints a backslash; a plain one in the registry path would start a roff escape. The JSON keys
// and the three state words are those that printJson and kindName write in AutostartCommand.cpp.
// The 200 events are what the log keeps, while the command itself shows only the last 10.
inline constexpr const char *kAutostartManual =
        R"roff(Sans option : si une application automatique d'un profil est activée, avec
quel profil et quels groupes, la copie du profil utilisée, si elle tourne en ce
moment (son processus et depuis quand) et les dernières lignes de son journal :
.IR "HEURE DOSSIER : mis à jour" ,
.I HEURE DOSSIER : déjà à jour
ou
.IR "HEURE DOSSIER : en échec : RAISON" .
.IP
Avec
.BI \-\-apply " PROFIL" ,
le profil est copié dans le dossier de données, une entrée de démarrage de la
session est écrite (sous Linux
.IR ~/.config/autostart/orvex-settings-watch.desktop ,
sous Windows la valeur
.I orvex-settings-watch
de
.IR HKCU\eSoftware\eMicrosoft\eWindows\eCurrentVersion\eRun )
qui lance
.B orvexctl watch \-\-apply
avec cette copie à chaque connexion, et la surveillance est lancée tout de
suite, à la place de celle qui tournait.
Une seule tourne par utilisateur : une seconde refuse de démarrer.
.B \-\-off
efface l'entrée et arrête la surveillance.
Le journal garde les 200 derniers événements.
.IP
Avec
.BR \-\-json ,
un objet :
.BR state " (" on ", " off ", " hidden "), " profile ", " copy ", " groups ", "
.BR entry ", " running " (" process ", " since " ou " null "), " log .)roff";

inline constexpr const char *kPlayersUsage = "[--json]";
inline constexpr const char *kPlayersSummary =
        "chaque lecteur : dossier, nom, numéro de série, orvex ou non";
// .RB starts in roman, so the opening parenthesis is upright and the state words after it are
// bold, the reverse of .BR on the line above. The five state words are values that scripts compare
// with, so they stay in English and must match the output exactly.
inline constexpr const char *kPlayersManual =
        R"roff(Chaque lecteur que le système offre, regardés tous à la fois : son dossier,
son nom et son numéro de série (celui du volume FAT, comme
.BR blkid (8)
l'écrit,
.IR 1234-ABCD ),
puis
.I reconnu
pour un orvex, ou pourquoi il n'en est pas un :
.IR "aucun settings.dat" ,
.I settings.dat de N octets au lieu de 621
ou
.IR "ne répond pas" .
Deux orvex se distinguent par leur numéro de série ; un lecteur qui n'en a
pas (un dossier réseau, un tmpfs) est connu par son dossier.
Avec
.BR \-\-json ,
un tableau d'objets
.BR folder ", " label ", " serial " (null quand il n'y en a pas), " state
.RB ( recognised ", " no_settings ", " wrong_length ", " no_answer ", " unreadable )
et
.BR message .)roff";

// Empty on purpose: helpText then adds neither a space nor a usage after the name. --device is
// still accepted, and the help shows it among the sources.
inline constexpr const char *kEjectUsage = "";
inline constexpr const char *kEjectSummary = "démonte l'orvex et l'éteint, prêt à débrancher";
inline constexpr const char *kEjectManual =
        R"roff(Une fois finie toute écriture en cours, démonte le lecteur de l'orvex et
l'éteint, comme l'éjection du bureau, puis écrit
.IR "l'orvex peut être débranché" .
Sous Linux, le service UDisks2 le fait, par
.BR udisksctl (1)
(paquet udisks2), sans droits particuliers ;
sous Windows, le gestionnaire de périphériques, qui nomme le programme qui
tient encore l'orvex.
Sinon, sur la sortie d'erreur,
.I l'orvex n'a pas pu être éjecté :
et pourquoi, et le statut 1 ; sans orvex,
.IR "aucun orvex à éjecter" .
Avec plusieurs orvex branchés,
.B \-\-device
choisit celui à éjecter.)roff";

// The manual page's words for the parts of a repeated field's keys that
// vary, and what each takes ("%2" is the roff list of the words).
inline constexpr const char *kPresetPlaceholder = "PRÉRÉGLAGE";
inline constexpr const char *kBandPlaceholder = "BANDE";
inline constexpr const char *kNamePlaceholder = "NOM";
inline constexpr const char *kPartPlaceholder = "PARTIE";
// There is no space between "parmi" and %2, so the list put there has to bring its own separator.
inline constexpr const char *kPlaceholderAmong = " ; %1 parmi%2";

} // namespace orvex::text::control::commands
