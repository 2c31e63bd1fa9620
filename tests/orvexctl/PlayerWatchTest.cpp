// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// watch's judgement of the scans, on the fake: which players came, went or
// were changed by another program, the profile put on each that comes and
// never again over a change, the summary, the history it keeps; and the
// lines and JSON objects it prints for each event.

#include <gtest/gtest.h>

#include <sstream>

#include "core/Json.h"
#include "core/Layout.h"
#include "core/PlayerFollower.h"
#include "orvexctl/Control.h"
#include "orvexctl/PlayerWatch.h"
#include "orvexctl/WatchOutput.h"
#include "platform/FakeFileSystem.h"
#include "tests/support/MeanwhileRewrites.h"

namespace orvex {
namespace {

using control::PlayerLook;
using control::PlayerWatch;
using control::WatchEvent;
using Kind = WatchEvent::Kind;

constexpr std::size_t kContrast = 615; // tens of the contrast level
const std::string kHistory = "C:\\data\\history";

std::vector<std::uint8_t> playerFile(std::uint8_t contrast = 5)
{
    std::vector<std::uint8_t> bytes(layout::kFileSize, 0);
    bytes[kContrast] = static_cast<std::uint8_t>(contrast * 10);
    bytes[0] = 0xA5; // no setting's: carried through
    return bytes;
}

profile::Setting setting(std::string_view key, std::string_view value)
{
    const bindings::Binding *binding = bindings::find(key);
    return { binding, *values::parse(*binding, value) };
}

class Watching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *root : { "D:\\", "E:\\", "F:\\" }) {
            fs.addDrive(root);
            fs.addFile(std::string(root) + "settings.dat", playerFile());
        }
    }

    // What a scan of the fake's drives would give: the named ones read.
    PlayerLook look(const std::string &root, bool read = true)
    {
        PlayerLook look { root, root + "settings.dat", read, std::nullopt, std::nullopt };
        if (read) {
            const PlayerSeen seen = seePlayer(fs, root, "settings.dat");
            look.identity = seen.identity;
            look.bytes = seen.bytes;
        }
        return look;
    }

    PlayerWatch &start(std::optional<control::ProfileToApply> profile = std::nullopt)
    {
        watch.emplace(
                fs, history, [] { return std::chrono::system_clock::time_point {}; },
                [this](const WatchEvent &event) { events.push_back(event); },
                [this](const std::string &line) { notes.push_back(line); }, std::move(profile));
        return *watch;
    }

    // The events since the last call, as "kind folder".
    std::vector<std::string> taken()
    {
        std::vector<std::string> said;
        for (const WatchEvent &event : events)
            said.push_back(control::eventJson(event).substr(10, 14) + " " + event.folder);
        events.clear();
        return said;
    }

    std::vector<Kind> kinds() const
    {
        std::vector<Kind> all;
        for (const WatchEvent &event : events)
            all.push_back(event.kind);
        return all;
    }

    static control::ProfileToApply contrastNine()
    {
        return { { setting("contrast", "9"), setting("fm.a", "100") }, {}, false };
    }

    FakeFileSystem fs;
    // After the entries the tests put there beforehand.
    SettingsHistory history {
        fs, kHistory, [] { return std::chrono::sys_days { std::chrono::year { 2027 } / 1 / 2 }; }
    };
    std::optional<PlayerWatch> watch;
    std::vector<WatchEvent> events;
    std::vector<std::string> notes;
};

