// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// A Windows command line is one string that each program splits itself;
// these follow the C runtime's (CommandLineToArgvW's) rules, so a path with
// spaces or quotes comes back whole. The first argument, the program, is
// quoted without backslash rules, as the system reads it.
std::string joinWindowsArguments(const std::vector<std::string> &arguments);
std::vector<std::string> splitWindowsArguments(std::string_view commandLine);

} // namespace orvex
