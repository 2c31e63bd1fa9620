#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvex {

// The file system services over POSIX calls and the Linux mount table.
//
// Drives are the mount table's entries in order of mount point, less pseudo
// and network file systems, which are dropped before anything touches their
// paths: a stat of a hung network mount blocks for ever. Hidden, system and
// read-only are the FAT attribute bits; on a file system without them
// (ENOTTY), read-only is the write permission and hidden and system read as
// clear and are not stored.
class LinuxFileSystem : public FileSystem {
public:
    static constexpr const char* kMountTable = "/proc/self/mounts";

    explicit LinuxFileSystem(std::string mountTable = kMountTable);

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

private:
    std::string m_mountTable;
};

// Whether a mount of this type can hold the player's files: false for pseudo
// file systems (proc, sysfs, cgroup, ...) and network ones (nfs, cifs, ...).
bool isLocalDiskType(std::string_view type);

// The folder of an executable's absolute path: "/usr/bin/editor" gives
// "/usr/bin", "/editor" gives "/".
std::string folderOfExecutable(const std::string& executablePath);

} // namespace orvex
