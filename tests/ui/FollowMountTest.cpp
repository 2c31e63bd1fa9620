// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#if defined(__linux__)

// The window following the player on real mounts, in a private mount
// namespace: tmpfs players below /media unmounted, mounted again elsewhere,
// swapped for another, two at once, and a burst of mounts the window must
// ride out without a busy loop. Each test runs the whole window (start-up,
// the mount table's signal, the scans on their thread) in a child that owns
// its mounts; the test runner itself has no QApplication, so forking is safe.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Bindings.h"
#include "core/ChangedElsewhereTexts.h"
#include "core/Messages.h"
#include "core/WatchLog.h"
#include "core/PlayerChoiceTexts.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/PrivateMounts.h"
#include "ui/GeneralPage.h"
#include "ui/Editor.h"
#include "ui/EjectEntry.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/PlayerFollowing.h"
#include "ui/StartUp.h"
#include "WindowHarness.h"

namespace orvex {
namespace {

using namespace std::chrono_literals;
using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using testsupport::mountTmpfs;
using Clock = std::chrono::steady_clock;

class Recorded : public ui::MessageBoxes
{
public:
    QStringList shown;

protected:
    void display(const QString &text, const QString &) override { shown << text; }
};

// A player's file in canonical form, told apart by its contrast.
std::string settings(int contrastTens)
{
    std::vector<std::uint8_t> bytes = windowtest::validSettings();
    bytes[615] = static_cast<std::uint8_t>(10 * contrastTens);
    return { bytes.begin(), bytes.end() };
}

std::string readWhole(const std::string &path)
{
    std::string text;
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        char buffer[1024];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

bool exists(const std::string &path)
{
    struct stat information
    {
    };
    return ::stat(path.c_str(), &information) == 0;
}

// How many scans ran, and the most that ever ran at once.
struct ScanCount
{
    std::atomic<int> running { 0 };
    std::atomic<int> most { 0 };
    std::atomic<int> done { 0 };
};

// The editor as the program starts it, on the real file system, with the
// station list and the backup in a folder of the test's own.
class Editor
{
public:
    static constexpr const char *kFiles = "/tmp/orvex-follow";

    explicit Editor(ChildChecks &checks) : m_checks(checks)
    {
        ::mkdir(kFiles, 0755);
        testsupport::writeWholeFile(std::string(kFiles) + "/station_fm2.csv",
                                    "Lyon*;69;98.2;Radio Un\r\n");
        m_editor = std::make_unique<ui::Editor>(
                m_fs, m_messages,
                ui::FileLocations { std::string(kFiles) + "/station_fm2.csv", kFiles });
        m_window = std::make_unique<ui::MainWindow>(m_editor->model(), m_messages);
    }

    // As the program starts, with "--device DIR" when `deviceFolder` is given.
    // `meanwhile` runs between start-up's look and the watching's start.
    bool start(std::optional<std::string> deviceFolder = std::nullopt,
               const std::function<bool()> &meanwhile = {})
    {
        ui::StartUp startUp(m_fs, deviceFolder);
        if (!m_checks.expect(startUp.run(*m_window), "start-up found the player"))
            return false;
        if (meanwhile && !meanwhile())
            return false;
        auto scan = PlayerSource(deviceFolder).scan(std::make_shared<LinuxFileSystem>());
        auto count = m_count;
        // Without the mount table's signal the drives would be looked at every two seconds.
        std::unique_ptr<DriveChangeSignal> signal = m_fs.watchDrives();
        if (!m_checks.expect(signal != nullptr,
                             "the mount table is watched, not looked at every two seconds"))
            return false;
        m_following = std::make_unique<ui::PlayerFollowing>(
                m_window->model(),
                [scan, count] {
                    const int now = ++count->running;
                    int most = count->most;
                    while (now > most && !count->most.compare_exchange_weak(most, now)) { }
                    auto players = scan();
                    --count->running;
                    ++count->done;
                    return players;
                },
                std::move(signal), std::make_shared<LinuxFileSystem>());
        m_following->lookNow();
        m_window->show();
        return true;
    }

    // Lets the window run until `done` holds; false after `limit`.
    bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = 5000ms)
    {
        // The window's own event loop, looking at `done` now and then.
        if (done())
            return true;
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        look.start(5);
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }
    bool waitForStatus(const char *text)
    {
        return m_checks.expect(runUntil([&] { return status() == QString::fromUtf8(text); }),
                               std::string("status \"") + text + "\", not \""
                                       + status().toStdString() + "\"");
    }
    // Lets the window run for a while, for what must not happen.
    void runFor(std::chrono::milliseconds time)
    {
        runUntil([] { return false; }, time);
    }

    QString status() const { return windowtest::statusLine(*m_window); }
    // The found-drive label, whole, as a screen reader hears it.
    std::string foundDrive() const
    {
        return m_window->findChild<QLabel *>(QStringLiteral("Label11"))
                ->accessibleName()
                .toStdString();
    }
    QPushButton &button(const char *name)
    {
        return *m_window->findChild<QPushButton *>(QString::fromUtf8(name));
    }
    bool writeEnabled() { return button("enreg_orvex").isEnabled(); }
    ui::MainWindow &window() { return *m_window; }
    const ScanCount &scans() const { return *m_count; }
    QStringList messages() const { return m_messages.shown; }

private:
    ChildChecks &m_checks;
    LinuxFileSystem m_fs;
    Recorded m_messages;
    std::unique_ptr<ui::Editor> m_editor; // outlives the window and the following
    std::unique_ptr<ui::MainWindow> m_window;
    std::unique_ptr<ui::PlayerFollowing> m_following;
    std::shared_ptr<ScanCount> m_count = std::make_shared<ScanCount>();
};

// Events posted to the window's thread from another one every 10 ms, and
// how late the latest was handled: the window answering or not.
class PostedEvents
{
public:
    explicit PostedEvents(QObject *receiver)
        : m_thread([this, receiver] {
              while (m_posting) {
                  const auto sent = Clock::now();
                  QMetaObject::invokeMethod(
                          receiver,
                          [this, sent] {
                              const double late =
                                      std::chrono::duration<double, std::milli>(Clock::now() - sent)
                                              .count();
                              m_latest = std::max(m_latest, late);
                              ++m_handled;
                          },
                          Qt::QueuedConnection);
                  std::this_thread::sleep_for(10ms);
              }
          })
    {
    }
    ~PostedEvents() { stop(); }
    void stop()
    {
        m_posting = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    double latest() const { return m_latest; } // ms
    int handled() const { return m_handled; }

private:
    std::atomic<bool> m_posting { true };
    double m_latest = 0; // touched on the window's thread only
    int m_handled = 0;
    std::thread m_thread;
};

// A QApplication of the child's own, on Qt's offscreen platform.
std::unique_ptr<QApplication> application()
{
    static int argc = 1;
    static char name[] = "orvex-follow";
    static char *argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

// /media of our own, with /tmp for the editor's files, and the player.
bool setUpPlayer(ChildChecks &checks, const std::string &root, const std::string &bytes)
{
    if (!mountTmpfs(checks, "/media") || !mountTmpfs(checks, "/tmp"))
        return false;
    ::mkdir("/media/anne", 0755);
    return mountTmpfs(checks, root)
            && checks.expect(testsupport::writeWholeFile(root + "/settings.dat", bytes),
                             "writing " + root + "/settings.dat");
}

// A drive mounted with its file already on it, as a player appears: made
// aside, then moved into place in one step.
bool plugIn(ChildChecks &checks, const std::string &root, const std::string &bytes)
{
    const std::string aside = "/tmp/aside";
    ::mkdir(root.c_str(), 0755);
    return mountTmpfs(checks, aside)
            && checks.expect(testsupport::writeWholeFile(aside + "/settings.dat", bytes),
                             "writing the new player's file")
            && checks.expect(::mount(aside.c_str(), root.c_str(), nullptr, MS_MOVE, nullptr) == 0,
                             "moving the new player to " + root);
}

bool unplug(ChildChecks &checks, const std::string &root)
{
    return checks.expect(::umount2(root.c_str(), MNT_DETACH) == 0, "unmounting " + root);
}

constexpr const char *kPlayer = "/media/anne/ORVEX";

TEST(FollowMounts, UnpluggedThenMountedElsewhereWithTheSameBytesIsWrittenThereAndOnlyThere)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        const std::string bytes = settings(1);
        if (!setUpPlayer(checks, kPlayer, bytes))
            return;
        auto app = application();
        Editor editor(checks);
        if (!editor.start())
            return;
        checks.expect(editor.writeEnabled(), "writing enabled at start-up");
        editor.window().model().transfers().image().set(600, 0x42); // an edit to keep

        if (!unplug(checks, kPlayer) || !editor.waitForStatus(text::kUnplugged))
            return;
        checks.expect(!editor.writeEnabled(), "writing disabled while the player is away");
        checks.expect(editor.foundDrive() == "/media/anne/ORVEX/",
                      "the found-drive label keeps its path: " + editor.foundDrive());
        checks.expect(editor.window().model().transfers().image().at(600) == 0x42,
                      "the edit stays");

        // Mounted again at another path, its file written a moment after
        // the mount, as an automounter may: the scan a second later sees it.
        const std::string again = "/media/anne/ORVEX1";
        if (!mountTmpfs(checks, again))
            return;
        editor.runFor(100ms);
        checks.expect(testsupport::writeWholeFile(again + "/settings.dat", bytes),
                      "writing the player's file again");
        if (!editor.waitForStatus(text::kPluggedBack))
            return;
        checks.expect(editor.writeEnabled(), "writing enabled again");
        checks.expect(editor.foundDrive() == again + "/", "the label shows " + again);

        editor.button("enreg_orvex").click();
        checks.expect(editor.status() == QString::fromUtf8(text::kWritten),
                      "written: " + editor.status().toStdString());
        const std::string written = readWhole(again + "/settings.dat");
        checks.expect(written.size() == 621 && written[600] == 0x42, "the edit reached ORVEX1");
        checks.expect(!exists(std::string(kPlayer) + "/settings.dat"),
                      "nothing written where the player was mounted before");
        checks.expect(editor.messages().isEmpty(),
                      "no message box: " + editor.messages().join(" | ").toStdString());
    }));
}

