// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace orvex {

// Runs `look` at `directory` on a thread of its own and waits for it at most
// `timeout`: a look that has not ended by then is left behind, NoMedium. A
// directory whose earlier look is still stuck is not asked again until that
// look has ended, nor for kPassOverAfterSilence after it was given up
// (NoMedium at once): one record for the whole program, so a hung drive
// holds one thread, however many scans pass. Where no thread can be had,
// `look` runs here.
Result<FileLook> lookAbandonably(const std::string &directory, std::chrono::milliseconds timeout,
                                 std::function<Result<FileLook>()> look);

} // namespace orvex
