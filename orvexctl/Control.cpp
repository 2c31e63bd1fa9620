// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Control.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "orvexctl/Arguments.h"
#include "core/Messages.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control;

// The options given that the command's row does not take, refused before it
// runs: --file and --backup name a file only to read it, so a command that
// writes refuses them whatever its row lists.
std::optional<Failure> refusedOptions(const Command &command, const Options &options)
{
    if (options.has(kDevice) + options.has(kFile) + options.has(kBackup) > 1)
        return usage(t::kOneSource);
    if (command.writes && (options.has(kFile) || options.has(kBackup)))
        return usage(fill(t::kWritesPlayerOnly, { std::string(command.name) }));
    for (const OptionSpec &spec : optionSpecs())
        if (options.has(spec.option) && !((command.options | kEveryCommand) & spec.option))
            return usage(
                    fill(t::kOptionNotHere, { std::string(spec.name), std::string(command.name) }));
    return std::nullopt;
}

Outcome dispatch(const Options &options, FileSystem &fileSystem, std::ostream &out,
                 std::ostream &err, const Environment &environment)
{
    if (options.command.empty())
        return usage(t::kNoCommand);
    const Command *command = findCommand(options.command);
    if (!command)
        return usage(fill(t::kUnknownCommand, { options.command }));
    if (auto refused = refusedOptions(*command, options))
        return *refused;
    Context context { fileSystem, out, err, environment, options, *command };
    return command->handler(context);
}

// Whether everything written to our output reached it; otherwise it is
// said on `err`, in the system's words when the last flush has them. A
// closed pipe ends the program by its signal before this, as it always has.
bool outputWritten(std::ostream &out, std::ostream &err)
{
    errno = 0;
    out.flush();
    if (out)
        return true;
    const int code = errno;
    err << t::kPrefix
        << fill(t::kOutputNotWritten,
                { code != 0 ? std::generic_category().message(code)
                            : text::reason(Error { ErrorCode::Io, {} }) })
        << '\n';
    return false;
}

int runCommand(const std::vector<std::string> &arguments, FileSystem &fileSystem, std::ostream &out,
               std::ostream &err, const Environment &environment)
{
    auto parsed = parseArguments(arguments);
    if (auto *failed = std::get_if<Failure>(&parsed)) {
        err << t::kPrefix << visible(failed->message) << '\n';
        return kUsage;
    }
    const Options &options = std::get<Options>(parsed);
    if (options.has(kHelp)) {
        out << helpText();
        return kSuccess;
    }
    if (options.has(kVersion)) {
        out << "orvexctl " << environment.version << '\n';
        return kSuccess;
    }
    const Outcome outcome = dispatch(options, fileSystem, out, err, environment);
    const Command *command = findCommand(options.command);
    int status = kSuccess;
    if (auto *ended = std::get_if<int>(&outcome)) {
        status = *ended;
    } else {
        const Failure &failed = std::get<Failure>(outcome);
        err << t::kPrefix << visible(failed.message) << '\n';
        status = command && command->diffStatus ? kUsage : failed.status;
    }
    // Asked to end while the command ran: it has finished first. For a
    // command that runs until a signal, that is its normal end.
    if (const int signal = environment.endRequested ? environment.endRequested() : 0;
        signal != 0 && !(command && command->endsOnSignal))
        return 128 + signal;
    return status;
}

} // namespace

int run(const std::vector<std::string> &arguments, FileSystem &fileSystem, std::ostream &out,
        std::ostream &err, const Environment &environment)
{
    const int status = runCommand(arguments, fileSystem, out, err, environment);
    // Output that did not reach its file is a failure, whatever the command did.
    if (!outputWritten(out, err) && status == kSuccess)
        return kFailure;
    return status;
}

} // namespace orvex::control