// The player's file written by another program while the window is open on
// it, seen through the file's signal: reloaded when no edit waits, the
// edits kept otherwise and the next write refused until "lire orvex"; our
// watch named when its log tells of the write (its line written just
// after, as the watch does), the window's own write reported by no one.
TEST(FollowMounts, AFileWrittenElsewhereIsReloadedOrTheEditsKeptAndItsWriterNamed)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!setUpPlayer(checks, kPlayer, settings(1)))
            return;
        ::setenv("XDG_DATA_HOME", "/tmp/data", 1);
        ::mkdir("/tmp/data", 0755);
        ::mkdir("/tmp/data/orvex-settings", 0755);
        auto app = application();
        Editor editor(checks);
        if (!editor.start())
            return;
        // The looks that follow start-up over: from now on only the file's
        // signal tells of a write.
        editor.runFor(1500ms);
        EditorModel &model = editor.window().model();
        const std::string file = std::string(kPlayer) + "/settings.dat";
        const auto contrast = [&] { return model.image().at(615); };

        if (!checks.expect(testsupport::writeWholeFile(file, settings(2)), "another program writes")
            || !editor.waitForStatus(text::kReloadedAfterOtherProgram))
            return;
        checks.expect(contrast() == 20, "reloaded from the file");

        LinuxFileSystem fs;
        autoapply::WatchLog log(fs, fs.userDataFolder());
        checks.expect(testsupport::writeWholeFile(file, settings(3)), "the watch writes");
        log.add(autoapply::WatchLog::Outcome::Updated, std::chrono::system_clock::now(), kPlayer);
        if (!editor.waitForStatus(text::kReloadedAfterAutoApply))
            return;
        checks.expect(contrast() == 30, "reloaded from the watch's write");
        checks.expect(editor.writeEnabled(), "writing stays enabled");

        model.moveSlider(*bindings::find("contrast"), 5);
        editor.button("enreg_orvex").click();
        if (!editor.waitForStatus(text::kWritten))
            return;
        editor.runFor(1500ms);
        checks.expect(editor.status() == QString::fromUtf8(text::kWritten),
                      "its own write is no one else's: " + editor.status().toStdString());

        model.moveSlider(*bindings::find("contrast"), 7);
        const std::uint8_t edited = contrast();
        if (!checks.expect(testsupport::writeWholeFile(file, settings(4)), "another program writes")
            || !editor.waitForStatus(text::kEditsKeptAfterOtherProgram))
            return;
        checks.expect(contrast() == edited, "the edit stays");
        checks.expect(editor.messages().isEmpty(),
                      "no box yet: " + editor.messages().join(" | ").toStdString());
        editor.button("enreg_orvex").click();
        checks.expect(editor.messages()
                              == QStringList { QString::fromUtf8(text::kDeviceFileChanged) },
                      "the write refused: " + editor.messages().join(" | ").toStdString());
        checks.expect(readWhole(file) == settings(4), "the other program's bytes stay");
        editor.button("Command1").click(); // lire orvex
        checks.expect(contrast() == 40, "read at last");
        editor.button("enreg_orvex").click();
        checks.expect(editor.status() == QString::fromUtf8(text::kWritten),
                      "written once read: " + editor.status().toStdString());
    }));
}

