// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>

#include "core/History.h"
#include "core/UnwrittenEdits.h"
#include "platform/FileSystem.h"
#include "ui/CommandLine.h"
#include "ui/CommandLineTexts.h"
#include "ui/DemoFolder.h"
#include "ui/DesignFont.h"
#include "ui/Editor.h"
#include "ui/FileLocations.h"
#include "ui/FirstPaint.h"
#include "ui/HelpBox.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/PlayerFollowing.h"
#include "ui/QtFrench.h"
#include "ui/SingleWindow.h"
#include "ui/StartUp.h"
#include "ui/TimeMachine.h"
#include "ui/UnwrittenKeeper.h"

namespace {

using namespace orvex;
namespace cli = text::commandLine;

// What waits for the window's first picture waits no longer than this when
// none comes (a window started minimized).
constexpr std::chrono::milliseconds kLatestFirstPaint { 1000 };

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

    // --help, --version and a mistyped option answer on the terminal without
    // opening a window, so they work without a display too.
    const ui::CommandLine commandLine = ui::readCommandLine(argc, argv);
#ifdef Q_OS_WIN
    if (commandLine.understood && commandLine.help) {
        QApplication application(argc, argv);
        describeProgram();
        QApplication::setFont(ui::designFont());
        ui::showHelpBox(helpText(*fileSystem, files));
        return 0;
    }
    if (commandLine.understood && commandLine.version) {
        QApplication application(argc, argv);
        describeProgram();
        QApplication::setFont(ui::designFont());
        ui::showVersionBox();
        return 0;
    }
#endif
    if (commandLine.answersOnTerminal()) {
        QCoreApplication terminal(argc, argv);
        describeProgram();
        return ui::answerOnTerminal(QCoreApplication::arguments(), helpText(*fileSystem, files),
                                    std::cout, std::cerr);
    }
    if (commandLine.deviceFolder && commandLine.demo) {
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

    // With a folder given, the look at it runs beside Qt's start. Only where
    // the look is a child process (Linux): on Windows it is a thread already,
    // and one more thread of the C++ library's is not to be relied on there.
    std::future<Result<PlayerSeen>> firstLook;
#ifndef Q_OS_WIN
    if (commandLine.deviceFolder)
        if (std::shared_ptr<FileSystem> own = makeSystemFileSystem())
            firstLook = ui::lookAheadIn(std::move(own), *commandLine.deviceFolder);
#endif

    // SIGTERM, SIGINT and SIGHUP end the program between two events, so a
    // write under way is finished first and the demo's folder is removed.
    // Nothing is written before the first picture, so the requests are
    // watched from then on; one that came earlier is kept till then.
    catchEndRequests();
    QApplication application(argc, argv);
    describeProgram();
#ifdef Q_OS_WIN
    // The carried font for every text, message boxes included: no letter
    // depends on the fonts of the machine.
    QApplication::setFont(ui::designFont());
#endif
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

    std::optional<std::string> deviceFolder = commandLine.deviceFolder;
    // Removed with everything in it when the program ends.
    std::unique_ptr<ui::DemoFolder> demoFolder;
    if (commandLine.demo) {
        demoFolder = ui::DemoFolder::make(*fileSystem);
        if (!demoFolder)
            return 1;
        deviceFolder = demoFolder->playerFolder();
        files.backupFolder = demoFolder->backupFolder();
    }

    // Every write to the player first keeps what it held; the demo keeps its
    // own, in its temporary folder beside its player and its backup, and never
    // touches the user's.
    SettingsHistory history(*fileSystem,
                            demoFolder
                                    ? demoFolder->historyFolder(*fileSystem)
                                    : historyFolderIn(*fileSystem, fileSystem->userDataFolder()));
    ui::ModalMessageBoxes messages;
    ui::Editor editor(*fileSystem, messages, files);
    editor.model().transfers().setHistory(&history);
    ui::MainWindow window(editor.model(), messages);
    messages.centreOn(&window);
    // The window's icon, drawn once, is the application's too.
    QApplication::setWindowIcon(window.windowIcon());
    int endSignal = 0;
    // The first picture may be the not-found box's.
    ui::afterFirstPaint(
            window,
            [&application, &endSignal] {
                const int endRequests = watchEndRequests();
                if (endRequests < 0)
                    return;
                auto *notifier =
                        new QSocketNotifier(endRequests, QSocketNotifier::Read, &application);
                QObject::connect(notifier, &QSocketNotifier::activated, &application, [&endSignal] {
                    if (const int number = takeEndRequest(); endSignal == 0)
                        endSignal = number;
                    QCoreApplication::exit(128 + endSignal);
                });
            },
            kLatestFirstPaint);
    ui::StartUp startUp(*fileSystem, deviceFolder);
    startUp.takeFirstLook(std::move(firstLook));
    // A player plugged in while "l'orvex n'a pas été trouvé" is up is taken
    // as if found at start; the demo's folder is always there.
    if (!demoFolder)
        startUp.watchWhileNotFound(
                ui::playerScan(std::shared_ptr<FileSystem>(makeSystemFileSystem()), deviceFolder),
                [&fileSystem] { return fileSystem->watchDrives(); });
    if (!startUp.run(window)) {
        if (endSignal != 0) // asked to end while "l'orvex n'a pas été trouvé" was up
            return 128 + endSignal;
        const std::string places = startUp.lookedIn().empty() ? cli::kNoDrive : startUp.lookedIn();
        std::cerr << cli::kPrefix << cli::kNotFoundIn << places << '\n';
        return 1;
    }
    if (endSignal != 0) // asked to end during start-up
        return 128 + endSignal;
    // Edits not written are kept for their player after each change and at
    // the end, however the program ends; the demo's player keeps none.
    UnwrittenEdits unwritten(*fileSystem,
                             demoFolder ? std::string() : fileSystem->userDataFolder());
    ui::UnwrittenKeeper keeper(editor.model(), unwritten);
    window.timeMachine().setUnwritten(&unwritten, [&keeper] { return keeper.playerKey(); });
    // One window per player: a second one would be refused on write.
    ui::SingleWindow single(window);
    if (!single.claim(keeper.playerKey())) {
        std::cerr << cli::kPrefix << cli::kAlreadyOpen << '\n';
        return 0;
    }
    window.show();
    // The player may come and go while the window is open; the demo's
    // folder never does. The watching is set up once the window's first
    // picture is on the screen, and its first look sees what changed since
    // start-up's.
    std::optional<ui::PlayerFollowing> following;
    if (!demoFolder)
        ui::afterFirstPaint(
                window,
                [&] {
                    following.emplace(
                            editor.model(),
                            ui::playerScan(std::shared_ptr<FileSystem>(makeSystemFileSystem()),
                                           deviceFolder),
                            fileSystem->watchDrives());
                    following->lookNow();
                },
                kLatestFirstPaint);
    const int status = application.exec();
    keeper.keepNow();
    return status;
}
