// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/LoginEntry.h"
#include "platform/Processes.h"

extern char **environ;

namespace orvex {

namespace {

// A process that has ended but whose parent has not yet asked how (a
// zombie): its state letter in /proc/PID/stat, after the name's ')'.
bool ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(") ");
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

class LinuxProcesses : public Processes
{
public:
    Status startDetached(const std::vector<std::string> &arguments) override
    {
        if (arguments.empty())
            return Error { ErrorCode::NotFound, "no program" };
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        for (int descriptor = 0; descriptor <= 2; ++descriptor)
            posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null",
                                             descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
        // A session of its own: the terminal or window that started it
        // closing sends it no hang-up.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        pid_t child = 0;
        const int failed =
                posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (failed != 0)
            return Error { failed == ENOENT ? ErrorCode::NotFound : ErrorCode::Io,
                           std::strerror(failed) };
        return {};
    }

    Status askToEnd(std::uint64_t id) override
    {
        const auto pid = static_cast<pid_t>(id);
        if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
            return Error { errno == EPERM ? ErrorCode::AccessDenied : ErrorCode::NotFound,
                           std::strerror(errno) };
        return {};
    }

    bool running(std::uint64_t id) override
    {
        // A watch this program started and that has ended is reaped here,
        // or it would count as running; another's child is left alone.
        const auto pid = static_cast<pid_t>(id);
        if (pid > 0 && static_cast<std::uint64_t>(pid) == id)
            (void)::waitpid(pid, nullptr, WNOHANG);
        return processRunning(id) && !ended(pid);
    }

    std::uint64_t currentId() override { return static_cast<std::uint64_t>(::getpid()); }
};

} // namespace

std::unique_ptr<Processes> makeSystemProcesses()
{
    return std::make_unique<LinuxProcesses>();
}

void acceptEndRequestsFromOthers() { }

std::unique_ptr<LoginEntry> makeSystemLoginEntry(FileSystem &fileSystem)
{
    return makeFileLoginEntry(fileSystem, autostartFilePath());
}

} // namespace orvex