// What UDisks2 does for an eject, done here: the player unmounted.
class UnmountingEjector : public Ejector
{
public:
    EjectResult eject(const std::string &root) override
    {
        if (::umount2(root.c_str(), MNT_DETACH) != 0)
            return { EjectResult::Outcome::Refused, std::strerror(errno) };
        return { EjectResult::Outcome::Ejected, {} };
    }
};

TEST(FollowMounts, AnEjectedPlayerIsReportedGoneAsForAnUnplug)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!setUpPlayer(checks, kPlayer, settings(1)))
            return;
        auto app = application();
        Editor editor(checks);
        if (!editor.start())
            return;
        ui::EjectEntry &entry = editor.window().ejectEntry();
        entry.setEjector([] { return std::make_unique<UnmountingEjector>(); });
        entry.action()->trigger();
        checks.expect(editor.status() == QString::fromUtf8(text::players::kEjected),
                      "ejected: " + editor.status().toStdString());
        if (!editor.waitForStatus(text::kUnplugged))
            return;
        checks.expect(!editor.writeEnabled(), "writing disabled once the player is gone");
    }));
}

TEST(FollowMounts, AnotherPlayerIsNotWrittenBeforeLireOrvexLoadsIt)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!setUpPlayer(checks, kPlayer, settings(1)))
            return;
        auto app = application();
        Editor editor(checks);
        if (!editor.start() || !unplug(checks, kPlayer) || !editor.waitForStatus(text::kUnplugged))
            return;
        const std::string other = "/media/anne/ORVEX2";
        const std::string otherBytes = settings(2);
        if (!plugIn(checks, other, otherBytes) || !editor.waitForStatus(text::kOtherPlayer))
            return;
        checks.expect(!editor.writeEnabled(), "writing stays disabled");
        checks.expect(editor.foundDrive() == other + "/", "the label shows " + other);
        editor.window().model().follower().writeDevice(); // as if the button could be pressed
        checks.expect(readWhole(other + "/settings.dat") == otherBytes,
                      "the other player's file untouched");

        editor.button("Command1").click(); // lire orvex
        checks.expect(editor.status() == QString::fromUtf8(text::kLoaded), "loaded");
        checks.expect(editor.writeEnabled(), "writing enabled once it is read");
        editor.window().model().transfers().image().set(600, 0x42);
        editor.button("enreg_orvex").click();
        checks.expect(readWhole(other + "/settings.dat")[600] == 0x42, "written once read");
    }));
}

