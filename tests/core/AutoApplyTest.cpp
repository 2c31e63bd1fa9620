// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The profile applied to every player plugged in: the login entry's command
// survives any path in both of its forms, one watch per user, its log, and
// turning it on and off against a system that fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AutoApplySetup.h"
#include "core/Profile.h"
#include "core/WatchLock.h"
#include "core/WatchLog.h"
#include "platform/CommandLineText.h"
#include "platform/FakeFileSystem.h"
#include "platform/FakeStarts.h"

namespace orvex::autoapply {
namespace {

using bindings::Group;

// Runs the automatic application of a profile against fake files, processes and login entry. The
// first tests are pure text: a login command becomes a desktop entry or a Windows run value and is
// parsed back, using the paths listed here. The later ones share a fixture: the lock names the
// running watch by process number, the log keeps its latest lines, and the setup copies the
// profile, writes the login entry and starts the watch. Its state is read back from that entry, so
// tests edit the stored entry to play the owner.
const std::vector<std::string> kAwkwardPaths {
    "/home/anne/profils/famille.txt",
    "/home/anne/mes profils/l'été \"2026\".txt",
    "/home/a b/$HOME `x` 100% \\n;&|<>*?#()~.txt",
    "C:\\Users\\Anne Marie\\profil.txt",
    "C:\\dossier avec espace\\fin\\",
    "D:\\\\serveur\\\"guillemets\"\\x",
};

TEST(LoginCommand, EveryPathComesBackWholeFromBothForms)
{
    for (const std::string &path : kAwkwardPaths)
        for (const std::set<Group> &groups :
             { std::set<Group> {}, std::set<Group> { Group::Fm, Group::Sound } }) {
            // The program path holds a space too, so quoting has to work on the first word as well
            // as on the profile path.
            const LoginCommand command { "/opt/orvex settings/orvexctl", path, groups };
            const DesktopEntryRead desktop = readDesktopEntry(desktopEntry(command));
            EXPECT_EQ(desktop.command, command) << path;
            EXPECT_FALSE(desktop.hidden);
            EXPECT_EQ(readRunValue(runValue(command)), command) << path;
        }
}

TEST(LoginCommand, WindowsCommandLinesSplitAsTheRuntimeDoes)
{
    struct Case
    {
        std::string line;
        std::vector<std::string> arguments;
    };
    // The C runtime's documented examples, after a program with a space.
    const std::vector<Case> cases {
        { R"("C:\a b\w.exe" "a b c" d e)", { R"(C:\a b\w.exe)", "a b c", "d", "e" } },
        { R"("C:\a b\w.exe" "ab\"c" "\\" d)", { R"(C:\a b\w.exe)", "ab\"c", "\\", "d" } },
        { R"(w.exe a\\\b d"e f"g h)", { "w.exe", R"(a\\\b)", "de fg", "h" } },
        { R"(w.exe a\\\"b c d)", { "w.exe", "a\\\"b", "c", "d" } },
        { R"(w.exe a\\\\"b c" d e)", { "w.exe", "a\\\\b c", "d", "e" } },
        { R"(w.exe "" x)", { "w.exe", "", "x" } },
    };
    // Backslashes are special just in front of a quote: three and a quote give one backslash and a
    // literal quote, four and a quote give two backslashes and open a quoted part, while three
    // before b stay three. An empty pair of quotes still makes an argument.
    for (const Case &c : cases)
        EXPECT_EQ(splitWindowsArguments(c.line), c.arguments) << c.line;
}

TEST(LoginCommand, EntriesNotOursOrTurnedOffAreTold)
{
    const std::string exec = "Exec=/usr/bin/orvexctl watch --apply /p.txt --only fm\n";
    struct Case
    {
        std::string text;
        bool command;
        bool hidden;
    };
    // Either key turns the entry off, before or after Exec, and the command is still read;
    // Hidden=false does not. The unknown group name after --only rejects the whole command rather
    // than falling back to all groups.
    const std::vector<Case> cases {
        { "[Desktop Entry]\n" + exec, true, false },
        { "[Desktop Entry]\n" + exec + "Hidden=true\n", true, true },
        { "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n" + exec, true, true },
        { "[Desktop Entry]\nHidden=false\n" + exec, true, false },
        // Edited by hand into something else, or Exec in another group.
        { "[Desktop Entry]\nExec=/usr/bin/orvexctl watch\n", false, false },
        { "[Desktop Entry]\nExec=/usr/bin/orvexctl watch --apply /p.txt --only nothing\n", false,
          false },
        { "[Desktop Action x]\n" + exec, false, false },
    };
    for (const Case &c : cases) {
        const DesktopEntryRead read = readDesktopEntry(c.text);
        EXPECT_EQ(read.command.has_value(), c.command) << c.text;
        EXPECT_EQ(read.hidden, c.hidden) << c.text;
    }
    const auto groups = readDesktopEntry("[Desktop Entry]\n" + exec).command->groups;
    EXPECT_EQ(groups, std::set<Group> { Group::Fm });
}

