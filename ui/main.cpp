// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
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
#include "ui/HelpBox.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/QtFrench.h"
#include "ui/SingleWindow.h"
#include "ui/StartUp.h"
#include "ui/TimeMachine.h"
#include "ui/UnwrittenKeeper.h"

namespace {

using namespace orvex;
namespace cli = text::commandLine;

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

    // SIGTERM, SIGINT and SIGHUP end the program between two events, so a
    // write under way is finished first and the demo's folder is removed.
    catchEndRequests();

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
    ui::StartUp startUp(*fileSystem, deviceFolder);
    // A player plugged in while "l'orvex n'a pas été trouvé" is up, or while
    // the window is open, is seen; the demo's folder is always there. Called
    // before Qt starts, so that a folder's first look runs beside Qt's start.
    if (!demoFolder)
        startUp.lookWith(makeSystemFileSystem());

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
    // Edits not written are kept for their player after each change and at
    // the end, however the program ends; the demo's player keeps none. The
    // keeper starts once the player is loaded, so that start-up never
    // replaces what was kept.
    UnwrittenEdits unwritten(*fileSystem,
                             demoFolder ? std::string() : fileSystem->userDataFolder());
    std::optional<ui::UnwrittenKeeper> keeper;
    // One window per player: a second one would be refused on write.
    ui::SingleWindow single(window);
    if (const std::optional<int> ended = startUp.open(window, [&]() -> std::optional<int> {
            keeper.emplace(editor.model(), unwritten);
            window.timeMachine().setUnwritten(&unwritten,
                                              [&keeper] { return keeper->playerKey(); });
            if (!single.claim(keeper->playerKey())) {
                std::cerr << cli::kPrefix << cli::kAlreadyOpen << '\n';
                return 0;
            }
            return std::nullopt;
        }))
        return *ended;
    const int status = application.exec();
    keeper->keepNow();
    return status;
}
