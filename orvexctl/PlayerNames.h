// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "platform/VolumeIdentity.h"

namespace orvex::control {

// A player as the terminal names it: its folder, then its drive's label and
// serial where it has them ("/media/anne/ORVEX (ORVEX, numéro de série
// 1234-ABCD)"), so that two players are told apart at a glance.
std::string namedPlayer(const std::string &folder, const VolumeIdentity &volume);

// The serial and label as JSON members, each null when there is none:
// `"serial": "1234-ABCD", "label": "ORVEX"`.
std::string identityJson(const VolumeIdentity &volume);

} // namespace orvex::control