TEST(FollowMounts, TwoPlayersAtOnceWhileTheLoadedOneIsThereAreIgnoredAndAfterItTheLastWins)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        const std::string bytes = settings(1);
        if (!setUpPlayer(checks, kPlayer, bytes))
            return;
        auto app = application();
        Editor editor(checks);
        if (!editor.start())
            return;
        if (!plugIn(checks, "/media/anne/ORVEX3", bytes)
            || !plugIn(checks, "/media/anne/ORVEX4", settings(4)))
            return;
        const int before = editor.scans().done;
        editor.runUntil([&] { return editor.scans().done >= before + 2; });
        editor.runFor(1200ms); // the settling scan too
        checks.expect(editor.status() == QString::fromUtf8(text::kLoaded),
                      "the loaded player stays the target: " + editor.status().toStdString());
        checks.expect(editor.foundDrive() == "/media/anne/ORVEX/", "the label is unchanged");

        if (!unplug(checks, kPlayer) || !editor.waitForStatus(text::kUnplugged))
            return;
        // Two new players in one step: the later in the drive list wins,
        // even though the earlier holds the bytes the editor knows.
        const std::string stage = "/tmp/stage";
        if (!mountTmpfs(checks, stage) || !mountTmpfs(checks, stage + "/A")
            || !mountTmpfs(checks, stage + "/B"))
            return;
        testsupport::writeWholeFile(stage + "/A/settings.dat", bytes);
        testsupport::writeWholeFile(stage + "/B/settings.dat", settings(5));
        ::mkdir("/media/bob", 0755);
        checks.expect(::mount(stage.c_str(), "/media/bob", nullptr, MS_MOVE, nullptr) == 0,
                      "moving both players in");
        if (!editor.waitForStatus(text::kOtherPlayer))
            return;
        checks.expect(editor.foundDrive() == "/media/bob/B/",
                      "the last wins: " + editor.foundDrive());
    }));
}

