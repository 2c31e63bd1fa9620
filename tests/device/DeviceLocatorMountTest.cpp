#if defined(__linux__)

// The locator on real mount points: a child process gets a private mount
// namespace (a user namespace too when it is not the superuser), mounts
// three small tmpfs "drives" and runs the scan over the system's own mount
// table. Nothing it mounts is visible outside it, and it all vanishes with it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "device/DeviceLocator.h"
#include "platform/linux/LinuxFileSystem.h"

namespace orvex {
namespace {

namespace stdfs = std::filesystem;

constexpr int kChildPassed = 0;
constexpr int kChildFailed = 1;
constexpr int kChildSkipped = 77;

bool writeText(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// Becomes root of a fresh user namespace, mapped to the caller's ids.
bool mapToRoot(uid_t uid, gid_t gid)
{
    return writeText("/proc/self/setgroups", "deny") && writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
        && writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// The child's side: everything it has to say goes through `out`, and its exit
// code tells passed, failed or skipped. It is the only thread left after
// fork, so it may allocate as usual; it never returns into the test runner.
int runInPrivateNamespace(const std::string& base, int out)
{
    auto say = [out](const std::string& text) {
        const std::string line = text + "\n";
        [[maybe_unused]] ssize_t ignored = ::write(out, line.data(), line.size());
    };

    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (::unshare(flags) != 0) {
        say(std::string("unshare: ") + std::strerror(errno));
        return kChildSkipped;
    }
    if (uid != 0 && !mapToRoot(uid, gid)) {
        say(std::string("user namespace id maps: ") + std::strerror(errno));
        return kChildSkipped;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        say(std::string("private mount propagation: ") + std::strerror(errno));
        return kChildSkipped;
    }

    const std::string backup = base + "/media/anne/BACKUP";
    const std::string empty = base + "/media/anne/EMPTY";
    const std::string player = base + "/media/anne/ORVEX";
    for (const std::string& mountPoint : {backup, empty, player}) {
        if (::mount("orvex-test", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
            say("mount tmpfs on " + mountPoint + ": " + std::strerror(errno));
            return kChildSkipped;
        }
    }
    const std::string settings(621, '\x5A');
    std::error_code error;
    stdfs::create_directory(empty + "/Music", error);
    if (!writeText(backup + "/settings.dat", settings) || !writeText(empty + "/Music/settings.dat", settings)
        || !writeText(player + "/SETTINGS.DAT", settings)) {
        say("cannot write the settings files on the mounts");
        return kChildFailed;
    }

    LinuxFileSystem fs;
    std::vector<std::string> reports;
    const LocatedDevice located = locateDevice(
        fs, [&](const std::string& directory) { reports.push_back(directory); }, [] {});

    bool passed = true;
    if (located.root != player + "/" || located.fileName != "SETTINGS.DAT") {
        say("located \"" + located.root + "\" + \"" + located.fileName + "\", expected \"" + player
            + "/\" + \"SETTINGS.DAT\"");
        passed = false;
    }
    std::vector<std::string> ours;
    for (const std::string& report : reports)
        if (report.rfind(base, 0) == 0)
            ours.push_back(report);
    if (ours != std::vector<std::string>{backup, player}) {
        std::string seen;
        for (const std::string& report : ours)
            seen += " \"" + report + "\"";
        say("reports under the test folder:" + seen + "; expected the BACKUP and ORVEX mounts only");
        passed = false;
    }
    return passed ? kChildPassed : kChildFailed;
}

TEST(LocateDeviceOnMounts, TakesTheLastMountPointWhoseRootHoldsTheFile)
{
    char pattern[] = "/tmp/orvex-locator-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr) << std::strerror(errno);
    const std::string base = pattern;
    for (const char* leaf : {"BACKUP", "EMPTY", "ORVEX"})
        stdfs::create_directories(base + "/media/anne/" + leaf);

    int channel[2];
    ASSERT_EQ(::pipe2(channel, O_CLOEXEC), 0) << std::strerror(errno);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        ::close(channel[0]);
        ::_exit(runInPrivateNamespace(base, channel[1]));
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::error_code ignored;
    stdfs::remove_all(base, ignored);

    ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << said;
    if (WEXITSTATUS(status) == kChildSkipped)
        GTEST_SKIP() << "no private mount namespace for a tmpfs on this machine: " << said;
    EXPECT_EQ(WEXITSTATUS(status), kChildPassed) << said;
}

} // namespace
} // namespace orvex

#endif
