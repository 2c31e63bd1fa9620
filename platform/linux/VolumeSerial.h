// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// The FAT volume serial of the drive holding the open folder `folder` (its
// root, say), as the vfat driver gives it to anyone who may open the folder;
// none on any other file system (which answers ENOTTY) and for 0. Only one ioctl:
// safe in a look's child, which allocates nothing.
std::optional<std::uint32_t> fatVolumeSerial(int folder);

// The label the system gives the device mounted at `mountPoint` (a name in
// `labelFolder`, udev's /dev/disk/by-label, whose link leads to the mount's
// source device); empty when there is none. Reads the mount table and that
// folder only: the drive itself is not touched.
std::string mountLabel(const std::string &mountTable, const std::string &mountPoint,
                       const std::string &labelFolder = "/dev/disk/by-label");

// A name in /dev/disk/by-label as it reads: udev writes a blank, a slash and
// other unsafe bytes as "\x20".
std::string unescapedLabel(const std::string &name);

} // namespace orvex