TEST_F(Watching, EveryPlayerFromScanToScanAndOnlyOtherProgramsChanges)
{
    PlayerWatch &w = start();
    w.scanned({ look("D:\\"), look("E:\\") });
    EXPECT_EQ(kinds(), (std::vector { Kind::Present, Kind::Present }));
    EXPECT_EQ(events[0].folder, "D:\\");
    EXPECT_EQ(events[0].file, "D:\\settings.dat");
    events.clear();

    // Listed again without a read, then read with the same bytes: nothing.
    w.scanned({ look("D:\\", false), look("E:\\") });
    EXPECT_TRUE(events.empty());

    fs.addFile("E:\\settings.dat", playerFile(3)); // another program
    w.scanned({ look("D:\\", false), look("E:\\"), look("F:\\") });
    EXPECT_EQ(kinds(), (std::vector { Kind::Changed, Kind::Arrived }));
    EXPECT_EQ(events[0].folder, "E:\\");
    EXPECT_EQ(events[1].folder, "F:\\");
    events.clear();

    // A file replaced while it was read is no change until read whole; a
    // player gone is said.
    PlayerLook midway = look("E:\\");
    midway.bytes.reset();
    midway.identity.reset();
    w.scanned({ look("D:\\", false), midway, look("F:\\", false) });
    EXPECT_TRUE(events.empty());
    w.scanned({ look("E:\\"), look("F:\\", false) });
    EXPECT_EQ(kinds(), (std::vector { Kind::Left }));
    EXPECT_EQ(events[0].folder, "D:\\");
    events.clear();

    // The same root on another volume: the drive went and one came back.
    PlayerLook remounted = look("F:\\");
    remounted.identity->volume += 1;
    w.scanned({ look("E:\\", false), remounted });
    EXPECT_EQ(kinds(), (std::vector { Kind::Left, Kind::Arrived }));
}

TEST_F(Watching, AFileOfAnotherLengthIsSaidAndNeverWritten)
{
    fs.addFile("E:\\settings.dat", std::vector<std::uint8_t>(600, 7));
    PlayerWatch &w = start(contrastNine());
    w.scanned({ look("E:\\") });
    ASSERT_EQ(kinds(), (std::vector { Kind::Present, Kind::Failed }));
    EXPECT_EQ(events[1].message, "E:\\ : le fichier n'a pas 621 octets : rien n'a été écrit");
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes, std::vector<std::uint8_t>(600, 7));
    EXPECT_EQ(w.summary().failed, 1);
    EXPECT_EQ(w.exitStatus(), 1);
}

TEST_F(Watching, TheProfileOnEachPlayerThatComesOnceAndNeverOverAChange)
{
    FakeFileSystem::Failure readOnly;
    readOnly.operation = FakeFileSystem::Operation::RewriteChecked;
    readOnly.error.code = ErrorCode::ReadOnlyMedium;
    readOnly.path = "F:\\settings.dat";
    fs.inject(readOnly);
    PlayerWatch &w = start(contrastNine());
    // D already holds the profile.
    {
        SettingsImage image;
        for (std::size_t i = 0; i < layout::kFileSize; ++i)
            image.set(i, playerFile()[i]);
        for (const auto &s : contrastNine().settings)
            values::store(*s.binding, s.value, image);
        fs.addFile("D:\\settings.dat",
                   { image.cells().begin(), image.cells().begin() + layout::kFileSize });
    }
    const auto upToDate = fs.file("D:\\settings.dat").bytes;

    w.scanned({ look("D:\\"), look("E:\\"), look("F:\\") });
    ASSERT_EQ(kinds(),
              (std::vector { Kind::Present, Kind::UpToDate, Kind::Present, Kind::Applied,
                             Kind::Present, Kind::Failed }));
    const WatchEvent &applied = events[3];
    ASSERT_EQ(applied.changes.size(), 2u);
    EXPECT_EQ(applied.changes[0].binding->key, "contrast");
    EXPECT_EQ(applied.changes[1].binding->key, "fm.a");
    EXPECT_NE(events[5].message.find("F:\\ : "), std::string::npos) << events[5].message;
    EXPECT_NE(events[5].message.find("protégé en écriture"), std::string::npos);
    // Only the named settings' bytes changed; the earlier state kept first.
    const auto written = fs.file("E:\\settings.dat").bytes;
    EXPECT_EQ(written[kContrast], 90);
    EXPECT_EQ(written[0], 0xA5);
    EXPECT_EQ(fs.file("D:\\settings.dat").bytes, upToDate);
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes, playerFile());
    auto kept = history.entries();
    ASSERT_TRUE(kept.ok());
    ASSERT_FALSE(kept.value().empty());
    EXPECT_EQ(fs.file(kept.value().back().path).bytes, playerFile());
    events.clear();

    // Its own write is no change; another program's is said and left alone.
    w.scanned({ look("D:\\"), look("E:\\"), look("F:\\") });
    EXPECT_TRUE(events.empty());
    fs.addFile("E:\\settings.dat", playerFile(2));
    w.scanned({ look("D:\\", false), look("E:\\"), look("F:\\", false) });
    EXPECT_EQ(kinds(), (std::vector { Kind::Changed }));
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes, playerFile(2));
    events.clear();

    // Plugged in again, it gets the profile again.
    w.scanned({ look("D:\\", false), look("F:\\", false) });
    w.scanned({ look("D:\\", false), look("E:\\"), look("F:\\", false) });
    EXPECT_EQ(kinds(), (std::vector { Kind::Left, Kind::Arrived, Kind::Applied }));

    const WatchEvent summary = w.summary();
    EXPECT_EQ(summary.updated, 2);
    EXPECT_EQ(summary.upToDate, 1);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(w.exitStatus(), 1);
}

