// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxFileSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <mntent.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr std::uint32_t kFatReadOnly = ATTR_RO;
constexpr std::uint32_t kFatHidden = ATTR_HIDDEN;
constexpr std::uint32_t kFatSystem = ATTR_SYS;

constexpr std::size_t kReadChunk = 64 * 1024;
// Mount option lists of overlay mounts run to several kilobytes; a line
// longer than the buffer would be skipped.
constexpr std::size_t kMountLineBuffer = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;
// A backup rewritten in place keeps its old bytes until the new ones are
// there; one larger than this is no backup of ours.
constexpr std::size_t kRewriteLimit = 1024 * 1024;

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

// ELOOP is left unnamed: opened without following links, it says the name
// itself is a link.
SystemCause systemCause(int number)
{
    switch (number) {
    case ENOSPC:
    case EDQUOT:
        return SystemCause::DiskFull;
    case ENAMETOOLONG:
        return SystemCause::NameTooLong;
    case ENOTDIR:
        return SystemCause::NotADirectory;
    case EISDIR:
        return SystemCause::IsADirectory;
    case EMFILE:
    case ENFILE:
        return SystemCause::TooManyOpenFiles;
    default:
        return SystemCause::Unnamed;
    }
}

Error systemError(int number, const std::string &path)
{
    ErrorCode code = ErrorCode::Io;
    switch (number) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        code = ErrorCode::NotFound;
        break; // ELOOP: the name is a symbolic link
    case EACCES:
    case EPERM:
        code = ErrorCode::AccessDenied;
        break;
    case EROFS:
        code = ErrorCode::ReadOnlyMedium;
        break;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        code = ErrorCode::NoMedium;
        break;
    // The data did not all reach the medium.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        code = ErrorCode::ShortWrite;
        break;
    default:
        break;
    }
    Error error { code, path + ": " + std::strerror(number) };
    error.cause = systemCause(number);
    return error;
}

Error lastError(const std::string &path)
{
    return systemError(errno, path);
}

// Owns a descriptor; closes it when destroyed unless it was closed (and the
// result checked) before.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Hands the descriptor to an owner that closes it.
    int release() { return std::exchange(m_fd, -1); }

    // Linux releases the descriptor even when close fails, so it is never
    // retried; EINTR means the data was already handed over.
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int m_fd;
};

Descriptor openFile(const std::string &path, int flags)
{
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0 || errno != EINTR)
            return Descriptor(fd);
    }
}

// Opens one of our files: never through a symbolic link (the player's FAT
// cannot hold one, so a link leads elsewhere), never waiting for a FIFO's
// writer, and only when it is a regular file. Anything else is "not there".
Result<Descriptor> openRegular(const std::string &path, int flags)
{
    // Looked at first, so that nothing but a regular file is ever opened (a
    // FIFO opened for writing without a reader fails as if no medium were there).
    struct stat entry
    {
    };
    if (::lstat(path.c_str(), &entry) != 0)
        return lastError(path);
    if (!S_ISREG(entry.st_mode))
        return Error { ErrorCode::NotFound, path + ": not a regular file" };
    Descriptor fd = openFile(path, flags | O_NOFOLLOW | O_NONBLOCK);
    if (!fd.valid())
        return lastError(path);
    struct stat status
    {
    };
    if (::fstat(fd.get(), &status) != 0)
        return lastError(path);
    if (!S_ISREG(status.st_mode))
        return Error { ErrorCode::NotFound, path + ": not a regular file" };
    // Regular files never block; clear the flag all the same, so reads and
    // writes behave as on any descriptor.
    const int current = ::fcntl(fd.get(), F_GETFL);
    if (current >= 0)
        (void)::fcntl(fd.get(), F_SETFL, current & ~O_NONBLOCK);
    return fd;
}

ssize_t readSome(int fd, std::uint8_t *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

Status writeAll(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                const std::string &path)
{
    if (offset > static_cast<std::uint64_t>(LLONG_MAX) - bytes.size())
        return systemError(EFBIG, path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError(path);
        }
        if (n == 0)
            return Error { ErrorCode::ShortWrite,
                           path + ": " + std::to_string(done) + " of "
                                   + std::to_string(bytes.size()) + " bytes written" };
        done += static_cast<std::size_t>(n);
    }
    return {};
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

// Only a regular file can be one of ours: a folder, a FIFO, a device or a
// symbolic link of that name is passed over.
bool isRegularFileEntry(DIR *dir, const dirent &entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status
    {
    };
    return ::fstatat(::dirfd(dir), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode);
}

std::pair<std::string, std::string> splitPath(const std::string &path)
{
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return { ".", path };
    return { cut == 0 ? "/" : path.substr(0, cut), path.substr(cut + 1) };
}

std::string randomSuffix()
{
    static std::mt19937 generator { std::random_device {}() };
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix(8, 'x');
    for (char &c : suffix)
        c = kLetters[pick(generator)];
    return suffix;
}

// Removes the temporary file unless the replacement went through.
class TemporaryFile
{
public:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) { }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    const std::string &path() const { return m_path; }
    void keep() { m_path.clear(); }

private:
    std::string m_path;
};

