#include <iostream>
#include <optional>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QStyle>
#include <QStyleFactory>

#include "platform/FileSystem.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

int main(int argc, char** argv)
{
    using namespace orvex;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-settings"));
    // Message boxes carry the window's title; being equal to it, it is not
    // appended to the title a second time.
    QApplication::setApplicationDisplayName(ui::MainWindow::kTitle);
    QApplication::setApplicationVersion(QStringLiteral(ORVEX_VERSION));
#ifndef Q_OS_WIN
    // The window was drawn for classic Windows controls: frame captions on
    // the frame's line, grey buttons. Qt's own Windows style draws them so.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
#endif

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Settings editor for the ORVEX player."));
    options.addHelpOption();
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Take DIR as the player's root instead of looking for it."),
                                    QStringLiteral("DIR"));
    options.addOption(device);
    options.process(application);

    std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
    if (!fileSystem) {
        std::cerr << "orvex-settings: no file system services on this platform\n";
        return 1;
    }
    std::optional<std::string> deviceFolder;
    if (options.isSet(device))
        deviceFolder = options.value(device).toStdString();

    ui::MainWindow window(*fileSystem);
    // The window's icon, drawn once, is the application's too.
    QApplication::setWindowIcon(window.windowIcon());
    ui::StartUp startUp(*fileSystem, deviceFolder);
    if (!startUp.run(window))
        return 0;
    window.show();
    return application.exec();
}
