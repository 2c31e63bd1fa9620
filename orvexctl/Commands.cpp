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
    Command{"get", "CLÉ...", "les valeurs seules, une par ligne",
            R"roff(Les valeurs seules, une par ligne, comme
.B show
les écrit.)roff",
            false, kSources, Operands::Keys, get},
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
Avec une seule source : elle contre le baladeur ; sans source : la sauvegarde
contre le baladeur.
Entre deux fichiers de 621 octets,
.I N autres octets diffèrent
compte aussi les octets qu'aucun réglage ne couvre.)roff",
            false, kDevice, Operands::Files, diff, true, true},
    Command{"history", "[--json]", "les états précédents gardés, le plus récent d'abord",
            R"roff(Les états précédents gardés, le plus récent d'abord, numérotés, avec le nombre
de réglages où chacun diffère du baladeur branché (sans ce nombre quand aucun
baladeur n'est là).)roff",
            false, kDevice | kJson, Operands::None, history},
    Command{"restore", "[N | FICHIER] [--all] [--dry-run]", "remet un état précédent sur l'orvex",
            R"roff(Remet sur le baladeur l'état le plus récent de l'historique (ou le numéro
.IR N ,
ou
.IR FICHIER ) :
ses réglages nommés, en gardant les autres octets du baladeur, ou les
621 octets avec
.BR \-\-all .)roff",
            true, kDevice | kAll | kDryRun, Operands::Files, restore},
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