// A new file ".NAME.XXXXXXXX" in `folder`, never one that was there; invalid
// with errno set when none could be made.
Descriptor createTemporary(const std::string &folder, const std::string &name, mode_t mode,
                           std::string &temporaryPath)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath =
                (folder.back() == '/' ? folder : folder + '/') + "." + name + "." + randomSuffix();
        const int fd = ::open(temporaryPath.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || (errno != EEXIST && errno != EINTR))
            return Descriptor(fd);
    }
    return Descriptor(-1);
}

// Writes the whole of `bytes`, flushes them to the medium and closes the file.
Status fillAndClose(Descriptor &file, std::span<const std::uint8_t> bytes, const std::string &path)
{
    if (Status written = writeAll(file.get(), 0, bytes, path); !written)
        return written;
    if (::fsync(file.get()) != 0)
        return lastError(path);
    if (!file.close())
        return lastError(path);
    return {};
}

class DescriptorReader : public SequentialReader
{
public:
    DescriptorReader(Descriptor fd, std::string path) : m_fd(std::move(fd)), m_path(std::move(path))
    {
    }

    Result<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        const ssize_t n = readSome(m_fd.get(), buffer.data(), buffer.size());
        if (n < 0)
            return lastError(m_path);
        return static_cast<std::size_t>(n);
    }

private:
    Descriptor m_fd;
    std::string m_path;
};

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

Result<FileAttributes> attributesOf(int fd, const std::string &path)
{
    std::uint32_t bits = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0)
        return FileAttributes { (bits & kFatHidden) != 0, (bits & kFatSystem) != 0,
                                (bits & kFatReadOnly) != 0 };
    if (!meansNoFatAttributes(errno))
        return lastError(path);

    // No FAT attributes here: read-only is the owner's missing write permission.
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return lastError(path);
    return FileAttributes { false, false, (status.st_mode & S_IWUSR) == 0 };
}

Status setAttributesOf(int fd, const FileAttributes &wanted, const std::string &path)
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

    // No FAT attributes: hidden and system have nowhere to go; read-only
    // takes every write permission away, and giving it back restores the
    // owner's.
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return lastError(path);
    const mode_t before = status.st_mode & 07777;
    const mode_t after = wanted.readOnly ? (before & ~mode_t { 0222 }) : (before | S_IWUSR);
    if (after != before && ::fchmod(fd, after) != 0)
        return lastError(path);
    return {};
}

// The whole file through `fd`, from its start, failing past `maxBytes`.
Result<std::vector<std::uint8_t>> readAllAt(int fd, std::size_t maxBytes, const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> chunk(kReadChunk);
    for (;;) {
        ssize_t n;
        do
            n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(bytes.size()));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return lastError(path);
        if (n == 0)
            return bytes;
        const auto count = static_cast<std::size_t>(n);
        if (count > maxBytes - bytes.size())
            return Error { ErrorCode::TooLarge,
                           path + ": more than " + std::to_string(maxBytes) + " bytes" };
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
}

// Whether the file's first bytes are `bytes` (and, when `whole`, nothing more).
Status holds(int fd, std::span<const std::uint8_t> bytes, bool whole, std::size_t limit,
             const std::string &path)
{
    auto back = readAllAt(fd, limit, path);
    if (!back)
        return back.error();
    const auto &read = back.value();
    if (read.size() < bytes.size() || (whole && read.size() != bytes.size())
        || !std::equal(bytes.begin(), bytes.end(), read.begin()))
        return Error { ErrorCode::Mismatch, path };
    return {};
}

// Writes `bytes` as the file's whole content and flushes it.
Status replaceContent(int fd, std::span<const std::uint8_t> bytes, const std::string &path)
{
    if (Status written = writeAll(fd, 0, bytes, path); !written)
        return written;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return lastError(path);
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    return {};
}

// Puts `old` back as the whole content; true when the file is seen to hold
// it again. A failure part-way may still leave it whole (a size limit below
// the old size stops the write only where the old bytes never changed), so
// the file's content decides, not the write's result.
bool putBack(int fd, std::span<const std::uint8_t> old, const std::string &path)
{
    (void)replaceContent(fd, old, path);
    return holds(fd, old, true, old.size() + 1, path).ok();
}

// One descriptor of the checked rewrite.
class DescriptorFile : public OpenFile
{
public:
    DescriptorFile(Descriptor fd, std::string path) : m_fd(std::move(fd)), m_path(std::move(path))
    {
    }

    Result<FileIdentity> identity() override
    {
        struct stat status
        {
        };
        if (::fstat(m_fd.get(), &status) != 0)
            return lastError(m_path);
        return FileIdentity { static_cast<std::uint64_t>(status.st_dev),
                              static_cast<std::uint64_t>(status.st_ino) };
    }
    Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) override
    {
        return readAllAt(m_fd.get(), maxBytes, m_path);
    }
    Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        return writeAll(m_fd.get(), offset, bytes, m_path);
    }
    Status resize(std::uint64_t size) override
    {
        if (::ftruncate(m_fd.get(), static_cast<off_t>(size)) != 0)
            return lastError(m_path);
        return {};
    }
    Status flush() override
    {
        if (::fsync(m_fd.get()) != 0)
            return lastError(m_path);
        // Drop the now clean pages, so that reading the file back asks the
        // medium rather than our own cache.
        (void)::posix_fadvise(m_fd.get(), 0, 0, POSIX_FADV_DONTNEED);
        return {};
    }
    Result<FileAttributes> attributes() override { return attributesOf(m_fd.get(), m_path); }
    Status setAttributes(const FileAttributes &wanted) override
    {
        return setAttributesOf(m_fd.get(), wanted, m_path);
    }

    int descriptor() const { return m_fd.get(); }

