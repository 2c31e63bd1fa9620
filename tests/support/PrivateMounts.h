// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#if defined(__linux__)

// Real mounts for tests: a forked child gets a private mount namespace (a
// user namespace too when it is not the superuser), mounts what the test
// needs, even over /media or /tmp, and checks what the program does there.
// Nothing it mounts is visible outside it, and it all vanishes with it.
// The child reports through a pipe and its exit code; a watchdog ends a
// child that hangs, so a hang fails the test instead of stalling the suite.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/magic.h>

#include "platform/posix/DriveHelper.h"

namespace orvex::testsupport {

// What the child found; it says failures and reasons for skipping.
class ChildChecks
{
public:
    explicit ChildChecks(int out) : m_out(out) { }

    void say(const std::string &text)
    {
        const std::string line = text + "\n";
        [[maybe_unused]] ssize_t ignored = ::write(m_out, line.data(), line.size());
    }
    // Records a failed expectation; returns `ok` so a caller can stop early.
    bool expect(bool ok, const std::string &what)
    {
        if (!ok) {
            say("failed: " + what);
            m_failed = true;
        }
        return ok;
    }
    // Gives up on the test: the machine cannot do what it needs.
    void skip(const std::string &why)
    {
        say(why);
        m_skipped = true;
    }
    bool failed() const { return m_failed; }
    bool skipped() const { return m_skipped; }

private:
    int m_out;
    bool m_failed = false;
    bool m_skipped = false;
};

inline bool writeWholeFile(const std::string &path, const std::string &text, mode_t mode = 0644)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// Mounts a small tmpfs on `folder` (made first if needed); false with the
// reason said when the machine does not let us.
inline bool mountTmpfs(ChildChecks &checks, const std::string &folder,
                       const char *options = "size=1m,mode=0755")
{
    ::mkdir(folder.c_str(), 0755);
    if (::mount("orvex-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0)
        return true;
    checks.skip("mount tmpfs on " + folder + ": " + std::strerror(errno));
    return false;
}

struct ChildOutcome
{
    enum class Kind { Passed, Failed, Skipped, Died } kind;
    std::string said;
};

namespace detail {

inline bool mapToRoot(uid_t uid, gid_t gid)
{
    return writeWholeFile("/proc/self/setgroups", "deny")
            && writeWholeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            && writeWholeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

inline int runChild(const std::function<void(ChildChecks &)> &body, int out,
                    unsigned watchdogSeconds)
{
    ChildChecks checks(out);
    ::alarm(watchdogSeconds);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        checks.skip(std::string("unshare: ") + std::strerror(errno));
        return 77;
    }
    if (uid != 0 && !mapToRoot(uid, gid)) {
        checks.skip(std::string("user namespace id maps: ") + std::strerror(errno));
        return 77;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        checks.skip(std::string("private mount propagation: ") + std::strerror(errno));
        return 77;
    }
    // The drive helper by a descriptor held open: a body may cover the
    // folder it lives in (the tree may well be below /tmp).
    if (const int helper = ::open(driveHelperProgram().c_str(), O_RDONLY); helper >= 0)
        ::setenv("ORVEX_DRIVE_HELPER", ("/proc/self/fd/" + std::to_string(helper)).c_str(), 1);
    body(checks);
    return checks.skipped() ? 77 : checks.failed() ? 1 : 0;
}

} // namespace detail

// Runs `body` in a child with a private mount namespace. It is the child's
// only thread, so it may allocate as usual; it never returns into the test
// runner. A child still running after `watchdogSeconds` is killed.
inline ChildOutcome inPrivateMountNamespace(const std::function<void(ChildChecks &)> &body,
                                            unsigned watchdogSeconds = 30)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return { ChildOutcome::Kind::Skipped, std::string("pipe: ") + std::strerror(errno) };
    const pid_t child = ::fork();
    if (child < 0)
        return { ChildOutcome::Kind::Skipped, std::string("fork: ") + std::strerror(errno) };
    if (child == 0) {
        ::close(channel[0]);
        ::_exit(detail::runChild(body, channel[1], watchdogSeconds));
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return { ChildOutcome::Kind::Died,
                 said + "(the child died of signal " + std::to_string(WTERMSIG(status)) + ")" };
    switch (WEXITSTATUS(status)) {
    case 0:
        return { ChildOutcome::Kind::Passed, said };
    case 77:
        return { ChildOutcome::Kind::Skipped, said };
    default:
        return { ChildOutcome::Kind::Failed, said };
    }
}

// In a test body: skips when the machine has no private mounts, fails with
// what the child said otherwise.
#define ORVEX_EXPECT_CHILD_PASSED(outcome)                                                         \
    do {                                                                                           \
        const ::orvex::testsupport::ChildOutcome orvexOutcome = (outcome);                         \
        if (orvexOutcome.kind == ::orvex::testsupport::ChildOutcome::Kind::Skipped)                \
            GTEST_SKIP() << "no private mount namespace for this test here: "                      \
                         << orvexOutcome.said;                                                     \
        EXPECT_EQ(orvexOutcome.kind, ::orvex::testsupport::ChildOutcome::Kind::Passed)             \
                << orvexOutcome.said;                                                              \
    } while (false)

// Whether `folder` lies on a FAT file system (the suites also run with
// TMPDIR on one), where names fold case and there are no permission bits.
inline bool isOnFat(const std::string &folder)
{
    struct statfs information
    {
    };
    return ::statfs(folder.c_str(), &information) == 0 && information.f_type == MSDOS_SUPER_MAGIC;
}

// In a test body about POSIX behaviour: skips on FAT, saying why.
#define ORVEX_SKIP_ON_FAT(folder, assumption)                                                      \
    do {                                                                                           \
        if (::orvex::testsupport::isOnFat(folder))                                                 \
            GTEST_SKIP() << "the test folder is on FAT, which has no " << (assumption);            \
    } while (false)

} // namespace orvex::testsupport

#endif