// Google Test builds a new fixture for each test, so no file, process or entry carries over.
// Locks, logs and setups are locals of the test body and are destroyed before the fakes they were
// given.
struct Fixture : ::testing::Test
{
    Fixture()
    {
        fs.setUserDataFolder("/data/orvex-settings");
        fs.setProgramFolder("/opt/orvex");
    }
    FakeFileSystem fs { '/' };
    FakeProcesses processes;
    FakeLoginEntry entry;
    const std::chrono::system_clock::time_point now =
            std::chrono::sys_days { std::chrono::January / 5 / 2027 } + std::chrono::hours(8);
};

using WatchLockTest = Fixture;

TEST_F(WatchLockTest, OneWatchPerUserAndADeadOnesLockIsTakenOver)
{
    {
        // The result holds either the lock or the WatchHolder in the way. Process 4242, the fake's
        // number until a test changes it, takes it first.
        auto first = WatchLock::take(fs, processes, "/data/orvex-settings", now);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<WatchLock>>(first));
        // Another process of the same user asks.
        processes.alive.insert(processes.self);
        processes.self = 77;
        auto second = WatchLock::take(fs, processes, "/data/orvex-settings", now);
        const auto *holder = std::get_if<WatchHolder>(&second);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->process, 4242u);
        EXPECT_EQ(holder->since, "2027-01-05T08:00:00Z");
        // The first ends without its destructor running (killed).
        processes.alive.clear();
        // The file still names 4242, but that process is no longer alive, which lets 77 take the
        // lock over.
        auto third = WatchLock::take(fs, processes, "/data/orvex-settings", now);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<WatchLock>>(third));
        EXPECT_EQ(WatchLock::holder(fs, processes, "/data/orvex-settings")->process, 77u);
        // The first's destructor, below, must leave the new holder's file.
        processes.self = 4242;
        // Run as 4242 again, the destructor meets a file that now names 77 and must not delete it.
        std::get<std::unique_ptr<WatchLock>>(first).reset();
        processes.self = 77;
        EXPECT_TRUE(fs.exists("/data/orvex-settings/watch.lock"));
    }
    // Leaving the block destroyed the lock held by 77, whose number the file carried, and that
    // removes the file.
    EXPECT_FALSE(fs.exists("/data/orvex-settings/watch.lock"));
}

using WatchLogTest = Fixture;

TEST_F(WatchLogTest, KeepsTheLatestLinesOneLineEach)
{
    ASSERT_TRUE(fs.createFolder("/data/orvex-settings"));
    WatchLog log(fs, "/data/orvex-settings");
    // With the two lines below, 207 are added. P7 being the oldest left means that the first seven
    // went and 200 remain.
    for (int i = 0; i < 205; ++i)
        log.add(WatchLog::Outcome::Updated, now + std::chrono::seconds(i),
                "/media/P" + std::to_string(i));
    // Stamped earlier than P204 before it, yet expected after it: the log keeps the order of
    // adding, not of time.
    log.add(WatchLog::Outcome::UpToDate, now, "/media/Q");
    // The line break in the detail must become a space, or one outcome would take two lines of the
    // log.
    log.add(WatchLog::Outcome::Failed, now, "/media/R", "deux\nlignes");
    const auto lines = log.last(1000);
    ASSERT_EQ(lines.size(), WatchLog::kKept);
    EXPECT_EQ(lines.front(), "2027-01-05T08:00:07Z /media/P7 : mis à jour");
    EXPECT_EQ(lines[lines.size() - 2], "2027-01-05T08:00:00Z /media/Q : déjà à jour");
    EXPECT_EQ(lines.back(), "2027-01-05T08:00:00Z /media/R : en échec : deux lignes");
    EXPECT_EQ(log.last(2).front(), lines[lines.size() - 2]);
}

using AutoApplySetupTest = Fixture;

const std::string kProfile = std::string(profile::kFirstLine) + "\ncontrast = 3\n";

// The span just points into the text and does not own it, so the string must outlive every use of
// the result.
std::span<const std::uint8_t> bytesOf(const std::string &text)
{
    return { reinterpret_cast<const std::uint8_t *>(text.data()), text.size() };
}

