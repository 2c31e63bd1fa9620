// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// autostart: the profile applied to every player plugged in, at each login.

#include <ostream>

#include "core/AutoApplySetup.h"
#include "core/AutoApplyTexts.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "core/WatchLog.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Texts.h"
#include "orvexctl/WatchTexts.h"

namespace orvex::control {

namespace {

namespace t = text::autoApply;
using autoapply::AutoApplySetup;
using autoapply::AutoApplyState;

// The log's lines `autostart` prints.
constexpr std::size_t kLogLinesShown = 10;

// Uses the factory from the environment when one is set and the system's own entry otherwise, so a
// caller can put another in its place. The caller owns the result. autostart keeps it in a local
// declared before the AutoApplySetup built on it, so the entry is destroyed after the setup.
std::unique_ptr<LoginEntry> loginEntry(Context &context)
{
    return context.environment.loginEntry ? context.environment.loginEntry(context.fs)
                                          : makeSystemLoginEntry(context.fs);
}

std::unique_ptr<Processes> processes(Context &context)
{
    return context.environment.processes ? context.environment.processes() : makeSystemProcesses();
}

const char *kindName(AutoApplyState::Kind kind)
{
    switch (kind) {
    case AutoApplyState::Kind::On:
        return "on";
    case AutoApplyState::Kind::HiddenByOwner:
        return "hidden";
    case AutoApplyState::Kind::Off:
        break;
    }
    return "off";
}

// Builds the object by hand, so each optional part writes its own leading comma. "profile", "copy"
// and "groups" appear only when a command is known, while "state", "entry", "running" and "log"
// are written in every case.
void printJson(std::ostream &out, const AutoApplyState &state, const std::vector<std::string> &log)
{
    out << "{\n  \"state\": " << json::quoted(kindName(state.kind));
    if (state.command) {
        // An empty source falls back to the copy's path, so "profile" and "copy" then hold the
        // same string.
        out << ",\n  \"profile\": "
            << json::quoted(state.source.empty() ? state.command->profile : state.source)
            << ",\n  \"copy\": " << json::quoted(state.command->profile) << ",\n  \"groups\": [";
        bool first = true;
        for (const bindings::Group group : state.command->groups) {
            out << (first ? "" : ", ") << json::quoted(bindings::groupName(group));
            first = false;
        }
        out << "]";
    }
    out << ",\n  \"entry\": " << json::quoted(state.where) << ",\n  \"running\": ";
    if (state.running)
        out << "{\"process\": " << state.running->process
            << ", \"since\": " << json::quoted(state.running->since) << "}";
    else
        out << "null";
    out << ",\n  \"log\": [";
    // An empty log gives [] on one line. Otherwise each entry has a line of its own, and the
    // closing bracket goes on a new one.
    for (std::size_t i = 0; i < log.size(); ++i)
        out << (i == 0 ? "\n    " : ",\n    ") << json::quoted(log[i]);
    out << (log.empty() ? "]" : "\n  ]") << "\n}\n";
}

void printText(std::ostream &out, const AutoApplyState &state, const std::vector<std::string> &log)
{
    out << autoapply::stateLine(state) << '\n';
    if (state.command)
        out << fill(t::kCopyUsed, { state.command->profile }) << '\n';
    // A hidden entry still has its place printed; only Off leaves the line out. The JSON gives it
    // in all three cases.
    if (state.kind != AutoApplyState::Kind::Off)
        out << fill(t::kEntryAt, { state.where }) << '\n';
    if (state.running)
        out << fill(t::kRunning, { std::to_string(state.running->process), state.running->since })
            << '\n';
    else
        out << t::kNotRunning << '\n';
    for (const std::string &line : log)
        out << line << '\n';
}

// Every successful path of autostart ends here. The state is read after the change, so what is
// printed is what the setup then reports, not what was asked for.
Outcome printState(Context &context, AutoApplySetup &setup)
{
    auto state = setup.state();
    if (auto *failed = std::get_if<std::string>(&state))
        return Failure { kFailure, *failed };
    const std::vector<std::string> log =
            autoapply::WatchLog(context.fs, setup.dataFolder()).last(kLogLinesShown);
    if (context.options.has(kJson))
        printJson(context.out, std::get<AutoApplyState>(state), log);
    else
        printText(context.out, std::get<AutoApplyState>(state), log);
    return kSuccess;
}

} // namespace

// Refuses bad option combinations before the login entry and the processes are created. Then it
// deactivates, activates or changes nothing, and prints the resulting state.
Outcome autostart(Context &context)
{
    const Options &options = context.options;
    if (!options.arguments.empty())
        return usage(fill(text::control::kTooManyArguments, { "autostart" }));
    if (options.has(kOff) && options.apply)
        return usage(fill(text::control::kOptionNotHere, { "--off", "--apply" }));
    if (!options.apply && options.has(kOnly))
        return usage(fill(text::watch::kOnlyWithApply, { "--only" }));
    auto entry = loginEntry(context);
    auto running = processes(context);
    AutoApplySetup setup(context.fs, *entry, *running);
    if (options.has(kOff)) {
        if (auto failed = setup.deactivate())
            return Failure { kFailure, *failed };
    } else if (options.apply) {
        auto groups = onlyGroups(options);
        if (auto *failed = std::get_if<Failure>(&groups))
            return *failed;
        // Groups, program and profile are all checked before activate is called, so a failure in
        // one of them leaves the current setup untouched.
        const std::string program =
                context.fs.join(context.fs.programFolder(), autoapply::kStarterName);
        if (!context.fs.fileSize(program))
            return Failure { kFailure, fill(t::kNoProgram, { program }) };
        // The read is given a limit of 1024 * 1024 = 1,048,576 bytes.
        auto bytes = context.fs.readFile(*options.apply, 1024 * 1024);
        if (!bytes)
            return Failure { kFailure,
                             fill(t::kProfileUnreadable,
                                  { *options.apply, text::reason(bytes.error()) }) };
        if (auto failed = setup.activate(program, bytes.value(), *options.apply,
                                         std::get<std::set<bindings::Group>>(groups)))
            return Failure { kFailure, *failed };
    }
    return printState(context, setup);
}

} // namespace orvex::control