// The watching starts once the window is shown: what happened to the
// drives since start-up's look is not lost.
TEST(FollowMounts, APlayerPulledBeforeTheWatchingBeganIsSeenGone)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!setUpPlayer(checks, kPlayer, settings(1)))
            return;
        auto app = application();
        Editor editor(checks);
        if (editor.start(std::nullopt, [&] { return unplug(checks, kPlayer); }))
            editor.waitForStatus(text::kUnplugged);
    }));
}

TEST(FollowMounts, WithDeviceOnlyThatFolderIsFollowed)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        const std::string bytes = settings(1);
        if (!setUpPlayer(checks, kPlayer, bytes))
            return;
        auto app = application();
        Editor editor(checks);
        if (!editor.start(std::string(kPlayer)) || !unplug(checks, kPlayer)
            || !editor.waitForStatus(text::kUnplugged))
            return;
        // A player elsewhere is none of this editor's business.
        if (!plugIn(checks, "/media/anne/ORVEX5", bytes))
            return;
        editor.runFor(1300ms);
        checks.expect(editor.status() == QString::fromUtf8(text::kUnplugged),
                      "a player outside the folder is ignored: " + editor.status().toStdString());
        if (plugIn(checks, kPlayer, bytes))
            editor.waitForStatus(text::kPluggedBack);
    }));
}

