// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace orvex {

// A terminal program's arguments and output in UTF-8, on every system.

// Makes the console show UTF-8 output as text (on Windows its output code
// page; elsewhere the terminal already does).
void useUtf8Console();

// A standard stream closed when the program started is held by a
// descriptor that refuses what is asked of it (writes for output, reads for
// input), so that no file the program opens later takes its number, and
// output to it fails as output that cannot be written does. Nothing to do
// on Windows, whose handles are never reused so.
void holdClosedStandardStreams();

// The program's arguments, program name first, in UTF-8: Windows hands the
// command line over as UTF-16, so an accented argument survives whatever the
// console's code page; elsewhere the bytes as given.
std::vector<std::string> utf8Arguments(int argc, char **argv);

} // namespace orvex
