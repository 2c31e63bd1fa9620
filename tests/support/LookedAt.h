// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/PlayerSeen.h"
#include "device/PlayerSource.h"

namespace orvex::testsupport {

// The players a scan would hand over for these roots: each looked at by the
// player source as a folder, one whose settings.dat is gone seen nowhere.
inline std::vector<PlayerSeen> lookedAt(FileSystem &fileSystem,
                                        const std::vector<std::string> &roots)
{
    std::vector<PlayerSeen> players;
    for (const std::string &root : roots)
        for (PlayerSeen &seen : PlayerSource(root).look(fileSystem).players)
            players.push_back(std::move(seen));
    return players;
}

} // namespace orvex::testsupport
