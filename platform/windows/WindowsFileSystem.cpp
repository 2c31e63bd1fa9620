// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <utility>
#include <vector>

#include "platform/AbandonableLook.h"
#include "platform/windows/VolumeMessages.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsError.h"
#include "platform/windows/WindowsWaiting.h"

namespace orvex {

namespace {

using windows::errorFromCode;
using windows::lastError;
using windows::toUtf8;
using windows::toWide;

constexpr char kSeparator = '\\';

// The largest single ReadFile / WriteFile request; the calls take a DWORD.
constexpr std::size_t kMaxChunk = 1u << 20;

// Attribute bits SetFileAttributesW accepts besides the three we manage; they
// are carried over unchanged so that, say, the archive bit survives a write.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED
        | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

constexpr DWORD kSettableAttributes =
        kKeptAttributes | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Owns a file handle and closes it once.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) { }
    FileHandle(FileHandle &&other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    {
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { close(); }

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

    // Closes now; returns false if the system reports a failure.
    bool close()
    {
        if (!valid())
            return true;
        const bool closed = CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// Owns a directory search and ends it once.
class FindHandle
{
public:
    explicit FindHandle(HANDLE handle) : m_handle(handle) { }
    FindHandle(const FindHandle &) = delete;
    FindHandle &operator=(const FindHandle &) = delete;
    ~FindHandle()
    {
        if (valid())
            FindClose(m_handle);
    }

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Opens one of our files, only when it is a plain file on a disk: a link
// (reparse point), a folder or a device is "not there", as on Linux.
FileHandle openExisting(const std::wstring &path, DWORD access, DWORD share,
                        DWORD flags = FILE_ATTRIBUTE_NORMAL)
{
    FileHandle file(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid())
        return file;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file.get()) != FILE_TYPE_DISK
        || !GetFileInformationByHandle(file.get(), &information)
        || (information.dwFileAttributes
            & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
                != 0) {
        file.close();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FileHandle();
    }
    return file;
}

// Reads up to `size` bytes; 0 at the end of the file.
Result<std::size_t> readSome(HANDLE handle, std::uint8_t *into, std::size_t size,
                             const std::string &path)
{
    DWORD got = 0;
    if (!ReadFile(handle, into, static_cast<DWORD>(std::min(size, kMaxChunk)), &got, nullptr))
        return lastError(path);
    return static_cast<std::size_t>(got);
}

Status writeAll(HANDLE handle, std::span<const std::uint8_t> bytes, const std::string &path)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD ask = static_cast<DWORD>(std::min(bytes.size() - done, kMaxChunk));
        if (!WriteFile(handle, bytes.data() + done, ask, &wrote, nullptr))
            return lastError(path);
        if (wrote == 0)
            return Error { ErrorCode::ShortWrite,
                           path + ": " + std::to_string(done) + " of "
                                   + std::to_string(bytes.size()) + " bytes written" };
        done += wrote;
    }
    return {};
}

// Flushes and closes, reporting the first failure: a removable drive may
// refuse the data only when it is flushed.
Status flushAndClose(FileHandle &file, const std::string &path)
{
    if (!FlushFileBuffers(file.get())) {
        Error error = lastError(path);
        file.close();
        return error;
    }
    if (!file.close())
        return lastError(path);
    return {};
}

// The file's attribute bits for the three we manage, with the others kept.
DWORD withAttributes(DWORD current, const FileAttributes &attributes)
{
    DWORD wanted = current & kKeptAttributes;
    if (attributes.hidden)
        wanted |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes.system)
        wanted |= FILE_ATTRIBUTE_SYSTEM;
    if (attributes.readOnly)
        wanted |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is only valid alone, and required when nothing else is set.
    return wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted;
}

// Sets attribute bits through an open handle; the times are left alone
// (zero means "unchanged").
Status setHandleAttributes(HANDLE handle, DWORD bits, const std::string &path)
{
    FILE_BASIC_INFO information {};
    information.FileAttributes = bits;
    if (!SetFileInformationByHandle(handle, FileBasicInfo, &information, sizeof information))
        return lastError(path);
    return {};
}

Status seek(HANDLE handle, std::uint64_t offset, const std::string &path)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN))
        return lastError(path);
    return {};
}

