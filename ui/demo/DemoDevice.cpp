// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes a sample player: writes the demo settings.dat into the given folder,
// for the checks and benchmarks that start the editor on a player folder.
#include <iostream>
#include <string>

#include "core/DemoSettings.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"

int main(int argc, char **argv)
{
    using namespace orvex;
    if (argc != 2) {
        std::cerr << "usage: orvex-demo-device FOLDER\n";
        return 2;
    }
    auto fileSystem = makeSystemFileSystem();
    if (!fileSystem) {
        std::cerr << "orvex-demo-device: no file system services on this platform\n";
        return 1;
    }
    const SettingsImage image = demoSettings();
    const std::string path = fileSystem->join(argv[1], SettingsTransfers::kFileName);
    const Status written =
            fileSystem->writeAtomically(path, { image.cells().data(), layout::kFileSize });
    if (!written) {
        std::cerr << "orvex-demo-device: " << path << ": " << text::reason(written.error()) << '\n';
        return 1;
    }
    std::cout << path << '\n';
    return 0;
}
