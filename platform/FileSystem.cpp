// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

namespace orvex {

std::string FileSystem::join(const std::string &directory, const std::string &name) const
{
    const char ownSeparator = separator();
    // Windows also takes '/' between names.
    const bool ended = !directory.empty()
            && (directory.back() == ownSeparator
                || (ownSeparator == '\\' && directory.back() == '/'));
    return ended ? directory + name : directory + ownSeparator + name;
}

Result<FileLook> FileSystem::probeFile(const std::string &directory, const std::string &name,
                                       std::size_t maxBytes, std::chrono::milliseconds timeout)
{
    auto found = probeName(directory, name, timeout);
    if (!found)
        return found.error();
    FileLook look { found.value(), std::nullopt, std::nullopt, std::nullopt };
    const std::string path = join(directory, look.name);
    if (auto size = fileSize(path))
        look.length = size.value();
    // The identity before and after the read: a file replaced meanwhile is
    // not taken for the one read.
    auto before = identity(path);
    auto bytes =
            before ? readFile(path, maxBytes) : Result<std::vector<std::uint8_t>>(before.error());
    auto after = bytes ? identity(path) : Result<FileIdentity>(bytes.error());
    if (before && bytes && after && before.value() == after.value()) {
        look.identity = before.value();
        look.bytes = std::move(bytes.value());
    }
    return look;
}

} // namespace orvex
