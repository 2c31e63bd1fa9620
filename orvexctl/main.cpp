// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>
#include <memory>

#include "orvexctl/Control.h"
#include "orvexctl/Texts.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Waiting.h"

int main(int argc, char **argv)
{
    using namespace orvex;
    // Before anything is opened: a file of ours never takes output's place.
    holdClosedStandardStreams();
    // A write past the user's file size limit then fails and is reported.
    ignoreFileSizeSignal();
    // SIGTERM, SIGINT and SIGHUP (on Windows Ctrl+C, Ctrl+Break and the
    // console closed) no longer end the program half-way through a write:
    // the write in hand is finished or put back, its attributes set and its
    // temporary files removed first.
    const std::intptr_t endRequests = watchConsoleEndRequests();
    const bool endsCleanly = endRequests >= 0;
    useUtf8Console();
    std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
    if (!fileSystem) {
        std::cerr << text::control::kPrefix << "aucun service de fichiers sur ce système.\n";
        return control::kFailure;
    }
    control::Environment environment;
    environment.version = ORVEX_VERSION;
    if (endsCleanly)
        environment.endRequested = [signal = 0]() mutable {
            if (signal == 0)
                signal = takeConsoleEndRequest();
            return signal;
        };
    environment.endRequests = endRequests;
    environment.installedDataFolder =
            fileSystem->join(fileSystem->programFolder(), ORVEX_DATA_FROM_PROGRAM);
    return control::run(utf8Arguments(argc, argv), *fileSystem, std::cout, std::cerr, environment);
}
