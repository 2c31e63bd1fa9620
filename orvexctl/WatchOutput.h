// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <string>

#include "orvexctl/PlayerWatch.h"

namespace orvex::control {

// One event as `watch` prints it: French lines on standard output (a
// failure on standard error), or with --json one object per line on
// standard output (a failure said on standard error as well). Flushed, so
// that a script reading a pipe hears of it at once.
void printEvent(const WatchEvent &event, bool json, std::ostream &out, std::ostream &err);

// The event as one JSON object, without the line's end.
std::string eventJson(const WatchEvent &event);

} // namespace orvex::control
