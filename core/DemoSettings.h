// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/SettingsImage.h"

namespace orvex {

// A sample player's settings: a plausible value in every field the editor
// shows (twenty Paris stations, the Rock equalizer, ...), for trying the
// editor without a player.
SettingsImage demoSettings();

} // namespace orvex