private:
    Descriptor m_fd;
    std::string m_path;
};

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

std::string folderOfExecutable(const std::string &executablePath)
{
    const auto cut = executablePath.find_last_of('/');
    if (cut == std::string::npos)
        return ".";
    if (cut == 0)
        return "/";
    return executablePath.substr(0, cut);
}

LinuxFileSystem::LinuxFileSystem(std::string mountTable, std::string sysfs)
    : m_mountTable(std::move(mountTable)), m_sysfs(std::move(sysfs))
{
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

Result<std::string> LinuxFileSystem::currentDirectory(const Drive &drive)
{
    // Linux keeps no current directory per mount.
    return drive.root;
}

namespace {

// The regular files in `directory` named `name` in any letter case; the
// errno of the failure, 0 on success.
int listMatches(const std::string &directory, const std::string &name,
                std::vector<std::string> &matches)
{
    DIR *dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return errno;
    int failure = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (entry == nullptr) {
            failure = errno;
            break;
        }
        if (equalsIgnoringAsciiCase(entry->d_name, name) && isRegularFileEntry(dir, *entry))
            matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return failure;
}

} // namespace

Result<std::string> LinuxFileSystem::findName(const std::string &directory, const std::string &name)
{
    std::vector<std::string> matches;
    if (const int failure = listMatches(directory, name, matches); failure != 0)
        return systemError(failure, directory);
    if (matches.empty())
        return Error { ErrorCode::NotFound, join(directory, name) + ": no such file" };
    return preferredSpelling(std::move(matches), name);
}

namespace {

// Children not reaped yet, with the directory each was stuck on (none for a
// child that answered and is only ending): reaped once they are gone. One
// record for the whole program, whoever asked.
struct StrayProbe
{
    pid_t child;
    std::string directory;
};
// Never destroyed: a probe's thread may still use them while the program
// ends.
std::mutex &g_strayProbesMutex = *new std::mutex;
std::vector<StrayProbe> &g_strayProbes = *new std::vector<StrayProbe>;
// When each directory last failed to answer in time: it is passed over for
// a while even once its child has gone, so that a drive that hangs costs
// the scans that follow nothing.
std::map<std::string, std::chrono::steady_clock::time_point> &g_givenUp =
        *new std::map<std::string, std::chrono::steady_clock::time_point>;

std::string withoutTrailingSlash(std::string directory)
{
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    return directory;
}

// Reaps the children that ended; true when one asked about `directory` is
// still stuck in its drive, or the directory failed to answer a short
// while ago.
bool reapStrayProbes(const std::string &directory)
{
    std::lock_guard lock(g_strayProbesMutex);
    std::erase_if(g_strayProbes, [](const StrayProbe &stray) {
        return ::waitpid(stray.child, nullptr, WNOHANG) != 0;
    });
    if (std::any_of(g_strayProbes.begin(), g_strayProbes.end(),
                    [&](const StrayProbe &stray) { return stray.directory == directory; }))
        return true;
    const auto givenUp = g_givenUp.find(directory);
    if (givenUp == g_givenUp.end())
        return false;
    if (std::chrono::steady_clock::now() - givenUp->second < kPassOverAfterSilence)
        return true;
    g_givenUp.erase(givenUp);
    return false;
}

// Everything a probe's child touches. The child shares the program's memory:
// it is started without a copy of the process, which would cost a large
// program a millisecond and then a fault on every page it writes until the
// child ends. So what it reads and writes lives here, is kept until the
// child has ended (however long its drive holds it) and is made before it
// starts: the child allocates nothing, calls nothing but the system, and
// answers through a pipe.
struct ProbeChild
{
    ProbeChild(const std::string &directory, const std::string &name, bool withBytes,
               std::size_t maxBytes)
        : directory(directory), name(name), withBytes(withBytes), maxBytes(maxBytes)
    {
        path.reserve(directory.size() + kNameRoom + 1);
        line.reserve(kLineRoom);
        message.reserve((withBytes ? maxBytes : 0) + kNameRoom + 3 * kLineRoom);
    }

    static constexpr std::size_t kNameRoom = 256; // a name and its end, as the kernel gives it
    static constexpr std::size_t kLineRoom = 80; // a line of numbers
    static constexpr std::size_t kStackSize = 256 * 1024;

    const std::string directory;
    const std::string name;
    const bool withBytes;
    const std::size_t maxBytes;
    std::string path;
    std::string line;
    std::string message;
    std::array<char, kNameRoom> found {};
    // Left unfilled, so that only the pages the child uses are ever
    // touched: the stack's last few.
    std::array<char, 8192> entries; // what getdents64 gives at once
    std::array<char, 4096> chunk; // the file as it is read
    int out = -1; // the pipe's write end, the child's until it ends
    pid_t child = 0; // written by the kernel as the child starts
    alignas(64) std::array<std::byte, kStackSize> stack;
};

void appendNumber(std::string &to, unsigned long long number)
{
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0)
        to.push_back(digits[--count]);
}

// Finds the regular file named `probe.name` in any letter case into
// `probe.found` (the name itself if it is there, otherwise the first in
// sorted order, as preferredSpelling chooses); the errno of the failure, 0
// on success, found empty when there is none.
int findInChild(ProbeChild &probe)
{
    probe.found[0] = '\0';
    const int folder =
            ::open(probe.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (folder < 0)
        return errno;
    int failure = 0;
    bool exact = false;
    for (;;) {
        const ssize_t got = ::getdents64(folder, probe.entries.data(), probe.entries.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failure = errno;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            dirent64 entry;
            std::memcpy(&entry, probe.entries.data() + at,
                        std::min(sizeof entry, static_cast<std::size_t>(got - at)));
            const char *entryName = probe.entries.data() + at + offsetof(dirent64, d_name);
            at += entry.d_reclen;
            const std::string_view seen(entryName);
            if (exact || seen.size() >= probe.found.size()
                || !equalsIgnoringAsciiCase(seen, probe.name))
                continue;
            bool regular = entry.d_type == DT_REG;
            if (entry.d_type == DT_UNKNOWN) {
                struct stat status
                {
                };
                regular = ::fstatat(folder, entryName, &status, AT_SYMLINK_NOFOLLOW) == 0
                        && S_ISREG(status.st_mode);
            }
            if (!regular)
                continue;
            exact = seen == probe.name;
            if (exact || probe.found[0] == '\0' || seen < std::string_view(probe.found.data())) {
                std::memcpy(probe.found.data(), entryName, seen.size());
                probe.found[seen.size()] = '\0';
            }
        }
    }
    ::close(folder);
    if (failure != 0)
        probe.found[0] = '\0';
    return failure;
}

void writeWhole(int out, std::string_view message)
{
    std::size_t done = 0;
    while (done < message.size()) {
        const ssize_t n = ::write(out, message.data() + done, message.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
}

// The child's answer, on `out`: the errno of the failure as a line, then the
// name found as a line (empty when there is none); for probeFile, when a name
// was found, then a line "1 LENGTH" or "0", a line "1 DEVICE INODE COUNT" or
// "0", then COUNT bytes of the file.
void answerInChild(ProbeChild &probe, int out)
{
    std::string &message = probe.message;
    const int failure = findInChild(probe);
    appendNumber(message, static_cast<unsigned long long>(failure));
    message.push_back('\n');
    const std::string_view found(probe.found.data());
    if (failure != 0 || found.empty() || !probe.withBytes) {
        message.append(found);
        writeWhole(out, message);
        return;
    }
    message.append(found);
    message.push_back('\n');
    std::string &path = probe.path;
    path.append(probe.directory);
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path.append(found);
    struct stat entry
    {
    };
    const bool regular = ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
    if (regular) {
        message.append("1 ");
        appendNumber(message, static_cast<unsigned long long>(entry.st_size));
        message.push_back('\n');
    } else {
        message.append("0\n");
    }
    struct stat before
    {
    };
    int fd = -1;
    if (regular) {
        do
            fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        while (fd < 0 && errno == EINTR);
    }
    // The bytes go where the message will hold them, behind room for their
    // line.
    const std::size_t header = message.size();
    std::size_t read = 0;
    bool whole = false;
    if (fd >= 0 && ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode)) {
        for (;;) {
            const ssize_t n = ::read(fd, probe.chunk.data(), probe.chunk.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            if (n == 0) {
                whole = true;
                break;
            }
            if (static_cast<std::size_t>(n) > probe.maxBytes - read)
                break; // more than the look holds
            message.append(probe.chunk.data(), static_cast<std::size_t>(n));
            read += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0)
        ::close(fd);
    // Still the same file under the name once read.
    struct stat after
    {
    };
    whole = whole && ::lstat(path.c_str(), &after) == 0 && after.st_dev == before.st_dev
            && after.st_ino == before.st_ino;
    // The line before the bytes, written after them: sent first.
    std::string &line = probe.line;
    if (whole) {
        line.append("1 ");
        appendNumber(line, static_cast<unsigned long long>(before.st_dev));
        line.push_back(' ');
        appendNumber(line, static_cast<unsigned long long>(before.st_ino));
        line.push_back(' ');
        appendNumber(line, static_cast<unsigned long long>(read));
        line.push_back('\n');
    } else {
        line.append("0\n");
        read = 0;
    }
    writeWhole(out, std::string_view(message).substr(0, header));
    writeWhole(out, line);
    writeWhole(out, std::string_view(message).substr(header, read));
}

// What a probe's child says first, before it asks its drive anything.
constexpr std::string_view kChildStarted = "+";
// How long a probe's child may take to start on a busy machine before its
// drive counts as one that did not answer.
constexpr std::chrono::seconds kChildStart { 10 };

extern "C" int runProbeChild(void *argument)
{
    auto &probe = *static_cast<ProbeChild *>(argument);
    // Standard input, output and error go nowhere, and every other
    // descriptor is closed: whoever reads our output (a terminal, CTest)
    // must never wait on a child stuck in a drive.
    // The pipe goes to 3 first: in a program started with a standard
    // stream closed, it may be one of them.
    (void)::dup2(probe.out, 3);
    const int nothing = ::open("/dev/null", O_RDWR);
    for (int stream = 0; stream < 3; ++stream)
        if (stream != nothing)
            (void)::dup2(nothing, stream);
    (void)::close_range(4, ~0U, 0);
    writeWhole(3, kChildStarted);
    answerInChild(probe, 3);
    ::_exit(0);
}

// Starts the child from a thread of its own, which then only waits, in the
// system, until the child has ended, and lets the probe go: the child runs
// on that thread's memory (its errno), which nothing else uses meanwhile.
// With every signal blocked there, only SIGKILL reaches the child. The
// thread's wait can be interrupted, so that a debugger, or the leak checker
// stopping every thread, never waits on a drive.
void startProbeChild(std::shared_ptr<ProbeChild> probe)
{
    std::thread([probe = std::move(probe)] {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, nullptr);
        pid_t child = ::clone(runProbeChild, probe->stack.data() + probe->stack.size(),
                              CLONE_VM | CLONE_PARENT_SETTID | SIGCHLD, probe.get(), &probe->child);
        if (child < 0) {
            // Where a child sharing the memory is refused (by a seccomp policy), a
            // copy of the process does the same.
            child = ::fork();
            if (child == 0)
                runProbeChild(probe.get());
            if (child > 0)
                __atomic_store_n(&probe->child, child, __ATOMIC_RELEASE);
        }
        // The child has the pipe's write end of its own: the asking thread
        // sees the pipe end once the child has.
        (void)::syscall(SYS_close, probe->out);
        // Not reaped here: the asking thread reaps it, or keeps it as a
        // stray probe. Nothing but the system's calls until the child is
        // gone, none that sets errno on success.
        if (child > 0)
            (void)::syscall(SYS_waitid, P_PID, child, nullptr, WEXITED | WNOWAIT, nullptr);
    }).detach();
}

Error noAnswer(const std::string &directory)
{
    return Error { ErrorCode::NoMedium, directory + ": the drive did not answer" };
}

// A thread blocked in a hung drive sits in the kernel's uninterruptible
// wait, where nothing can end it, and a process does not end while one of
// its threads is there. A child process can be left behind: the look runs in
// a child (ProbeChild), and its answer comes through a pipe. Nothing when the
// child did not answer within `timeout`, or when an earlier child asked
// about `directory` is still stuck there.
Result<std::string> askInChild(const std::shared_ptr<ProbeChild> &probe,
                               std::chrono::milliseconds timeout)
{
    const std::string &directory = probe->directory;
    const std::string asked = withoutTrailingSlash(directory);
    if (reapStrayProbes(asked))
        return Error { ErrorCode::NoMedium, directory + ": still stuck since an earlier look" };
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return lastError(directory);
    Descriptor in(ends[0]);
    probe->out = ends[1];
    try {
        startProbeChild(probe);
    } catch (const std::system_error &failure) {
        ::close(probe->out);
        return systemError(failure.code().value(), directory);
    }
    // The drive's time starts once it is asked: the child's first byte says
    // it has started, which a thread on a busy machine may take a while to.
    auto deadline = std::chrono::steady_clock::now() + kChildStart;
    bool started = false;

    std::string message;
    bool complete = false;
    std::vector<char> buffer(4096);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready { in.get(), POLLIN, 0 };
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()) + 1);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        const ssize_t n =
                readSome(in.get(), reinterpret_cast<std::uint8_t *>(buffer.data()), buffer.size());
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        std::string_view got(buffer.data(), static_cast<std::size_t>(n));
        if (!started) {
            started = true;
            deadline = std::chrono::steady_clock::now() + timeout;
            got.remove_prefix(1);
        }
        message.append(got);
    }
    // The pipe ends once the child has ended (or never started); its
    // number is there from the moment it started.
    const pid_t child = __atomic_load_n(&probe->child, __ATOMIC_ACQUIRE);
    if (!complete && child > 0)
        (void)::kill(child, SIGKILL);
    {
        std::lock_guard lock(g_strayProbesMutex);
        if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == 0)
            g_strayProbes.push_back({ child, complete ? std::string() : asked });
        if (!complete)
            g_givenUp[asked] = std::chrono::steady_clock::now();
    }
    if (!complete)
        return noAnswer(directory);
    return message;
}

