// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace orvex {

// Runs `work` on a thread of its own that nobody joins: it may outlive its
// caller (a drive stuck for good must hold up nothing). On Windows the
// system's own thread: a thread library's thread started and detached at
// once has been seen under Wine never to run. False when no thread could be
// had; `work` has not run then.
bool startDetached(std::function<void()> work);

} // namespace orvex
