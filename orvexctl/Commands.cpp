// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Commands.h"

#include <array>

#include "core/Bindings.h"
#include "orvexctl/CommandTexts.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control::commands;

// clang-format off
constexpr std::array kCommands {
    Command{"show", t::kShowUsage, t::kShowSummary, t::kShowManual,
            false, kSources | kJson, Operands::None, show},
    Command{"get", t::kGetUsage, t::kGetSummary, t::kGetManual,
            false, kSources | kJson, Operands::Keys, get},
    Command{"set", t::kSetUsage, t::kSetSummary, t::kSetManual,
            true, kDevice | kDryRun, Operands::Assignments, set},
    Command{"export", t::kExportUsage, t::kExportSummary, t::kExportManual,
            false, kSources, Operands::Files, exportProfile},
    Command{"import", t::kImportUsage, t::kImportSummary, t::kImportManual,
            true, kDevice | kOnly | kDryRun, Operands::Files, importProfile},
    Command{"diff", t::kDiffUsage, t::kDiffSummary, t::kDiffManual,
            false, kDevice, Operands::Files, diff, true, true},
    Command{"history", t::kHistoryUsage, t::kHistorySummary, t::kHistoryManual,
            false, kDevice | kJson, Operands::None, history},
    Command{"restore", t::kRestoreUsage, t::kRestoreSummary, t::kRestoreManual,
            true, kDevice | kAll | kDryRun, Operands::Files, restore},
    Command{"watch", t::kWatchUsage, t::kWatchSummary, t::kWatchManual,
            true, kJson | kApply | kOnly | kDryRun, Operands::None, watch, false, false, true},
    Command{"autostart", "[--json] [--apply PROFIL [--only GROUPE,...] | --off]",
            "applique un profil à chaque orvex branché, dès la connexion",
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
.BR entry ", " running " (" process ", " since " ou " null "), " log .)roff",
            false, kJson | kApply | kOnly | kOff, Operands::None, autostart},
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
    help += text::fill(text::control::kHelpGroups, { text::joined(bindings::kGroupNames) });
    return help + text::control::kHelpFoot;
}

} // namespace orvex::control
