// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "platform/Ejector.h"

namespace orvex::ui {

// The window's ejector: on Linux the UDisks2 daemon asked over the system
// bus (the one DBUS_SYSTEM_BUS_ADDRESS names, where set); elsewhere the
// system's own.
std::unique_ptr<Ejector> makeWindowEjector();

} // namespace orvex::ui
