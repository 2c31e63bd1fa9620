// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FakeFileSystem.h"

#include <thread>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orvex {

namespace {

// Keeps a file system in memory and makes its calls fail on demand: a file is a map entry from its
// full path to bytes, attributes and a serial number, and a folder is mostly just the front part
// of such paths. Operations that can fail first call takeFailure, which counts the call and hands
// back an injected failure if one is due, and then look the path up. The readers, handles and
// change signals made here refer back to the fake, so it must outlive them. Calls on a hung
// directory wait at a shared gate until releaseHungCalls.
std::string lowered(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed. Folding goes byte by byte, so a multi-byte
    // UTF-8 letter is not folded as one character.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads from its own copy of the bytes, taken at opening, so later writes to the file do not show
// in a reader already open. The fake is asked on each read, which lets a failure strike in the
// middle of a file.
class FakeReader : public SequentialReader
{
public:
    FakeReader(FakeFileSystem &fs, std::string path, std::vector<std::uint8_t> bytes)
        : m_fs(fs), m_path(std::move(path)), m_bytes(std::move(bytes))
    {
    }

    Result<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        if (auto failure = m_fs.takeFailure(FakeFileSystem::Operation::SequentialRead, m_path))
            return failure->error;
        // The count is capped by what is left, so m_position cannot pass the end. A file of 10
        // bytes read with a buffer of 4 gives 4, 4, 2 and then 0, which marks the end.
        const std::size_t n = std::min(buffer.size(), m_bytes.size() - m_position);
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position), n, buffer.begin());
        m_position += n;
        return n;
    }

private:
    FakeFileSystem &m_fs;
    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

Error notFound(const std::string &path)
{
    return Error { ErrorCode::NotFound, "no such file: " + path };
}

// Detects changes by comparing snapshots from fileState. The shared counter goes up with each
// signal made and down with each destroyed, so fileWatches tells how many are alive.
class FakeChangeSignal : public ChangeSignal
{
public:
    FakeChangeSignal(const FakeFileSystem &fs, std::string folder, std::string fileName,
                     std::shared_ptr<int> count)
        : m_fs(fs),
          m_folder(std::move(folder)),
          m_fileName(std::move(fileName)),
          m_last(m_fs.fileState(m_folder, m_fileName)),
          m_count(std::move(count))
    {
        ++*m_count;
    }
    ~FakeChangeSignal() override { --*m_count; }
    // No system handle stands behind this signal; a change is found by calling takeChanges.
    std::intptr_t handle() const override { return -1; }
    bool takeChanges() override
    {
        std::string now = m_fs.fileState(m_folder, m_fileName);
        const bool changed = now != m_last;
        // The new snapshot becomes the base for the next call, so one change is reported once, and
        // several changes between two calls count as one. A file changed and put back exactly in
        // between goes unnoticed, unless it was replaced and has a new serial.
        m_last = std::move(now);
        return changed;
    }

private:
    const FakeFileSystem &m_fs;
    std::string m_folder;
    std::string m_fileName;
    // Must stay declared after m_fs, m_folder and m_fileName: members are initialised in order of
    // declaration, and the first snapshot is taken from those three.
    std::string m_last;
    std::shared_ptr<int> m_count;
};

} // namespace

FakeFileSystem::FakeFileSystem(char separator) : m_separator(separator) { }