// Takes one line off the front of `text`; none when there is no line end.
std::optional<std::string> takeLine(std::string_view &text)
{
    const auto end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string line(text.substr(0, end));
    text.remove_prefix(end + 1);
    return line;
}

} // namespace

Result<std::string> LinuxFileSystem::probeName(const std::string &directory,
                                               const std::string &name,
                                               std::chrono::milliseconds timeout)
{
    auto message = askInChild(std::make_shared<ProbeChild>(directory, name, false, 0), timeout);
    if (!message)
        return message.error();
    const std::string &text = message.value();
    const auto lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return noAnswer(directory);
    if (const int failure = std::atoi(text.c_str()); failure != 0)
        return systemError(failure, directory);
    if (lineEnd + 1 == text.size())
        return Error { ErrorCode::NotFound, join(directory, name) + ": no such file" };
    return text.substr(lineEnd + 1);
}

Result<FileLook> LinuxFileSystem::probeFile(const std::string &directory, const std::string &name,
                                            std::size_t maxBytes, std::chrono::milliseconds timeout)
{
    auto message =
            askInChild(std::make_shared<ProbeChild>(directory, name, true, maxBytes), timeout);
    if (!message)
        return message.error();
    std::string_view text = message.value();
    const auto failure = takeLine(text);
    if (!failure)
        return noAnswer(directory);
    if (const int number = std::atoi(failure->c_str()); number != 0)
        return systemError(number, directory);
    auto found = takeLine(text);
    if (!found || found->empty())
        return Error { ErrorCode::NotFound, join(directory, name) + ": no such file" };
    FileLook look { *found, std::nullopt, std::nullopt, std::nullopt };
    const auto length = takeLine(text);
    unsigned long long size = 0;
    if (length && std::sscanf(length->c_str(), "1 %llu", &size) == 1)
        look.length = size;
    const auto read = takeLine(text);
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long count = 0;
    if (read && std::sscanf(read->c_str(), "1 %llu %llu %llu", &device, &inode, &count) == 3
        && count == text.size()) {
        look.identity = FileIdentity { device, inode };
        look.bytes = std::vector<std::uint8_t>(text.begin(), text.end());
    }
    return look;
}

