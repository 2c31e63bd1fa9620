// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

#include "core/PlayerSeen.h"
#include "platform/Ejector.h"
#include "platform/FileSystem.h"

namespace orvex {

// What the window's « Éjecter l'orvex » and `orvexctl eject` say.
struct EjectReport
{
    bool ejected = false;
    std::string message; // in French
};

// Ejects the player's drive once no write of ours to its file is in hand
// (each write holds the file's rewrite lock); none: there is no player.
EjectReport ejectPlayer(FileSystem &fileSystem, Ejector &ejector,
                        const std::optional<PlayerSeen> &player);

std::string ejectMessage(const EjectResult &result);

} // namespace orvex
