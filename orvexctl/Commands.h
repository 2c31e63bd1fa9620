// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/History.h"
#include "orvexctl/Arguments.h"
#include "orvexctl/Control.h"
#include "orvexctl/Output.h"
#include "platform/FileSystem.h"

namespace orvex::control {

struct Command;

// What a command's handler works with.
struct Context
{
    FileSystem &fs;
    std::ostream &out;
    std::ostream &err;
    const Environment &environment;
    const Options &options;
    const Command &command;
};

using Handler = Outcome (*)(Context &);

// What a command's own arguments are, for the completion.
enum class Operands {
    None,
    Keys, // CLÉ...
    Assignments, // CLÉ=VALEUR...
    Files, // files or folders
};

// One row per command: the dispatch, the refusals of options it does not
// take, --help, the manual page and the completion all come from here.
struct Command
{
    std::string_view name;
    std::string_view usage; // after the name, as --help shows it
    std::string_view summary; // --help's line
    std::string_view manual; // the manual page's paragraph (roff)
    // Writes to the player: --file and --backup, which name files only to
    // read, are refused, and only such a command may write.
    bool writes;
    unsigned options; // the Option bits it takes, beyond --help and --version
    Operands operands;
    Handler handler;
    // Takes --backup as one of its sources, in its place among its arguments.
    bool backupOperand = false;
    // Exits as diff(1) does: 0 the same, 1 different, 2 for any trouble.
    bool diffStatus = false;
    // Runs until SIGTERM, SIGINT or SIGHUP, which end it normally (its own
    // status, not 128 + the signal's number).
    bool endsOnSignal = false;
};

std::span<const Command> commands();
const Command *findCommand(std::string_view name);

// --help's text.
std::string helpText();

// The handlers, one file per group of commands.
Outcome show(Context &context); // ReadCommands.cpp
Outcome get(Context &context);
Outcome exportProfile(Context &context);
Outcome set(Context &context); // WriteCommands.cpp
Outcome importProfile(Context &context);
Outcome restore(Context &context);
Outcome diff(Context &context); // CompareCommands.cpp
Outcome history(Context &context);
// On standard error, each entry the history's last listing ignored for its number.
void sayImpossibleNumbers(Context &context, const SettingsHistory &history);
Outcome watch(Context &context); // WatchCommand.cpp
Outcome autostart(Context &context); // AutostartCommand.cpp
Outcome players(Context &context); // PlayersCommand.cpp
Outcome eject(Context &context); // EjectCommand.cpp

} // namespace orvex::control
