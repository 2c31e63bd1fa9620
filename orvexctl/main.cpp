// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>
#include <memory>

#include "orvexctl/Control.h"
#include "orvexctl/Texts.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"

int main(int argc, char **argv)
{
    using namespace orvex;
    // A write past the user's file size limit then fails and is reported.
    ignoreFileSizeSignal();
    useUtf8Console();
    std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
    if (!fileSystem) {
        std::cerr << text::control::kPrefix << "aucun service de fichiers sur ce système.\n";
        return control::kFailure;
    }
    control::Environment environment;
    environment.version = ORVEX_VERSION;
    environment.listenForEnd = watchEndRequests;
    environment.takeEndRequest = takeEndRequest;
    environment.installedDataFolder =
            fileSystem->join(fileSystem->programFolder(), ORVEX_DATA_FROM_PROGRAM);
    return control::run(utf8Arguments(argc, argv), *fileSystem, std::cout, std::cerr, environment);
}
