// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "platform/posix/PosixFileSystem.h"

namespace orvex {

// What only Linux has: the drives from its mount table, the FAT attribute
// ioctls, inotify and renameat2.
//
// Drives are the mount table's entries that can be a player, in order of
// mount point: a FAT-family mount (vfat, msdos, exfat) wherever it is, a
// disk of any type (fuseblk included) mounted below the removable-media
// folders /media and /run/media, or one below /mnt whose disk is removable
// or attached by USB (as sysfs says). The system's own mounts (/, /tmp, /run/user/..., /dev/shm,
// /home, the EFI partition under /boot) never are, so a stray settings.dat there is never taken for
// the player's. Pseudo and network file systems are dropped too. All this is decided from the table
// alone, before anything touches a path: a stat of a hung network mount blocks for ever. Hidden,
// system and read-only are the FAT attribute bits; on a file system without them, read-only is the
// write permission and hidden and system read as clear and are not stored.
class LinuxFileSystem : public PosixFileSystem
{
public:
    static constexpr const char *kMountTable = "/proc/self/mounts";

    static constexpr const char *kLabelFolder = "/dev/disk/by-label";
    explicit LinuxFileSystem(std::string mountTable = kMountTable, std::string sysfs = "/sys",
                             std::string labelFolder = kLabelFolder);

    std::vector<Drive> drives() override;
    // The look of PosixFileSystem, with the drive's label from the system.
    Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                               std::size_t maxBytes, std::chrono::milliseconds timeout) override;
    // The kernel marks this process's view of the mount table changed on
    // every mount and unmount (inotify sees nothing there); polling it
    // clears the mark.
    std::unique_ptr<DriveChangeSignal> watchDrives() override;
    std::unique_ptr<ChangeSignal> watchFile(const std::string &folder,
                                            const std::string &fileName) override;

    Result<FileAttributes> attributesOf(int fd, const std::string &path) override;
    Status setAttributesOf(int fd, const FileAttributes &attributes,
                           const std::string &path) override;
    int renameWithoutReplacing(const std::string &from, const std::string &to) override;

private:
    std::string m_mountTable;
    std::string m_sysfs;
    std::string m_labelFolder;
};

// Whether a mount of this type can hold the player's files: false for pseudo
// file systems (proc, sysfs, cgroup, ...) and network ones (nfs, cifs, ...).
bool isLocalDiskType(std::string_view type);

// Whether an attribute ioctl's error means "this file system has no FAT
// attributes" rather than a failing drive: file systems and FUSE drivers
// answer an ioctl they do not know with ENOTTY, EINVAL, EOPNOTSUPP or ENOSYS.
bool meansNoFatAttributes(int error);

// Whether a mount table entry is a drive that may be the player (see above).
bool isDriveMount(std::string_view mountPoint, std::string_view type, const std::string &device,
                  const std::string &sysfs = "/sys");

// Whether the block device (a /dev path) is on a removable or USB-attached
// disk, as sysfs under `sysfs` says; a partition's flag is its disk's.
bool isRemovableDevice(const std::string &device, const std::string &sysfs = "/sys");

} // namespace orvex
