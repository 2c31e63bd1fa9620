#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex {

// An in-memory file system for tests: drives whose current directory need not
// be their root, files with attributes, and a failure injectable at any call.
// Paths are compared exactly, names within a directory without regard to case
// (as findName promises). A file marked read-only refuses writes, as FAT does.
class FakeFileSystem : public FileSystem {
public:
    enum class Operation {
        Drives,
        CurrentDirectory,
        FindName,
        FileSize,
        ReadFile,
        OpenSequential,
        SequentialRead,
        WriteInPlace,
        WriteAtomically,
        Attributes,
        SetAttributes,
        CreateFolder,
    };

    struct Failure {
        Operation operation = Operation::Drives;
        Error error;
        std::string path;                         // empty: any path (or drive root)
        int skip = 0;                             // matching calls that still succeed first
        std::optional<std::size_t> partialBytes;  // writes: bytes that reach the file before failing
        bool corruptSilently = false;             // writes: succeed but store altered bytes
    };

    struct File {
        std::vector<std::uint8_t> bytes;
        FileAttributes attributes;
    };

    explicit FakeFileSystem(char separator = '\\');

    // Set-up.
    void addDrive(const std::string& root, const std::string& currentDirectory = {});
    void addFile(const std::string& path, std::vector<std::uint8_t> bytes, FileAttributes attributes = {});
    void removeFile(const std::string& path);
    void setProgramFolder(const std::string& folder);
    // Folders are writable unless marked otherwise.
    void setFolderWritable(const std::string& folder, bool writable);
    void inject(Failure failure);

    // Inspection.
    bool exists(const std::string& path) const;
    const File& file(const std::string& path) const; // the file must exist
    int calls(Operation operation) const;
    bool folderCreated(const std::string& folder) const;

    // FileSystem.
    std::vector<Drive> drives() override;
    Result<std::string> currentDirectory(const Drive& drive) override;
    Result<std::string> findName(const std::string& directory, const std::string& name) override;
    std::string join(const std::string& directory, const std::string& name) const override;
    char separator() const override;
    Result<std::uint64_t> fileSize(const std::string& path) override;
    Result<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) override;
    Result<std::unique_ptr<SequentialReader>> openSequential(const std::string& path) override;
    Status writeInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    Status writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes) override;
    Result<FileAttributes> attributes(const std::string& path) override;
    Status setAttributes(const std::string& path, const FileAttributes& attributes) override;
    std::string programFolder() override;
    bool folderWritable(const std::string& folder) override;
    Status createFolder(const std::string& folder) override;

    // Used by the fake's sequential reader.
    std::optional<Failure> takeFailure(Operation operation, const std::string& path);

private:
    std::string directoryOf(const std::string& path) const;
    std::string nameOf(const std::string& path) const;

    char m_separator;
    std::vector<std::pair<Drive, std::string>> m_drives; // root, current directory
    std::map<std::string, File> m_files;
    std::string m_programFolder;
    std::set<std::string> m_readOnlyFolders;
    std::set<std::string> m_createdFolders;
    std::vector<Failure> m_failures;
    std::map<Operation, int> m_calls;
};

} // namespace orvex
