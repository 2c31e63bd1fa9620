// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/PlayerSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/FakeFileSystem.h"

namespace orvex {
namespace {

using Operation = FakeFileSystem::Operation;

// The fake answers at once: only the test of a drive that never answers
// waits for the real timeout, so a loaded machine cannot fail the others.
constexpr std::chrono::milliseconds kPatient { 60000 };

// One drive of a scenario: where its current directory is, what it stores
// there, and whether examining it fails.
struct DriveSetup
{
    // Handed to the fake exactly as written, so a scenario can add blanks around it or leave out
    // the closing separator.
    std::string root;
    std::string currentDirectory; // empty: the root
    // Without a value the drive is still listed and examined, but no file is added to it.
    std::optional<std::string> fileName; // stored in the current directory
    // The scenario test injects an error for these two operations only; another value here would
    // silently do nothing.
    std::optional<Operation> failing; // CurrentDirectory or FindName
    FileAttributes attributes;

    // Like the two builders below, this changes a copy and returns it, so calls chain on a
    // temporary and their order does not matter: drive(x).in(y).holding(z) equals
    // drive(x).holding(z).in(y).
    DriveSetup in(std::string directory) const
    {
        auto d = *this;
        d.currentDirectory = std::move(directory);
        return d;
    }
    // Sets name and attributes together, and a drive has room for one file: a second call replaces
    // the first, attributes included.
    DriveSetup holding(std::string name, FileAttributes a = {}) const
    {
        auto d = *this;
        d.fileName = std::move(name);
        d.attributes = a;
        return d;
    }
    // Leaves the file in place, so a scenario can show that a drive is skipped for its failure
    // although it holds settings.dat.
    DriveSetup failingAt(Operation operation) const
    {
        auto d = *this;
        d.failing = operation;
        return d;
    }
};

// Starts from a drive that answers, stands at its root and holds nothing; the builders add what
// differs from that.
DriveSetup drive(std::string root)
{
    DriveSetup d;
    d.root = std::move(root);
    return d;
}

// The failure is tied to one operation on one path, so the other drives of the scenario keep
// answering. The path has to be the one that operation is asked about: the listed root for
// CurrentDirectory, the directory searched for FindName.
FakeFileSystem::Failure failure(Operation operation, ErrorCode code, std::string path)
{
    FakeFileSystem::Failure f;
    f.operation = operation;
    f.error = Error { code, "injected" };
    f.path = std::move(path);
    return f;
}

// One row of the table: the drives to set up, then what the look must give. An empty expectedRoot
// means that no player is expected, though reports may still be, as for a file found in
// C:\WINDOWS.
struct Scenario
{
    const char *name;
    char separator;
    std::vector<DriveSetup> drives;
    // Trimmed and closed by its separator, so the file name can be appended directly:
    // "/media/anne/ORVEX/" and "SETTINGS.DAT" make the whole path.
    std::string expectedRoot;
    std::string expectedFileName;
    // Current directories in list order, spelled as the drive gives them: a drive listed as " E:\"
    // is reported with its blank, while its expected root is "E:\".
    std::vector<std::string> expectedReports;
};

// Test names already say what a scenario is; gtest need not dump its bytes.
void PrintTo(const Scenario &scenario, std::ostream *out)
{
    *out << scenario.name;
}

// Each scenario reads as the drives a user's machine could show, in list order.
const Scenario kScenarios[] = {
    { "NoDriveHoldsTheFile",
      '\\',
      { drive("A:\\").failingAt(Operation::CurrentDirectory), drive("C:\\"), drive("D:\\"),
        drive("E:\\").holding("readme.txt") },
      "",
      "",
      {} },
    { "TheLastOfTwoQualifyingDrivesWins",
      '\\',
      { drive("C:\\"), drive("D:\\").holding("settings.dat"), drive("E:\\"),
        drive("F:\\").holding("settings.dat"), drive("G:\\") },
      "F:\\",
      "settings.dat",
      { "D:\\", "F:\\" } },
    { "ACurrentDirectoryOtherThanTheRootIsReportedButNotTaken",
      '\\',
      { drive("C:\\").in("C:\\WINDOWS").holding("settings.dat") },
      "",
      "",
      { "C:\\WINDOWS" } },
    { "ADriveLeftInASubfolderAfterTheQualifyingDriveChangesNothing",
      '\\',
      { drive("D:\\").holding("SETTINGS.DAT"),
        drive("E:\\").in("E:\\WINDOWS").holding("settings.dat"), drive("F:\\"),
        drive("G:\\").holding("notes.txt") },
      "D:\\",
      "SETTINGS.DAT",
      { "D:\\", "E:\\WINDOWS" } },
    { "AQualifyingDriveAfterASubfolderIsTaken",
      '\\',
      { drive("C:\\").in("C:\\WINDOWS").holding("settings.dat"), drive("D:\\"),
        drive("F:\\").holding("Settings.Dat") },
      "F:\\",
      "Settings.Dat",
      { "C:\\WINDOWS", "F:\\" } },
    { "DrivesThatFailAreSkippedInSilence",
      '\\',
      { drive("A:\\").holding("settings.dat").failingAt(Operation::CurrentDirectory),
        drive("D:\\").holding("settings.dat"),
        drive("E:\\").holding("settings.dat").failingAt(Operation::FindName),
        drive("F:\\").failingAt(Operation::CurrentDirectory) },
      "D:\\",
      "settings.dat",
      { "D:\\" } },
    { "AFailingDriveDoesNotHideALaterOne",
      '\\',
      { drive("D:\\").holding("settings.dat").failingAt(Operation::FindName),
        drive("F:\\").holding("settings.dat") },
      "F:\\",
      "settings.dat",
      { "F:\\" } },
    { "TheNameIsReturnedAsTheDriveStoresIt",
      '\\',
      { drive("E:\\").holding("SETTINGS.DAT") },
      "E:\\",
      "SETTINGS.DAT",
      { "E:\\" } },
    { "AHiddenSystemReadOnlyFileCounts",
      '\\',
      { drive("E:\\").holding("settings.dat", FileAttributes { true, true, true }) },
      "E:\\",
      "settings.dat",
      { "E:\\" } },
    { "AMountPointIsADriveRootWhateverItsLength",
      '/',
      { drive("/"), drive("/media/anne/ORVEX").holding("SETTINGS.DAT"),
        drive("/media/anne/USB").in("/media/anne/USB/Music").holding("settings.dat") },
      "/media/anne/ORVEX/",
      "SETTINGS.DAT",
      { "/media/anne/ORVEX", "/media/anne/USB/Music" } },
    { "TheSystemRootQualifiesToo",
      '/',
      { drive("/").holding("settings.dat") },
      "/",
      "settings.dat",
      { "/" } },
    // Blanks around the drive list's text are not part of the root.
    { "BlanksBeforeARootAreTrimmed",
      '\\',
      { drive(" E:\\").holding("settings.dat") },
      "E:\\",
      "settings.dat",
      { " E:\\" } },
    { "BlanksAfterARootAreTrimmed",
      '/',
      { drive("/media/anne/ORVEX  ").holding("settings.dat") },
      "/media/anne/ORVEX/",
      "settings.dat",
      { "/media/anne/ORVEX  " } },
    { "ARootGivenWithItsSeparatorMatchesACurrentDirectoryGivenWithout",
      '/',
      { drive("/media/anne/ORVEX/").in("/media/anne/ORVEX").holding("settings.dat") },
      "/media/anne/ORVEX/",
      "settings.dat",
      { "/media/anne/ORVEX" } },
};

// Carries no state: each scenario builds its own fake, so injected failures cannot leak from one
// to the next.
class EveryDrive : public testing::TestWithParam<Scenario>
{
};

TEST_P(EveryDrive, TheLastDriveWhoseRootHoldsTheFileIsThePlayerToTake)
{
    const Scenario &scenario = GetParam();
    FakeFileSystem fs(scenario.separator);
    for (const DriveSetup &setup : scenario.drives) {
        // Drives are added in the scenario's order, which is what "the last drive" in the
        // expectations refers to.
        fs.addDrive(setup.root, setup.currentDirectory);
        // Has to agree with the current directory the fake answers for this drive; otherwise the
        // file would lie where the look never searches.
        const std::string directory =
                setup.currentDirectory.empty() ? setup.root : setup.currentDirectory;
        // The attributes go in with the file, so the hidden, system and read-only case runs
        // through the same steps as the others.
        if (setup.fileName)
            fs.addFile(fs.join(directory, *setup.fileName), std::vector<std::uint8_t>(621),
                       setup.attributes);
        // An empty optional equals no operation, so a drive without a planned failure passes both
        // tests untouched. The path differs between the two: the current directory is asked of the
        // root, the name is searched in the directory.
        if (setup.failing == Operation::CurrentDirectory)
            fs.inject(failure(Operation::CurrentDirectory, ErrorCode::NoMedium, setup.root));
        if (setup.failing == Operation::FindName)
            fs.inject(failure(Operation::FindName, ErrorCode::Io, directory));
    }

    std::vector<std::string> reports;
    const SourceLook look = PlayerSource().look(
            fs, { [&](const std::string &directory) { reports.push_back(directory); }, {} },
            kPatient);

    // Compares both ways: a player where none is expected fails, and so does a missing one. The
    // guard below then keeps back() off an empty list.
    EXPECT_EQ(look.players.empty(), scenario.expectedRoot.empty());
    if (!look.players.empty()) {
        EXPECT_EQ(look.players.back().root, scenario.expectedRoot);
        // Built from the trimmed root, whereas the file was added under the directory as listed.
        // For " E:\" the file is stored below the root with the blank, yet the player's path must
        // be "E:\settings.dat".
        EXPECT_EQ(look.players.back().path, scenario.expectedRoot + scenario.expectedFileName);
    }
    EXPECT_EQ(reports, scenario.expectedReports);
    // A drive that fails is no error of the look as a whole, so even the scenarios with injected
    // failures must leave this unset.
    EXPECT_FALSE(look.folderError);
}

INSTANTIATE_TEST_SUITE_P(Drives, EveryDrive, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario> &info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits and underscores, or gtest
                             // rejects the suite.
                             return info.param.name;
                         });

TEST(EveryDriveEvents, LetsTheWindowBreatheBeforeEachReportAndAfterEachDrive)
{
    FakeFileSystem fs;
    fs.addDrive("A:\\");
    fs.addDrive("C:\\");
    fs.addDrive("E:\\");
    // An empty file is enough: it is reported for its name and place, whatever its content.
    fs.addFile("C:\\settings.dat", {});
    fs.inject(failure(Operation::CurrentDirectory, ErrorCode::NoMedium, "A:\\"));

    // Both hooks write to one log, since two separate lists would lose the order between a report
    // and the turns around it.
    std::vector<std::string> log;
    PlayerSource().look(
            fs,
            { [&](const std::string &directory) { log.push_back("report " + directory); },
              [&] { log.push_back("events"); } },
            kPatient);

    const std::vector<std::string> expected = {
        "events", "events", // A: has no disk, yet the window still gets its two turns
        "events", "report C:\\", "events", // C: holds the file
        "events", "events", // E: does not
    };
    // Seven entries: two turns for each of three drives, and one report between the two turns of
    // C.
    EXPECT_EQ(log, expected);
}

// A drive stuck for good in the system (a hung FUSE mount) is left behind
// after the wait: the drives after it are still examined, and the scan ends.
TEST(EveryDriveTimeout, ADriveThatDoesNotAnswerIsSkippedAndTheScanGoesOn)
{
    FakeFileSystem fs;
    for (const char *root : { "D:\\", "E:\\", "F:\\" })
        fs.addDrive(root);
    fs.addFile("D:\\settings.dat", {});
    fs.addFile("E:\\settings.dat", {});
    // E holds the file like D, so only its silence can keep it out of the players.
    fs.hangOn("E:\\");

    std::vector<std::string> reports;
    int turns = 0;
    // This wait is really spent, because E never answers; hence the short limit here instead of
    // kPatient.
    const SourceLook look = PlayerSource().look(
            fs,
            { [&](const std::string &directory) { reports.push_back(directory); },
              [&] { ++turns; } },
            std::chrono::milliseconds(50));

    // Must stop the test when it fails, as the next line reads the last player.
    ASSERT_EQ(look.players.size(), 1u);
    EXPECT_EQ(look.players.back().root, "D:\\");
    EXPECT_EQ(look.lookedIn, "D:\\, E:\\, F:\\") << "every drive, the silent one too";
    EXPECT_EQ(reports, std::vector<std::string> { "D:\\" });
    // Three drives with two turns each: the silent drive gets its turns as well.
    EXPECT_EQ(turns, 6);
    // The third call shows that F was still asked although E, listed before it, hung.
    EXPECT_EQ(fs.calls(Operation::CurrentDirectory), 3);
}

// Drive D answers only once drive E has been asked: asked one after the
// other, D would be given up; asked at once, both answer and E is taken.
TEST(EveryDriveTimeout, EveryDriveIsAskedAtOnce)
{
    class AnswersWhenOthersAreAsked : public FakeFileSystem
    {
    public:
        // Notes the directory, wakes a waiting D, and holds D's answer back until two searches
        // have been noted. If E comes first, the count is already two when D arrives and D does
        // not wait at all.
        Result<std::string> findName(const std::string &directory, const std::string &name) override
        {
            std::unique_lock lock(m_mutex);
            m_asked.push_back(directory);
            m_changed.notify_all();
            // The wait far outlasts the one-second limit given to the look, so a look asking in
            // turn would give D up first. It still ends by itself, so the call cannot block for
            // good. The count must be exactly two, which relies on one search per drive.
            if (directory == "D:\\")
                m_changed.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return m_asked.size() == 2; });
            // Released before the real lookup, so one drive's search does not hold up the other's.
            lock.unlock();
            return FakeFileSystem::findName(directory, name);
        }

