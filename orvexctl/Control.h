// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/History.h"
#include "platform/FileSystem.h"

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
    // watch: what ends it (the program's watchEndRequests, called when the
    // watch begins, and takeEndRequest), and the file system each scan of
    // the drives gets (the system's when none is given).
    std::function<int()> listenForEnd = [] { return -1; };
    std::function<int()> takeEndRequest = [] { return 0; };
    std::function<std::unique_ptr<FileSystem>()> scanFileSystem;
};

// Runs one command line (the program's name first): its output on `out`,
// its failures on `err`; returns the exit status.
int run(const std::vector<std::string> &arguments, FileSystem &fileSystem, std::ostream &out,
        std::ostream &err, const Environment &environment = {});

} // namespace orvex::control
