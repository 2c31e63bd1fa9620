// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-drive: makes the calls into one player's drive for the editor and
// answers on its standard output (see DriveWire.h), so that a drive that
// stops answering holds this process only, which the editor can leave.
//
//     orvex-drive find DIRECTORY NAME
//     orvex-drive look DIRECTORY NAME MAXBYTES

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/linux/LinuxFileSystem.h"
#include "platform/posix/DriveWire.h"

namespace {

using namespace orvex;

// The look's steps, each asked directly of the drive: this process is the
// one that may be left stuck.
class DirectLook : public LinuxFileSystem
{
public:
    Result<std::string> probeName(const std::string &directory, const std::string &name,
                                  std::chrono::milliseconds) override
    {
        return findName(directory, name);
    }
    Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                               std::size_t maxBytes, std::chrono::milliseconds timeout) override
    {
        return FileSystem::probeFile(directory, name, maxBytes, timeout);
    }
};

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
    writeWhole("usage: orvex-drive find DIRECTORY NAME | look DIRECTORY NAME MAXBYTES\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing of the editor's but the two pipes and the error output.
    (void)::close_range(3, ~0U, 0);
    if (argc < 4)
        return usage();
    const std::string_view command = argv[1];
    const std::string directory = argv[2];
    const std::string name = argv[3];
    DirectLook drive;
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
        writeLook(out, drive.probeFile(directory, name, maxBytes, {}));
    } else {
        return usage();
    }
    writeWhole(out.finish());
    return 0;
}
