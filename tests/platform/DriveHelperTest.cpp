// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#if defined(__linux__)

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/linux/LinuxFileSystem.h"
#include "platform/posix/DriveHelper.h"
#include "platform/posix/DriveWire.h"
#include "tests/support/PrivateMounts.h"

using namespace orvex;
using namespace std::chrono_literals;
using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using Clock = std::chrono::steady_clock;

namespace {

// --- The answer's fields ----------------------------------------------------

TEST(DriveWire, EveryLookComesBackAsItWasSent)
{
    const std::string awkward { "a\nname 3\n\0end 0\n", 16 };
    const std::vector<Result<FileLook>> looks {
        FileLook { "SETTINGS.DAT",
                   621u,
                   FileIdentity { 2049, 77 },
                   std::vector<std::uint8_t>(621, 0x5a),
                   { 0x1234ABCD, {} } },
        FileLook { awkward, 0u, FileIdentity { 0, 0 }, std::vector<std::uint8_t> {}, {} },
        FileLook { "settings.dat", std::nullopt, std::nullopt, std::nullopt, {} },
        FileLook { "settings.dat", 70000u, std::nullopt, std::nullopt, { 0, {} } },
        Error { ErrorCode::NotFound, "/media/ORVEX/settings.dat: no such file" },
        Error { ErrorCode::Io, awkward, true },
        Error { ErrorCode::ShortWrite, "/media/ORVEX/settings.dat: no space", false,
                SystemCause::DiskFull },
    };
    for (const auto &sent : looks) {
        WireWriter out;
        writeLook(out, sent);
        const auto fields = readWire(out.finish());
        ASSERT_TRUE(fields.has_value());
        const auto got = readLook(*fields);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->ok(), sent.ok());
        if (!sent.ok()) {
            EXPECT_EQ(got->error().code, sent.error().code);
            EXPECT_EQ(got->error().detail, sent.error().detail);
            EXPECT_EQ(got->error().leftDamaged, sent.error().leftDamaged);
            EXPECT_EQ(got->error().cause, sent.error().cause);
            continue;
        }
        EXPECT_EQ(got->value().name, sent.value().name);
        EXPECT_EQ(got->value().length, sent.value().length);
        EXPECT_EQ(got->value().identity, sent.value().identity);
        EXPECT_EQ(got->value().bytes, sent.value().bytes);
        EXPECT_EQ(got->value().volume.serial, sent.value().volume.serial);
    }
}

// An answer cut anywhere (a helper killed half-way through its output) is
// never taken for a whole one; a field this side does not know is passed over.
TEST(DriveWire, AnAnswerCutShortIsNoAnswerAndAnUnknownFieldIsPassedOver)
{
    WireWriter out;
    out.put("colour", "bleu");
    writeLook(out,
              FileLook { "settings.dat",
                         5u,
                         FileIdentity { 1, 2 },
                         std::vector<std::uint8_t> { 'o', 'r', 'v', 'e', 'x' },
                         {} });
    const std::string whole = out.finish();
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(readWire(whole.substr(0, cut)).has_value()) << "cut at " << cut;
    EXPECT_FALSE(readWire(whole + "x").has_value());
    const auto fields = readWire(whole);
    ASSERT_TRUE(fields.has_value());
    const auto look = readLook(*fields);
    ASSERT_TRUE(look.has_value() && look->ok());
    EXPECT_EQ(look->value().bytes->size(), 5u);
}

// --- The helper program -----------------------------------------------------

// Our children that have ended and are not reaped.
int zombieChildren()
{
    int zombies = 0;
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return -1;
    const std::string parent = std::to_string(::getpid());
    while (const dirent *entry = ::readdir(processes)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::string stat;
        const std::string path = std::string("/proc/") + entry->d_name + "/stat";
        if (FILE *file = std::fopen(path.c_str(), "re")) {
            char buffer[512] = {};
            stat = std::fgets(buffer, sizeof buffer, file) ? buffer : "";
            std::fclose(file);
        }
        // "PID (NAME) STATE PPID ..."
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size())
            continue;
        const char state = stat[close + 2];
        const std::string ppid = stat.substr(close + 4, stat.find(' ', close + 4) - close - 4);
        if (ppid == parent && state == 'Z')
            ++zombies;
    }
    ::closedir(processes);
    return zombies;
}

bool listedInMountTable(const std::string &mountPoint)
{
    std::string table;
    if (FILE *file = std::fopen("/proc/self/mounts", "re")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file))
            table += buffer;
        std::fclose(file);
    }
    return table.find(" " + mountPoint + " ") != std::string::npos;
}

