// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// A player a scan of the drives found, with what its file held then. Read
// where the scan asked the drive, so that judging it touches no drive.
struct PlayerSeen
{
    std::string root; // ends with the separator
    std::string path; // its settings.dat, spelt as the drive stores it
    std::optional<std::uint64_t> length; // none when it could not be read
    std::optional<FileIdentity> identity; // none when the file could not be read whole
    std::optional<std::vector<std::uint8_t>> bytes;
    VolumeIdentity volume; // its drive's serial and label, where it has them

    // Which player it is, the same on every look: its serial ("1234-ABCD")
    // where its drive has one, otherwise its folder.
    std::string key() const { return volume.serial ? serialText(*volume.serial) : root; }
};

} // namespace orvex
