// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvex {

// The file system services over POSIX calls and the Linux mount table.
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
class LinuxFileSystem : public FileSystem
{
public:
    static constexpr const char *kMountTable = "/proc/self/mounts";

    static constexpr const char *kLabelFolder = "/dev/disk/by-label";
    explicit LinuxFileSystem(std::string mountTable = kMountTable, std::string sysfs = "/sys",
                             std::string labelFolder = kLabelFolder);

    std::vector<Drive> drives() override;
    // The kernel marks this process's view of the mount table changed on
    // every mount and unmount (inotify sees nothing there); polling it
    // clears the mark.
    std::unique_ptr<DriveChangeSignal> watchDrives() override;
    std::unique_ptr<ChangeSignal> watchFile(const std::string &folder,
                                            const std::string &fileName) override;
    Result<std::string> currentDirectory(const Drive &drive) override;
    Result<std::string> findName(const std::string &directory, const std::string &name) override;
    Result<std::string> probeName(const std::string &directory, const std::string &name,
                                  std::chrono::milliseconds timeout) override;
    Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                               std::size_t maxBytes, std::chrono::milliseconds timeout) override;
    bool probesGiveUp() const override { return true; }
    char separator() const override;
    Result<std::uint64_t> fileSize(const std::string &path) override;
    Result<FileIdentity> identity(const std::string &path) override;
    Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                               std::size_t maxBytes) override;
    Result<std::unique_ptr<SequentialReader>> openSequential(const std::string &path) override;
    Status writeInPlace(const std::string &path, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) override;
    CheckedRewriteReport rewriteChecked(const std::string &path,
                                        const CheckedRewrite &request) override;
    Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                     std::chrono::milliseconds timeout) override;
    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override;
    Status writeAtomically(const std::string &path, std::span<const std::uint8_t> bytes) override;
    Status createPrivately(const std::string &path, std::span<const std::uint8_t> bytes) override;
    Status createPrivateFolder(const std::string &folder) override;
    void removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age) override;
    Result<std::vector<std::string>> listFiles(const std::string &folder) override;
    Status deleteFile(const std::string &path) override;
    std::string userDataFolder() override;
    PathKind pathKind(const std::string &path) override;
    Result<FileAttributes> attributes(const std::string &path) override;
    Status setAttributes(const std::string &path, const FileAttributes &attributes) override;
    std::string programFolder() override;
    bool folderWritable(const std::string &folder) override;
    Status createFolder(const std::string &folder) override;

private:
    Status rewriteInPlace(const std::string &path, std::span<const std::uint8_t> bytes);
    Status replaceFile(const std::string &path, std::span<const std::uint8_t> bytes,
                       bool privately);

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

// The folder of an executable's absolute path: "/usr/bin/editor" gives
// "/usr/bin", "/editor" gives "/".
std::string folderOfExecutable(const std::string &executablePath);

} // namespace orvex
