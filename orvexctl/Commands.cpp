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
            false, kDevice | kJson | kFrom | kFromAny, Operands::None, history},
    Command{"restore", t::kRestoreUsage, t::kRestoreSummary, t::kRestoreManual,
            true, kDevice | kAll | kDryRun | kFrom | kFromAny, Operands::Files, restore},
    Command{"watch", t::kWatchUsage, t::kWatchSummary, t::kWatchManual,
            true, kJson | kApply | kOnly | kDryRun, Operands::None, watch, false, false, true},
    Command{"autostart", t::kAutostartUsage, t::kAutostartSummary, t::kAutostartManual,
            false, kJson | kApply | kOnly | kOff, Operands::None, autostart},
    Command{"players", t::kPlayersUsage, t::kPlayersSummary, t::kPlayersManual,
            false, kJson, Operands::None, players},
    Command{"eject", t::kEjectUsage, t::kEjectSummary, t::kEjectManual,
            false, kDevice, Operands::None, eject},
};
// clang-format on

// --help's column for the commands' and the sources' lines.
constexpr std::size_t kHelpColumn = 34;

// Keeps at least two spaces between the columns. "  show [--json]" takes 15 columns and is padded
// to 34. A left part wider than 32, indent included, gets a line break and 34 spaces instead, so
// the right part still starts in the same column. The width is measured with displayWidth because
// É takes two bytes in UTF-8, and a byte count would shift the column.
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

// The span views a constant array at namespace scope, so it stays valid for the whole run.
std::span<const Command> commands()
{
    return kCommands;
}

// Matches the whole name, with no abbreviations. The pointer leads into the constant table, so
// nobody frees it; an unknown name gives null, which the caller has to test.
const Command *findCommand(std::string_view name)
{
    for (const Command &command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

// Joins the head, one entry per command in table order, the source options, the group names and
// the foot. A new row in the table therefore shows up here without further work.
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
        // kSources is 1 | 2 | 4 = 7, so kJson, which is 8, gives 0 and is skipped.
        if (!(spec.option & kSources))
            continue;
        std::string left(spec.name);
        if (!spec.valueName.empty())
            left.append(" ").append(spec.valueName);
        // The names of the sources are short, so their column is 21 rather than 34.
        help += helpLine(left, spec.help, 21);
    }
    help += text::fill(text::control::kHelpGroups, { text::joined(bindings::kGroupNames) });
    return help + text::control::kHelpFoot;
}

} // namespace orvex::control
