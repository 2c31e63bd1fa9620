// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/posix/DriveWire.h"

namespace orvex {

// The program that makes every call into a player's drive (orvex-drive): a
// thread blocked in a drive that stopped answering sits in the kernel's
// uninterruptible wait, and a process does not end while one of its threads
// is there, but a process of its own can be left behind. It is looked for
// where ORVEX_DRIVE_HELPER says, then next to the executable, then where
// the package installs it (../libexec/orvex-settings from the program's
// folder, /usr/bin).
std::string driveHelperProgram();

// Starts the helper with `arguments`, hands it `input` on its standard
// input and waits at most `timeout` for its whole answer, the time counted
// from the moment it has started. A helper that did not answer in time is
// killed, NoMedium; it is reaped as soon as it ends, and until then, and
// for kPassOverAfterSilence after it was given up, `directory` (the drive
// it was asked about) is not asked again: NoMedium at once. One record for
// the whole program, whoever asks. Once the program is asked to end
// (watchEndRequests), the helper has half a second more; a helper that is
// writing is then left to finish by itself rather than killed.
//
// The helper may stop in its work to have something done here first (a
// field named in `questions`): `answer` is called with its key, the helper
// is told to go on, and the time it has starts again.
//
// `waiting`, when given, is called about every `period` while the answer is
// awaited; once it returns false the helper is no longer waited for: one
// that has its go is left to finish, any other is ended (NoMedium).
struct HelperQuestions
{
    std::vector<std::string> keys;
    std::function<void(std::string_view key)> answer;
    std::function<bool()> waiting;
    std::chrono::milliseconds period { 0 };
};
Result<WireFields> askDriveHelper(const std::string &directory,
                                  const std::vector<std::string> &arguments, std::string_view input,
                                  std::chrono::milliseconds timeout,
                                  const HelperQuestions &questions = {});

// What the helper reads from its standard input to go on after a question.
inline constexpr char kGoOn = 'g';

} // namespace orvex
