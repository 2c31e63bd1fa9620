// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace orvex {

// Other programs of ours this one starts and ends: the watch a login entry
// runs, started now instead of at the next login, and ended on request.
class Processes
{
public:
    virtual ~Processes() = default;
    // Starts the program apart from this one (its own session, no console
    // window, its output to nowhere): it outlives us. Its arguments, the
    // program first.
    virtual Status startDetached(const std::vector<std::string> &arguments) = 0;
    // Asks that process to end cleanly, as SIGTERM does (the write in hand
    // finished first).
    virtual Status askToEnd(std::uint64_t id) = 0;
    virtual bool running(std::uint64_t id) = 0;
    virtual std::uint64_t currentId() = 0;
};

std::unique_ptr<Processes> makeSystemProcesses();

// Called once by a program another may ask to end (askToEnd): on Windows,
// where there is no SIGTERM, the request then arrives as the console's end
// requests do (watchConsoleEndRequests must have been called); elsewhere
// nothing to do.
void acceptEndRequestsFromOthers();

} // namespace orvex
