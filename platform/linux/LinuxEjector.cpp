// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ejects through udisksctl, the UDisks2 daemon's own client: the daemon
// unmounts and powers off for the user at the seat without privileges, and
// running its client adds no library to the programs (orvexctl links its
// C++ runtime statically and has no D-Bus library).

#include <fcntl.h>
#include <mntent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Ejector.h"

extern char **environ;

namespace orvex {

namespace {

// The daemon's own calls time out after 25 s; a client still there after
// this is left and killed.
constexpr std::chrono::seconds kAnswerWait { 40 };

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The source the mount table gives for a mount point; the last mount there
// is the one seen.
std::optional<std::string> mountSource(const std::string &root)
{
    std::optional<std::string> source;
    if (FILE *table = ::setmntent("/proc/self/mounts", "r")) {
        std::vector<char> line(64 * 1024);
        mntent entry {};
        while (::getmntent_r(table, &entry, line.data(), static_cast<int>(line.size())))
            if (withoutTrailingSlash(entry.mnt_dir) == root)
                source = entry.mnt_fsname;
        ::endmntent(table);
    }
    return source;
}

struct Run
{
    enum class End { Exited, NotFound, NoAnswer, Failed } end = End::Failed;
    int status = -1;
    std::string output; // its standard output and error together
};

Run runClient(const std::vector<std::string> &arguments)
{
    Run run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    pid_t child = 0;
    const int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        run.end = failed == ENOENT ? Run::End::NotFound : Run::End::Failed;
        run.output = std::strerror(failed);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting { pipeEnds[0], POLLIN, 0 };
        if (::poll(&waiting, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        char buffer[512];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            run.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || (errno != EINTR && errno != EAGAIN))
            open = false; // the client has ended (or its output is lost)
    }
    ::close(pipeEnds[0]);
    if (open) {
        ::kill(child, SIGKILL);
        (void)::waitpid(child, nullptr, 0);
        run.end = Run::End::NoAnswer;
        return run;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    run.end = Run::End::Exited;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// The client's last line, what it says went wrong, without its prefix.
std::string lastLine(std::string output)
{
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    const std::size_t start = output.rfind('\n');
    std::string line = start == std::string::npos ? output : output.substr(start + 1);
    return line.empty() ? std::string("udisksctl") : line;
}

class UdisksEjector : public Ejector
{
public:
    EjectResult eject(const std::string &root) override
    {
        const std::string folder = withoutTrailingSlash(root);
        const std::optional<std::string> source = mountSource(folder);
        if (!source)
            return { EjectResult::Outcome::NotADisk, folder };
        if (source->rfind("/dev/", 0) != 0)
            return { EjectResult::Outcome::NotADisk, *source };
        const Run unmounted =
                runClient({ "udisksctl", "unmount", "--no-user-interaction", "-b", *source });
        if (auto failed = failure(unmounted))
            return *failed;
        // Unmounted, the drive may be unplugged; powering it off only
        // spares it the abrupt loss of power, and some drives cannot.
        (void)runClient({ "udisksctl", "power-off", "--no-user-interaction", "-b", *source });
        return { EjectResult::Outcome::Ejected, {} };
    }

private:
    static std::optional<EjectResult> failure(const Run &run)
    {
        switch (run.end) {
        case Run::End::Exited:
            if (run.status == 0)
                return std::nullopt;
            return EjectResult { EjectResult::Outcome::Refused, lastLine(run.output) };
        case Run::End::NotFound:
            return EjectResult { EjectResult::Outcome::NoTool, {} };
        case Run::End::NoAnswer:
            return EjectResult { EjectResult::Outcome::NoAnswer, {} };
        case Run::End::Failed:
            break;
        }
        return EjectResult { EjectResult::Outcome::Refused, run.output };
    }
};

} // namespace

std::unique_ptr<Ejector> makeSystemEjector()
{
    return std::make_unique<UdisksEjector>();
}

} // namespace orvex