char LinuxFileSystem::separator() const
{
    return '/';
}

Result<std::uint64_t> LinuxFileSystem::fileSize(const std::string &path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return lastError(path);
    if (!S_ISREG(status.st_mode))
        return Error { ErrorCode::NotFound, path + ": not a regular file" };
    return static_cast<std::uint64_t>(status.st_size);
}

Result<FileIdentity> LinuxFileSystem::identity(const std::string &path)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    struct stat status
    {
    };
    if (::fstat(opened.value().get(), &status) != 0)
        return lastError(path);
    return FileIdentity { static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino) };
}

Result<std::vector<std::uint8_t>> LinuxFileSystem::readFile(const std::string &path,
                                                            std::size_t maxBytes)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return readAllAt(opened.value().get(), maxBytes, path);
}

Result<std::unique_ptr<SequentialReader>> LinuxFileSystem::openSequential(const std::string &path)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return std::unique_ptr<SequentialReader>(new DescriptorReader(std::move(opened.value()), path));
}

Status LinuxFileSystem::writeInPlace(const std::string &path, std::uint64_t offset,
                                     std::span<const std::uint8_t> bytes)
{
    // No O_CREAT, no O_TRUNC: the file keeps its directory entry and its
    // attributes, and a vanished file is reported rather than recreated.
    auto opened = openRegular(path, O_WRONLY);
    if (!opened)
        return opened.error();
    Descriptor &fd = opened.value();
    if (Status written = writeAll(fd.get(), offset, bytes, path); !written)
        return written;
    if (::fsync(fd.get()) != 0)
        return lastError(path);
    // Drop the now clean pages, so that reading the file back asks the medium
    // rather than our own cache.
    (void)::posix_fadvise(fd.get(), static_cast<off_t>(offset), static_cast<off_t>(bytes.size()),
                          POSIX_FADV_DONTNEED);
    if (!fd.close())
        return lastError(path);
    return {};
}

