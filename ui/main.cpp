// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include "core/CommandLineTexts.h"
#include "core/DemoSettings.h"
#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"
#include "ui/DesignFont.h"
#include "ui/FileLocations.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/QtFrench.h"
#include "ui/StartUp.h"

namespace {

using namespace orvex;
namespace cli = text::commandLine;

struct Options
{
    QCommandLineOption device { QStringLiteral("device"), QString::fromUtf8(cli::kDeviceHelp),
                                QString::fromUtf8(cli::kDeviceValue) };
    QCommandLineOption demo { QStringLiteral("demo"), QString::fromUtf8(cli::kDemoHelp) };
};

struct StandardOptions
{
    QCommandLineOption help;
    QCommandLineOption version;
};

StandardOptions declareOptions(QCommandLineParser &parser, const Options &option)
{
    parser.addOption(option.device);
    parser.addOption(option.demo);
    // Our own help option: Qt's has no French description.
    QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                            QString::fromUtf8(cli::kHelpHelp));
    parser.addOption(help);
    return { help, parser.addVersionOption() };
}

// The names, the version and Qt's own French texts, for the window and for
// the answers given on the terminal alike.
void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("orvex-settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEX_VERSION));
    ui::installQtFrench();
}

QString installedDataFolderOf(const QString &programFolder)
{
    return ui::installedDataFolder(programFolder, QStringLiteral(ORVEX_DATA_FROM_PROGRAM));
}

QString helpText(FileSystem &fileSystem, const ui::FileLocations &files)
{
#ifdef Q_OS_WIN
    (void)fileSystem;
    return QString::fromUtf8(cli::kDescriptionWindows)
            .arg(QString::fromStdString(files.stationList), ui::userDataFolder(),
                 QString::fromStdString(files.backupFolder));
#else
    const QString program = QString::fromStdString(fileSystem.programFolder());
    return QString::fromUtf8(cli::kDescription)
            .arg(program, installedDataFolderOf(program), QString::fromStdString(files.stationList),
                 ui::userDataFolder(), QString::fromStdString(files.backupFolder));
#endif
}

// The demo's temporary folder is named after its process, so that one left
// by a run that was killed can be told from one in use.
const QString kDemoPrefix = QStringLiteral("orvex-demo-");