// A FUSE drive of ours (tests/system/faultfs.py) at a fresh folder, the
// calls `fault` names waiting: for ever, or `giveUp` seconds and then
// failing, as a drive that answers late. Its settings.dat holds `content`.
// Unmounted when it goes.
class HungDrive
{
public:
    HungDrive(ChildChecks &checks, const char *fault, const char *giveUp,
              const std::string &content = {})
        : m_checks(checks)
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            checks.skip("no /dev/fuse here");
            return;
        }
        char pattern[] = "/tmp/orvex-hung-XXXXXX";
        if (!checks.expect(::mkdtemp(pattern) != nullptr, "a folder for the drive"))
            return;
        m_mountPoint = pattern;
        const std::string contentFile = m_mountPoint + ".content";
        testsupport::writeWholeFile(contentFile, content);
        m_server = ::fork();
        if (m_server == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (giveUp)
                ::setenv("FAULTFS_GIVE_UP", giveUp, 1);
            ::execl("/usr/bin/python3", "python3", ORVEX_FAULT_FS, m_mountPoint.c_str(), fault,
                    contentFile.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        const auto until = Clock::now() + 10s;
        while (!listedInMountTable(m_mountPoint) && Clock::now() < until)
            std::this_thread::sleep_for(20ms);
        if (!listedInMountTable(m_mountPoint))
            checks.skip("the FUSE server did not mount (python3-fusepy missing?)");
    }
    ~HungDrive()
    {
        if (m_server > 0) {
            ::kill(m_server, SIGKILL);
            ::waitpid(m_server, nullptr, 0);
        }
        if (!m_mountPoint.empty()) {
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
            ::rmdir(m_mountPoint.c_str());
            ::unlink((m_mountPoint + ".content").c_str());
        }
    }
    HungDrive(const HungDrive &) = delete;
    HungDrive &operator=(const HungDrive &) = delete;

    bool mounted() const { return !m_checks.skipped() && !m_checks.failed(); }
    const std::string &folder() const { return m_mountPoint; }

private:
    ChildChecks &m_checks;
    std::string m_mountPoint;
    pid_t m_server = -1;
};

// Twenty drives that answer after the look gave up on them: each look ends
// at its time, and every helper is reaped as soon as its drive lets it end,
// with no look after to do it.
TEST(DriveHelper, HelpersOfDrivesThatAnswerAfterTheGiveUpAreReapedAsSoonAsTheyEnd)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        HungDrive drive(checks, "hang", "1.5");
        if (!drive.mounted())
            return;
        LinuxFileSystem system;
        // Twenty names of the one drive, each a drive of its own to the record
        // of stuck drives.
        std::string directory = drive.folder();
        const auto start = Clock::now();
        for (int late = 0; late < 20; ++late) {
            const auto asked = Clock::now();
            const auto look = system.probeFile(directory, "settings.dat", 1024, 200ms);
            checks.expect(!look.ok() && look.error().code == ErrorCode::NoMedium,
                          "a late drive is NoMedium");
            checks.expect(Clock::now() - asked < 1s, "a look ends at its time");
            // Asked again while its helper is stuck: passed over at once.
            const auto again = Clock::now();
            const auto passed = system.probeFile(directory, "settings.dat", 1024, 5s);
            checks.expect(!passed.ok() && Clock::now() - again < 100ms,
                          "a drive whose helper is stuck is passed over");
            directory += "/.";
        }
        checks.expect(Clock::now() - start < 10s, "twenty late drives in their time");
        // The last one's helper ends 1.5 s after it was asked.
        std::this_thread::sleep_for(2500ms);
        const int zombies = zombieChildren();
        checks.expect(zombies == 0, std::to_string(zombies) + " helpers left unreaped");
    }));
}

// The program killed while its helper is stuck in a hung drive ends at
// once: nothing of it waits in the drive.
TEST(DriveHelper, AProgramKilledWhileItsHelperIsStuckEndsAtOnce)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        HungDrive drive(checks, "hang", nullptr);
        if (!drive.mounted())
            return;
        int started[2];
        if (!checks.expect(::pipe(started) == 0, "a pipe"))
            return;
        const pid_t program = ::fork();
        if (program == 0) {
            ::close(started[0]);
            (void)::write(started[1], "+", 1);
            LinuxFileSystem system;
            (void)system.probeFile(drive.folder(), "settings.dat", 1024, 20s);
            ::_exit(0);
        }
        ::close(started[1]);
        char byte = 0;
        (void)::read(started[0], &byte, 1);
        ::close(started[0]);
        std::this_thread::sleep_for(500ms); // its helper in the drive by now
        const auto killed = Clock::now();
        ::kill(program, SIGKILL);
        int status = 0;
        checks.expect(::waitpid(program, &status, 0) == program && WIFSIGNALED(status),
                      "the program ended by its signal");
        checks.expect(Clock::now() - killed < 1s, "the program ended within 1 s of SIGKILL");
    }));
}

