// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "core/History.h"
#include "orvexctl/PlayerWatch.h"
#include "platform/FileSystem.h"

namespace orvex::control {

struct WatchSettings
{
    bool json = false;
    std::optional<ProfileToApply> profile;
    // The descriptor of the program's end requests (watchEndRequests), -1
    // without; takeEndRequest gives the signal's number, 0 when none.
    std::intptr_t endRequests = -1;
    std::function<int()> takeEndRequest = [] { return 0; };
    // Told of every event as well (the log of a watch started at login).
    std::function<void(const WatchEvent &)> onEvent;
};

// Runs `watch` until a request to end: the drives looked at whenever the
// system says they changed (and every two seconds where it cannot say, and
// always on Windows, whose mapped drives send no message), each player's
// file watched for changes, every scan on a thread of its own so that a
// hung drive holds up no other player's event. `scanFileSystem` makes the
// file system a scan uses: a scan stuck in a hung drive is left behind with
// it. Returns the exit status.
int runWatch(FileSystem &fileSystem,
             const std::function<std::unique_ptr<FileSystem>()> &scanFileSystem,
             SettingsHistory &history, SettingsHistory::Clock clock, std::ostream &out,
             std::ostream &err, const WatchSettings &settings);

} // namespace orvex::control