TEST_F(AutoApplySetupTest, OnCopiesTheProfileWritesTheEntryAndStartsTheWatch)
{
    AutoApplySetup setup(fs, entry, processes, EntryForm::DesktopEntry);
    // A watch already running with an older profile is ended first.
    ASSERT_TRUE(fs.createFolder("/data/orvex-settings"));
    const std::string lock = "99 2027-01-01T00:00:00Z\n";
    fs.addFile("/data/orvex-settings/watch.lock", { lock.begin(), lock.end() });
    processes.alive.insert(99);

    // No value means success; a failure comes back as a message. The profile comes in as bytes,
    // and /home/a/p.txt is a name to show: the test puts no such file in the fake system.
    EXPECT_EQ(setup.activate("/opt/orvex/orvexctl", bytesOf(kProfile), "/home/a/p.txt",
                             { Group::General }),
              std::nullopt);
    EXPECT_EQ(processes.askedToEnd, std::vector<std::uint64_t> { 99 });
    const auto &copy = fs.file("/data/orvex-settings/auto-apply-profile.txt").bytes;
    EXPECT_EQ(std::string(copy.begin(), copy.end()), kProfile);
    // The watch is pointed at the copy, not at the owner's path, so it does not depend on the
    // original staying in place.
    const std::vector<std::string> expected { "/opt/orvex/orvexctl",
                                              "watch",
                                              "--apply",
                                              "/data/orvex-settings/auto-apply-profile.txt",
                                              "--only",
                                              "general" };
    EXPECT_EQ(processes.started, std::vector<std::vector<std::string>> { expected });

    auto state = std::get<AutoApplyState>(setup.state());
    EXPECT_EQ(state.kind, AutoApplyState::Kind::On);
    EXPECT_EQ(stateLine(state), "activée : /home/a/p.txt (réglages : general)");
    // The owner hides it in the session's start-up settings.
    entry.stored->text += "Hidden=true\n";
    state = std::get<AutoApplyState>(setup.state());
    EXPECT_EQ(stateLine(state), "désactivée dans la session (l'entrée de démarrage est masquée)");

    EXPECT_EQ(setup.deactivate(), std::nullopt);
    EXPECT_FALSE(entry.stored);
    EXPECT_FALSE(fs.exists("/data/orvex-settings/auto-apply-profile.txt"));
    EXPECT_EQ(stateLine(std::get<AutoApplyState>(setup.state())), "désactivée");
}

TEST_F(AutoApplySetupTest, TheWindowsFormAndAnOwnersOffInTheStartUpList)
{
    AutoApplySetup setup(fs, entry, processes, EntryForm::RunValue);
    ASSERT_EQ(setup.activate("C:\\Program Files\\orvex\\orvexctlw.exe", bytesOf(kProfile),
                             "les réglages de la fenêtre", {}),
              std::nullopt);
    // rfind limited to position 0 is a prefix test. The space in the program path is what calls
    // for the quotes.
    EXPECT_EQ(entry.stored->text.rfind("\"C:\\Program Files\\orvex\\orvexctlw.exe\" watch", 0), 0u);
    auto state = std::get<AutoApplyState>(setup.state());
    // An empty set of groups means no restriction and is shown as tous.
    EXPECT_EQ(stateLine(state), "activée : les réglages de la fenêtre (réglages : tous)");
    entry.stored->disabledByOwner = true;
    EXPECT_EQ(std::get<AutoApplyState>(setup.state()).kind, AutoApplyState::Kind::HiddenByOwner);
}

TEST_F(AutoApplySetupTest, FailuresSayWhatAndLeaveNoEntry)
{
    AutoApplySetup setup(fs, entry, processes, EntryForm::DesktopEntry);
    const std::string wrong = std::string(profile::kFirstLine) + "\ncontraste = 3\n";
    const auto refused = setup.activate("/opt/orvex/orvexctl", bytesOf(wrong), "p.txt", {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rfind("le profil p.txt est faux à la ligne 2 : ", 0), 0u) << *refused;
    EXPECT_FALSE(entry.stored);
    EXPECT_TRUE(processes.started.empty());

    entry.failWrites = Error { ErrorCode::AccessDenied, "" };
    const auto unwritable = setup.activate("/opt/orvex/orvexctl", bytesOf(kProfile), "p.txt", {});
    ASSERT_TRUE(unwritable);
    EXPECT_EQ(unwritable->rfind("l'entrée de démarrage fake login entry ne s'écrit pas : ", 0), 0u)
            << *unwritable;
    // No watch was started, so the entry has to be written first and its failure has to stop the
    // activation.
    EXPECT_TRUE(processes.started.empty());

    // A watch that does not end when asked is said, not waited for forever.
    entry.failWrites.reset();
    const std::string lock = "99 2027-01-01T00:00:00Z\n";
    fs.addFile("/data/orvex-settings/watch.lock", { lock.begin(), lock.end() });
    processes.alive.insert(99);
    // Process 99 stays alive after being asked, so deactivate has to give up and name it in its
    // message.
    processes.endWhenAsked = false;
    EXPECT_EQ(setup.deactivate(),
              std::optional<std::string>(
                      "l'application automatique (processus 99) ne s'est pas arrêtée"));

    entry.failReads = Error { ErrorCode::Io, "" };
    // An unreadable entry gives a message in place of a state, so it cannot be mistaken for a
    // plain off.
    EXPECT_TRUE(std::holds_alternative<std::string>(setup.state()));
}

} // namespace
} // namespace orvex::autoapply