    private:
        // Guards m_asked, since the two drives may be asked from different threads.
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<std::string> m_asked;
    } fs;
    fs.addDrive("D:\\");
    fs.addDrive("E:\\");
    fs.addFile("D:\\settings.dat", {});
    fs.addFile("E:\\settings.dat", {});

    std::vector<std::string> reports;
    const SourceLook look = PlayerSource().look(
            fs, { [&](const std::string &directory) { reports.push_back(directory); }, {} },
            std::chrono::milliseconds(1000));
    // Reports keep the list order even though D cannot answer before E has been asked.
    EXPECT_EQ(reports, (std::vector<std::string> { "D:\\", "E:\\" }));
    ASSERT_EQ(look.players.size(), 2u);
    EXPECT_EQ(look.players.back().root, "E:\\");
}

TEST(EveryDriveEvents, ExaminesOnlyTheCurrentDirectoryOfEachDriveOnce)
{
    FakeFileSystem fs;
    for (const char *root : { "C:\\", "D:\\", "E:\\" })
        fs.addDrive(root);
    fs.addFile("D:\\settings.dat", {});

    // Passes no hooks at all, so the look also has to work when nobody listens for reports or
    // turns.
    PlayerSource().look(fs, {}, kPatient);

    // The list is read once and each of the three drives gets one question of each kind; a second
    // question could double the wait on a slow drive.
    EXPECT_EQ(fs.calls(Operation::Drives), 1);
    EXPECT_EQ(fs.calls(Operation::CurrentDirectory), 3);
    EXPECT_EQ(fs.calls(Operation::FindName), 3);
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

// The one way to the player: what a look at each drive read, as data.
TEST(PlayerSource, GivesEachPlayersRootFileLengthIdentityAndBytesAsTheLookReadThem)
{
    FakeFileSystem fs;
    // C stands in a subfolder that holds the file, so it is reported but gives no player: three
    // reports, two players.
    fs.addDrive("C:\\", "C:\\WINDOWS");
    fs.addDrive("D:\\");
    fs.addDrive("F:\\");
    fs.addFile("C:\\WINDOWS\\settings.dat", { 1 });
    // One byte over the limit, the shortest file that must come back without its content.
    fs.addFile("D:\\settings.dat", std::vector<std::uint8_t>(kPlayerLookLimit + 1, 7));
    const std::vector<std::uint8_t> bytes(621, 0x42);
    fs.addFile("F:\\SETTINGS.DAT", bytes);

    std::vector<std::string> reports;
    // Copies the list out of the temporary result, so it stays valid after this statement.
    const auto players =
            PlayerSource()
                    .look(fs,
                          { [&](const std::string &directory) { reports.push_back(directory); },
                            {} },
                          kPatient)
                    .players;
    EXPECT_EQ(reports, (std::vector<std::string> { "C:\\WINDOWS", "D:\\", "F:\\" }));
    ASSERT_EQ(players.size(), 2u);
    // A file too long for the look: its length, no bytes.
    EXPECT_EQ(players[0].root, "D:\\");
    EXPECT_EQ(players[0].length, kPlayerLookLimit + 1);
    EXPECT_FALSE(players[0].bytes);
    // The identity is withheld together with the bytes: it is given only for content that was
    // read.
    EXPECT_FALSE(players[0].identity);
    // The player to take: the last.
    EXPECT_EQ(players[1].root, "F:\\");
    EXPECT_EQ(players[1].path, "F:\\SETTINGS.DAT");
    EXPECT_EQ(players[1].length, 621u);
    EXPECT_EQ(players[1].bytes, bytes);
    // Compared with what the file system itself says for that path, so the test depends on no
    // particular identity value.
    EXPECT_EQ(players[1].identity, fs.identity("F:\\SETTINGS.DAT").value());
}

TEST(PlayerSource, AFolderGivenIsTakenAsItStandsAndOneThatDoesNotAnswerIsNoMedium)
{
    FakeFileSystem fs;
    // No drive is added to this fake: a given folder must be reached without a drive list.
    fs.addFile("E:\\players\\one\\settings.dat", std::vector<std::uint8_t>(621, 1));
    fs.addFile("E:\\elsewhere\\readme.txt", {});
    fs.hangOn("E:\\hung");

    const auto found = PlayerSource(std::string("E:\\players\\one")).look(fs, {}, kPatient);
    ASSERT_EQ(found.players.size(), 1u);
    // The root gains a closing separator, while lookedIn below keeps the folder as it was given.
    EXPECT_EQ(found.players[0].root, "E:\\players\\one\\");
    EXPECT_EQ(found.players[0].path, "E:\\players\\one\\settings.dat");
    EXPECT_EQ(found.players[0].bytes->size(), 621u);
    EXPECT_EQ(found.lookedIn, "E:\\players\\one");
    EXPECT_EQ(fs.calls(Operation::Drives), 0) << "no drive is looked at";

    // This folder exists but holds only another file, so the answer is NotFound.
    const auto missing = PlayerSource(std::string("E:\\elsewhere")).look(fs, {}, kPatient);
    EXPECT_TRUE(missing.players.empty());
    // Stops here when unset, because the next line dereferences it.
    ASSERT_TRUE(missing.folderError);
    EXPECT_EQ(missing.folderError->code, ErrorCode::NotFound);
    // NotFound is an answer too; unanswered() is what tells an empty folder from a silent one.
    EXPECT_FALSE(missing.unanswered());

    const auto hung =
            PlayerSource(std::string("E:\\hung")).look(fs, {}, std::chrono::milliseconds(50));
    EXPECT_TRUE(hung.players.empty());
    EXPECT_TRUE(hung.unanswered());
}

// A file replaced while the look read it (another program's copy, a player
// swapped) gives no bytes and no identity: what was read is not known to be
// the file now under the name.
TEST(PlayerSource, AFileReplacedDuringTheReadGivesNeitherBytesNorIdentity)
{
    class ReplacedWhileRead : public FakeFileSystem
    {
    public:
        // Reads the old content first and only then puts a new file under the same path, so the
        // caller receives bytes that no longer belong to the name. This happens on each read, not
        // just the first.
        Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                                   std::size_t maxBytes) override
        {
            auto bytes = FakeFileSystem::readFile(path, maxBytes);
            addFile(path, std::vector<std::uint8_t>(621, 9)); // a new file, a new identity
            return bytes;
        }
    } fs;
    fs.addDrive("E:\\");
    fs.addFile("E:\\settings.dat", std::vector<std::uint8_t>(621, 1));

    // Runs both ways to a player, the look at the drives and the given folder, on the same fake.
    // The second pass starts from the file the first one left, and its own read replaces that
    // again.
    for (const PlayerSource &source : { PlayerSource(), PlayerSource(std::string("E:\\")) }) {
        const auto players = source.look(fs, {}, kPatient).players;
        // The player is still listed, since a settings file does stand there; only what was read
        // from it is dropped.
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0].path, "E:\\settings.dat");
        // Old and new file are equally long, so the length cannot give the swap away; only the
        // changed identity can.
        EXPECT_EQ(players[0].length, 621u);
        EXPECT_FALSE(players[0].bytes);
        EXPECT_FALSE(players[0].identity);
    }
}

} // namespace
} // namespace orvex
