// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/PlayerNames.h"

#include "core/Json.h"
#include "orvexctl/Output.h"
#include "orvexctl/PlayerTexts.h"

namespace orvex::control {

namespace t = text::players;

// Describes a player's drive in two forms, a phrase for people and a pair of members for JSON,
// from whichever of serial and label the volume has. The phrase falls back step by step to the
// bare folder, so a drive without either still has a name.
std::string namedPlayer(const std::string &folder, const VolumeIdentity &volume)
{
    if (volume.serial && !volume.label.empty())
        return fill(t::kLabelAndSerial, { folder, volume.label, serialText(*volume.serial) });
    if (volume.serial)
        return fill(t::kSerialOnly, { folder, serialText(*volume.serial) });
    if (!volume.label.empty())
        return fill(t::kLabelOnly, { folder, volume.label });
    return folder;
}

// Gives members without braces, for the caller to set inside an object. An empty label counts as
// none and is written as null, not as "".
std::string identityJson(const VolumeIdentity &volume)
{
    return "\"serial\": " + (volume.serial ? json::quoted(serialText(*volume.serial)) : "null")
            + ", \"label\": " + (volume.label.empty() ? "null" : json::quoted(volume.label));
}

} // namespace orvex::control
