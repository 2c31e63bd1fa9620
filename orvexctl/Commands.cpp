// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Commands.h"

#include <array>

#include "core/Bindings.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

// clang-format off
constexpr std::array kCommands {
    Command{"show", "[--json]", "chaque réglage : clé, libellé, valeur",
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
en JSON.)roff",
            false, kSources | kJson, Operands::None, show},
    Command{"get", "CLÉ... [--json]", "les valeurs seules, une par ligne",
            R"roff(Les valeurs seules, une par ligne, comme
.B show
les écrit.
Avec
.BR \-\-json ,
un objet clé \(-> valeur des clés nommées, chacune une fois, dans leur ordre,
comme
.B show \-\-json
les écrit.)roff",
            false, kSources | kJson, Operands::Keys, get},
    Command{"set", "CLÉ=VALEUR... [--dry-run]", "change les réglages nommés",
            R"roff(Change les réglages nommés, tous ou aucun.
.B \-\-dry\-run
montre ce qui changerait sans rien écrire.)roff",
            true, kDevice | kDryRun, Operands::Assignments, set},
    Command{"export", "FICHIER", "écrit un profil (- : la sortie standard)",
            R"roff(Écrit un profil : du texte UTF-8 dont la première ligne est
.BR "# orvex-settings profile 1" ,
puis une ligne
.B clé = valeur
par réglage, dans l'ordre de
.BR show ,
chacune après un commentaire qui donne le libellé.
Une valeur que la fenêtre ne peut pas montrer reste en commentaire.
.B \-
écrit le profil sur la sortie standard.)roff",
            false, kSources, Operands::Files, exportProfile},
    Command{"import", "FICHIER [--only GROUPE,...] [--dry-run]", "applique les réglages d'un profil",
            R"roff(Applique les réglages d'un profil (ceux des groupes nommés avec
.BR \-\-only ) ;
les autres octets du baladeur restent tels quels.
Les commentaires et les lignes vides sont sautés.
Une ligne fausse : son numéro et la raison, le code 1, rien n'est écrit.)roff",
            true, kDevice | kOnly | kDryRun, Operands::Files, importProfile},
    Command{"diff", "[A [B]]", "ce qui diffère entre deux sources",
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
montre ce qui changerait sur lui.)roff",
            false, kDevice, Operands::Files, diff, true, true},
    Command{"history", "[--json] [--from NUMÉRO | --from-any]",
            "les états précédents gardés, le plus récent d'abord",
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
L'historique garde les 50 états les plus récents de chaque orvex.)roff",
            false, kDevice | kJson | kFrom | kFromAny, Operands::None, history},
    Command{"restore", "[N | FICHIER] [--all] [--dry-run] [--from NUMÉRO | --from-any]",
            "remet un état précédent sur l'orvex",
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
.BR \-\-from\-any .)roff",
            true, kDevice | kAll | kDryRun | kFrom | kFromAny, Operands::Files, restore},
    Command{"watch", "[--json] [--apply PROFIL [--only GROUPE,...] [--dry-run]]",
            "chaque orvex qui arrive, part ou change",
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
.I N orvex mis à jour, N déjà à jour, N en échec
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
pour summary.)roff",
            true, kJson | kApply | kOnly | kDryRun, Operands::None, watch, false, false, true},
    Command{"players", "[--json]", "chaque lecteur : dossier, nom, numéro de série, orvex ou non",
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
.BR message .)roff",
            false, kJson, Operands::None, players},
};
// clang-format on

// --help's column for the commands' and the sources' lines.
constexpr std::size_t kHelpColumn = 34;

std::string helpLine(std::string_view left, std::string_view right, std::size_t column)
{
    std::string line = "  ";
    line.append(left);
    if (displayWidth(line) + 2 > column)
        line.append("\n").append(column, ' ');
    else
        line = padded(line, column);
    return line.append(right).append("\n");
}

} // namespace

std::span<const Command> commands()
{
    return kCommands;
}

const Command *findCommand(std::string_view name)
{
    for (const Command &command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

std::string helpText()
{
    std::string help = text::control::kHelpHead;
    for (const Command &command : kCommands) {
        std::string left(command.name);
        if (!command.usage.empty())
            left.append(" ").append(command.usage);
        help += helpLine(left, command.summary, kHelpColumn);
    }
    help += text::control::kHelpSources;
    for (const OptionSpec &spec : optionSpecs()) {
        if (!(spec.option & kSources))
            continue;
        std::string left(spec.name);
        if (!spec.valueName.empty())
            left.append(" ").append(spec.valueName);
        help += helpLine(left, spec.help, 21);
    }
    help += text::control::kHelpGroups;
    for (std::size_t i = 0; i < bindings::kGroupNames.size(); ++i)
        help.append(i == 0 ? "" : ", ").append(bindings::kGroupNames[i]);
    help += ".\n";
    return help + text::control::kHelpFoot;
}

} // namespace orvex::control
