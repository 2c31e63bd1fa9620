// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/PosixFileSystem.h"

#include "platform/posix/DriveHelper.h"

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
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;
// A backup rewritten in place keeps its old bytes until the new ones are
// there; one larger than this is no backup of ours.
constexpr std::size_t kRewriteLimit = 1024 * 1024;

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

} // namespace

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
#ifdef ENOMEDIUM // Linux's own
    case ENOMEDIUM:
#endif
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

namespace {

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
    DescriptorFile(PosixFileSystem &owner, Descriptor fd, std::string path)
        : m_owner(owner), m_fd(std::move(fd)), m_path(std::move(path))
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
    Result<FileAttributes> attributes() override
    {
        return m_owner.attributesOf(m_fd.get(), m_path);
    }
    Status setAttributes(const FileAttributes &wanted) override
    {
        return m_owner.setAttributesOf(m_fd.get(), wanted, m_path);
    }

    int descriptor() const { return m_fd.get(); }

private:
    PosixFileSystem &m_owner;
    Descriptor m_fd;
    std::string m_path;
};

} // namespace

Result<FileAttributes> PosixFileSystem::attributesOf(int fd, const std::string &path)
{
    // No FAT attributes here: read-only is the owner's missing write permission.
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return lastError(path);
    return FileAttributes { false, false, (status.st_mode & S_IWUSR) == 0 };
}

Status PosixFileSystem::setAttributesOf(int fd, const FileAttributes &wanted,
                                        const std::string &path)
{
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

int PosixFileSystem::renameWithoutReplacing(const std::string &, const std::string &)
{
    return ENOSYS; // a hard link stands in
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

Result<std::string> PosixFileSystem::currentDirectory(const Drive &drive)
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

Result<std::string> PosixFileSystem::findName(const std::string &directory, const std::string &name)
{
    std::vector<std::string> matches;
    if (const int failure = listMatches(directory, name, matches); failure != 0)
        return systemError(failure, directory);
    if (matches.empty())
        return Error { ErrorCode::NotFound, join(directory, name) + ": no such file" };
    return preferredSpelling(std::move(matches), name);
}

// A look runs in the drive helper (orvex-drive), a process the program can
// leave behind when the drive stops answering.
Result<std::string> PosixFileSystem::probeName(const std::string &directory,
                                               const std::string &name,
                                               std::chrono::milliseconds timeout)
{
    auto answer = askDriveHelper(directory, { "find", directory, name }, {}, timeout);
    if (!answer)
        return answer.error();
    if (auto error = readError(answer.value()))
        return std::move(*error);
    const auto found = answer.value().find("name");
    if (found == answer.value().end())
        return Error { ErrorCode::Io, directory + ": the drive helper named no file" };
    return found->second;
}

Result<FileLook> PosixFileSystem::probeFile(const std::string &directory, const std::string &name,
                                            std::size_t maxBytes, std::chrono::milliseconds timeout)
{
    auto answer = askDriveHelper(directory, { "look", directory, name, std::to_string(maxBytes) },
                                 {}, timeout);
    if (!answer)
        return answer.error();
    auto look = readLook(answer.value());
    if (!look)
        return Error { ErrorCode::Io, directory + ": the drive helper's look was incomplete" };
    return std::move(*look);
}

// The checked rewrite in the drive helper: a drive that stops answering
// during the write holds that process, never ours.
CheckedRewriteReport PosixFileSystem::rewriteChecked(const std::string &path,
                                                     const CheckedRewrite &request)
{
    using Outcome = CheckedRewriteReport::Outcome;
    WireWriter out;
    writeRewriteRequest(out, request);
    bool checked = false;
    bool left = false;
    HelperQuestions questions { { "checked", "left" },
                                [&](std::string_view key) {
                                    if (key == "checked") {
                                        checked = true;
                                        if (request.checked)
                                            request.checked();
                                    } else if (request.leftAsBefore) {
                                        request.leftAsBefore();
                                    }
                                },
                                {},
                                {} };
    if (const auto &waiting = rewriteWaiting()) {
        questions.waiting = [&] {
            left = !waiting();
            return !left;
        };
        questions.period = kRewriteWaitingPeriod;
    }
    auto answer = askDriveHelper(splitPath(path).first, { "rewrite", path }, out.finish(),
                                 kRewriteAnswerWait, questions);
    CheckedRewriteReport report;
    if (!answer) {
        // Once checked, the write may have begun: what the file holds is
        // not known.
        report.outcome = answer.error().code == ErrorCode::Busy ? Outcome::Busy : Outcome::Failed;
        report.error = answer.error();
        report.asBefore = !checked;
        report.unanswered = answer.error().code == ErrorCode::NoMedium;
        report.left = left;
        return report;
    }
    if (auto got = readRewriteReport(answer.value()))
        return std::move(*got);
    report.error = Error { ErrorCode::Io, path + ": the drive helper's report was incomplete" };
    report.asBefore = !checked;
    return report;
}

char PosixFileSystem::separator() const
{
    return '/';
}

Result<std::uint64_t> PosixFileSystem::fileSize(const std::string &path)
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

Result<FileIdentity> PosixFileSystem::identity(const std::string &path)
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

Result<std::vector<std::uint8_t>> PosixFileSystem::readFile(const std::string &path,
                                                            std::size_t maxBytes)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return readAllAt(opened.value().get(), maxBytes, path);
}

Result<std::unique_ptr<SequentialReader>> PosixFileSystem::openSequential(const std::string &path)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return std::unique_ptr<SequentialReader>(new DescriptorReader(std::move(opened.value()), path));
}