Result<std::unique_ptr<OpenFile>> LinuxFileSystem::lockForRewrite(const std::string &path,
                                                                  std::chrono::milliseconds timeout)
{
    // Opened for reading: the FAT attribute ioctls and flock both work on
    // it, so a read-only file is held before anything about it changes.
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    auto file = std::make_unique<DescriptorFile>(std::move(opened.value()), path);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(file->descriptor(), LOCK_EX | LOCK_NB) == 0)
            return std::unique_ptr<OpenFile>(std::move(file));
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks (some FUSE drivers) still takes the write.
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
                return std::unique_ptr<OpenFile>(std::move(file));
            return lastError(path);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Error { ErrorCode::Busy, path + ": held by another writer" };
        ::usleep(20 * 1000);
    }
}

Result<std::unique_ptr<OpenFile>> LinuxFileSystem::openForRewrite(const std::string &path)
{
    auto opened = openRegular(path, O_RDWR);
    if (!opened)
        return opened.error();
    auto file = std::make_unique<DescriptorFile>(std::move(opened.value()), path);
    // The superuser may write a file marked read-only; FAT's own rule holds
    // for everyone.
    auto marked = file->attributes();
    if (!marked)
        return marked.error();
    if (marked.value().readOnly)
        return systemError(EACCES, path);
    return std::unique_ptr<OpenFile>(std::move(file));
}

Status LinuxFileSystem::writeAtomically(const std::string &path,
                                        std::span<const std::uint8_t> bytes)
{
    return replaceFile(path, bytes, false);
}

