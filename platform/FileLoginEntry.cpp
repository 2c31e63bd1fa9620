// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/LoginEntry.h"

namespace orvex {

namespace {

// Keeps the login entry as one file whose whole content is the entry's text, going through a
// FileSystem held by reference, which must outlive the object. The path usually comes from
// autostartFilePath, which is empty when the environment names no absolute folder. With an empty
// path, read and write fail with NotFound, while remove succeeds because there is nothing to take
// away.
class FileLoginEntry : public LoginEntry
{
public:
    FileLoginEntry(FileSystem &fileSystem, std::string path)
        : m_fileSystem(fileSystem), m_path(std::move(path))
    {
    }

    Result<std::optional<StoredLoginEntry>> read() override
    {
        if (m_path.empty())
            return Error { ErrorCode::NotFound, "no configuration folder" };
        // An autostart file is a few hundred bytes; anything far larger is
        // not ours.
        auto bytes = m_fileSystem.readFile(m_path, 64 * 1024);
        // A missing file is a success without a value, so a NotFound error from here can only mean
        // the empty path above.
        if (!bytes && bytes.error().code == ErrorCode::NotFound)
            return std::optional<StoredLoginEntry> {};
        if (!bytes)
            return bytes.error();
        return std::optional<StoredLoginEntry> { StoredLoginEntry {
                std::string(bytes.value().begin(), bytes.value().end()), false } };
    }

    Status write(const std::string &text) override
    {
        if (m_path.empty())
            return Error { ErrorCode::NotFound, "no configuration folder" };
        // The folder comes first because the atomic write puts its temporary file there: for
        // "/home/u/.config/autostart/x.desktop" that is "/home/u/.config/autostart".
        const std::size_t slash = m_path.find_last_of(m_fileSystem.separator());
        if (auto made = m_fileSystem.createFolder(m_path.substr(0, slash)); !made)
            return made;
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        return m_fileSystem.writeAtomically(m_path, bytes);
    }

    Status remove() override
    {
        if (m_path.empty())
            return {};
        Status removed = m_fileSystem.deleteFile(m_path);
        // An entry already gone counts as removed, so a second call succeeds too.
        if (!removed && removed.error().code == ErrorCode::NotFound)
            return {};
        return removed;
    }

    std::string where() const override { return m_path; }

private:
    FileSystem &m_fileSystem;
    std::string m_path;
};

} // namespace

std::string autostartFilePath()
{
    std::string config;
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME, which must be absolute
    // as well.
    if (const char *home = std::getenv("XDG_CONFIG_HOME"); home && home[0] == '/')
        config = home;
    else if (const char *user = std::getenv("HOME"); user && user[0] == '/')
        config = std::string(user) + "/.config";
    if (config.empty())
        return {};
    // "/cfg//" becomes "/cfg", so the path appended below follows a single slash.
    while (config.size() > 1 && config.back() == '/')
        config.pop_back();
    return config + "/autostart/orvex-settings-watch.desktop";
}

std::unique_ptr<LoginEntry> makeFileLoginEntry(FileSystem &fileSystem, std::string path)
{
    return std::make_unique<FileLoginEntry>(fileSystem, std::move(path));
}

} // namespace orvex
