// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvexctlw.exe: runs orvexctl.exe beside it with the same arguments and no
// console window, then ends. A login entry names it, not orvexctl.exe,
// whose console would otherwise open a window at every login. Built for the
// windows subsystem, it has no console of its own either.

#include <memory>

#include "core/LoginCommand.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Processes.h"

int main(int argc, char **argv)
{
    using namespace orvex;
    std::vector<std::string> arguments = utf8Arguments(argc, argv);
    std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
    if (!fileSystem || arguments.empty())
        return 1;
    arguments[0] = fileSystem->join(fileSystem->programFolder(), autoapply::kControlName);
    return makeSystemProcesses()->startDetached(arguments) ? 0 : 1;
}