Status LinuxFileSystem::createPrivately(const std::string &path,
                                        std::span<const std::uint8_t> bytes)
{
    const auto [folder, name] = splitPath(path);
    std::string temporaryPath;
    Descriptor file = createTemporary(folder, name, 0600, temporaryPath);
    if (!file.valid())
        return lastError(temporaryPath);
    TemporaryFile temporary(temporaryPath);
    if (Status filled = fillAndClose(file, bytes, temporaryPath); !filled)
        return filled;
    // Put under its name only if the name is free; a file system without
    // RENAME_NOREPLACE takes a hard link, which never replaces either.
    if (::renameat2(AT_FDCWD, temporaryPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE)
        == 0) {
        temporary.keep();
    } else {
        if (errno == EEXIST)
            return Error { ErrorCode::Exists, path + ": " + std::strerror(EEXIST) };
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return lastError(path);
        if (::link(temporaryPath.c_str(), path.c_str()) != 0) {
            if (errno == EEXIST)
                return Error { ErrorCode::Exists, path + ": " + std::strerror(EEXIST) };
            return lastError(path);
        }
    }
    Descriptor directory = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (directory.valid())
        (void)::fsync(directory.get());
    return {};
}

Status LinuxFileSystem::createPrivateFolder(const std::string &folder)
{
    if (Status made = createFolder(folder); !made)
        return made;
    const std::string above = splitPath(folder).first;
    for (const std::string &level : { above, folder }) {
        // Never through a link: it could lead onto the player itself.
        Descriptor directory = openFile(level, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (!directory.valid()) {
            if (errno == ELOOP || errno == ENOTDIR)
                return Error { ErrorCode::AccessDenied,
                               level + ": a symbolic link or not a folder, not followed" };
            return lastError(level);
        }
        struct stat status
        {
        };
        if (::fstat(directory.get(), &status) != 0)
            return lastError(level);
        if ((status.st_mode & 077) != 0 && ::fchmod(directory.get(), status.st_mode & 0700) != 0)
            return lastError(level);
    }
    return {};
}

void LinuxFileSystem::removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age)
{
    Descriptor directory = openFile(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (!directory.valid())
        return;
    DIR *listing = ::fdopendir(directory.get());
    if (!listing)
        return;
    (void)directory.release(); // closedir closes it
    const auto before = std::chrono::system_clock::now() - age;
    const auto limit = std::chrono::system_clock::to_time_t(before);
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] != '.' || std::string_view(entry->d_name) == "."
            || std::string_view(entry->d_name) == "..")
            continue;
        struct stat status
        {
        };
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode) && status.st_mtime < limit)
            (void)::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

Status LinuxFileSystem::replaceFile(const std::string &path, std::span<const std::uint8_t> bytes,
                                    bool privately)
{
    const auto [folder, name] = splitPath(path);
    std::string temporaryPath;
    // 0666 less the umask, as the file would get if it were created in place.
    Descriptor file = createTemporary(folder, name, privately ? 0600 : 0666, temporaryPath);
    if (!file.valid()) {
        const int refusal = errno;
        // A folder that takes no new file may still hold a writable file:
        // rewriting that one is the only way to save at all.
        if (!privately && (refusal == EACCES || refusal == EPERM)) {
            if (Status rewritten = rewriteInPlace(path, bytes);
                rewritten || rewritten.error().code != ErrorCode::NotFound)
                return rewritten;
        }
        return systemError(refusal, temporaryPath);
    }
    TemporaryFile temporary(temporaryPath);

    // A replaced file keeps its owner and its permissions; the owner first,
    // since changing it clears set-id bits. Both are best-effort: only a
    // privileged user may give a file away, so an ordinary user replacing a
    // file someone else owns makes it their own, as any editor does, rather
    // than lose the save; FAT refuses modes it cannot store. Those refusals
    // are EPERM; any other failure is the file system's and fails the write.
    struct stat previous
    {
    };
    if (!privately && ::lstat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
        if (::fchown(file.get(), previous.st_uid, previous.st_gid) != 0 && errno != EPERM)
            return lastError(temporaryPath);
        if (::fchmod(file.get(), previous.st_mode & 07777) != 0 && errno != EPERM)
            return lastError(temporaryPath);
    }

    if (Status filled = fillAndClose(file, bytes, temporaryPath); !filled)
        return filled;
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0)
        return lastError(path);
    temporary.keep();

    // Make the rename itself durable. The new file is in place by now, so a
    // folder that cannot be flushed does not undo the replacement.
    Descriptor directory = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (directory.valid())
        (void)::fsync(directory.get());
    return {};
}

Status LinuxFileSystem::rewriteInPlace(const std::string &path, std::span<const std::uint8_t> bytes)
{
    struct stat named
    {
    };
    if (::lstat(path.c_str(), &named) != 0)
        return lastError(path);
    auto opened = openRegular(path, O_RDWR);
    if (!opened)
        return opened.error();
    const int fd = opened.value().get();
    // The file opened must be the file looked at: one open file from here on.
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return lastError(path);
    if (status.st_dev != named.st_dev || status.st_ino != named.st_ino)
        return Error { ErrorCode::NotFound, path + ": replaced while it was opened" };
    // The old bytes, to put back if the rewrite fails part-way.
    auto old = readAllAt(fd, kRewriteLimit, path);
    if (!old)
        return old.error();
    Status written = replaceContent(fd, bytes, path);
    if (written)
        return {};
    Error error = written.error();
    error.leftDamaged = !putBack(fd, old.value(), path);
    return error;
}