TEST_F(Watching, DryRunAndOnlyTheNamedGroups)
{
    PlayerWatch &w = start(
            control::ProfileToApply { contrastNine().settings, { bindings::Group::Fm }, true });
    w.scanned({ look("E:\\") });
    ASSERT_EQ(kinds(), (std::vector { Kind::Present, Kind::WouldChange }));
    ASSERT_EQ(events[1].changes.size(), 1u);
    EXPECT_EQ(events[1].changes[0].binding->key, "fm.a");
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes, playerFile());
    EXPECT_TRUE(history.entries().value().empty());
    EXPECT_EQ(w.exitStatus(), 0);
}

TEST_F(Watching, AStoredFormTheWindowWouldRewriteIsWrittenWithoutAChangeLine)
{
    auto bytes = playerFile();
    bytes[kContrast] = 91; // read as 9, written as 90
    fs.addFile("E:\\settings.dat", bytes);
    PlayerWatch &w = start(control::ProfileToApply { { setting("contrast", "9") }, {}, false });
    w.scanned({ look("E:\\") });
    ASSERT_EQ(kinds(), (std::vector { Kind::Present, Kind::Applied }));
    EXPECT_TRUE(events[1].changes.empty());
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes[kContrast], 90);
}

TEST_F(Watching, TheRunKeepsEveryStateItReplacedAndSaysOnceThatOlderWentAway)
{
    for (int i = 0; i < 50; ++i)
        fs.addFile(kHistory + "\\settings-20260101T0000" + (i < 10 ? "0" : "") + std::to_string(i)
                           + "Z.dat",
                   playerFile());
    // More players than the history keeps.
    std::vector<PlayerLook> players;
    for (int i = 0; i < 55; ++i) {
        const std::string root = "G" + std::to_string(i) + ":\\";
        fs.addFile(root + "settings.dat", playerFile(static_cast<std::uint8_t>(i % 5)));
        players.push_back(look(root));
    }
    history.keepOwnEntries();
    PlayerWatch &w = start(contrastNine());
    w.scanned(players);
    EXPECT_EQ(w.summary().updated, 55);
    const auto kept = history.entries();
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept.value().size(), 55u);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(" : 1 plus anciens viennent d'être effacés"), std::string::npos)
            << notes[0];
}