FakeFileSystem::~FakeFileSystem()
{
    // The gate has to open before the wait below, or a call still hanging would keep the
    // destructor here for good.
    releaseHungCalls();
    // A hung call runs on in its own thread; wait until it has left.
    // Bounded waits that look again: a lost wake-up costs a moment, never
    // the test.
    while (m_gate->waiting != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The directory is matched as spelled, without adding or dropping a separator, and just findName
// hangs on it.
void FakeFileSystem::hangOn(const std::string &directory)
{
    m_hungDirectories.push_back(directory);
}

void FakeFileSystem::releaseHungCalls()
{
    m_gate->opened.raise();
}

void FakeFileSystem::addDrive(const std::string &root, const std::string &currentDirectory)
{
    m_drives.emplace_back(Drive { root }, currentDirectory.empty() ? root : currentDirectory);
}

void FakeFileSystem::setVolume(const std::string &root, VolumeIdentity volume)
{
    std::lock_guard lock(m_callsMutex);
    m_volumes[root] = std::move(volume);
}

// Finds the volume by comparing the start of the path with each known root. With roots / and
// /media/usb/, the folder /media/usb/music belongs to the second, as its root is longer. A folder
// under no known root gets a default identity.
VolumeIdentity FakeFileSystem::volumeIdentity(const std::string &directory)
{
    std::lock_guard lock(m_callsMutex);
    // The drive whose root holds the folder, the longest root first.
    const VolumeIdentity *found = nullptr;
    std::size_t foundLength = 0;
    for (const auto &[root, volume] : m_volumes) {
        // The second test lets a root written with its final separator match the same folder
        // written without it: /media/usb is inside /media/usb/. A root that is one separator alone
        // is left out, as cutting it would leave an empty path.
        const bool inside = directory.rfind(root, 0) == 0
                || (root.size() > 1 && root.back() == m_separator
                    && directory == root.substr(0, root.size() - 1));
        if (inside && root.size() >= foundLength) {
            found = &volume;
            foundLength = root.size();
        }
    }
    return found ? *found : VolumeIdentity {};
}

void FakeFileSystem::addFile(const std::string &path, std::vector<std::uint8_t> bytes,
                             FileAttributes attributes)
{
    // A path already present is replaced as a whole and gets a fresh serial, so identity and the
    // change signals see another file even when the bytes are equal.
    m_files[path] = File { std::move(bytes), attributes, m_nextSerial++ };
}

void FakeFileSystem::removeFile(const std::string &path)
{
    m_files.erase(path);
}

void FakeFileSystem::setAttributesOf(const std::string &path, FileAttributes attributes)
{
    // The file must be there already: at throws for an unknown path. The serial stays, so this is
    // still the same file to identity.
    m_files.at(path).attributes = attributes;
}

void FakeFileSystem::setProgramFolder(const std::string &folder)
{
    m_programFolder = folder;
}

// Sets what folderWritable answers and nothing more: the writing operations here do not look at
// this set. A folder is writable until it is named here.
void FakeFileSystem::setFolderWritable(const std::string &folder, bool writable)
{
    if (writable)
        m_readOnlyFolders.erase(folder);
    else
        m_readOnlyFolders.insert(folder);
}

bool FakeFileSystem::folderCreated(const std::string &folder) const
{
    return m_createdFolders.count(folder) != 0;
}

void FakeFileSystem::inject(Failure failure)
{
    m_failures.push_back(std::move(failure));
}

bool FakeFileSystem::exists(const std::string &path) const
{
    return m_files.count(path) != 0;
}

// A missing file throws instead of returning an error, since asking for it is a mistake in the
// calling test and not a case to handle.
const FakeFileSystem::File &FakeFileSystem::file(const std::string &path) const
{
    auto it = m_files.find(path);
    if (it == m_files.end())
        throw std::logic_error("fake file system: no file " + path);
    return it->second;
}

int FakeFileSystem::calls(Operation operation) const
{
    auto it = m_calls.find(operation);
    return it == m_calls.end() ? 0 : it->second;
}

// Counts the call, then looks for the first injected failure with the same operation and a
// matching path; an empty path in the failure matches any. A failure is used up once returned, so
// to fail twice it must be injected twice. The lock covers the counters and the list, as calls may
// come from several threads.
std::optional<FakeFileSystem::Failure> FakeFileSystem::takeFailure(Operation operation,
                                                                   const std::string &path)
{
    std::lock_guard lock(m_callsMutex);
    ++m_calls[operation];
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (it->operation != operation || (!it->path.empty() && it->path != path))
            continue;
        // A failure with skip 2 lets two matching calls pass and strikes at the third. The search
        // stops here even when a later entry would match, so failures for the same call take
        // effect in the order they were injected.
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        Failure failure = *it;
        m_failures.erase(it);
        return failure;
    }
    return std::nullopt;
}

// The separator stays at the end of the result, so callers bring their folder to the same form
// before comparing. A path without a separator gives an empty folder.
std::string FakeFileSystem::directoryOf(const std::string &path) const
{
    const auto cut = path.find_last_of(m_separator);
    if (cut == std::string::npos)
        return {};
    return path.substr(0, cut + 1);
}

std::string FakeFileSystem::nameOf(const std::string &path) const
{
    const auto cut = path.find_last_of(m_separator);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

int FakeFileSystem::fileWatches() const
{
    return *m_fileWatches;
}

// Packs all that a watcher may notice into one string: path, bytes, serial and the three
// attributes of each file whose name matches without regard to case. An absent file gives an empty
// string, so creation and removal show up as changes too.
std::string FakeFileSystem::fileState(const std::string &folder, const std::string &fileName) const
{
    std::string state;
    const std::string inFolder = join(folder, "");
    for (const auto &[path, file] : m_files) {
        if (directoryOf(path) != inFolder || lowered(nameOf(path)) != lowered(fileName))
            continue;
        state.append(path).append(1, '\0');
        state.append(file.bytes.begin(), file.bytes.end());
        // The serial tells a replaced file from an untouched one when their bytes are the same.
        state.append(std::to_string(file.serial));
        state.append({ char('0' + file.attributes.hidden), char('0' + file.attributes.system),
                       char('0' + file.attributes.readOnly) });
    }
    return state;
}

std::unique_ptr<ChangeSignal> FakeFileSystem::watchFile(const std::string &folder,
                                                        const std::string &fileName)
{
    return std::make_unique<FakeChangeSignal>(*this, folder, fileName, m_fileWatches);
}

std::vector<Drive> FakeFileSystem::drives()
{
    std::vector<Drive> result;
    // The return type has no room for an error, so a failure shows as an empty list. The path
    // passed is empty, so a failure injected with a path of its own does not match here.
    if (takeFailure(Operation::Drives, {}))
        return result;
    for (const auto &[drive, current] : m_drives)
        result.push_back(drive);
    return result;
}

Result<std::string> FakeFileSystem::currentDirectory(const Drive &drive)
{
    if (auto failure = takeFailure(Operation::CurrentDirectory, drive.root))
        return failure->error;
    for (const auto &[known, current] : m_drives)
        if (known.root == drive.root)
            return current;
    return Error { ErrorCode::NoMedium, "no such drive: " + drive.root };
}

Result<std::string> FakeFileSystem::findName(const std::string &directory, const std::string &name)
{
    // Hung directories are checked before takeFailure, so a hanging call is neither counted nor
    // able to use up an injected failure.
    if (std::find(m_hungDirectories.begin(), m_hungDirectories.end(), directory)
        != m_hungDirectories.end()) {
        // An own share of the gate: once waiting drops to zero the destructor may finish and the
        // fake may be gone while this thread is still leaving. For the same reason nothing after
        // the wait touches a member.
        const std::shared_ptr<Gate> gate = m_gate;
        ++gate->waiting;
        while (!gate->opened.waitFor(std::chrono::milliseconds(20))) { }
        --gate->waiting;
        return Error { ErrorCode::NoMedium, directory + ": the drive did not answer" };
    }
    if (auto failure = takeFailure(Operation::FindName, directory))
        return failure->error;
    const std::string folder = join(directory, "");
    std::vector<std::string> matches;
    // Collects every file of the folder whose name matches without regard to case, since the map
    // can hold both a.txt and A.TXT; preferredSpelling then chooses among them.
    for (const auto &[path, file] : m_files)
        if (directoryOf(path) == folder && lowered(nameOf(path)) == lowered(name))
            matches.push_back(nameOf(path));
    if (matches.empty())
        return notFound(join(directory, name));
    return preferredSpelling(std::move(matches), name);
}

char FakeFileSystem::separator() const
{
    return m_separator;
}

Result<std::uint64_t> FakeFileSystem::fileSize(const std::string &path)
{
    if (auto failure = takeFailure(Operation::FileSize, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    return static_cast<std::uint64_t>(it->second.bytes.size());
}

Result<FileIdentity> FakeFileSystem::identity(const std::string &path)
{
    if (auto failure = takeFailure(Operation::Identity, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    // The serial serves as the file's number: writing in place keeps it, while an atomic replace
    // or a new addFile changes it.
    return FileIdentity { 0, it->second.serial };
}

Result<std::vector<std::uint8_t>> FakeFileSystem::readFile(const std::string &path,
                                                           std::size_t maxBytes)
{
    if (auto failure = takeFailure(Operation::ReadFile, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    // The limit is inclusive: a file of exactly maxBytes is read. A larger one is refused whole,
    // not cut short.
    if (it->second.bytes.size() > maxBytes)
        return Error { ErrorCode::TooLarge, path };
    return it->second.bytes;
}

Result<std::unique_ptr<SequentialReader>> FakeFileSystem::openSequential(const std::string &path)
{
    if (auto failure = takeFailure(Operation::OpenSequential, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    return std::unique_ptr<SequentialReader>(new FakeReader(*this, path, it->second.bytes));
}

// A plain injected failure returns before anything is stored. With partialBytes the first part is
// stored and the error returned; with corruptSilently the data is stored with its first byte
// inverted and success is reported.
Status FakeFileSystem::writeInPlace(const std::string &path, std::uint64_t offset,
                                    std::span<const std::uint8_t> bytes)
{
    auto failure = takeFailure(Operation::WriteInPlace, path);
    auto it = m_files.find(path);
    if (failure && !failure->partialBytes && !failure->corruptSilently)
        return failure->error;
    if (it == m_files.end())
        return notFound(path);
    if (it->second.attributes.readOnly)
        return Error { ErrorCode::AccessDenied, "read-only file: " + path };
    auto &stored = it->second.bytes;
    std::size_t count = bytes.size();
    // With partialBytes 3, a write of 10 bytes at offset 100 changes bytes 100 to 102 and then
    // fails. The minimum keeps a larger partialBytes from reading past the data given.
    if (failure && failure->partialBytes)
        count = std::min(count, *failure->partialBytes);
    // Writing past the end grows the file, and a gap before the offset is filled with zeros. The
    // copy below relies on the room made here.
    if (stored.size() < offset + count)
        stored.resize(offset + count);
    std::copy_n(bytes.begin(), count, stored.begin() + static_cast<std::ptrdiff_t>(offset));
    if (failure && failure->corruptSilently && count > 0) {
        stored[offset] = static_cast<std::uint8_t>(stored[offset] ^ 0xFF);
        return {};
    }
    if (failure)
        return failure->error;
    return {};
}

// A file of the fake opened for a checked rewrite. The failure injected at
// its opening plays out in its writes; reads after a write may show other
// bytes than the file holds, as a failing medium does.
class FakeFileSystem::Handle : public OpenFile
{
public:
    Handle(FakeFileSystem &fs, std::string path, std::optional<Failure> failure, bool locks)
        : m_fs(fs), m_path(std::move(path)), m_failure(std::move(failure)), m_locks(locks)
    {
    }
    ~Handle() override
    {
        // Just a handle from lockForRewrite owns the lock; one from openForRewrite must not
        // release a lock that another handle holds.
        if (m_locks)
            m_fs.m_lockedFiles.erase(m_path);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    Result<FileIdentity> identity() override
    {
        File *file = find();
        if (!file)
            return notFound(m_path);
        return FileIdentity { 0, file->serial };
    }
    Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) override
    {
        File *file = find();
        if (!file)
            return notFound(m_path);
        if (file->bytes.size() > maxBytes)
            return Error { ErrorCode::TooLarge, m_path };
        std::vector<std::uint8_t> seen = file->bytes;
        // The order of the tests matters: before the first write, or on an empty file, takeFailure
        // is not asked, so the injected failure is neither counted nor used up. The altered byte
        // is in the returned copy, and the stored file stays as it was.
        if (m_written && !seen.empty() && m_fs.takeFailure(Operation::RewriteReadBack, m_path))
            seen[0] = static_cast<std::uint8_t>(seen[0] ^ 0x55);
        return seen;
    }
    Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        File *file = find();
        if (!file)
            return notFound(m_path);
        // The first write takes the partial or silently corrupting failure; later ones, taken as
        // the attempt to put the old bytes back, fail if putBackFails is set. With partialBytes 4
        // and putBackFails, a first write of 16 bytes stores 4 and fails, and the second stores
        // nothing, leaving the file half changed.
        const bool first = !m_written;
        m_written = true;
        if (!first && m_failure && m_failure->putBackFails)
            return m_failure->error;
        std::size_t count = bytes.size();
        const bool partial = first && m_failure && m_failure->partialBytes;
        if (partial)
            count = std::min(count, *m_failure->partialBytes);
        if (file->bytes.size() < offset + count)
            file->bytes.resize(offset + count);
        std::copy_n(bytes.begin(), count,
                    file->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        if (first && m_failure && m_failure->corruptSilently && count > 0)
            file->bytes[offset] = static_cast<std::uint8_t>(file->bytes[offset] ^ 0xFF);
        if (partial)
            return m_failure->error;
        return {};
    }
    Status resize(std::uint64_t size) override
    {
        File *file = find();
        if (!file)
            return notFound(m_path);
        // Unlike in writeAt, putBackFails applies here even before the first write.
        if (m_failure && m_failure->putBackFails)
            return m_failure->error;
        file->bytes.resize(size);
        return {};
    }
    // Writes land in the map at once, so there is nothing to flush.
    Status flush() override { return {}; }
    Result<FileAttributes> attributes() override
    {
        if (auto failure = m_fs.takeFailure(Operation::Attributes, m_path))
            return failure->error;
        File *file = find();
        if (!file)
            return notFound(m_path);
        return file->attributes;
    }
    Status setAttributes(const FileAttributes &attributes) override
    {
        if (auto failure = m_fs.takeFailure(Operation::SetAttributes, m_path))
            return failure->error;
        File *file = find();
        if (!file)
            return notFound(m_path);
        file->attributes = attributes;
        return {};
    }

private:
    // Looked up anew on each call, because the file may be removed while the handle is open; the
    // operations then answer NotFound instead of using a dangling pointer.
    File *find()
    {
        auto it = m_fs.m_files.find(m_path);
        return it == m_fs.m_files.end() ? nullptr : &it->second;
    }

    FakeFileSystem &m_fs;
    std::string m_path;
    std::optional<Failure> m_failure;
    bool m_locks;
    bool m_written = false;
};

// Plays another writer: the path counts as locked though no handle owns it, so lockForRewrite
// answers Busy.
void FakeFileSystem::holdRewriteLock(const std::string &path)
{
    m_lockedFiles.insert(path);
}

Result<std::unique_ptr<OpenFile>> FakeFileSystem::lockForRewrite(const std::string &path,
                                                                 std::chrono::milliseconds)
{
    if (auto failure = takeFailure(Operation::LockForRewrite, path))
        return failure->error;
    if (m_files.count(path) == 0)
        return notFound(path);
    // Nothing else runs while a fake call waits: a held lock is held for good.
    if (m_lockedFiles.count(path) != 0)
        return Error { ErrorCode::Busy, path + ": held by another writer" };
    // Taken just before the handle is made, whose destructor gives it back. The handle carries no
    // failure of its own, so its writes go through unless takeFailure strikes one of its calls.
    m_lockedFiles.insert(path);
    return std::unique_ptr<OpenFile>(new Handle(*this, path, std::nullopt, true));
}

Result<std::unique_ptr<OpenFile>> FakeFileSystem::openForRewrite(const std::string &path)
{
    auto failure = takeFailure(Operation::RewriteChecked, path);
    // A failure that describes how writes go wrong does not stop the opening: it travels into the
    // handle and plays out there. Any other is returned at once.
    if (failure && !failure->partialBytes && !failure->corruptSilently && !failure->putBackFails)
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    if (it->second.attributes.readOnly)
        return Error { ErrorCode::AccessDenied, "read-only file: " + path };
    return std::unique_ptr<OpenFile>(new Handle(*this, path, std::move(failure), false));
}

Status FakeFileSystem::writeAtomically(const std::string &path, std::span<const std::uint8_t> bytes)
{
    if (auto failure = takeFailure(Operation::WriteAtomically, path)) {
        if (failure->corruptSilently) {
            std::vector<std::uint8_t> altered(bytes.begin(), bytes.end());
            if (!altered.empty())
                altered[0] = static_cast<std::uint8_t>(altered[0] ^ 0xFF);
            // The entry is changed in place, so an existing file keeps its attributes, but the new
            // serial makes it look replaced, as after a real rename.
            File &replaced = m_files[path];
            replaced.bytes = std::move(altered);
            replaced.serial = m_nextSerial++;
            return {};
        }
        // A failed atomic replace leaves the previous file as it was.
        return failure->error;
    }
    // The attributes of the file being replaced carry over to the new one; a path not yet there
    // starts with default attributes.
    FileAttributes kept;
    if (auto it = m_files.find(path); it != m_files.end())
        kept = it->second.attributes;
    // The rename puts a new file under the path.
    m_files[path] =
            File { std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kept, m_nextSerial++ };
    return {};
}

Result<FileAttributes> FakeFileSystem::attributes(const std::string &path)
{
    if (auto failure = takeFailure(Operation::Attributes, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    return it->second.attributes;
}

Status FakeFileSystem::setAttributes(const std::string &path, const FileAttributes &attributes)
{
    if (auto failure = takeFailure(Operation::SetAttributes, path))
        return failure->error;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return notFound(path);
    it->second.attributes = attributes;
    return {};
}

std::string FakeFileSystem::programFolder()
{
    return m_programFolder;
}

void FakeFileSystem::setUserDataFolder(const std::string &folder)
{
    m_userDataFolder = folder;
}

std::string FakeFileSystem::userDataFolder()
{
    return m_userDataFolder;
}

Result<std::vector<std::string>> FakeFileSystem::listFiles(const std::string &folder)
{
    if (auto failure = takeFailure(Operation::ListFiles, folder))
        return failure->error;
    // Brought to the form directoryOf returns, so /a and /a/ list the same. Files in subfolders
    // have a longer folder part and are left out. A folder without files gives an empty list, not
    // an error.
    std::string wanted = folder;
    if (wanted.empty() || wanted.back() != m_separator)
        wanted += m_separator;
    std::vector<std::string> names;
    for (const auto &[path, file] : m_files)
        if (directoryOf(path) == wanted)
            names.push_back(nameOf(path));
    return names;
}

Status FakeFileSystem::deleteFile(const std::string &path)
{
    if (auto failure = takeFailure(Operation::DeleteFile, path))
        return failure->error;
    if (m_files.erase(path) == 0)
        return notFound(path);
    return {};
}

Status FakeFileSystem::createPrivately(const std::string &path, std::span<const std::uint8_t> bytes)
{
    if (auto failure = takeFailure(Operation::CreatePrivately, path))
        return failure->error;
    // Never overwrites: a taken path is answered with Exists and the old file stays.
    if (m_files.count(path) != 0)
        return Error { ErrorCode::Exists, "taken: " + path };
    m_files[path] =
            File { std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {}, m_nextSerial++ };
    return {};
}

Status FakeFileSystem::createPrivateFolder(const std::string &folder)
{
    // Goes through createFolder, so it counts as CreateFolder and fails with failures injected for
    // that operation.
    return createFolder(folder);
}

// Nothing to clean up: writeAtomically here leaves no temporary files behind.
void FakeFileSystem::removeStaleTemporaryFiles(const std::string &, std::chrono::minutes) { }

bool FakeFileSystem::folderWritable(const std::string &folder)
{
    return m_readOnlyFolders.count(folder) == 0;
}

Status FakeFileSystem::createFolder(const std::string &folder)
{
    if (auto failure = takeFailure(Operation::CreateFolder, folder))
        return failure->error;
    // The folder is just noted for folderCreated; files can be added under a path whose folder was
    // never created. Creating it again succeeds as well.
    m_createdFolders.insert(folder);
    return {};
}

} // namespace orvex
