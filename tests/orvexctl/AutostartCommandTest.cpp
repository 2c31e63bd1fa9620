// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvexctl autostart and the one watch per user, on the fake: what each
// refusal says and that nothing is written or started then, and the state
// it prints. tests/system/autostart_check.py runs the real entry and watch.

#include <gtest/gtest.h>

#include <sstream>

#include "core/LoginCommand.h"
#include "core/Profile.h"
#include "orvexctl/Control.h"
#include "platform/FakeFileSystem.h"
#include "platform/FakeStarts.h"

namespace orvex {
namespace {

// The command makes its own entry and processes; these hand every call to
// the test's fakes.
class EntryOf : public LoginEntry
{
public:
    // The command owns the adapter that its factory returns, while the test keeps the fake.
    // Whatever the command stores is therefore still there to be checked after the run has ended
    // and the adapter is gone.
    explicit EntryOf(FakeLoginEntry &fake) : m_fake(fake) { }
    Result<std::optional<StoredLoginEntry>> read() override { return m_fake.read(); }
    Status write(const std::string &text) override { return m_fake.write(text); }
    Status remove() override { return m_fake.remove(); }
    std::string where() const override { return m_fake.where(); }

private:
    // A reference, so the fixture's fake has to outlive the adapter; a copy would take the writes
    // and leave the test's own fake unchanged.
    FakeLoginEntry &m_fake;
};

class ProcessesOf : public Processes
{
public:
    explicit ProcessesOf(FakeProcesses &fake) : m_fake(fake) { }
    Status startDetached(const std::vector<std::string> &arguments) override
    {
        return m_fake.startDetached(arguments);
    }
    Status askToEnd(std::uint64_t id) override { return m_fake.askToEnd(id); }
    bool running(std::uint64_t id) override { return m_fake.running(id); }
    std::uint64_t currentId() override { return m_fake.currentId(); }

private:
    FakeProcesses &m_fake;
};

class AutostartCommand : public ::testing::Test
{
protected:
    AutostartCommand()
    {
        // The two folders fix the paths the expectations spell out: the profile's copy and
        // watch.lock live under the first, the starter under the second.
        fs.setUserDataFolder("/data/orvex-settings");
        fs.setProgramFolder("/opt/orvex");
        fs.addFile(starter, { 1 });
        fs.addFile("/home/anne/p.txt", { profileText.begin(), profileText.end() });
        // Both factories capture the fixture and give out a new adapter at each call, so several
        // runs within one test share the same entry and the same processes. That is how a later
        // run sees what an earlier one registered.
        environment.loginEntry = [this](FileSystem &) { return std::make_unique<EntryOf>(entry); };
        environment.processes = [this] { return std::make_unique<ProcessesOf>(processes); };
    }
    int run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "orvexctl");
        // The texts are emptied before the run, so an expectation sees what the last command
        // printed and nothing older. The fakes are not reset: files, entry and processes carry
        // over.
        out.str({});
        err.str({});
        return control::run(arguments, fs, out, err, environment);
    }
    void holdLock(std::uint64_t process)
    {
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(fs.createFolder("/data/orvex-settings"));
        // The lock's line is the process number, a space and the start time. The state and the
        // refusal of a second watch both quote these two values, so 99 here comes back as
        // "processus 99, depuis 2027-01-05T08:00:00Z".
        const std::string line = std::to_string(process) + " 2027-01-05T08:00:00Z\n";
        fs.addFile("/data/orvex-settings/watch.lock", { line.begin(), line.end() });
        processes.alive.insert(process);
    }

    // orvexctl, or on Windows the windowless starter beside it.
    const std::string starter = std::string("/opt/orvex/") + autoapply::kStarterName;
    const std::string profileText = std::string(profile::kFirstLine) + "\ncontrast = 3\n";
    FakeFileSystem fs { '/' };
    FakeLoginEntry entry;
    FakeProcesses processes;
    control::Environment environment;
    std::ostringstream out, err;
};

TEST_F(AutostartCommand, RefusalsSayWhyAndChangeNothing)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const std::vector<Case> cases {
        { { "autostart", "--off", "--apply", "/home/anne/p.txt" },
          2,
          "orvexctl : --off ne va pas avec --apply ; « orvexctl --help » montre l'usage\n" },
        { { "autostart", "--only", "fm" },
          2,
          "orvexctl : --only ne va qu'avec --apply ; « orvexctl --help » montre l'usage\n" },
        { { "autostart", "--apply", "/home/anne/p.txt", "--only", "radio" }, 2, "" },
        { { "autostart", "--apply", "/home/anne/absent.txt" },
          1,
          "orvexctl : le profil /home/anne/absent.txt ne se lit pas : " },
        { { "autostart", "extra" }, 2, "" },
    };
    // The cases share one fixture, so an entry or a process left behind by one of them would fail
    // the later ones too.
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.arguments.back();
        // Searching backwards from position 0 can match at the very start and nowhere else, so the
        // expected text is a prefix. The line on the absent profile uses this: what follows its
        // last colon is left open.
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << err.str();
        EXPECT_FALSE(entry.stored);
        EXPECT_TRUE(processes.started.empty());
    }
    // Taken away after the other cases, so that they are refused for their own reasons. The
    // profile named next is readable, which leaves the missing starter as the cause.
    fs.removeFile(starter);
    EXPECT_EQ(run({ "autostart", "--apply", "/home/anne/p.txt" }), 1);
    EXPECT_EQ(err.str(), "orvexctl : " + starter + " est introuvable à côté du programme\n");
    EXPECT_FALSE(entry.stored);
}

TEST_F(AutostartCommand, TheStateTheRunningWatchAndASecondWatchRefused)
{
    // The groups are given as fm,general and come back below as general,fm: the state does not
    // repeat the order typed.
    ASSERT_EQ(run({ "autostart", "--apply", "/home/anne/p.txt", "--only", "fm,general" }), 0)
            << err.str();
    holdLock(99);
    EXPECT_EQ(run({ "autostart" }), 0);
    EXPECT_EQ(out.str(),
              "activée : /home/anne/p.txt (réglages : general,fm)\n"
              "copie utilisée : /data/orvex-settings/auto-apply-profile.txt\n"
              "entrée de démarrage : fake login entry\n"
              "en cours (processus 99, depuis 2027-01-05T08:00:00Z)\n");

    // The refusal takes its process number and time from the lock, and exits with 1 rather than
    // the 2 of a command line that makes no sense.
    EXPECT_EQ(run({ "watch", "--apply", "/home/anne/p.txt" }), 1);
    EXPECT_EQ(err.str(),
              "orvexctl : une application automatique tourne déjà (processus 99, depuis "
              "2027-01-05T08:00:00Z) : rien n'a été lancé\n");

    EXPECT_EQ(run({ "autostart", "--off" }), 0);
    // One request to end, sent to the process the lock names; comparing the whole list also rules
    // out a second one.
    EXPECT_EQ(processes.askedToEnd, std::vector<std::uint64_t> { 99 });
    EXPECT_EQ(out.str(), "désactivée\naucune application automatique ne tourne\n");
}

} // namespace
} // namespace orvex