// Another program writes the file while the profile goes on: what it wrote
// stays, the player counts as failed, and the next scan says it changed.
TEST(WatchingAWriteOfAnotherProgram, ItsBytesStayAndTheChangeIsSaid)
{
    using testsupport::MeanwhileRewrites;
    MeanwhileRewrites fs(std::make_unique<FakeFileSystem>());
    FakeFileSystem &fake = fs.inner<FakeFileSystem>();
    fake.addDrive("E:\\");
    fake.addFile("E:\\settings.dat", playerFile());
    SettingsHistory history(fs, kHistory);
    std::vector<WatchEvent> events;
    PlayerWatch watch(
            fs, history, [] { return std::chrono::system_clock::time_point {}; },
            [&](const WatchEvent &event) { events.push_back(event); }, [](const std::string &) {},
            control::ProfileToApply { { setting("contrast", "9") }, {}, false });
    const auto look = [&] {
        const PlayerSeen seen = seePlayer(fs, "E:\\", "settings.dat");
        return PlayerLook { "E:\\", "E:\\settings.dat", true, seen.identity, seen.bytes };
    };
    fs.during(MeanwhileRewrites::When::AfterTheFlush,
              [&] { ASSERT_TRUE(fake.writeInPlace("E:\\settings.dat", 0, playerFile(2)).ok()); });

    watch.scanned({ look() });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::Failed);
    EXPECT_NE(events[1].message.find("modifié par un autre programme"), std::string::npos)
            << events[1].message;
    EXPECT_EQ(fake.file("E:\\settings.dat").bytes, playerFile(2));
    EXPECT_EQ(fake.file(history.entries().value().at(0).path).bytes, playerFile());
    events.clear();
    watch.scanned({ look() });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Changed);
    EXPECT_EQ(watch.summary().failed, 1);
}

TEST(WatchLines, EachEventAsTextAndAsJson)
{
    WatchEvent event;
    event.time = std::chrono::system_clock::time_point {} + std::chrono::hours(24 * 365);
    event.folder = "/media/anne/ORVEX";
    event.file = "/media/anne/ORVEX/settings.dat";
    struct Case
    {
        Kind kind;
        std::string text;
        std::string json;
    };
    const std::string where =
            R"("folder": "/media/anne/ORVEX", "file": "/media/anne/ORVEX/settings.dat")";
    const std::string changes =
            R"(, "changes": [{"key": "contrast", "caption": "Contraste", "before": 5, "after": 9}])";
    const std::vector<Case> cases {
        { Kind::Present, "orvex présent : /media/anne/ORVEX\n", "present" },
        { Kind::Arrived, "orvex branché : /media/anne/ORVEX\n", "arrived" },
        { Kind::Left, "orvex débranché : /media/anne/ORVEX\n", "left" },
        { Kind::Changed, "fichier de l'orvex modifié : /media/anne/ORVEX\n", "changed" },
        { Kind::UpToDate, "/media/anne/ORVEX : déjà à jour\n", "up_to_date" },
        { Kind::Applied, "/media/anne/ORVEX : profil appliqué\n  Contraste : 5 → 9\n", "applied" },
        { Kind::WouldChange, "/media/anne/ORVEX : changerait :\n  Contraste : 5 → 9\n",
          "would_change" },
    };
    SettingsImage before, after;
    values::store(*bindings::find("contrast"), 5, before);
    values::store(*bindings::find("contrast"), 9, after);
    for (const Case &c : cases) {
        event.kind = c.kind;
        event.changes.clear();
        const bool changing = c.kind == Kind::Applied || c.kind == Kind::WouldChange;
        if (changing)
            event.changes.push_back({ bindings::find("contrast"),
                                      values::show(*bindings::find("contrast"), before),
                                      values::show(*bindings::find("contrast"), after) });
        std::ostringstream out, err;
        control::printEvent(event, false, out, err);
        EXPECT_EQ(out.str(), c.text);
        EXPECT_EQ(err.str(), "");
        std::ostringstream json;
        control::printEvent(event, true, json, err);
        EXPECT_EQ(json.str(),
                  R"({"event": ")" + c.json + R"(", "time": "1971-01-01T00:00:00Z", )" + where
                          + (changing ? changes : "") + "}\n");
    }

    event.kind = Kind::Failed;
    event.message = "/media/anne/ORVEX : le fichier n'a pas 621 octets : rien n'a été écrit";
    std::ostringstream out, err;
    control::printEvent(event, false, out, err);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "orvexctl : " + event.message + "\n");
    EXPECT_EQ(
            control::eventJson(event),
            R"({"event": "failed", "time": "1971-01-01T00:00:00Z", )" + where
                    + R"(, "message": "/media/anne/ORVEX : le fichier n'a pas 621 octets : rien n'a été écrit"})");

    WatchEvent summary;
    summary.kind = Kind::Summary;
    summary.updated = 3;
    summary.upToDate = 1;
    summary.failed = 2;
    std::ostringstream text;
    control::printEvent(summary, false, text, err);
    EXPECT_EQ(text.str(), "3 orvex mis à jour, 1 déjà à jour, 2 en échec\n");
    EXPECT_EQ(
            control::eventJson(summary),
            R"({"event": "summary", "time": "1970-01-01T00:00:00Z", "updated": 3, "up_to_date": 1, "failed": 2})");
}

