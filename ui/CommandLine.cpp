// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CommandLine.h"

#include <ostream>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "ui/CommandLineTexts.h"
#include "ui/StartUp.h"

namespace orvex::ui {

namespace {

namespace cli = text::commandLine;

// Turns the program's arguments into answers in two separate passes that share one set of options.
// readCommandLine() parses them and reports what was asked for; answerOnTerminal() parses a Qt
// argument list afresh, writes the help, the version or the complaint, and returns the exit
// status. Constructing Options registers its options on the parser, so it must come before
// parse(), and the same object then serves to query the result.
struct Options
{
    QCommandLineOption device { QStringLiteral("device"), QString::fromUtf8(cli::kDeviceHelp),
                                QString::fromUtf8(cli::kDeviceValue) };
    QCommandLineOption demo { QStringLiteral("demo"), QString::fromUtf8(cli::kDemoHelp) };
    // Our own help and version options: Qt's describe themselves in another
    // style than ours.
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
                              QString::fromUtf8(cli::kHelpHelp) };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
                                 QString::fromUtf8(cli::kVersionHelp) };

    explicit Options(QCommandLineParser &parser)
    {
        // In the order the help lists them.
        for (const QCommandLineOption *option : { &device, &demo, &help, &version })
            parser.addOption(*option);
    }
};

// An option as it was typed: Qt gives its name alone.
QString typed(const QString &name)
{
    // One dash for a one-letter name, two for a longer one: "x" becomes "-x" and "colour" becomes
    // "--colour".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

void put(std::ostream &out, const QString &text)
{
    out << text.toLocal8Bit().constData();
}

} // namespace

CommandLine readCommandLine(int argc, char **argv)
{
    QCommandLineParser parser;
    const Options option(parser);
    QStringList arguments;
    // argv[0] goes in too, because parse() takes the first entry for the program's name and skips
    // it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    line.understood = parser.parse(arguments);
    // After a failed parse the other fields keep their defaults, so a mistyped option beside
    // --help still counts as a mistake.
    if (!line.understood)
        return line;
    line.help = parser.isSet(option.help);
    line.version = parser.isSet(option.version);
    line.demo = parser.isSet(option.demo);
    if (parser.isSet(option.device)) {
#ifdef Q_OS_WIN
        line.deviceFolder = parser.value(option.device).toStdString();
#else
        // Given the raw argv, since the decoded QString may not turn back into the same bytes.
        line.deviceFolder = deviceArgument(argc, argv);
#endif
    }
    return line;
}

int answerOnTerminal(const QStringList &arguments, const QString &description, std::ostream &out,
                     std::ostream &errors)
{
    QCommandLineParser answer;
    const Options option(answer);
    answer.setApplicationDescription(description);
    if (!answer.parse(arguments)) {
        // parse() can also fail with no unknown name, as when --device lacks its value; Qt's own
        // error text is used then. Of several unknown options, the first is reported.
        const QStringList unknown = answer.unknownOptionNames();
        put(errors,
            QString::fromUtf8(cli::kPrefix)
                    + (unknown.isEmpty() ? answer.errorText()
                                         : QString::fromUtf8(cli::kUnknownOption)
                                                   .arg(typed(unknown.constFirst())))
                    + QLatin1Char('\n'));
        return kMistypedStatus;
    }
    // Tested before the help, so --version wins when both are given.
    if (answer.isSet(option.version)) {
        put(out,
            QCoreApplication::applicationName() + QLatin1Char(' ')
                    + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    put(out, answer.helpText());
    return 0;
}

} // namespace orvex::ui