// A drive that answers the look and then hangs in the write: the rewrite
// is given up after its wait, the program is not held, what the file held
// was kept (the check was answered, so the history has it), and the drive
// is passed over while its helper is stuck.
TEST(DriveHelper, AWriteToADriveThatHangsIsGivenUpAndTheDrivePassedOver)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [](ChildChecks &checks) {
                const std::string old(621, '\x11');
                HungDrive drive(checks, "hang-write", nullptr, old);
                if (!drive.mounted())
                    return;
                LinuxFileSystem system;
                const std::string path = drive.folder() + "/settings.dat";
                const auto identity = system.identity(path);
                if (!checks.expect(identity.ok(), "the drive answers before its write"))
                    return;
                const std::vector<std::uint8_t> expected(old.begin(), old.end());
                const std::vector<std::uint8_t> bytes(621, 0x22);
                bool checked = false;
                bool leftAsBefore = false;
                const CheckedRewrite request { identity.value(),
                                               expected,
                                               bytes,
                                               {},
                                               {},
                                               [&] { checked = true; },
                                               [&] { leftAsBefore = true; } };
                const auto start = Clock::now();
                const auto report = system.rewriteChecked(path, request);
                const auto took = Clock::now() - start;
                checks.expect(report.outcome == CheckedRewriteReport::Outcome::Failed
                                      && report.error.code == ErrorCode::NoMedium,
                              "a write without an answer fails as a drive gone: "
                                      + report.error.detail);
                checks.expect(checked && !leftAsBefore && !report.asBefore && report.unanswered
                                      && !report.left,
                              "checked, and not said to be as before");
                checks.expect(took >= FileSystem::kRewriteAnswerWait
                                      && took < FileSystem::kRewriteAnswerWait + 2s,
                              "given up after its wait");
                const auto again = Clock::now();
                const auto look = system.probeFile(drive.folder(), "settings.dat", 1024, 2s);
                checks.expect(!look.ok() && Clock::now() - again < 100ms,
                              "the drive is passed over while its helper is stuck");
            },
            60));
}

// The waiting hook is asked every period while the write hangs, and its
// "no more" ends the wait at once, the drive's answer still unknown.
TEST(DriveHelper, AWriteThatHangsAsksTheWaitingHookAndEndsAtItsWord)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [](ChildChecks &checks) {
                const std::string old(621, '\x11');
                HungDrive drive(checks, "hang-write", nullptr, old);
                if (!drive.mounted())
                    return;
                LinuxFileSystem system;
                const std::string path = drive.folder() + "/settings.dat";
                const auto identity = system.identity(path);
                if (!checks.expect(identity.ok(), "the drive answers before its write"))
                    return;
                const std::vector<std::uint8_t> expected(old.begin(), old.end());
                const std::vector<std::uint8_t> bytes(621, 0x22);
                bool checked = false;
                int asked = 0;
                system.setRewriteWaiting([&] { return !checked || ++asked < 10; });
                const CheckedRewrite request { identity.value(),        expected, bytes, {}, {},
                                               [&] { checked = true; }, {} };
                const auto start = Clock::now();
                const auto report = system.rewriteChecked(path, request);
                const auto took = Clock::now() - start;
                checks.expect(report.outcome == CheckedRewriteReport::Outcome::Failed && report.left
                                      && report.unanswered && !report.asBefore,
                              "left at the hook's word, its outcome unknown");
                checks.expect(asked == 10, "asked each period: " + std::to_string(asked));
                checks.expect(took >= 10 * FileSystem::kRewriteWaitingPeriod && took < 2s,
                              "ended at once, not after the answer's wait");
            },
            60));
}

// A helper that cannot be started, or that answers what is no look, is a
// failed look, never a hang or a look made here.
TEST(DriveHelper, AHelperMissingOrAnsweringNonsenseFailsTheLook)
{
    struct Case
    {
        const char *helper;
        ErrorCode code;
    };
    const Case cases[] {
        { "/nonexistent/orvex-drive", ErrorCode::Io },
        { "/bin/true", ErrorCode::Io }, // ends without a word
        { "/bin/echo", ErrorCode::Io }, // says something else first
    };
    char folder[] = "/tmp/orvex-helper-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    for (const Case &c : cases) {
        ::setenv("ORVEX_DRIVE_HELPER", c.helper, 1);
        LinuxFileSystem system;
        const auto look = system.probeFile(folder, "settings.dat", 1024, 2s);
        ::unsetenv("ORVEX_DRIVE_HELPER");
        ASSERT_FALSE(look.ok()) << c.helper;
        EXPECT_EQ(look.error().code, c.code) << c.helper << ": " << look.error().detail;
    }
    ::rmdir(folder);
}

} // namespace

#endif