// 200 mounts and unmounts in a second from another process: the window
// keeps answering, runs one scan at a time, and spends little.
TEST(FollowMounts, ABurstOfMountsKeepsTheWindowAnsweringWithOneScanAtATime)
{
    const auto outcome = inPrivateMountNamespace(
            [](ChildChecks &checks) {
                if (!setUpPlayer(checks, kPlayer, settings(1)))
                    return;
                constexpr int kPairs = 100;
                for (int i = 0; i < kPairs; ++i)
                    ::mkdir(("/media/anne/B" + std::to_string(i)).c_str(), 0755);
                int go[2];
                if (!checks.expect(::pipe(go) == 0, "pipe"))
                    return;
                const pid_t mounter = ::fork();
                if (mounter == 0) {
                    // Only system calls from here: the parent has threads.
                    // Its own end closed, it ends when the parent goes early.
                    ::close(go[1]);
                    char byte;
                    if (::read(go[0], &byte, 1) != 1)
                        ::_exit(2);
                    char path[64];
                    const timespec pause { 0, 5'000'000 };
                    for (int i = 0; i < kPairs; ++i) {
                        std::snprintf(path, sizeof path, "/media/anne/B%d", i);
                        if (::mount("burst", path, "tmpfs", 0, "size=64k") != 0)
                            ::_exit(3);
                        ::nanosleep(&pause, nullptr);
                        ::umount2(path, MNT_DETACH);
                        ::nanosleep(&pause, nullptr);
                    }
                    ::_exit(0);
                }
                ::close(go[0]);
                auto app = application();
                Editor editor(checks);
                if (!editor.start()) {
                    ::close(go[1]);
                    ::waitpid(mounter, nullptr, 0);
                    return;
                }
                editor.runFor(1500ms); // start-up's own settling done

                PostedEvents posted(app.get());
                rusage before {};
                ::getrusage(RUSAGE_SELF, &before);
                const int scansBefore = editor.scans().done;
                const auto start = Clock::now();
                [[maybe_unused]] ssize_t ignored = ::write(go[1], "g", 1);
                int status = 0;
                bool ended = false;
                // The window's own loop runs meanwhile, as it would for a user.
                editor.runUntil(
                        [&] {
                            ended = ended || ::waitpid(mounter, &status, WNOHANG) == mounter;
                            return ended;
                        },
                        10000ms);
                const double burst = std::chrono::duration<double>(Clock::now() - start).count();
                posted.stop();
                // The scans that follow the last change, then quiet.
                editor.runUntil([&] { return editor.scans().running == 0; }, 5000ms);
                editor.runFor(1200ms);
                editor.runUntil([&] { return editor.scans().running == 0; }, 5000ms);
                rusage after {};
                ::getrusage(RUSAGE_SELF, &after);
                auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
                const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime)
                        - seconds(before.ru_utime) - seconds(before.ru_stime);
                const double latest = posted.latest();

                checks.expect(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0,
                              "the mounter did its 200 mounts and unmounts");
                checks.say("figures: burst " + std::to_string(burst) + " s, "
                           + std::to_string(editor.scans().done - scansBefore) + " scans, at most "
                           + std::to_string(editor.scans().most.load()) + " at once, CPU "
                           + std::to_string(cpu) + " s, posted events handled within "
                           + std::to_string(latest) + " ms (" + std::to_string(posted.handled())
                           + " events)");
                checks.expect(editor.scans().most == 1, "one scan at a time");
                checks.expect(latest <= 100, "every posted event handled within 100 ms");
                checks.expect(cpu < 0.5, "under half a second of CPU for the burst");
                checks.expect(editor.status() == QString::fromUtf8(text::kLoaded),
                              "the loaded player stayed: " + editor.status().toStdString());
            },
            60);
    std::cout << outcome.said;
    ORVEX_EXPECT_CHILD_PASSED(outcome);
}

// The FUSE server's script as the child can run it: opened before /tmp is
// covered, since the tree may well live below /tmp. None (the check skipped
// or failed) where there is no FUSE.
std::optional<std::string> faultFsScript(ChildChecks &checks)
{
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        checks.skip("no /dev/fuse here");
        return std::nullopt;
    }
    const int script = ::open(ORVEX_FAULT_FS, O_RDONLY);
    if (!checks.expect(script >= 0, "opening " + std::string(ORVEX_FAULT_FS)))
        return std::nullopt;
    return "/dev/fd/" + std::to_string(script);
}

bool listedInMountTable(const std::string &mountPoint)
{
    const std::string table = readWhole("/proc/self/mounts");
    return table.find(" " + mountPoint + " ") != std::string::npos;
}

