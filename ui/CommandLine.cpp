// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "ui/CommandLineTexts.h"
#include "ui/StartUp.h"

namespace orvex::ui {

namespace {

namespace cli = text::commandLine;

struct Options
{
    QCommandLineOption device { QStringLiteral("device"), QString::fromUtf8(cli::kDeviceHelp),
                                QString::fromUtf8(cli::kDeviceValue) };
    QCommandLineOption demo { QStringLiteral("demo"), QString::fromUtf8(cli::kDemoHelp) };
    // Our own help option: Qt's has no French description.
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
                              QString::fromUtf8(cli::kHelpHelp) };
    QCommandLineOption version;

    explicit Options(QCommandLineParser &parser) : version(declareAll(parser)) { }

private:
    // Ours first, in the order the help lists them, then Qt's version option.
    QCommandLineOption declareAll(QCommandLineParser &parser)
    {
        parser.addOption(device);
        parser.addOption(demo);
        parser.addOption(help);
        return parser.addVersionOption();
    }
};

} // namespace

CommandLine readCommandLine(int argc, char **argv)
{
    QCommandLineParser parser;
    const Options option(parser);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    line.understood = parser.parse(arguments);
    if (!line.understood)
        return line;
    line.help = parser.isSet(option.help);
    line.version = parser.isSet(option.version);
    line.demo = parser.isSet(option.demo);
    if (parser.isSet(option.device)) {
#ifdef Q_OS_WIN
        line.deviceFolder = parser.value(option.device).toStdString();
#else
        line.deviceFolder = deviceArgument(argc, argv);
#endif
    }
    return line;
}

int answerOnTerminal(QCoreApplication &application, const QString &description)
{
    QCommandLineParser answer;
    const Options option(answer);
    answer.setApplicationDescription(description);
    answer.process(application); // answers --version and a mistyped option, and ends the program
    if (answer.isSet(option.help))
        answer.showHelp(0);
    return 1;
}

} // namespace orvex::ui