QString demoFolderPattern()
{
    return QDir::tempPath() + QLatin1Char('/') + kDemoPrefix
            + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

// Removes the demo folders of runs whose process is gone.
void removeAbandonedDemoFolders()
{
    QDir temporary(QDir::tempPath());
    const QStringList folders = temporary.entryList({ kDemoPrefix + QLatin1Char('*') },
                                                    QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        bool isNumber = false;
        const qulonglong owner =
                name.mid(kDemoPrefix.size()).section(QLatin1Char('-'), 0, 0).toULongLong(&isNumber);
        if (isNumber && !processRunning(owner))
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

// The demo's sample player and its backup, each in a folder of its own
// inside the demo's temporary folder: nothing the demo writes reaches the
// user's real backup.
QString demoPlayerFolder(const QTemporaryDir &folder)
{
    return QDir::toNativeSeparators(folder.filePath(QStringLiteral("orvex")));
}

QString demoBackupFolder(const QTemporaryDir &folder)
{
    return QDir::toNativeSeparators(folder.filePath(QStringLiteral("sauvegarde")));
}

#ifdef Q_OS_WIN
// A Windows program without a console has no terminal to answer on: the help
// is a box, its options in a table so that their columns line up in any font.
int showHelpBox(int argc, char **argv, FileSystem &fileSystem, const ui::FileLocations &files)
{
    QApplication application(argc, argv);
    describeProgram();
    QApplication::setFont(ui::designFont());
    const auto cell = [](const char *text) { return QString::fromUtf8(text).toHtmlEscaped(); };
    QString rows;
    const struct
    {
        QString option;
        const char *help;
    } options[] = {
        { QStringLiteral("--device ") + cell(cli::kDeviceValue), cli::kDeviceHelp },
        { QStringLiteral("--demo"), cli::kDemoHelp },
        { QStringLiteral("-h, --help"), cli::kHelpHelp },
        { QStringLiteral("-v, --version"), cli::kVersionHelp },
    };
    for (const auto &row : options)
        rows += QStringLiteral("<tr><td style=\"white-space: nowrap; padding-right: 12px\">%1</td>"
                               "<td>%2</td></tr>")
                        .arg(row.option, cell(row.help));
    QString description = helpText(fileSystem, files).toHtmlEscaped();
    description.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString(),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p>%1</p><p>%2</p><br><table>%3</table>")
                        .arg(QString::fromUtf8(cli::kUsage).arg(program).toHtmlEscaped(),
                             description, rows));
    box.exec();
    return 0;
}
#endif

// A sample player's settings.dat in a fresh temporary folder; false when it
// cannot be written (the user has been told on standard error).
bool makeDemoDevice(FileSystem &fileSystem, const QTemporaryDir &folder)
{
    if (!folder.isValid()) {
        std::cerr << cli::kPrefix << cli::kNoTemporaryFolder << folder.errorString().toStdString()
                  << '\n';
        return false;
    }
    const std::string player = demoPlayerFolder(folder).toStdString();
    if (Status made = fileSystem.createFolder(player); !made) {
        std::cerr << cli::kPrefix << player << " : " << text::reason(made.error()) << '\n';
        return false;
    }
    const SettingsImage image = demoSettings();
    const std::string path = fileSystem.join(player, SettingsTransfers::kFileName);
    if (Status written =
                fileSystem.writeAtomically(path, { image.cells().data(), layout::kFileSize });
        !written) {
        std::cerr << cli::kPrefix << path << " : " << text::reason(written.error()) << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace orvex;
    // A write past the user's file size limit then fails and is reported.
    ignoreFileSizeSignal();

    std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
    if (!fileSystem) {
        std::cerr << cli::kPrefix << cli::kNoFileSystem << '\n';
        return 1;
    }
    const QString programFolder = QString::fromStdString(fileSystem->programFolder());
    ui::FileLocations files =
            ui::chooseFileLocations(*fileSystem, installedDataFolderOf(programFolder).toStdString(),
                                    ui::userDataFolder().toStdString());

    Options option;
    QCommandLineParser options;
    const auto [help, version] = declareOptions(options, option);

    // --help, --version and a mistyped option answer on the terminal without
    // opening a window, so they work without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = options.parse(arguments);
#ifdef Q_OS_WIN
    if (parsed && options.isSet(help))
        return showHelpBox(argc, argv, *fileSystem, files);
#endif
    if (!parsed || options.isSet(help) || options.isSet(version)) {
        QCoreApplication terminal(argc, argv);
        describeProgram();
        // Declared again once Qt's French texts are in, for the help's own lines.
        Options translated;
        QCommandLineParser answer;
        const auto [translatedHelp, translatedVersion] = declareOptions(answer, translated);
        (void)translatedVersion;
        answer.setApplicationDescription(helpText(*fileSystem, files));
        answer.process(terminal); // answers --version and a mistyped option, and ends the program
        if (answer.isSet(translatedHelp))
            answer.showHelp(0);
        return 1;
    }
    if (options.isSet(option.device) && options.isSet(option.demo)) {
        std::cerr << cli::kPrefix << cli::kDeviceAndDemo << '\n';
        return 1;
    }

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // Without a display Qt would abort, in English; the terminal program is
    // the way in from there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << cli::kPrefix << cli::kNoDisplay << '\n';
        return 1;
    }
#endif

    // SIGTERM, SIGINT and SIGHUP end the program between two events, so a
    // write under way is finished first and the demo's folder is removed.
    const int endRequests = watchEndRequests();
    QApplication application(argc, argv);
    describeProgram();
#ifdef Q_OS_WIN
    // The carried font for every text, message boxes included: no letter
    // depends on the fonts of the machine.
    QApplication::setFont(ui::designFont());
#endif
    int endSignal = 0;
    if (endRequests >= 0) {
        auto *notifier = new QSocketNotifier(endRequests, QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [&endSignal] {
            if (const int number = takeEndRequest(); endSignal == 0)
                endSignal = number;
            QCoreApplication::exit(128 + endSignal);
        });
    }
    // The desktop entry's name, so the window is matched with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVEX_APPLICATION_ID));
    // Message boxes carry the window's title; being equal to it, it is not
    // appended to the title a second time.
    QApplication::setApplicationDisplayName(ui::MainWindow::kTitle);
#ifndef Q_OS_WIN
    // The window was drawn for classic Windows controls: frame captions on
    // the frame's line, grey buttons. Qt's own Windows style draws them so.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
#endif

    std::optional<std::string> deviceFolder;
    if (options.isSet(option.device)) {
#ifdef Q_OS_WIN
        // Windows hands the command line over as UTF-16; Qt has it whole.
        deviceFolder = options.value(option.device).toStdString();
#else
        // The bytes as given: Qt's decoded text would lose a name that is not UTF-8.
        deviceFolder = ui::deviceArgument(argc, argv);
#endif
    }
    // Removed with everything in it when the program ends.
    std::optional<QTemporaryDir> demoFolder;
    if (options.isSet(option.demo)) {
        removeAbandonedDemoFolders();
        demoFolder.emplace(demoFolderPattern());
        if (!makeDemoDevice(*fileSystem, *demoFolder))
            return 1;
        deviceFolder = demoPlayerFolder(*demoFolder).toStdString();
        files.backupFolder = demoBackupFolder(*demoFolder).toStdString();
    }

    // Every write to the player first keeps what it held; the demo keeps its
    // own, in its temporary folder beside its player and its backup, and never
    // touches the user's.
    SettingsHistory history(
            *fileSystem,
            demoFolder
                    ? fileSystem->join(QDir::toNativeSeparators(demoFolder->path()).toStdString(),
                                       SettingsHistory::kFolderName)
                    : historyFolderIn(*fileSystem, fileSystem->userDataFolder()));
    ui::ModalMessageBoxes messages;
    ui::MainWindow window(*fileSystem, messages, files);
    window.model().transfers().setHistory(&history);
    messages.centreOn(&window);
    // The window's icon, drawn once, is the application's too.
    QApplication::setWindowIcon(window.windowIcon());
    ui::StartUp startUp(*fileSystem, deviceFolder);
    // A player plugged in while "l'orvex n'a pas été trouvé" is up is taken
    // as if found at start; the demo's folder is always there.
    if (!demoFolder)
        startUp.watchWhileNotFound(
                ui::playerScan(std::shared_ptr<FileSystem>(makeSystemFileSystem()), deviceFolder),
                [&fileSystem] { return fileSystem->watchDrives(); });
    if (!startUp.run(window)) {
        const std::string places = startUp.lookedIn().empty() ? cli::kNoDrive : startUp.lookedIn();
        std::cerr << cli::kPrefix << cli::kNotFoundIn << places << '\n';
        return 1;
    }
    if (endSignal != 0) // asked to end during start-up
        return 128 + endSignal;
    // The player may come and go while the window is open; the demo's
    // folder never does.
    if (!demoFolder)
        window.followPlayer(
                ui::playerScan(std::shared_ptr<FileSystem>(makeSystemFileSystem()), deviceFolder),
                fileSystem->watchDrives());
    window.show();
    return application.exec();
}