// A drive that hangs for good while the window runs: the scans give up on
// it, the window keeps answering, and the player is still followed.
TEST(FollowMounts, AHungDriveLeavesTheWindowAnsweringAndThePlayerFollowed)
{
    const auto outcome = inPrivateMountNamespace(
            [](ChildChecks &checks) {
                const auto script = faultFsScript(checks);
                if (!script)
                    return;
                const std::string &scriptPath = *script;
                if (!setUpPlayer(checks, kPlayer, settings(1)))
                    return;
                const std::string hung = "/media/anne/HUNG";
                ::mkdir(hung.c_str(), 0755);
                auto app = application();
                Editor editor(checks);
                if (!editor.start())
                    return;
                PostedEvents posted(app.get());
                const pid_t server = ::fork();
                if (server == 0) {
                    // Its output must not hold the test runner's pipes open.
                    const int null = ::open("/dev/null", O_RDWR);
                    ::dup2(null, 1);
                    ::dup2(null, 2);
                    ::execl("/usr/bin/python3", "python3", scriptPath.c_str(), hung.c_str(), "hang",
                            static_cast<char *>(nullptr));
                    ::_exit(127);
                }
                const bool mounted = editor.runUntil([&] { return listedInMountTable(hung); });
                if (mounted) {
                    // Scans asked by the hung drive's own mount, then the
                    // player unplugged: noticed despite the drive.
                    editor.runFor(2500ms);
                    if (unplug(checks, kPlayer)) {
                        const auto start = Clock::now();
                        editor.waitForStatus(text::kUnplugged);
                        checks.say(
                                "figures: unplugging noticed after "
                                + std::to_string(
                                        std::chrono::duration<double>(Clock::now() - start).count())
                                + " s with a hung drive");
                    }
                } else {
                    checks.skip("the FUSE server did not mount (python3-fusepy missing?)");
                }
                posted.stop();
                checks.say("figures: posted events handled within "
                           + std::to_string(posted.latest()) + " ms with a hung drive");
                checks.expect(posted.latest() <= 100, "every posted event handled within 100 ms");
                // The server gone, the drive's waiters are let go.
                ::kill(server, SIGKILL);
                ::waitpid(server, nullptr, 0);
                ::umount2(hung.c_str(), MNT_DETACH);
            },
            60);
    std::cout << outcome.said;
    ORVEX_EXPECT_CHILD_PASSED(outcome);
}

