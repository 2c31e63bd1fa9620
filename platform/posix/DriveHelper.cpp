// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/DriveHelper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/posix/PosixFileSystem.h"

extern char **environ;

namespace orvex {

namespace {

constexpr const char *kProgramName = "orvex-drive";
#ifndef ORVEX_DRIVE_FROM_PROGRAM
#define ORVEX_DRIVE_FROM_PROGRAM "../libexec/orvex-settings"
#endif
// What the helper says first, before it asks its drive anything.
constexpr char kStarted = '+';
// How long the helper may take to start on a busy machine before its drive
// counts as one that did not answer.
constexpr std::chrono::seconds kHelperStart { 10 };
// How long the helper may go on once the program was asked to end: a write
// under way on a drive that answers is finished first.
constexpr std::chrono::milliseconds kEndGrace { 500 };

// A helper killed but not reaped yet, with the directory it was stuck on.
struct StrayHelper
{
    pid_t child;
    std::string directory;
    bool reapedByLooks; // no thread waits for it: the next look reaps it
};

// Never destroyed: a reaping thread may still use them while the program ends.
std::mutex &g_mutex = *new std::mutex;
std::vector<StrayHelper> &g_strays = *new std::vector<StrayHelper>;
// When each directory last failed to answer in time: it is passed over for
// a while even once its helper has gone, so that a drive that hangs costs
// the scans that follow nothing.
std::map<std::string, std::chrono::steady_clock::time_point> &g_givenUp =
        *new std::map<std::string, std::chrono::steady_clock::time_point>;

std::string withoutTrailingSlash(std::string directory)
{
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    return directory;
}

// True when a helper asked about `directory` is still stuck in its drive,
// or the directory failed to answer a short while ago.
bool passedOver(const std::string &directory)
{
    std::lock_guard lock(g_mutex);
    std::erase_if(g_strays, [](const StrayHelper &stray) {
        return stray.reapedByLooks && ::waitpid(stray.child, nullptr, WNOHANG) != 0;
    });
    if (std::any_of(g_strays.begin(), g_strays.end(),
                    [&](const StrayHelper &stray) { return stray.directory == directory; }))
        return true;
    const auto givenUp = g_givenUp.find(directory);
    if (givenUp == g_givenUp.end())
        return false;
    if (std::chrono::steady_clock::now() - givenUp->second < kPassOverAfterSilence)
        return true;
    g_givenUp.erase(givenUp);
    return false;
}

// A killed helper is reaped the moment its drive lets it end, by a thread
// that only waits for it (it never touches the drive); where no thread can
// be had, the next look reaps it. Called with g_mutex held.
void reapWhenEnded(pid_t child, const std::string &directory)
{
    bool waited = true;
    try {
        std::thread([child] {
            sigset_t all;
            ::sigfillset(&all);
            ::pthread_sigmask(SIG_SETMASK, &all, nullptr);
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
            std::lock_guard lock(g_mutex);
            std::erase_if(g_strays, [&](const StrayHelper &stray) { return stray.child == child; });
        }).detach();
    } catch (const std::system_error &) {
        waited = false;
    }
    g_strays.push_back({ child, directory, !waited });
}

bool exists(const std::string &path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

std::string executableFolder()
{
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return ".";
    buffer.resize(static_cast<std::size_t>(n));
    const auto cut = buffer.find_last_of('/');
    return cut == 0 ? "/" : buffer.substr(0, cut);
}

class SpawnSetup
{
public:
    SpawnSetup()
    {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

Error noAnswer(const std::string &directory)
{
    return Error { ErrorCode::NoMedium, directory + ": the drive did not answer" };
}

void closeQuietly(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Writes `text` to a pipe whose reader may have gone: EPIPE then, never the
// SIGPIPE that would end the program.
void sendQuietly(int fd, std::string_view text)
{
    sigset_t pipeSignal;
    sigset_t before;
    ::sigemptyset(&pipeSignal);
    ::sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool broken = false;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        broken = n < 0 && errno == EPIPE;
        if (n <= 0)
            break;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    // Ours, not one sent to the process: taken before it is let through.
    if (broken && !::sigismember(&before, SIGPIPE)) {
        const timespec none {};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) { }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

} // namespace

std::string driveHelperProgram()
{
    if (const char *given = std::getenv("ORVEX_DRIVE_HELPER"); given && given[0] != '\0')
        return given;
    static const std::string found = [] {
        const std::string folder = executableFolder();
        const std::string beside = folder + "/" + kProgramName;
        if (exists(beside))
            return beside;
        return folder + "/" ORVEX_DRIVE_FROM_PROGRAM "/" + kProgramName;
    }();
    return found;
}

Result<WireFields> askDriveHelper(const std::string &directory,
                                  const std::vector<std::string> &arguments, std::string_view input,
                                  std::chrono::milliseconds timeout,
                                  const HelperQuestions &questions)
{
    const std::string asked = withoutTrailingSlash(directory);
    if (passedOver(asked))
        return Error { ErrorCode::NoMedium, directory + ": still stuck since an earlier look" };

    int answer[2] = { -1, -1 };
    int request[2] = { -1, -1 };
    if (::pipe2(answer, O_CLOEXEC) != 0)
        return Error { ErrorCode::Io, std::string("pipe: ") + std::strerror(errno) };
    if (::pipe2(request, O_CLOEXEC) != 0) {
        const int failure = errno;
        closeQuietly(answer[0]);
        closeQuietly(answer[1]);
        return Error { ErrorCode::Io, std::string("pipe: ") + std::strerror(failure) };
    }
    // Raised above the standard streams, so that putting them in place never
    // overwrites one: in a program started with a stream closed, a pipe may
    // be 0, 1 or 2.
    for (int *end : { &answer[0], &answer[1], &request[0], &request[1] }) {
        const int raised = ::fcntl(*end, F_DUPFD_CLOEXEC, 10);
        if (raised >= 0) {
            ::close(*end);
            *end = raised;
        }
    }
    SpawnSetup setup;
    // The helper's error output goes nowhere: whoever reads ours (a
    // terminal, CTest) must never wait on a helper stuck in a drive.
    ::posix_spawn_file_actions_adddup2(&setup.actions, answer[1], 1);
    ::posix_spawn_file_actions_adddup2(&setup.actions, request[0], 0);
    ::posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
    // Every signal blocked: a terminal's Ctrl+C is ours to act on, and only
    // our SIGKILL ends the helper.
    sigset_t all;
    ::sigfillset(&all);
    ::posix_spawnattr_setsigmask(&setup.attributes, &all);
    ::posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK);

    const std::string program = driveHelperProgram();
    std::vector<std::string> words { program };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes,
                                      argv.data(), environ);
    closeQuietly(answer[1]);
    closeQuietly(request[0]);
    if (spawned != 0) {
        closeQuietly(answer[0]);
        closeQuietly(request[1]);
        return Error { ErrorCode::Io, program + ": " + std::strerror(spawned) };
    }

    // The request is small: the pipe takes it whole, and a helper that has
    // ended makes the write fail rather than wait.
    sendQuietly(request[1], input);
    if (questions.keys.empty())
        closeQuietly(request[1]);

    // The drive's time starts once it is asked: the helper's first byte says
    // it has started, which may take a while on a busy machine.
    auto deadline = std::chrono::steady_clock::now() + kHelperStart;
    bool started = false;
    bool complete = false;
    // The program asked to end: a helper in a drive that does not answer
    // must not hold that up.
    const int endRequests = endRequestsIfWatched();
    bool endAsked = false;
    bool waitLeft = false; // `waiting` said to wait no more
    bool notOurs = false;
    const auto restartClock = [&] {
        const auto next = std::chrono::steady_clock::now() + timeout;
        deadline = endAsked ? std::min(deadline, next) : next;
    }; // its first byte is not our helper's: it is not waited for
    std::string message;
    std::size_t taken = 0; // how much of `message` is whole fields, questions taken out
    char buffer[8192];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready[2] { { answer[0], POLLIN, 0 }, { endRequests, POLLIN, 0 } };
        const nfds_t watched = endRequests >= 0 && !endAsked ? 2 : 1;
        const bool waits = questions.waiting && questions.period < left;
        const auto pollFor = waits ? questions.period : left + std::chrono::milliseconds(1);
        const int polled = ::poll(ready, watched, static_cast<int>(pollFor.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0 && waits) {
            if (questions.waiting())
                continue;
            waitLeft = true;
            break;
        }
        if (polled <= 0)
            break;
        if (watched == 2 && (ready[1].revents & POLLIN) != 0) {
            // Left on the descriptor for the program to take.
            endAsked = true;
            deadline = std::min(deadline, std::chrono::steady_clock::now() + kEndGrace);
            continue;
        }
        const ssize_t n = ::read(answer[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        std::string_view got(buffer, static_cast<std::size_t>(n));
        if (!started) {
            started = true;
            if (got.front() != kStarted) {
                complete = true;
                notOurs = true;
                break;
            }
            restartClock();
            got.remove_prefix(1);
        }
        message.append(got);
        // Questions come before the answer's other fields, one at a time.
        while (!questions.keys.empty()) {
            auto field = frontField(std::string_view(message).substr(taken));
            if (!field)
                break;
            if (std::find(questions.keys.begin(), questions.keys.end(), field->key)
                == questions.keys.end()) {
                taken += field->size;
                continue;
            }
            message.erase(taken, field->size);
            questions.answer(field->key);
            sendQuietly(request[1], std::string_view(&kGoOn, 1));
            restartClock();
        }
    }
    closeQuietly(answer[0]);
    closeQuietly(request[1]);

    if (complete) {
        // The pipe ends as the helper exits, after its last file is closed:
        // what is left of its end takes no drive. One that is not our helper
        // is not waited for.
        if (notOurs)
            (void)::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
    } else {
        // A helper that has its go (a write under way) is left to finish
        // when the program ends: its drive may answer yet, and the helper
        // then puts the file right by itself. Otherwise it is ended.
        if (!((endAsked || waitLeft) && !questions.keys.empty()))
            (void)::kill(child, SIGKILL);
        std::lock_guard lock(g_mutex);
        if (::waitpid(child, nullptr, WNOHANG) == 0)
            reapWhenEnded(child, asked);
        g_givenUp[asked] = std::chrono::steady_clock::now();
    }
    if (!complete && (endAsked || waitLeft))
        return Error { ErrorCode::NoMedium,
                       directory + ": the program ended before the drive answered" };
    if (!complete)
        return noAnswer(directory);
    if (!started || notOurs)
        return Error { ErrorCode::Io, program + ": ended without a word" };
    auto fields = readWire(message);
    if (!fields)
        return Error { ErrorCode::Io, program + ": no whole answer" };
    return std::move(*fields);
}

} // namespace orvex