// The whole file through `handle`, from its start, failing past `maxBytes`.
Result<std::vector<std::uint8_t>> readAllFrom(HANDLE handle, std::size_t maxBytes,
                                              const std::string &path)
{
    if (Status start = seek(handle, 0, path); !start)
        return start.error();
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        Result<std::size_t> got = readSome(handle, chunk, sizeof chunk, path);
        if (!got)
            return got.error();
        if (got.value() == 0)
            return bytes;
        if (got.value() > maxBytes - bytes.size())
            return Error { ErrorCode::TooLarge,
                           path + ": more than " + std::to_string(maxBytes) + " bytes" };
        bytes.insert(bytes.end(), chunk, chunk + got.value());
    }
}

bool equalIgnoringCase(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE)
            == CSTR_EQUAL;
}

std::string directoryOf(const std::string &path)
{
    const auto cut = std::find_if(path.rbegin(), path.rend(), isSeparator);
    if (cut == path.rend())
        return ".";
    return std::string(path.begin(), cut.base());
}

// A file marked read-only refuses to be written, as FAT and NTFS make it do.
// Windows enforces this itself; the check also holds where the system would
// let it pass (Wine run by the superuser).
Status refuseReadOnly(const std::wstring &wide, const std::string &path)
{
    const DWORD bits = GetFileAttributesW(wide.c_str());
    if (bits == INVALID_FILE_ATTRIBUTES)
        return lastError(path);
    if (bits & FILE_ATTRIBUTE_READONLY)
        return errorFromCode(ERROR_ACCESS_DENIED, path);
    return {};
}

// Our rewrites lock one byte far past the end of any settings file, so that
// no read or write of its data is ever blocked by it, on FAT too.
constexpr DWORD kLockOffsetLow = 0xFFFFFFF0u;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFu;

// One handle of the checked rewrite.
class HandleFile : public OpenFile
{
public:
    HandleFile(FileHandle file, std::string path, bool locked)
        : m_file(std::move(file)), m_path(std::move(path)), m_locked(locked)
    {
    }
    ~HandleFile() override
    {
        if (m_locked) {
            OVERLAPPED at {};
            at.Offset = kLockOffsetLow;
            at.OffsetHigh = kLockOffsetHigh;
            UnlockFileEx(m_file.get(), 0, 1, 0, &at);
        }
    }
    HandleFile(const HandleFile &) = delete;
    HandleFile &operator=(const HandleFile &) = delete;

    Result<FileIdentity> identity() override
    {
        BY_HANDLE_FILE_INFORMATION information;
        if (!GetFileInformationByHandle(m_file.get(), &information))
            return lastError(m_path);
        return FileIdentity { information.dwVolumeSerialNumber,
                              (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32)
                                      | information.nFileIndexLow };
    }
    Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) override
    {
        return readAllFrom(m_file.get(), maxBytes, m_path);
    }
    Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        if (offset > static_cast<std::uint64_t>(LLONG_MAX))
            return Error { ErrorCode::Io, m_path + ": offset out of range" };
        if (Status start = seek(m_file.get(), offset, m_path); !start)
            return start;
        return writeAll(m_file.get(), bytes, m_path);
    }
    Status resize(std::uint64_t size) override
    {
        if (Status start = seek(m_file.get(), size, m_path); !start)
            return start;
        if (!SetEndOfFile(m_file.get()))
            return lastError(m_path);
        return {};
    }
    Status flush() override
    {
        if (!FlushFileBuffers(m_file.get()))
            return lastError(m_path);
        return {};
    }
    Result<FileAttributes> attributes() override
    {
        auto bits = currentBits();
        if (!bits)
            return bits.error();
        return FileAttributes { (bits.value() & FILE_ATTRIBUTE_HIDDEN) != 0,
                                (bits.value() & FILE_ATTRIBUTE_SYSTEM) != 0,
                                (bits.value() & FILE_ATTRIBUTE_READONLY) != 0 };
    }
    Status setAttributes(const FileAttributes &wanted) override
    {
        auto bits = currentBits();
        if (!bits)
            return bits.error();
        return setHandleAttributes(m_file.get(), withAttributes(bits.value(), wanted), m_path);
    }