Result<FileAttributes> LinuxFileSystem::attributes(const std::string &path)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return attributesOf(opened.value().get(), path);
}

Status LinuxFileSystem::setAttributes(const std::string &path, const FileAttributes &wanted)
{
    // The FAT ioctls work on a descriptor opened for reading, so a read-only
    // file can be opened to clear its read-only bit.
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return setAttributesOf(opened.value().get(), wanted, path);
}

std::string LinuxFileSystem::programFolder()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            break;
        if (static_cast<std::size_t>(n) < buffer.size())
            return folderOfExecutable(std::string(buffer.data(), static_cast<std::size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
    // Without /proc, the folder the program was started from is the best guess.
    if (char *here = ::getcwd(nullptr, 0)) {
        std::string folder(here);
        std::free(here);
        return folder;
    }
    return ".";
}

bool LinuxFileSystem::folderWritable(const std::string &folder)
{
    // access() answers for this user and fails with EROFS on a read-only mount.
    struct stat status
    {
    };
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
            && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

Status LinuxFileSystem::createFolder(const std::string &folder)
{
    // Level by level, as mkdir -p; 0700 as the XDG base folders are made.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/')
            continue;
        const std::string level = folder.substr(0, at);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return lastError(level);
    }
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0)
        return lastError(folder);
    if (!S_ISDIR(status.st_mode))
        return systemError(ENOTDIR, folder);
    return {};
}

Result<std::vector<std::string>> LinuxFileSystem::listFiles(const std::string &folder)
{
    Descriptor directory = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (!directory.valid())
        return lastError(folder);
    DIR *listing = ::fdopendir(directory.get());
    if (!listing)
        return lastError(folder);
    (void)directory.release(); // closedir closes it
    std::vector<std::string> names;
    errno = 0;
    while (const dirent *entry = ::readdir(listing)) {
        struct stat status
        {
        };
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int failure = errno;
    ::closedir(listing);
    if (failure != 0)
        return systemError(failure, folder);
    return names;
}

Status LinuxFileSystem::deleteFile(const std::string &path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return lastError(path);
    if (!S_ISREG(status.st_mode))
        return systemError(ENOENT, path);
    if (::unlink(path.c_str()) != 0)
        return lastError(path);
    return {};
}

std::string LinuxFileSystem::userDataFolder()
{
    return systemUserDataFolder();
}

std::string systemUserDataFolder()
{
    const auto joined = [](std::string folder, const char *name) {
        return folder.back() == '/' ? folder + name : folder + '/' + name;
    };
    // As the XDG base directories say: a relative $XDG_DATA_HOME is ignored.
    if (const char *data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return joined(data, "orvex-settings");
    if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        return joined(joined(home, ".local/share"), "orvex-settings");
    return {};
}

PathKind LinuxFileSystem::pathKind(const std::string &path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        return PathKind::Missing;
    if (S_ISREG(status.st_mode))
        return PathKind::File;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::unique_ptr<FileSystem> makeSystemFileSystem()
{
    return std::make_unique<LinuxFileSystem>();
}

void ignoreFileSizeSignal()
{
    (void)std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

std::atomic<int> g_endRequests { -1 }; // the write end of the pipe, once made
int g_endRequestsRead = -1;
// The first request, kept for the pipe when it came before it was made.
std::atomic<int> g_firstEndRequest { 0 };
bool g_catching = false;

extern "C" void requestEnd(int signalNumber)
{
    const int saved = errno;
    int none = 0;
    g_firstEndRequest.compare_exchange_strong(none, signalNumber);
    if (const int out = g_endRequests.load(); out >= 0) {
        const auto number = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t ignored = ::write(out, &number, 1);
    }
    errno = saved;
}

} // namespace

void catchEndRequests()
{
    if (g_catching)
        return;
    g_catching = true;
    struct sigaction action
    {
    };
    action.sa_handler = requestEnd;
    action.sa_flags = SA_RESTART; // a write under way goes on
    ::sigemptyset(&action.sa_mask);
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP })
        (void)::sigaction(signalNumber, &action, nullptr);
}

int watchEndRequests()
{
    if (g_endRequestsRead >= 0)
        return g_endRequestsRead;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    g_endRequestsRead = ends[0];
    g_endRequests.store(ends[1]);
    catchEndRequests();
    // A request that came before the pipe; one that comes while it is made
    // may be put on it twice, which ends the program all the same.
    if (const int first = g_firstEndRequest.load(); first != 0) {
        const auto number = static_cast<unsigned char>(first);
        [[maybe_unused]] const ssize_t ignored = ::write(ends[1], &number, 1);
    }
    return ends[0];
}

int takeEndRequest()
{
    unsigned char number = 0;
    return readSome(g_endRequestsRead, &number, 1) == 1 ? number : 0;
}

bool processRunning(std::uint64_t id)
{
    const auto pid = static_cast<pid_t>(id);
    if (pid <= 0 || static_cast<std::uint64_t>(pid) != id)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace orvex
