// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace orvex {

// The file system services every POSIX system shares: files through
// descriptors, our own folders, the end requests, and every call into a
// player's drive made by the drive helper (orvex-drive). What a system adds
// of its own (its drives, its file attributes, a rename that never
// replaces) is the part it writes, here below PosixFileSystem.
class PosixFileSystem : public FileSystem
{
public:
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

    // What a system adds, used by every open file of ours.
    // Hidden, system and read-only of an open file: here read-only is the
    // write permission, and hidden and system read as clear and are not
    // stored.
    virtual Result<FileAttributes> attributesOf(int fd, const std::string &path);
    virtual Status setAttributesOf(int fd, const FileAttributes &attributes,
                                   const std::string &path);
    // Renames `from` to `to` unless `to` exists: 0, EEXIST, or the errno of
    // the failure; ENOSYS, EINVAL or EOPNOTSUPP where the system cannot,
    // and a hard link is made instead.
    virtual int renameWithoutReplacing(const std::string &from, const std::string &to);

private:
    Status rewriteInPlace(const std::string &path, std::span<const std::uint8_t> bytes);
    Status replaceFile(const std::string &path, std::span<const std::uint8_t> bytes,
                       bool privately);
};

// An errno as our error about `path`, and the errno of now.
Error systemError(int number, const std::string &path);
Error lastError(const std::string &path);

// The descriptor watchEndRequests made, -1 before: a wait on a drive helper
// also watches it, so that an end request is not held up by a drive.
int endRequestsIfWatched();

// The folder of an executable's absolute path: "/usr/bin/editor" gives
// "/usr/bin", "/editor" gives "/".
std::string folderOfExecutable(const std::string &executablePath);

} // namespace orvex