private:
    Result<DWORD> currentBits()
    {
        BY_HANDLE_FILE_INFORMATION information;
        if (!GetFileInformationByHandle(m_file.get(), &information))
            return lastError(m_path);
        return information.dwFileAttributes;
    }

    FileHandle m_file;
    std::string m_path;
    bool m_locked;
};

class WindowsReader : public SequentialReader
{
public:
    WindowsReader(FileHandle file, std::string path)
        : m_file(std::move(file)), m_path(std::move(path))
    {
    }

    Result<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        if (buffer.empty())
            return std::size_t { 0 };
        return readSome(m_file.get(), buffer.data(), buffer.size(), m_path);
    }

private:
    FileHandle m_file;
    std::string m_path;
};

// probeName stays findName here: a thread blocked in a drive that does not
// answer can be left behind on Windows, where the drive's I/O is cancelled
// when the process ends (ExitProcess ends every thread), so the locator's
// detached thread holds up nothing; nothing ever joins it. probeFile's look
// runs on such a thread, with the record of the looks still stuck.
class WindowsFileSystem : public FileSystem
{
public:
    bool probesGiveUp() const override { return true; }
    Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                               std::size_t maxBytes, std::chrono::milliseconds timeout) override
    {
        // The look owns the file system it uses: it may outlive this one.
        return lookAbandonably(directory, timeout, [directory, name, maxBytes, timeout] {
            WindowsFileSystem own;
            return own.FileSystem::probeFile(directory, name, maxBytes, timeout);
        });
    }

    VolumeIdentity volumeIdentity(const std::string &directory) override
    {
        VolumeIdentity volume;
        std::wstring root(MAX_PATH + 1, L'\0');
        if (!GetVolumePathNameW(toWide(directory).c_str(), root.data(),
                                static_cast<DWORD>(root.size())))
            return volume;
        std::wstring label(MAX_PATH + 1, L'\0');
        DWORD serial = 0;
        if (!GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()),
                                   &serial, nullptr, nullptr, nullptr, 0))
            return volume;
        // Wine gives 0 to every folder it maps without a serial of its own:
        // it tells no drive from another.
        if (serial != 0)
            volume.serial = static_cast<std::uint32_t>(serial);
        label.resize(std::wcslen(label.c_str()));
        volume.label = toUtf8(label);
        return volume;
    }

    WindowsFileSystem()
    {
        // An empty card reader or floppy drive must fail quietly when the
        // drive scan looks at it, not raise the system's "insert a disk" box.
        SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
    }

    std::unique_ptr<DriveChangeSignal> watchDrives() override
    {
        return windows::watchVolumeMessages();
    }

    std::unique_ptr<ChangeSignal> watchFile(const std::string &folder,
                                            const std::string &fileName) override
    {
        return windows::watchFileInFolder(folder, fileName);
    }

    std::vector<Drive> drives() override
    {
        std::vector<Drive> result;
        std::wstring buffer(64, L'\0');
        for (;;) {
            const DWORD needed =
                    GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
            if (needed == 0)
                return result;
            if (needed < buffer.size())
                break;
            buffer.assign(needed + 1, L'\0');
        }
        // "A:\<nul>C:\<nul>...<nul><nul>"
        for (const wchar_t *entry = buffer.c_str(); *entry; entry += std::wcslen(entry) + 1)
            result.push_back(Drive { toUtf8(entry) });
        std::sort(result.begin(), result.end(), [](const Drive &a, const Drive &b) {
            return std::towupper(static_cast<wint_t>(a.root.front()))
                    < std::towupper(static_cast<wint_t>(b.root.front()));
        });
        return result;
    }

    Result<std::string> currentDirectory(const Drive &drive) override
    {
        // "E:" without a separator names the drive's current directory, which
        // Windows keeps per drive letter; the drive itself is not touched.
        if (drive.root.size() < 2 || drive.root[1] != ':')
            return drive.root;
        const std::wstring relative = toWide(drive.root.substr(0, 2));
        std::wstring buffer(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetFullPathNameW(
                    relative.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
            if (length == 0)
                return lastError(drive.root);
            if (length < buffer.size()) {
                buffer.resize(length);
                // Windows gives "C:\Users\anne", Wine "C:\Users\anne\"; a root keeps its separator.
                if (buffer.size() > 3 && buffer.back() == L'\\')
                    buffer.pop_back();
                return toUtf8(buffer);
            }
            buffer.assign(length, L'\0');
        }
    }

    Result<std::string> findName(const std::string &directory, const std::string &name) override
    {
        const std::wstring wanted = toWide(name);
        const std::wstring pattern = toWide(join(directory, "*"));
        WIN32_FIND_DATAW entry;
        FindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
        if (!search.valid())
            return lastError(directory);

        // Hidden and system files are listed like any other; folders and
        // links are not ours.
        std::vector<std::wstring> matches;
        do {
            if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                        == 0
                && equalIgnoringCase(entry.cFileName, wanted))
                matches.emplace_back(entry.cFileName);
        } while (FindNextFileW(search.get(), &entry));
        if (const DWORD code = GetLastError(); code != ERROR_NO_MORE_FILES)
            return errorFromCode(code, directory);

        if (matches.empty())
            return errorFromCode(ERROR_FILE_NOT_FOUND, join(directory, name));
        return toUtf8(preferredSpelling(std::move(matches), wanted));
    }

    char separator() const override { return kSeparator; }

    Result<std::uint64_t> fileSize(const std::string &path) override
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data))
            return lastError(path);
        return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    Result<FileIdentity> identity(const std::string &path) override
    {
        FileHandle file = openExisting(toWide(path), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (!file.valid())
            return lastError(path);
        BY_HANDLE_FILE_INFORMATION information;
        if (!GetFileInformationByHandle(file.get(), &information))
            return lastError(path);
        return FileIdentity { information.dwVolumeSerialNumber,
                              (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32)
                                      | information.nFileIndexLow };
    }

    Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                               std::size_t maxBytes) override
    {
        FileHandle file =
                openExisting(toWide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (!file.valid())
            return lastError(path);
        return readAllFrom(file.get(), maxBytes, path);
    }

    Result<std::unique_ptr<SequentialReader>> openSequential(const std::string &path) override
    {
        FileHandle file =
                openExisting(toWide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             FILE_FLAG_SEQUENTIAL_SCAN);
        if (!file.valid())
            return lastError(path);
        return std::unique_ptr<SequentialReader>(new WindowsReader(std::move(file), path));
    }

    Status writeInPlace(const std::string &path, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) override
    {
        // OPEN_EXISTING neither creates nor truncates, and keeps the file's
        // directory entry and its hidden and system bits.
        const std::wstring wide = toWide(path);
        if (Status writable = refuseReadOnly(wide, path); !writable)
            return writable;
        FileHandle file = openExisting(wide, GENERIC_WRITE, FILE_SHARE_READ);
        if (!file.valid())
            return lastError(path);
        if (offset > static_cast<std::uint64_t>(LLONG_MAX))
            return Error { ErrorCode::Io, path + ": offset out of range" };
        LARGE_INTEGER position;
        position.QuadPart = static_cast<LONGLONG>(offset);
        if (!SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN))
            return lastError(path);
        if (Status written = writeAll(file.get(), bytes, path); !written)
            return written;
        return flushAndClose(file, path);
    }

    Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                     std::chrono::milliseconds timeout) override
    {
        // Shared with every reader and writer: the lock, not the share
        // mode, keeps our writers apart, so a second one waits instead of
        // failing. Attributes are set through it.
        FileHandle file = openExisting(toWide(path), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (!file.valid())
            return lastError(path);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            OVERLAPPED at {};
            at.Offset = kLockOffsetLow;
            at.OffsetHigh = kLockOffsetHigh;
            if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &at))
                return std::unique_ptr<OpenFile>(new HandleFile(std::move(file), path, true));
            if (const DWORD code = GetLastError();
                code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING)
                return errorFromCode(code, path);
            if (std::chrono::steady_clock::now() >= deadline)
                return Error { ErrorCode::Busy, path + ": held by another writer" };
            Sleep(20);
        }
    }

    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override
    {
        const std::wstring wide = toWide(path);
        if (Status writable = refuseReadOnly(wide, path); !writable)
            return writable.error();
        FileHandle file = openExisting(wide, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
        if (!file.valid())
            return lastError(path);
        return std::unique_ptr<OpenFile>(new HandleFile(std::move(file), path, false));
    }

    Status writeAtomically(const std::string &path, std::span<const std::uint8_t> bytes) override
    {
        const std::wstring target = toWide(path);
        if (Status writable = refuseReadOnly(target, path);
            !writable && writable.error().code != ErrorCode::NotFound)
            return writable;
        wchar_t temporary[MAX_PATH + 1];
        // Beside the target, so that the final rename stays on one volume.
        if (!GetTempFileNameW(toWide(directoryOf(path)).c_str(), L"orv", 0, temporary))
            return lastError(path);
        Status result = writeTemporaryThenReplace(temporary, target, bytes, path);
        if (!result)
            DeleteFileW(temporary);
        return result;
    }

    Result<FileAttributes> attributes(const std::string &path) override
    {
        const DWORD bits = GetFileAttributesW(toWide(path).c_str());
        if (bits == INVALID_FILE_ATTRIBUTES)
            return lastError(path);
        return FileAttributes { (bits & FILE_ATTRIBUTE_HIDDEN) != 0,
                                (bits & FILE_ATTRIBUTE_SYSTEM) != 0,
                                (bits & FILE_ATTRIBUTE_READONLY) != 0 };
    }

    Status setAttributes(const std::string &path, const FileAttributes &attributes) override
    {
        const std::wstring wide = toWide(path);
        const DWORD current = GetFileAttributesW(wide.c_str());
        if (current == INVALID_FILE_ATTRIBUTES)
            return lastError(path);
        if (!SetFileAttributesW(wide.c_str(), withAttributes(current, attributes)))
            return lastError(path);
        return {};
    }

    std::string programFolder() override
    {
        std::wstring buffer(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                    GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (length == 0)
                return {};
            if (length < buffer.size()) {
                buffer.resize(length);
                break;
            }
            buffer.assign(buffer.size() * 2, L'\0'); // truncated: try a larger buffer
        }
        std::string folder = directoryOf(toUtf8(buffer));
        // "C:\Tools\" loses its separator; a root ("C:\") keeps it.
        if (folder.size() > 3 && isSeparator(folder.back()))
            folder.pop_back();
        return folder;
    }

    bool folderWritable(const std::string &folder) override
    {
        // The folder's permissions checked against this process's own token:
        // the read-only attribute of a folder does not stop anyone writing.
        const std::wstring wide = toWide(folder);
        const DWORD bits = GetFileAttributesW(wide.c_str());
        if (bits == INVALID_FILE_ATTRIBUTES || (bits & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return false;
        const SECURITY_INFORMATION parts =
                OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
        DWORD needed = 0;
        GetFileSecurityW(wide.c_str(), parts, nullptr, 0, &needed);
        if (needed == 0)
            return false;
        std::vector<BYTE> descriptor(needed);
        if (!GetFileSecurityW(wide.c_str(), parts, descriptor.data(), needed, &needed))
            return false;
        HANDLE process = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(),
                              TOKEN_QUERY | TOKEN_DUPLICATE | STANDARD_RIGHTS_READ, &process))
            return false;
        HANDLE token = nullptr;
        const BOOL duplicated = DuplicateToken(process, SecurityImpersonation, &token);
        CloseHandle(process);
        if (!duplicated)
            return false;
        GENERIC_MAPPING mapping { FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                  FILE_ALL_ACCESS };
        DWORD wanted = FILE_ADD_FILE;
        MapGenericMask(&wanted, &mapping);
        PRIVILEGE_SET privileges {};
        DWORD privilegesSize = sizeof privileges;
        DWORD granted = 0;
        BOOL allowed = FALSE;
        const BOOL checked = AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges,
                                         &privilegesSize, &granted, &allowed);
        CloseHandle(token);
        return checked && allowed;
    }

    Status createFolder(const std::string &folder) override
    {
        // Level by level after the root ("C:\", "\\server\share\"), as mkdir -p.
        const std::wstring wide = toWide(folder);
        std::size_t start = 0;
        if (wide.size() >= 2 && wide[1] == L':')
            start = 2;
        else if (wide.size() >= 2 && wide[0] == L'\\' && wide[1] == L'\\') {
            const std::size_t server = wide.find_first_of(L"\\/", 2);
            const std::size_t share =
                    server == std::wstring::npos ? server : wide.find_first_of(L"\\/", server + 1);
            start = std::min(share, wide.size());
        }
        for (std::size_t at = start + 1; at <= wide.size(); ++at) {
            if (at < wide.size() && wide[at] != L'\\' && wide[at] != L'/')
                continue;
            const std::wstring level = wide.substr(0, at);
            if (!CreateDirectoryW(level.c_str(), nullptr)) {
                if (const DWORD code = GetLastError(); code != ERROR_ALREADY_EXISTS)
                    return errorFromCode(code, toUtf8(level));
            }
        }
        const DWORD bits = GetFileAttributesW(wide.c_str());
        if (bits == INVALID_FILE_ATTRIBUTES)
            return lastError(folder);
        if ((bits & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return errorFromCode(ERROR_DIRECTORY, folder);
        return {};
    }

    Result<std::vector<std::string>> listFiles(const std::string &folder) override
    {
        const std::wstring pattern = toWide(join(folder, "*"));
        WIN32_FIND_DATAW entry;
        FindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
        if (!search.valid()) {
            if (GetLastError() == ERROR_FILE_NOT_FOUND) // a folder with no entry at all
                return std::vector<std::string> {};
            return lastError(folder);
        }
        std::vector<std::string> names;
        do {
            if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                == 0)
                names.push_back(toUtf8(entry.cFileName));
        } while (FindNextFileW(search.get(), &entry));
        if (const DWORD code = GetLastError(); code != ERROR_NO_MORE_FILES)
            return errorFromCode(code, folder);
        return names;
    }

    Status deleteFile(const std::string &path) override
    {
        if (!DeleteFileW(toWide(path).c_str()))
            return lastError(path);
        return {};
    }

    // The user's local application data folder is readable by this user
    // alone: a file made in it inherits that.
    Status createPrivately(const std::string &path, std::span<const std::uint8_t> bytes) override
    {
        const std::string folder = directoryOf(path);
        const std::string name = path.substr(folder.size());
        std::wstring temporary;
        HANDLE created = INVALID_HANDLE_VALUE;
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            const unsigned long long tick = GetTickCount64() + attempt;
            temporary = toWide(join(folder,
                                    "." + name + "." + std::to_string(GetCurrentProcessId()) + "-"
                                            + std::to_string(tick)));
            created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (created != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        FileHandle file(created);
        if (!file.valid())
            return lastError(path);
        Status done = writeAll(file.get(), bytes, path);
        if (done)
            done = flushAndClose(file, path);
        else
            file.close();
        // Without MOVEFILE_REPLACE_EXISTING, a name already taken is refused.
        if (done && !MoveFileExW(temporary.c_str(), toWide(path).c_str(), MOVEFILE_WRITE_THROUGH))
            done = lastError(path);
        if (!done)
            DeleteFileW(temporary.c_str());
        return done;
    }

    PathKind pathKind(const std::string &path) override
    {
        const std::wstring wide = toWide(path);
        const DWORD bits = GetFileAttributesW(wide.c_str());
        if (bits != INVALID_FILE_ATTRIBUTES && (bits & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return PathKind::Folder;
        // No access asked: a device such as NUL opens, and says what it is.
        FileHandle file(CreateFileW(wide.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file.valid())
            return bits == INVALID_FILE_ATTRIBUTES ? PathKind::Missing : PathKind::File;
        return GetFileType(file.get()) == FILE_TYPE_DISK ? PathKind::File : PathKind::Other;
    }

    Status createPrivateFolder(const std::string &folder) override
    {
        std::string above = directoryOf(folder);
        if (above.size() > 3 && isSeparator(above.back()))
            above.pop_back();
        // Both levels are looked at before anything is made: a folder made
        // through a link would already be on the drive it leads to.
        for (const std::string &level : { above, folder }) {
            const DWORD seen = GetFileAttributesW(toWide(level).c_str());
            if (seen != INVALID_FILE_ATTRIBUTES && (seen & FILE_ATTRIBUTE_REPARSE_POINT))
                return Error { ErrorCode::AccessDenied,
                               level + ": a link or junction, not followed" };
        }
        if (Status made = createFolder(folder); !made)
            return made;
        // A link or a junction could lead onto the player itself.
        for (const std::string &level : { above, folder }) {
            // The folder itself, not what a link leads to.
            FileHandle opened(CreateFileW(
                    toWide(level).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            BY_HANDLE_FILE_INFORMATION information;
            if (!opened.valid() || !GetFileInformationByHandle(opened.get(), &information))
                return lastError(level);
            if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                return Error { ErrorCode::AccessDenied,
                               level + ": a link or junction, not followed" };
        }
        return {};
    }

    void removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age) override
    {
        const std::wstring pattern = toWide(join(folder, ".*"));
        WIN32_FIND_DATAW entry;
        FindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
        if (!search.valid())
            return;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        const auto ticks = [](const FILETIME &time) {
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32)
                    | time.dwLowDateTime;
        };
        // FILETIME counts 100 ns.
        const unsigned long long limit =
                ticks(now) - static_cast<unsigned long long>(age.count()) * 60ULL * 10000000ULL;
        do {
            if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                        == 0
                && ticks(entry.ftLastWriteTime) < limit)
                DeleteFileW(toWide(join(folder, toUtf8(entry.cFileName))).c_str());
        } while (FindNextFileW(search.get(), &entry));
    }

    std::string userDataFolder() override { return systemUserDataFolder(); }

private:
    Status writeTemporaryThenReplace(const wchar_t *temporary, const std::wstring &target,
                                     std::span<const std::uint8_t> bytes, const std::string &path)
    {
        FileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return lastError(path);
        if (Status written = writeAll(file.get(), bytes, path); !written)
            return written;
        if (Status flushed = flushAndClose(file, path); !flushed)
            return flushed;

        if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (const DWORD code = GetLastError(); code != ERROR_FILE_NOT_FOUND)
                return errorFromCode(code, path);
            if (!MoveFileExW(temporary, target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return lastError(path);
            return {};
        }
        // ReplaceFileW keeps the replaced file's attributes and creation time
        // on Windows; Wine's gives it the new file's, so they are put back.
        const DWORD kept = GetFileAttributesW(target.c_str()) & kSettableAttributes;
        if (!ReplaceFileW(target.c_str(), temporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr))
            return lastError(path);
        if ((GetFileAttributesW(target.c_str()) & kSettableAttributes) != kept
            && !SetFileAttributesW(target.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL))
            return lastError(path);
        return {};
    }
};

} // namespace

std::string systemUserDataFolder()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(),
                                                     static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            std::string folder = toUtf8(buffer);
            if (!isSeparator(folder.back()))
                folder += kSeparator;
            return folder + "orvex-settings";
        }
        buffer.assign(length, L'\0');
    }
}

std::unique_ptr<FileSystem> makeSystemFileSystem()
{
    return std::make_unique<WindowsFileSystem>();
}

// Windows has no file size signal: a write past a quota simply fails.
void ignoreFileSizeSignal() { }

// A window program on Windows is asked to end through its window (WM_CLOSE),
// which Qt handles as a press of "Fin" between two events, never mid-write.
void catchEndRequests() { }

int watchEndRequests()
{
    return -1;
}

int takeEndRequest()
{
    return 0;
}

bool processRunning(std::uint64_t id)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace orvex
