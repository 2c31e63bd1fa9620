// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-drive: makes the calls into one player's drive for the editor and
// answers on its standard output (see DriveWire.h), so that a drive that
// stops answering holds this process only, which the editor can leave.
//
//     orvex-drive find DIRECTORY NAME
//     orvex-drive look DIRECTORY NAME MAXBYTES
//     orvex-drive rewrite PATH     (the request on standard input)
//
// The rewrite is the checked rewrite of FileSystem, run here whole: the lock
// is taken here, and where the protocol calls back (the file checked, or
// left as before after a failed write) the helper asks its caller
// and waits for it to say go on (DriveHelper.h).

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/posix/DriveHelper.h"
#include "platform/posix/DriveWire.h"
#include "platform/linux/VolumeSerial.h"

namespace {

using namespace orvex;

// The look's steps, each asked directly of the drive (this process is the
// one that may be left stuck): the name, then the length, then the bytes
// through one descriptor, and the identity before and after, so that a file
// replaced meanwhile is not taken for the one read.
Result<FileLook> look(FileSystem &drive, const std::string &directory, const std::string &name,
                      std::size_t maxBytes)
{
    auto found = drive.findName(directory, name);
    if (!found)
        return found.error();
    FileLook seen { found.value(), std::nullopt, std::nullopt, std::nullopt, {} };
    if (const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
        folder >= 0) {
        seen.volume.serial = fatVolumeSerial(folder);
        ::close(folder);
    }
    const std::string path = drive.join(directory, seen.name);
    struct stat before
    {
    };
    if (::lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return seen;
    seen.length = static_cast<std::uint64_t>(before.st_size);
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return seen;
    struct stat opened
    {
    };
    std::vector<std::uint8_t> bytes;
    bool whole = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && opened.st_dev == before.st_dev && opened.st_ino == before.st_ino;
    if (whole) {
        std::uint8_t chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
                whole = false; // unreadable, or more than the look holds
                break;
            }
            if (n == 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    }
    ::close(fd);
    struct stat after
    {
    };
    if (whole && ::lstat(path.c_str(), &after) == 0 && after.st_dev == opened.st_dev
        && after.st_ino == opened.st_ino) {
        seen.identity = FileIdentity { static_cast<std::uint64_t>(opened.st_dev),
                                       static_cast<std::uint64_t>(opened.st_ino) };
        seen.bytes = std::move(bytes);
    }
    return seen;
}

void writeWhole(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(1, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

int usage()
{
    writeWhole("usage: orvex-drive find DIRECTORY NAME | look DIRECTORY NAME MAXBYTES"
               " | rewrite PATH\n");
    return 2;
}

// The whole request from standard input; none when it ends short.
std::optional<WireFields> readRequest()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        if (auto fields = readWire(text))
            return fields;
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Asks the caller to do its part: false when it has gone, and nothing more
// may be done for it.
bool ask(std::string_view key)
{
    WireWriter question;
    question.put(key, {});
    std::string text = question.finish();
    text.resize(text.size() - std::string_view("end 0\n").size());
    writeWhole(text);
    char go = 0;
    ssize_t n;
    do
        n = ::read(0, &go, 1);
    while (n < 0 && errno == EINTR);
    return n == 1 && go == kGoOn;
}

int rewrite(FileSystem &drive, const std::string &path)
{
    writeWhole("+");
    const auto fields = readRequest();
    if (!fields)
        return 2;
    auto request = readRewriteRequest(*fields);
    if (!request)
        return 2;
    // Without the caller's go the write is not made: the history may not
    // hold what the file held.
    request->checked = [] {
        if (!ask("checked"))
            ::_exit(3);
    };
    request->leftAsBefore = [] { (void)ask("left"); };
    WireWriter out;
    writeRewriteReport(out, drive.FileSystem::rewriteChecked(path, *request));
    writeWhole(out.finish());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing of the editor's but the two pipes and the error output.
    (void)::close_range(3, ~0U, 0);
    // The system's own file system: its file attributes, its locks.
    const auto system = makeSystemFileSystem();
    FileSystem &drive = *system;
    if (argc == 3 && std::string_view(argv[1]) == "rewrite")
        return rewrite(drive, argv[2]);
    if (argc < 4)
        return usage();
    const std::string_view command = argv[1];
    const std::string directory = argv[2];
    const std::string name = argv[3];
    WireWriter out;
    if (command == "find" && argc == 4) {
        writeWhole("+");
        auto found = drive.findName(directory, name);
        if (found)
            out.put("name", found.value());
        else
            writeError(out, found.error());
    } else if (command == "look" && argc == 5) {
        std::size_t maxBytes = 0;
        const std::string_view limit = argv[4];
        if (std::from_chars(limit.data(), limit.data() + limit.size(), maxBytes).ptr
            != limit.data() + limit.size())
            return usage();
        writeWhole("+");
        writeLook(out, look(drive, directory, name, maxBytes));
    } else {
        return usage();
    }
    writeWhole(out.finish());
    return 0;
}
