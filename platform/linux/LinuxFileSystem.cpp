// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/VolumeSerial.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <mntent.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr std::uint32_t kFatReadOnly = ATTR_RO;
constexpr std::uint32_t kFatHidden = ATTR_HIDDEN;
constexpr std::uint32_t kFatSystem = ATTR_SYS;

// Mount option lists of overlay mounts run to several kilobytes; a line
// longer than the buffer would be skipped.
constexpr std::size_t kMountLineBuffer = 64 * 1024;

// Mount types that never hold a removable drive's files: the kernel's own
// views, and autofs, whose paths mount something else when touched.
constexpr std::array<std::string_view, 27> kPseudoTypes {
    "proc",       "sysfs",     "cgroup",      "cgroup2", "cpuset",     "devpts",     "devtmpfs",
    "securityfs", "debugfs",   "tracefs",     "pstore",  "bpf",        "mqueue",     "hugetlbfs",
    "configfs",   "fusectl",   "binfmt_misc", "autofs",  "rpc_pipefs", "nfsd",       "nsfs",
    "efivarfs",   "selinuxfs", "smackfs",     "sockfs",  "pipefs",     "fuse.lxcfs",
};

// Network mount types: looking at a hung one blocks for ever. A plain "fuse"
// mount has no block device behind it and may be anything, so it goes too;
// "fuseblk" (a disk through FUSE, as ntfs-3g mounts it) stays.
constexpr std::array<std::string_view, 28> kNetworkTypes {
    "nfs",
    "nfs4",
    "cifs",
    "smb3",
    "smbfs",
    "ncpfs",
    "9p",
    "ceph",
    "glusterfs",
    "afs",
    "coda",
    "lustre",
    "davfs",
    "ocfs2",
    "gfs2",
    "fuse",
    "fuse.sshfs",
    "fuse.rclone",
    "fuse.s3fs",
    "fuse.gvfsd-fuse",
    "fuse.glusterfs",
    "fuse.ceph-fuse",
    "fuse.ceph",
    "fuse.davfs2",
    "fuse.curlftpfs",
    "fuse.gcsfuse",
    "fuse.kio-fuse",
    "fuse.smbnetfs",
};

// File system types a player's drive is formatted with: a drive wherever it is.
constexpr std::array<std::string_view, 3> kPlayerTypes { "vfat", "msdos", "exfat" };

// Where desktops mount removable media: any disk mounted below them is a
// drive, whatever its type ("fuseblk" included, a disk through FUSE as
// ntfs-3g mounts it).
constexpr std::array<std::string_view, 2> kRemovableMediaFolders { "/media", "/run/media" };

// Where users mount disks of every kind, internal ones too: a drive there
// only when its disk is removable or attached by USB.
constexpr std::string_view kUsersMountFolder = "/mnt";

// The system's own FAT mounts (the EFI system partition) are never a drive.
constexpr std::array<std::string_view, 2> kSystemFatFolders { "/boot", "/efi" };

bool isNetworkType(std::string_view type)
{
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), type) != kNetworkTypes.end();
}

// Whether `path` lies below the folder `outer` ("/mnt/nas/usb" below "/mnt/nas").
bool isInside(std::string_view path, std::string_view outer)
{
    if (outer == "/")
        return false;
    return path.size() > outer.size() && path.substr(0, outer.size()) == outer
            && path[outer.size()] == '/';
}

bool isInsideAny(std::string_view path, std::span<const std::string_view> folders)
{
    return std::any_of(folders.begin(), folders.end(),
                       [&](std::string_view folder) { return isInside(path, folder); });
}

bool isAtOrInsideAny(std::string_view path, std::span<const std::string_view> folders)
{
    return std::find(folders.begin(), folders.end(), path) != folders.end()
            || isInsideAny(path, folders);
}

bool isPlayerType(std::string_view type)
{
    return std::find(kPlayerTypes.begin(), kPlayerTypes.end(), type) != kPlayerTypes.end();
}

std::string readFirstLine(const std::string &path)
{
    std::string line;
    if (FILE *file = std::fopen(path.c_str(), "re")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, file))
            line = buffer;
        std::fclose(file);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::string realPath(const std::string &path)
{
    std::string result;
    if (char *resolved = ::realpath(path.c_str(), nullptr)) {
        result = resolved;
        std::free(resolved);
    }
    return result;
}

} // namespace

bool isLocalDiskType(std::string_view type)
{
    return !type.empty()
            && std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) == kPseudoTypes.end()
            && !isNetworkType(type);
}

bool meansNoFatAttributes(int number)
{
    return number == ENOTTY || number == EINVAL || number == EOPNOTSUPP || number == ENOSYS;
}

