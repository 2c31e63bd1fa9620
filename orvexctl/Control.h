// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/History.h"
#include "platform/Ejector.h"
#include "platform/FileSystem.h"
#include "platform/LoginEntry.h"
#include "platform/Processes.h"

namespace orvex::control {

// The exit statuses: diff(1)'s for diff, these for every other command.
enum Exit : int {
    kSuccess = 0,
    kFailure = 1, // and, for diff, "different"
    kUsage = 2, // and, for diff, "trouble"
};

struct Environment
{
    // The installed program's data folder (for the window's backup rule);
    // empty: none.
    std::string installedDataFolder;
    std::string version; // for --version
    SettingsHistory::Clock clock = [] { return std::chrono::system_clock::now(); };
    // The signal that asked the program to end (SIGTERM, SIGINT, SIGHUP),
    // 0 while none did. Asked before a write starts and once the command is
    // done: a write under way is finished or put back first, and the
    // program then ends with 128 + that number.
    std::function<int()> endRequested;
    // The descriptor those requests arrive on, for a command that waits
    // (watch, for which a signal is the normal end); -1 without.
    std::intptr_t endRequests = -1;
    // The file system each of watch's scans of the drives gets (the system's
    // when none is given): a scan stuck in a hung drive is left with it.
    std::function<std::unique_ptr<FileSystem>()> scanFileSystem;
    // The login entry and the processes autostart and watch --apply use
    // (the system's when none is given).
    std::function<std::unique_ptr<LoginEntry>(FileSystem &)> loginEntry;
    std::function<std::unique_ptr<Processes>()> processes;
    // What ejects the player's drive (the system's when none is given).
    std::function<std::unique_ptr<Ejector>()> ejector;
};

// Runs one command line (the program's name first): its output on `out`,
// its failures on `err`; returns the exit status.
int run(const std::vector<std::string> &arguments, FileSystem &fileSystem, std::ostream &out,
        std::ostream &err, const Environment &environment = {});

} // namespace orvex::control
