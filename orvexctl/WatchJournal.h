// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "core/WatchLock.h"
#include "orvexctl/Commands.h"
#include "orvexctl/PlayerWatch.h"

namespace orvex::control {

// The lock of the one watch applying a profile for this user, or the
// refusal naming the watch that holds it.
std::variant<std::unique_ptr<autoapply::WatchLock>, Failure> takeWatchLock(Context &context);

// Puts each player the profile was put on (or found up to date, or failed
// on) in the log in the data folder.
std::function<void(const WatchEvent &)> logEvent(Context &context);

} // namespace orvex::control