// A FUSE drive of ours at `mountPoint` failing as `fault` says, holding
// `content` as its settings.dat; its server's id, or -1. `script` names the
// server's script opened before /tmp was covered.
pid_t serveFaultDrive(const std::string &script, const std::string &mountPoint, const char *fault,
                      const std::string &content)
{
    ::mkdir(mountPoint.c_str(), 0755);
    const std::string contentFile = "/tmp/content-" + std::to_string(::getpid()) + "-"
            + mountPoint.substr(mountPoint.rfind('/') + 1);
    testsupport::writeWholeFile(contentFile, content);
    const pid_t server = ::fork();
    if (server == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/bin/python3", "python3", script.c_str(), mountPoint.c_str(), fault,
                contentFile.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return server;
}

// The children this process has now, but for `others` and those that have
// ended (zombies not reaped yet).
std::vector<pid_t> liveChildrenBut(const std::vector<pid_t> &others)
{
    std::vector<pid_t> children;
    if (DIR *tasks = ::opendir("/proc/self/task")) {
        while (const dirent *task = ::readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            std::string listed =
                    readWhole(std::string("/proc/self/task/") + task->d_name + "/children");
            for (std::size_t at = 0; at < listed.size();) {
                const std::size_t end = listed.find(' ', at);
                const pid_t child = std::atoi(listed.substr(at, end - at).c_str());
                const std::string stat = readWhole("/proc/" + std::to_string(child) + "/stat");
                const auto state = stat.rfind(')');
                const bool ended = state == std::string::npos || state + 2 >= stat.size()
                        || stat[state + 2] == 'Z';
                if (child > 0 && !ended
                    && std::find(others.begin(), others.end(), child) == others.end())
                    children.push_back(child);
                at = end == std::string::npos ? listed.size() : end + 1;
            }
        }
        ::closedir(tasks);
    }
    return children;
}

// The probes left in stuck drives: children still there a moment later (a
// look at a drive that answers takes a few milliseconds).
int stuckProbes(const std::vector<pid_t> &servers)
{
    const std::vector<pid_t> before = liveChildrenBut(servers);
    std::this_thread::sleep_for(300ms);
    int stuck = 0;
    for (const pid_t child : liveChildrenBut(servers))
        stuck += std::find(before.begin(), before.end(), child) != before.end() ? 1 : 0;
    return stuck;
}

struct StuckDrive
{
    const char *fault;
};

class FollowStuckDrives : public ::testing::TestWithParam<StuckDrive>
{
};

// Two drives after the player in list order that show their root but never
// answer a read (or a listing): start-up takes the player, not a drive it
// cannot read; the follower sees the player leave and come back; each
// stuck drive holds one probe at most, whoever asked.
TEST_P(FollowStuckDrives, HoldUpNeitherStartUpNorTheFollowerAndAreAskedOnceWhileStuck)
{
    const char *fault = GetParam().fault;
    const auto outcome = inPrivateMountNamespace(
            [fault](ChildChecks &checks) {
                const auto script = faultFsScript(checks);
                if (!script)
                    return;
                const std::string &scriptPath = *script;
                const std::string bytes = settings(1);
                if (!setUpPlayer(checks, kPlayer, bytes))
                    return;
                // Held calls end after a while: on a program that waits on
                // them for good, the check fails instead of hanging.
                ::setenv("FAULTFS_GIVE_UP", "25", 1);
                std::vector<pid_t> servers;
                for (const char *name : { "/media/anne/STUCK1", "/media/anne/STUCK2" })
                    servers.push_back(serveFaultDrive(scriptPath, name, fault, bytes));
                const bool mounted = [&] {
                    for (int i = 0; i < 500; ++i) {
                        if (listedInMountTable("/media/anne/STUCK1")
                            && listedInMountTable("/media/anne/STUCK2"))
                            return true;
                        std::this_thread::sleep_for(10ms);
                    }
                    return false;
                }();
                if (!mounted) {
                    checks.skip("the FUSE server did not mount (python3-fusepy missing?)");
                } else {
                    auto app = application();
                    Editor editor(checks);
                    const auto start = Clock::now();
                    if (editor.start()) {
                        const double took =
                                std::chrono::duration<double>(Clock::now() - start).count();
                        checks.say("figures: start-up took " + std::to_string(took) + " s");
                        checks.expect(took < 15, "start-up is not held by the stuck drives");
                        checks.expect(editor.foundDrive() == std::string(kPlayer) + "/",
                                      "the player is taken: " + editor.foundDrive());
                        checks.expect(editor.status() == QString::fromUtf8(text::kLoaded),
                                      "its file is loaded: " + editor.status().toStdString());
                        checks.expect(stuckProbes(servers) <= 2,
                                      "one probe at most per stuck drive after start-up");
                        if (unplug(checks, kPlayer) && editor.waitForStatus(text::kUnplugged)) {
                            // Away, the window looks every two seconds.
                            editor.runFor(5000ms);
                            const int stuck = stuckProbes(servers);
                            checks.say("figures: " + std::to_string(stuck)
                                       + " probes left after 5 s of looks");
                            checks.expect(stuck <= 2,
                                          "the looks ask no stuck drive again: "
                                                  + std::to_string(stuck) + " probes");
                            if (plugIn(checks, kPlayer, bytes))
                                editor.waitForStatus(text::kPluggedBack);
                        }
                    }
                }
                for (const pid_t server : servers) {
                    ::kill(server, SIGKILL);
                    ::waitpid(server, nullptr, 0);
                }
                ::umount2("/media/anne/STUCK1", MNT_DETACH);
                ::umount2("/media/anne/STUCK2", MNT_DETACH);
            },
            60);
    std::cout << outcome.said;
    ORVEX_EXPECT_CHILD_PASSED(outcome);
}

INSTANTIATE_TEST_SUITE_P(Faults, FollowStuckDrives,
                         ::testing::Values(StuckDrive { "hang-open" }, StuckDrive { "hang-list" }),
                         [](const auto &info) {
                             return std::string(info.param.fault) == "hang-open"
                                     ? "ReadNeverAnswers"
                                     : "ListingNeverAnswers";
                         });

} // namespace
} // namespace orvex

#endif