bool isRemovableDevice(const std::string &device, const std::string &sysfs)
{
    if (device.rfind("/dev/", 0) != 0)
        return false;
    // "/dev/disk/by-label/ORVEX" and "/dev/mapper/..." name the same node.
    std::string node = realPath(device);
    if (node.empty())
        node = device;
    const std::string name = node.substr(node.find_last_of('/') + 1);
    std::string disk = realPath(sysfs + "/class/block/" + name);
    if (disk.empty())
        return false;
    // A partition's flags are its disk's, one folder up.
    if (::access((disk + "/partition").c_str(), F_OK) == 0)
        disk = disk.substr(0, disk.find_last_of('/'));
    return readFirstLine(disk + "/removable") == "1" || disk.find("/usb") != std::string::npos;
}

bool isDriveMount(std::string_view mountPoint, std::string_view type, const std::string &device,
                  const std::string &sysfs)
{
    if (!isLocalDiskType(type))
        return false;
    if (isPlayerType(type))
        return !isAtOrInsideAny(mountPoint, kSystemFatFolders) && mountPoint != "/";
    if (isInsideAny(mountPoint, kRemovableMediaFolders))
        return true;
    return isInside(mountPoint, kUsersMountFolder) && isRemovableDevice(device, sysfs);
}

LinuxFileSystem::LinuxFileSystem(std::string mountTable, std::string sysfs, std::string labelFolder)
    : m_mountTable(std::move(mountTable)),
      m_sysfs(std::move(sysfs)),
      m_labelFolder(std::move(labelFolder))
{
}

Result<FileLook> LinuxFileSystem::probeFile(const std::string &directory, const std::string &name,
                                            std::size_t maxBytes, std::chrono::milliseconds timeout)
{
    auto look = PosixFileSystem::probeFile(directory, name, maxBytes, timeout);
    // The label comes from the system's names of devices, not from the drive.
    if (look)
        look.value().volume.label = mountLabel(m_mountTable, directory, m_labelFolder);
    return look;
}

namespace {

class MountTableSignal : public DriveChangeSignal
{
public:
    explicit MountTableSignal(int descriptor) : m_descriptor(descriptor) { }
    ~MountTableSignal() override { ::close(m_descriptor); }
    MountTableSignal(const MountTableSignal &) = delete;
    MountTableSignal &operator=(const MountTableSignal &) = delete;
    std::intptr_t handle() const override { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

std::unique_ptr<DriveChangeSignal> LinuxFileSystem::watchDrives()
{
    const int descriptor = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<MountTableSignal>(descriptor);
}

std::vector<Drive> LinuxFileSystem::drives()
{
    // Only the table is read here: no mount point is looked at.
    std::vector<std::string> roots;
    std::vector<std::string> elsewhere; // mount points of network file systems
    if (FILE *table = ::setmntent(m_mountTable.c_str(), "r")) {
        std::vector<char> line(kMountLineBuffer);
        mntent entry {};
        while (::getmntent_r(table, &entry, line.data(), static_cast<int>(line.size()))
               != nullptr) {
            if (isDriveMount(entry.mnt_dir, entry.mnt_type, entry.mnt_fsname, m_sysfs))
                roots.emplace_back(entry.mnt_dir);
            else if (isNetworkType(entry.mnt_type))
                elsewhere.emplace_back(entry.mnt_dir);
        }
        ::endmntent(table);
    }
    // A disk mounted inside a network mount is reached through it, and so
    // can hang just the same.
    std::erase_if(roots, [&](const std::string &root) {
        return std::any_of(elsewhere.begin(), elsewhere.end(),
                           [&](const std::string &network) { return isInside(root, network); });
    });
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());

    std::vector<Drive> result;
    result.reserve(roots.size());
    for (auto &root : roots)
        result.push_back(Drive { std::move(root) });
    return result;
}

Result<FileAttributes> LinuxFileSystem::attributesOf(int fd, const std::string &path)
{
    std::uint32_t bits = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0)
        return FileAttributes { (bits & kFatHidden) != 0, (bits & kFatSystem) != 0,
                                (bits & kFatReadOnly) != 0 };
    if (!meansNoFatAttributes(errno))
        return lastError(path);
    return PosixFileSystem::attributesOf(fd, path);
}

Status LinuxFileSystem::setAttributesOf(int fd, const FileAttributes &wanted,
                                        const std::string &path)
{
    std::uint32_t bits = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0) {
        // The archive bit and the others are kept as they are.
        bits &= ~(kFatReadOnly | kFatHidden | kFatSystem);
        bits |= (wanted.readOnly ? kFatReadOnly : 0u) | (wanted.hidden ? kFatHidden : 0u)
                | (wanted.system ? kFatSystem : 0u);
        if (::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &bits) != 0)
            return lastError(path);
        return {};
    }
    if (!meansNoFatAttributes(errno))
        return lastError(path);
    return PosixFileSystem::setAttributesOf(fd, wanted, path);
}

int LinuxFileSystem::renameWithoutReplacing(const std::string &from, const std::string &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

std::unique_ptr<FileSystem> makeSystemFileSystem()
{
    return std::make_unique<LinuxFileSystem>();
}

} // namespace orvex
