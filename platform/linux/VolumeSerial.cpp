// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/VolumeSerial.h"

#include <dirent.h>
#include <unistd.h>
#include <linux/msdos_fs.h>
#include <mntent.h>
#include <sys/ioctl.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace orvex {

std::optional<std::uint32_t> fatVolumeSerial(int folder)
{
    __u32 serial = 0;
    // A serial of 0 is what a drive without one reads as elsewhere (Wine's
    // folders): it tells no drive from another.
    if (::ioctl(folder, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0 || serial == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(serial);
}

namespace {

std::string resolved(const std::string &path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr)
        return {};
    return buffer;
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The source device of the last mount at `mountPoint`: the one that shows.
std::string sourceOf(const std::string &mountTable, const std::string &mountPoint)
{
    std::string source;
    FILE *table = ::setmntent(mountTable.c_str(), "r");
    if (table == nullptr)
        return source;
    std::vector<char> line(16 * 1024);
    mntent entry {};
    while (::getmntent_r(table, &entry, line.data(), static_cast<int>(line.size())) != nullptr)
        if (withoutTrailingSlashes(entry.mnt_dir) == mountPoint)
            source = entry.mnt_fsname;
    ::endmntent(table);
    return source;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string unescapedLabel(const std::string &name)
{
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x'
            && hexDigit(name[i + 2]) >= 0 && hexDigit(name[i + 3]) >= 0) {
            label.push_back(static_cast<char>(hexDigit(name[i + 2]) * 16 + hexDigit(name[i + 3])));
            i += 3;
        } else {
            label.push_back(name[i]);
        }
    }
    return label;
}

std::string mountLabel(const std::string &mountTable, const std::string &mountPoint,
                       const std::string &labelFolder)
{
    // Without the system's names of devices (no labelled device, no udev)
    // there is no label to find: the mount table is not read for nothing.
    if (::access(labelFolder.c_str(), F_OK) != 0)
        return {};
    const std::string source = sourceOf(mountTable, withoutTrailingSlashes(mountPoint));
    // "tmpfs", "server:/share": no device of ours to name.
    if (source.empty() || source.front() != '/')
        return {};
    const std::string device = resolved(source);
    if (device.empty())
        return {};
    std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(labelFolder.c_str()), ::closedir);
    if (!folder)
        return {};
    std::string label;
    while (const dirent *entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Of two names for one device (udev keeps both spellings at times),
        // the first in sorted order, so that every look says the same.
        if (resolved(labelFolder + "/" + name) == device
            && (label.empty() || unescapedLabel(name) < label))
            label = unescapedLabel(name);
    }
    return label;
}

} // namespace orvex
