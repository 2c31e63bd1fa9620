// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

namespace orvex::ui {

// The window program's options: --device DIR, --demo, -h/--help and
// -v/--version, read before any application object exists, so that the
// answers on the terminal need no display.
struct CommandLine
{
    bool understood = false; // every option known, every value given
    bool help = false;
    bool version = false;
    bool demo = false;
    // The folder of --device: on Windows as Qt has it (the system hands it
    // over as UTF-16), elsewhere the bytes as given, so that a name that is
    // not UTF-8 still names its folder.
    std::optional<std::string> deviceFolder;

    // --help, --version and a mistyped option are answered on the terminal.
    bool answersOnTerminal() const { return !understood || help || version; }
};

CommandLine readCommandLine(int argc, char **argv);

// The status of a mistyped option, as orvexctl's.
inline constexpr int kMistypedStatus = 2;

// Answers --help (with `description` saying where the files live),
// --version or a mistyped option: the answer on `out`, a mistake on
// `errors`. Qt's own lines (the usage, a missing value) are in French once
// the application has installed Qt's French texts. Returns the program's
// exit status.
int answerOnTerminal(const QStringList &arguments, const QString &description, std::ostream &out,
                     std::ostream &errors);

} // namespace orvex::ui
