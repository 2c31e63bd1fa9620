// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WakeEvent.h"

namespace orvex {

// An in-memory file system for tests: drives whose current directory need not
// be their root, files with attributes, and a failure injectable at any call.
// Paths are compared exactly, names within a directory without regard to case
// (as findName promises). A file marked read-only refuses writes, as FAT does.
class FakeFileSystem : public FileSystem
{
public:
    enum class Operation {
        Drives,
        CurrentDirectory,
        FindName,
        FileSize,
        Identity,
        ReadFile,
        OpenSequential,
        SequentialRead,
        WriteInPlace,
        LockForRewrite, // holding the file against other writers
        RewriteChecked, // opening for the rewrite; with partialBytes, corruptSilently or
                        // putBackFails, the write
        RewriteReadBack, // what a checked rewrite reads back after writing: shows other
                         // bytes than the file holds, as a failing medium does
        WriteAtomically,
        Attributes,
        SetAttributes,
        CreateFolder,
        ListFiles,
        DeleteFile,
        CreatePrivately,
    };

    struct Failure
    {
        Operation operation = Operation::Drives;
        Error error;
        std::string path; // empty: any path (or drive root)
        int skip = 0; // matching calls that still succeed first
        std::optional<std::size_t> partialBytes; // writes: bytes that reach the file before failing
        bool corruptSilently = false; // writes: succeed but store altered bytes
        bool putBackFails = false; // checked rewrites: the old bytes cannot be put back
    };

    struct File
    {
        std::vector<std::uint8_t> bytes;
        FileAttributes attributes;
        std::uint64_t serial = 0; // its identity; a new file gets a new one
    };

    explicit FakeFileSystem(char separator = '\\');
    // Lets every hung call go before the fake goes away.
    ~FakeFileSystem() override;
    FakeFileSystem(const FakeFileSystem &) = delete;
    FakeFileSystem &operator=(const FakeFileSystem &) = delete;

    // Set-up.
    void addDrive(const std::string &root, const std::string &currentDirectory = {});
    // The serial and label of the drive at `root` (none until set); the
    // looks that follow see it.
    void setVolume(const std::string &root, VolumeIdentity volume);
    void addFile(const std::string &path, std::vector<std::uint8_t> bytes,
                 FileAttributes attributes = {});
    void removeFile(const std::string &path);
    // Changes a file's attributes behind the program's back; the file stays the same file.
    void setAttributesOf(const std::string &path, FileAttributes attributes);
    void setProgramFolder(const std::string &folder);
    void setUserDataFolder(const std::string &folder);
    // Folders are writable unless marked otherwise.
    void setFolderWritable(const std::string &folder, bool writable);
    void inject(Failure failure);
    // Another writer holds the file for its rewrite, for good.
    void holdRewriteLock(const std::string &path);
    // A drive that does not answer: looking for a file in `directory` blocks
    // until releaseHungCalls (or the fake's end), then fails with NoMedium.
    // The blocked call touches nothing else of the fake, from whatever thread.
    void hangOn(const std::string &directory);
    void releaseHungCalls();

    // Inspection.
    bool exists(const std::string &path) const;
    const File &file(const std::string &path) const; // the file must exist
    int calls(Operation operation) const;
    bool folderCreated(const std::string &folder) const;
    // The file signals not yet destroyed.
    int fileWatches() const;
    // A file signal's view of its file: what changes when anything changes it.
    std::string fileState(const std::string &folder, const std::string &fileName) const;

    // FileSystem.
    std::vector<Drive> drives() override;
    // Raised by whatever changes the file, the set-up calls included; no
    // handle to wait on: ask it.
    std::unique_ptr<ChangeSignal> watchFile(const std::string &folder,
                                            const std::string &fileName) override;
    Result<std::string> currentDirectory(const Drive &drive) override;
    Result<std::string> findName(const std::string &directory, const std::string &name) override;
    VolumeIdentity volumeIdentity(const std::string &directory) override;
    char separator() const override;
    Result<std::uint64_t> fileSize(const std::string &path) override;
    Result<FileIdentity> identity(const std::string &path) override;
    Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                               std::size_t maxBytes) override;
    Result<std::unique_ptr<SequentialReader>> openSequential(const std::string &path) override;
    Status writeInPlace(const std::string &path, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) override;
    Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                     std::chrono::milliseconds timeout) override;
    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override;
    Status writeAtomically(const std::string &path, std::span<const std::uint8_t> bytes) override;
    Result<FileAttributes> attributes(const std::string &path) override;
    Status setAttributes(const std::string &path, const FileAttributes &attributes) override;
    std::string programFolder() override;
    bool folderWritable(const std::string &folder) override;
    Status createFolder(const std::string &folder) override;
    Result<std::vector<std::string>> listFiles(const std::string &folder) override;
    Status deleteFile(const std::string &path) override;
    Status createPrivately(const std::string &path, std::span<const std::uint8_t> bytes) override;
    Status createPrivateFolder(const std::string &folder) override;
    void removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age) override;
    std::string userDataFolder() override;

    // Used by the fake's sequential reader.
    std::optional<Failure> takeFailure(Operation operation, const std::string &path);

private:
    class Handle;

    struct Gate
    {
        WakeEvent opened;
        std::atomic<int> waiting { 0 };
    };

    std::string directoryOf(const std::string &path) const;
    std::string nameOf(const std::string &path) const;

    char m_separator;
    std::vector<std::pair<Drive, std::string>> m_drives; // root, current directory
    std::map<std::string, File> m_files;
    std::map<std::string, VolumeIdentity> m_volumes; // by drive root, under m_callsMutex
    std::string m_programFolder;
    std::string m_userDataFolder;
    std::set<std::string> m_readOnlyFolders;
    std::set<std::string> m_createdFolders;
    std::set<std::string> m_lockedFiles;
    std::vector<Failure> m_failures;
    std::map<Operation, int> m_calls;
    std::vector<std::string> m_hungDirectories;
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    std::uint64_t m_nextSerial = 1;
    std::shared_ptr<int> m_fileWatches = std::make_shared<int>(0);
    std::mutex m_callsMutex; // the drive probes call from threads of their own
};

} // namespace orvex