// A mount point named in another encoding, holding a line break: the JSON
// line stays UTF-8 and one line, with the path's bytes beside it; the text
// line shows the break escaped and forges no event line.
TEST(WatchLines, AMountNameThatIsNotUtf8OrHoldsALineBreakForgesNothing)
{
    WatchEvent event;
    event.kind = Kind::Arrived;
    event.folder = "/media/\xff\norvex présent : /media/x";
    event.file = event.folder + "/settings.dat";
    std::ostringstream out, err;
    control::printEvent(event, false, out, err);
    EXPECT_EQ(out.str(), "orvex branché : /media/\xff\\x0aorvex présent : /media/x\n");
    const std::string line = control::eventJson(event);
    EXPECT_TRUE(json::isUtf8(line)) << line;
    EXPECT_NE(line.find("\"folder\": \"/media/\xEF\xBF\xBD\\u000aorvex"), std::string::npos)
            << line;
    EXPECT_NE(line.find("\"path_bytes\": \"2f6d656469612fff0a6f72766578"), std::string::npos)
            << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);

    event.kind = Kind::Failed;
    event.message = event.folder + " : rien n'a été écrit";
    std::ostringstream none, said;
    control::printEvent(event, false, none, said);
    EXPECT_EQ(said.str(),
              "orvexctl : /media/\xff\\x0aorvex présent : /media/x : rien n'a été écrit\n");
}

TEST(WatchCommand, UsageErrorsBeforeAnyWatching)
{
    FakeFileSystem fs;
    fs.addFile("C:\\profil.txt", { '#' });
    struct Case
    {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const std::vector<Case> cases {
        { { "watch", "--dry-run" }, 2, "--dry-run ne va qu'avec --apply" },
        { { "watch", "--only", "fm" }, 2, "--only ne va qu'avec --apply" },
        { { "--device", "E:\\", "watch" }, 2, "--device ne va pas avec watch" },
        { { "show", "--apply", "C:\\profil.txt" }, 2, "--apply ne va pas avec show" },
        { { "watch", "--apply" }, 2, "--apply demande une valeur" },
        { { "watch", "E:\\" }, 2, "trop d'arguments pour watch" },
        { { "watch", "--apply", "C:\\absent.txt" }, 1, "C:\\absent.txt : lecture impossible" },
        { { "watch", "--apply", "C:\\profil.txt", "--only", "radio" }, 2, "groupe inconnu" },
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "orvexctl");
        std::ostringstream out, err;
        EXPECT_EQ(control::run(arguments, fs, out, err), c.status) << arguments[1];
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

TEST(FakeFileSignal, RaisedByEveryChangeToTheFileAndNothingElse)
{
    FakeFileSystem fs;
    fs.addFile("E:\\settings.dat", playerFile());
    auto signal = fs.watchFile("E:\\", "SETTINGS.DAT");
    ASSERT_TRUE(signal);
    EXPECT_FALSE(signal->takeChanges());
    fs.addFile("E:\\musique.mp3", { 1, 2, 3 });
    EXPECT_FALSE(signal->takeChanges());
    fs.setAttributesOf("E:\\settings.dat", { true, true, true });
    EXPECT_TRUE(signal->takeChanges());
    EXPECT_FALSE(signal->takeChanges());
    fs.removeFile("E:\\settings.dat");
    EXPECT_TRUE(signal->takeChanges());
    EXPECT_EQ(fs.fileWatches(), 1);
    signal.reset();
    EXPECT_EQ(fs.fileWatches(), 0);
}

} // namespace
} // namespace orvex