Status PosixFileSystem::writeInPlace(const std::string &path, std::uint64_t offset,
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

Result<std::unique_ptr<OpenFile>> PosixFileSystem::lockForRewrite(const std::string &path,
                                                                  std::chrono::milliseconds timeout)
{
    // Opened for reading: the FAT attribute ioctls and flock both work on
    // it, so a read-only file is held before anything about it changes.
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    auto file = std::make_unique<DescriptorFile>(*this, std::move(opened.value()), path);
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

Result<std::unique_ptr<OpenFile>> PosixFileSystem::openForRewrite(const std::string &path)
{
    auto opened = openRegular(path, O_RDWR);
    if (!opened)
        return opened.error();
    auto file = std::make_unique<DescriptorFile>(*this, std::move(opened.value()), path);
    // The superuser may write a file marked read-only; FAT's own rule holds
    // for everyone.
    auto marked = file->attributes();
    if (!marked)
        return marked.error();
    if (marked.value().readOnly)
        return systemError(EACCES, path);
    return std::unique_ptr<OpenFile>(std::move(file));
}

Status PosixFileSystem::writeAtomically(const std::string &path,
                                        std::span<const std::uint8_t> bytes)
{
    return replaceFile(path, bytes, false);
}

Status PosixFileSystem::createPrivately(const std::string &path,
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
    if (const int renamed = renameWithoutReplacing(temporaryPath, path); renamed == 0) {
        temporary.keep();
    } else {
        errno = renamed;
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

Status PosixFileSystem::createPrivateFolder(const std::string &folder)
{
    const std::string above = splitPath(folder).first;
    // Both levels are looked at before anything is made: a folder made
    // through a link would already be on the drive it leads to.
    for (const std::string &level : { above, folder }) {
        struct stat status
        {
        };
        if (::lstat(level.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            return Error { ErrorCode::AccessDenied,
                           level + ": a symbolic link or not a folder, not followed" };
    }
    if (Status made = createFolder(folder); !made)
        return made;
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

void PosixFileSystem::removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age)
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

Status PosixFileSystem::replaceFile(const std::string &path, std::span<const std::uint8_t> bytes,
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

Status PosixFileSystem::rewriteInPlace(const std::string &path, std::span<const std::uint8_t> bytes)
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

Result<FileAttributes> PosixFileSystem::attributes(const std::string &path)
{
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return attributesOf(opened.value().get(), path);
}

Status PosixFileSystem::setAttributes(const std::string &path, const FileAttributes &wanted)
{
    // The FAT ioctls work on a descriptor opened for reading, so a read-only
    // file can be opened to clear its read-only bit.
    auto opened = openRegular(path, O_RDONLY);
    if (!opened)
        return opened.error();
    return setAttributesOf(opened.value().get(), wanted, path);
}

std::string PosixFileSystem::programFolder()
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

bool PosixFileSystem::folderWritable(const std::string &folder)
{
    // access() answers for this user and fails with EROFS on a read-only mount.
    struct stat status
    {
    };
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
            && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

Status PosixFileSystem::createFolder(const std::string &folder)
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

Result<std::vector<std::string>> PosixFileSystem::listFiles(const std::string &folder)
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

Status PosixFileSystem::deleteFile(const std::string &path)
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

std::string PosixFileSystem::userDataFolder()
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

PathKind PosixFileSystem::pathKind(const std::string &path)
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

void ignoreFileSizeSignal()
{
    (void)std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

std::atomic<int> g_endRequests { -1 }; // the write end of the pipe, once made
std::atomic<int> g_endRequestsRead { -1 }; // read by every look, from any thread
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
    if (const int made = g_endRequestsRead.load(); made >= 0)
        return made;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    g_endRequestsRead.store(ends[0]);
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

int endRequestsIfWatched()
{
    return g_endRequestsRead.load();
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
