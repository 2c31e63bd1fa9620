// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace orvex::testsupport {

// A file system that hands every call to another one; a test overrides the
// calls it changes.
class ForwardingFileSystem : public FileSystem
{
public:
    // Takes ownership of the real system, which must not be null: the calls below use it
    // unchecked.
    explicit ForwardingFileSystem(std::unique_ptr<FileSystem> real) : m_real(std::move(real)) { }

    // The real system is a separate object, so calls it makes to its own methods do not come back
    // to a subclass's overrides. Changing one call here leaves the others as they were, even where
    // the real system builds one upon another.
    std::vector<Drive> drives() override { return m_real->drives(); }
    Result<std::string> currentDirectory(const Drive &drive) override
    {
        return m_real->currentDirectory(drive);
    }
    Result<std::string> findName(const std::string &directory, const std::string &name) override
    {
        return m_real->findName(directory, name);
    }
    char separator() const override { return m_real->separator(); }
    Result<std::uint64_t> fileSize(const std::string &path) override
    {
        return m_real->fileSize(path);
    }
    Result<FileIdentity> identity(const std::string &path) override
    {
        return m_real->identity(path);
    }
    Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                               std::size_t maxBytes) override
    {
        return m_real->readFile(path, maxBytes);
    }
    // The reader comes from the real system as it is, so its later reads do not pass through this
    // class.
    Result<std::unique_ptr<SequentialReader>> openSequential(const std::string &path) override
    {
        return m_real->openSequential(path);
    }
    Status writeInPlace(const std::string &path, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) override
    {
        return m_real->writeInPlace(path, offset, bytes);
    }
    // The real system does the waiting, so this blocks as long as it does. Overriding
    // openForRewrite alone does not affect files opened here.
    Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                     std::chrono::milliseconds timeout) override
    {
        return m_real->lockForRewrite(path, timeout);
    }
    // The returned file also talks straight to the real system. To change its writes or flushes, a
    // subclass must wrap it in an OpenFile of its own, as FaultyRewrites and MeanwhileRewrites do.
    Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) override
    {
        return m_real->openForRewrite(path);
    }
    Status writeAtomically(const std::string &path, std::span<const std::uint8_t> bytes) override
    {
        return m_real->writeAtomically(path, bytes);
    }
    Result<FileAttributes> attributes(const std::string &path) override
    {
        return m_real->attributes(path);
    }
    Status setAttributes(const std::string &path, const FileAttributes &attributes) override
    {
        return m_real->setAttributes(path, attributes);
    }
    std::string programFolder() override { return m_real->programFolder(); }
    bool folderWritable(const std::string &folder) override
    {
        return m_real->folderWritable(folder);
    }
    Status createFolder(const std::string &folder) override { return m_real->createFolder(folder); }
    Result<std::vector<std::string>> listFiles(const std::string &folder) override
    {
        return m_real->listFiles(folder);
    }
    Status deleteFile(const std::string &path) override { return m_real->deleteFile(path); }
    Status createPrivately(const std::string &path, std::span<const std::uint8_t> bytes) override
    {
        return m_real->createPrivately(path, bytes);
    }
    Status createPrivateFolder(const std::string &folder) override
    {
        return m_real->createPrivateFolder(folder);
    }
    void removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age) override
    {
        m_real->removeStaleTemporaryFiles(folder, age);
    }
    std::string userDataFolder() override { return m_real->userDataFolder(); }

protected:
    // Lets an override reach the real call; calling its own method by name instead would recurse.
    // The reference lasts only as long as this object.
    FileSystem &real() { return *m_real; }

private:
    // Set once by the constructor and destroyed with this object. It is private, so subclasses go
    // through real() and cannot replace it.
    std::unique_ptr<FileSystem> m_real;
};

} // namespace orvex::testsupport
