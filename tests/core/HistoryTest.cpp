// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history of the player's file: every write first keeps the bytes it
// replaces, named after the moment in UTC, the newest 50 kept; a history that
// cannot be written never stops the write.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FakeFileSystem.h"
#include "tests/core/RecordingView.h"
#include "tests/support/MeanwhileRewrites.h"
#include "tests/TempFolder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/PrivateMounts.h"
#endif

namespace orvex {
namespace {

using namespace std::chrono;

// The tests first use SettingsHistory alone: keep() stores copies on a fake file system under a
// clock moved by hand, and entries() lists them again, newest first. One test repeats this on the
// real file system to look at permission bits. The WriteKeepsHistory fixture then attaches a
// history to SettingsTransfers and goes through writeDevice(), checking when a copy is made and
// what a failed copy changes. There a load has to come before the write, since the edits are made
// on the image it fills.
const std::string kHistory = "D:\\data\\history";

// 2026-12-20 16:12:00 UTC, advanced by hand.
struct StoppedClock
{
    // Entry names are built from this value: 16:12:00 on that day becomes 20261220T161200Z.
    system_clock::time_point now =
            sys_days { year { 2026 } / 12 / 20 } + hours { 16 } + minutes { 12 };
    SettingsHistory::Clock clock()
    {
        // The lambda captures this object and reads now at each call, so a test moves time by
        // changing the field. The clock must therefore outlive the history that uses it.
        return [this] { return now; };
    }
};

// One fill byte for the whole file lets a test tell from a single number which keep() a stored
// copy came from.
std::vector<std::uint8_t> fileOf(std::uint8_t fill)
{
    return std::vector<std::uint8_t>(layout::kFileSize, fill);
}

std::vector<std::uint8_t> imageFileBytes(const SettingsImage &image)
{
    return { image.cells().begin(), image.cells().begin() + layout::kFileSize };
}

std::vector<std::string> namesOf(SettingsHistory &history)
{
    std::vector<std::string> names;
    // The result is held in a local so that the list stays alive for the whole loop below.
    const auto entries = history.entries();
    for (const auto &entry : entries.value())
        names.push_back(entry.name);
    return names;
}

TEST(SettingsHistory, NumbersEachEntryAfterTheHighestAndOrdersByNumberNotByClock)
{
    FakeFileSystem fs;
    StoppedClock time;
    // Entries of earlier versions, one named while the clock was far ahead.
    fs.addFile(kHistory + "\\settings-20991231T000000Z.dat", fileOf(1));
    fs.addFile(kHistory + "\\settings-20261101T080000Z-2.dat", fileOf(2));
    fs.addFile(kHistory + "\\settings-20261101T080000Z.dat", fileOf(3));
    SettingsHistory history(fs, kHistory, time.clock());
    ASSERT_TRUE(history.keep(fileOf(4)).ok());
    time.now -= hours { 24 * 400 }; // the clock put back a year
    ASSERT_TRUE(history.keep(fileOf(5)).ok());
    // A number taken by another writer in the meantime: the next one.
    fs.addFile(kHistory + "\\settings-000003-20300101T000000Z.dat", fileOf(6));
    time.now += hours { 24 * 400 };
    ASSERT_TRUE(history.keep(fileOf(7)).ok());

    EXPECT_EQ(
            namesOf(history),
            (std::vector<std::string> {
                    "settings-000004-20261220T161200Z.dat", "settings-000003-20300101T000000Z.dat",
                    "settings-000002-20251115T161200Z.dat", "settings-000001-20261220T161200Z.dat",
                    "settings-20991231T000000Z.dat", "settings-20261101T080000Z-2.dat",
                    "settings-20261101T080000Z.dat" }));
    const auto entries = history.entries().value();
    EXPECT_EQ(entries[0].number, std::optional<std::uint64_t>(4));
    EXPECT_EQ(entries[0].time, "2026-12-20 16:12:00 UTC");
    EXPECT_EQ(entries[4].number, std::nullopt);
    EXPECT_EQ(entries[4].time, "2099-12-31 00:00:00 UTC");
    EXPECT_EQ(fs.file(entries[2].path).bytes, fileOf(5));
    EXPECT_TRUE(fs.folderCreated(kHistory));
}

TEST(SettingsHistory, ANameTakenAtTheMomentOfCreationGoesToTheNextNumber)
{
    FakeFileSystem fs;
    StoppedClock time;
    SettingsHistory history(fs, kHistory, time.clock());
    FakeFileSystem::Failure taken;
    taken.operation = FakeFileSystem::Operation::CreatePrivately;
    taken.error = Error { ErrorCode::Exists, "another writer's" };
    taken.path = kHistory + "\\settings-000001-20261220T161200Z.dat";
    fs.inject(taken);
    const auto kept = history.keep(fileOf(1));
    ASSERT_TRUE(kept.ok());
    EXPECT_TRUE(kept.value().created);
    EXPECT_EQ(kept.value().path, kHistory + "\\settings-000002-20261220T161200Z.dat");
}

// Names of the entries' form that no write of ours can have made: a number
// past any the history reaches (the largest 64-bit number among them) is
// ignored, said, never counted and never removed; a moment that does not
// exist is no time.
TEST(SettingsHistory, NumbersPastTheHighestAreIgnoredAndImpossibleMomentsAreNoTimes)
{
    FakeFileSystem fs;
    StoppedClock time;
    SettingsHistory history(fs, kHistory, time.clock());
    const std::vector<std::string> impossible = { "1000000000000", "18446744073709551615",
                                                  "99999999999999999999999" };
    for (const std::string &number : impossible)
        fs.addFile(kHistory + "\\settings-" + number + "-20261220T161200Z.dat", fileOf(9));
    fs.addFile(kHistory + "\\settings-000007-20271399T256199Z.dat", fileOf(7));
    fs.addFile(kHistory + "\\settings-999999999999-20270229T000000Z.dat", fileOf(6));
    fs.addFile(kHistory + "\\settings-000005-20280229T235959Z.dat", fileOf(5));

    auto entries = history.entries().value();
    EXPECT_EQ(history.impossibleNumbers(), impossible);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, SettingsHistory::kHighestNumber);
    EXPECT_EQ(entries[0].time, "");
    EXPECT_EQ(entries[1].time, "");
    EXPECT_EQ(entries[2].time, "2028-02-29 23:59:59 UTC");

    // The highest number is taken: nothing wraps to a low one.
    EXPECT_FALSE(history.keep(fileOf(1)).ok());
    (void)fs.deleteFile(entries[0].path);
    const auto kept = history.keep(fileOf(1));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept.value().path, kHistory + "\\settings-000008-20261220T161200Z.dat");
    EXPECT_EQ(history.entries().value().front().path, kept.value().path);
    for (const std::string &number : impossible)
        EXPECT_TRUE(fs.exists(kHistory + "\\settings-" + number + "-20261220T161200Z.dat"));
}

TEST(SettingsHistory, TheSameBytesAsTheNewestEntryAreNotKeptAgain)
{
    FakeFileSystem fs;
    SettingsHistory history(fs, kHistory);
    ASSERT_TRUE(history.keep(fileOf(1)).ok());
    const auto again = history.keep(fileOf(1));
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value().created);
    ASSERT_TRUE(history.keep(fileOf(2)).ok());
    ASSERT_TRUE(history.keep(fileOf(1)).ok()); // not the newest any more
    EXPECT_EQ(history.entries().value().size(), 3u);
}

TEST(SettingsHistory, EntriesOfAClockFarAheadDoNotCrowdOutNewOnes)
{
    FakeFileSystem fs;
    for (int second = 10; second < 60; ++second)
        fs.addFile(kHistory + "\\settings-20990101T0000" + std::to_string(second) + "Z.dat",
                   fileOf(static_cast<std::uint8_t>(second)));
    SettingsHistory history(fs, kHistory);
    const auto kept = history.keep(fileOf(99));
    ASSERT_TRUE(kept.ok());
    ASSERT_TRUE(fs.exists(kept.value().path));
    EXPECT_EQ(history.entries().value().front().path, kept.value().path);
    EXPECT_EQ(history.entries().value().size(), SettingsHistory::kKept);
}

TEST(SettingsHistory, KeepsTheNewestFiftyAndLeavesOtherFilesAlone)
{
    FakeFileSystem fs;
    StoppedClock time;
    fs.addFile(kHistory + "\\notes.txt", { 'x' });
    // This name has the prefix and the ending of an entry but not a full timestamp. It must be
    // neither listed nor deleted.
    fs.addFile(kHistory + "\\settings-2026.dat", { 'y' });
    SettingsHistory history(fs, kHistory, time.clock());
    // The fill is the loop index, so the copies hold 0 to 52 in order of age.
    for (int i = 0; i < 53; ++i) {
        ASSERT_TRUE(history.keep(fileOf(static_cast<std::uint8_t>(i))).ok());
        // A minute between copies gives each one its own timestamp.
        time.now += minutes { 1 };
    }
    const auto entries = history.entries().value();
    ASSERT_EQ(entries.size(), SettingsHistory::kKept);
    EXPECT_EQ(fs.file(entries.front().path).bytes, fileOf(52));
    // 53 copies less the 50 kept drops the fills 0, 1 and 2, which leaves 3 as the oldest.
    EXPECT_EQ(fs.file(entries.back().path).bytes, fileOf(3));
    EXPECT_TRUE(fs.exists(kHistory + "\\notes.txt"));
    EXPECT_TRUE(fs.exists(kHistory + "\\settings-2026.dat"));
}

TEST(SettingsHistory, AMissingFolderHasNoEntries)
{
    FakeFileSystem fs;
    SettingsHistory history(fs, kHistory);
    ASSERT_TRUE(history.entries().ok());
    EXPECT_TRUE(history.entries().value().empty());
}

#ifndef _WIN32
TEST(SettingsHistory, RealFolderAndFilesAreThisUsersAlone)
{
    auto fs = makeSystemFileSystem();
    testfiles::TempFolder data(*fs);
    ORVEX_SKIP_ON_FAT(data.path(), "permission bits");
    const std::string folder = fs->join(data.path(), "orvex-settings/history");
    SettingsHistory history(*fs, folder);
    ASSERT_TRUE(history.keep(fileOf(7)).ok());
    const auto entries = history.entries().value();
    ASSERT_EQ(entries.size(), 1u);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(entries[0].path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Written through a temporary file renamed into place: nothing else stays
    // but the writers' lock.
    std::set<std::string> names;
    for (const auto &item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string> { entries[0].name, SettingsHistory::kLockName }));

    // Loosened by someone: tightened again, the folder above too.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(fs->join(data.path(), "orvex-settings").c_str(), 0755), 0);
    ASSERT_TRUE(history.keep(fileOf(8)).ok());
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(fs->join(data.path(), "orvex-settings").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A link at the history or at the folder above it could lead anywhere, the
// player's own root included: refused, and nothing is written through it.
TEST(SettingsHistory, ALinkAtTheFolderOrAboveItIsRefused)
{
    auto fs = makeSystemFileSystem();
    testfiles::TempFolder data(*fs);
    ORVEX_SKIP_ON_FAT(data.path(), "symbolic links");
    const std::string elsewhere = fs->join(data.path(), "player");
    ASSERT_TRUE(fs->createFolder(elsewhere).ok());
    for (const char *linked : { "a/orvex-settings/history", "b/orvex-settings" }) {
        const std::string link = fs->join(data.path(), linked);
        ASSERT_TRUE(fs->createFolder(link.substr(0, link.find_last_of('/'))).ok());
        ASSERT_EQ(::symlink(elsewhere.c_str(), link.c_str()), 0);
        const bool atHistory = std::string(linked).ends_with("history");
        const std::string history = atHistory ? link : fs->join(link, SettingsHistory::kFolderName);
        SettingsHistory kept(*fs, history);
        const auto refused = kept.keep(fileOf(7));
        EXPECT_FALSE(refused.ok()) << linked;
        std::size_t written = 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(elsewhere))
            written += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(written, 0u) << linked;
    }
}

// What a killed run left behind goes once it is old; a fresh one may be
// another writer's, under way.
TEST(SettingsHistory, StrayTemporaryFilesAreRemovedOnceOld)
{
    auto fs = makeSystemFileSystem();
    testfiles::TempFolder data(*fs);
    const std::string folder = fs->join(data.path(), "history");
    ASSERT_TRUE(fs->createFolder(folder).ok());
    const std::string old = fs->join(folder, ".settings-000001-20261220T161200Z.dat.abcdefgh");
    const std::string fresh = fs->join(folder, ".settings-000001-20261220T161200Z.dat.ijklmnop");
    for (const std::string &path : { old, fresh })
        ASSERT_TRUE(fs->writeAtomically(path, fileOf(1)).ok());
    const timespec eleven[2] = { { ::time(nullptr) - 11 * 60, 0 },
                                 { ::time(nullptr) - 11 * 60, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, old.c_str(), eleven, 0), 0);
    SettingsHistory history(*fs, folder);
    ASSERT_TRUE(history.keep(fileOf(2)).ok());
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}
#endif

class WriteKeepsHistory : public ::testing::Test
{
protected:
    const std::string kDevice = "E:\\settings.dat";

    void SetUp() override
    {
        fs.addDrive("E:\\");
        fs.addFile(kDevice, fileOf(0x11), { true, true, true });
        transfers.setDevicePath(kDevice);
        transfers.setHistory(&history);
        // The load has to succeed before each test, as it fills the image that writeDevice()
        // writes. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(transfers.reload());
    }

    FakeFileSystem fs;
    RecordingView view;
    SettingsTransfers transfers { fs, view };
    SettingsHistory history { fs, kHistory };
};

TEST_F(WriteKeepsHistory, KeepsThePlayersBytesBeforeTheWrite)
{
    transfers.image().set(615, 70);
    ASSERT_TRUE(transfers.writeDevice());
    const auto entries = history.entries().value();
    ASSERT_EQ(entries.size(), 1u);
    // The copy holds 0x11 everywhere, byte 615 included, so it was taken from the file as it was
    // and not from the edited image.
    EXPECT_EQ(fs.file(entries[0].path).bytes, fileOf(0x11));
    EXPECT_EQ(fs.file(kDevice).bytes[615], 70);
}

TEST_F(WriteKeepsHistory, AWriteThatChangesNoByteKeepsNothing)
{
    // There was no edit since the load, so the write succeeds with nothing to replace.
    ASSERT_TRUE(transfers.writeDevice());
    EXPECT_TRUE(history.entries().value().empty());
}

TEST_F(WriteKeepsHistory, AWriteRefusedBecauseTheFileChangedKeepsNothing)
{
    // Another program changes the file in place after the load.
    fs.setAttributesOf(kDevice, {});
    // The foreign change covers bytes 0 to 4, far from the edit at 615. The refusal therefore does
    // not need the two changes to overlap.
    const std::vector<std::uint8_t> theirs(5, 0x22);
    ASSERT_TRUE(fs.writeInPlace(kDevice, 0, theirs).ok());
    transfers.image().set(615, 70);
    EXPECT_FALSE(transfers.writeDevice());
    EXPECT_TRUE(history.entries().value().empty());
}

// Fifty failed writes on a write-protected player must not push every
// earlier state out: a write that leaves the file as it was keeps no entry;
// one that may have damaged it keeps the state it replaced.
TEST_F(WriteKeepsHistory, OnlyAWriteThatMayHaveChangedTheFileKeepsItsEntry)
{
    struct Case
    {
        const char *name;
        FakeFileSystem::Operation operation;
        std::optional<std::size_t> partialBytes;
        bool putBackFails;
        std::size_t entries;
    };
    using Op = FakeFileSystem::Operation;
    for (const Case &c : { Case { "medium protected", Op::SetAttributes, {}, false, 0 },
                           Case { "write refused, put back", Op::RewriteChecked, 0, false, 0 },
                           Case { "half written, put back", Op::RewriteChecked, 616, false, 0 },
                           Case { "half written for good", Op::RewriteChecked, 616, true, 1 } }) {
        FakeFileSystem::Failure failure;
        failure.operation = c.operation;
        failure.path = kDevice;
        failure.error.code = ErrorCode::ReadOnlyMedium;
        failure.partialBytes = c.partialBytes;
        failure.putBackFails = c.putBackFails;
        for (int attempt = 0; attempt < 3; ++attempt) {
            fs.inject(failure);
            transfers.image().set(615, 70);
            EXPECT_FALSE(transfers.writeDevice()) << c.name;
        }
        EXPECT_EQ(history.entries().value().size(), c.entries) << c.name;
    }
}

// Another writer holds the file: this one waits, then is refused, keeps
// nothing and says so.
TEST_F(WriteKeepsHistory, AFileHeldByAnotherWriterIsRefusedAndKeepsNothing)
{
    fs.holdRewriteLock(kDevice);
    transfers.image().set(615, 70);
    EXPECT_FALSE(transfers.writeDevice());
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kDeviceFileBusy });
    EXPECT_TRUE(history.entries().value().empty());
    EXPECT_EQ(fs.file(kDevice).bytes, fileOf(0x11));
    EXPECT_TRUE(fs.file(kDevice).attributes.readOnly);
}

TEST_F(WriteKeepsHistory, AHistoryThatCannotBeWrittenDoesNotStopTheWrite)
{
    FakeFileSystem::Failure failure;
    failure.operation = FakeFileSystem::Operation::CreatePrivately;
    failure.error.code = ErrorCode::ReadOnlyMedium;
    fs.inject(failure);
    transfers.image().set(615, 70);
    EXPECT_TRUE(transfers.writeDevice());
    EXPECT_EQ(fs.file(kDevice).bytes[615], 70);
    // The window's own texts are those of any write.
    EXPECT_EQ(view.statuses.back(), text::kWritten);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.historyFailures, 1);
}

// Two players holding the same bytes are written at once, each run with a
// history of its own on one folder: the earlier state both replaced stays,
// whichever of the two writes failed and whichever made the entry.
TEST(SharedHistory, AFailedWriteNeverDropsAnEntryAnotherWriteWasAnsweredWith)
{
    using testsupport::MeanwhileRewrites;
    MeanwhileRewrites failingFs(std::make_unique<FakeFileSystem>());
    auto &fs = failingFs.inner<FakeFileSystem>();
    for (const char *root : { "E:\\", "F:\\" })
        fs.addDrive(root);
    fs.addFile("E:\\settings.dat", fileOf(0x11), { true, true, true });
    fs.addFile("F:\\settings.dat", fileOf(0x11), { true, true, true });

    RecordingView failingView, otherView;
    SettingsHistory failingHistory(failingFs, kHistory), otherHistory(fs, kHistory);
    SettingsTransfers failing(failingFs, failingView), other(fs, otherView);
    failing.setDevicePath("E:\\settings.dat");
    other.setDevicePath("F:\\settings.dat");
    failing.setHistory(&failingHistory);
    other.setHistory(&otherHistory);
    ASSERT_TRUE(failing.reload());
    ASSERT_TRUE(other.reload());
    failing.image().set(615, 70);
    other.image().set(615, 80);

    bool otherWritten = false;
    failingFs.during(MeanwhileRewrites::When::InsteadOfTheWrite,
                     [&] { otherWritten = other.writeDevice(); });
    EXPECT_FALSE(failing.writeDevice());
    ASSERT_TRUE(otherWritten);
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes, fileOf(0x11));
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes[615], 80);
    const auto entries = otherHistory.entries().value();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(fs.file(entries[0].path).bytes, fileOf(0x11));

    // With no other write answered with it, the failed write's own entry goes.
    (void)fs.deleteFile(entries[0].path);
    (void)fs.deleteFile(entries[0].path + SettingsHistory::kTakenSuffix);
    fs.setAttributesOf("E:\\settings.dat", { true, true, true });
    failingFs.during(MeanwhileRewrites::When::InsteadOfTheWrite, [] {});
    EXPECT_FALSE(failing.writeDevice());
    EXPECT_TRUE(otherHistory.entries().value().empty());
}

// Another writer of the history holds it: a keep waits, then gives up and the
// write goes on without it; a drop leaves the entry.
TEST(SharedHistory, AHistoryHeldByAnotherWriterIsNeitherWrittenNorEmptied)
{
    FakeFileSystem fs;
    SettingsHistory history(fs, kHistory);
    const auto kept = history.keep(fileOf(1));
    ASSERT_TRUE(kept.ok());
    fs.holdRewriteLock(fs.join(kHistory, SettingsHistory::kLockName));
    EXPECT_EQ(history.keep(fileOf(2)).error().code, ErrorCode::Busy);
    history.drop(kept.value());
    EXPECT_EQ(namesOf(history).size(), 1u);
}

// Another program writes the player's file while our write is read back (a
// copy from a file manager): its bytes stay, the user is told, and the
// earlier state stays in the history. A medium that stores other bytes than
// ours cannot be told from it, and is left the same way.
TEST(ChangedDuringTheWrite, TheOtherProgramsBytesStayAndTheEarlierStateIsKept)
{
    using testsupport::MeanwhileRewrites;
    const std::string device = "E:\\settings.dat";
    for (const bool medium : { false, true }) {
        MeanwhileRewrites fs(std::make_unique<FakeFileSystem>());
        FakeFileSystem &fake = fs.inner<FakeFileSystem>();
        fake.addDrive("E:\\");
        fake.addFile(device, fileOf(0x11), { true, true, true });
        RecordingView view;
        SettingsHistory history(fs, kHistory);
        SettingsTransfers transfers(fs, view);
        transfers.setDevicePath(device);
        transfers.setHistory(&history);
        ASSERT_TRUE(transfers.reload());
        transfers.image().set(615, 70);
        std::vector<std::uint8_t> theirs = fileOf(0x33);
        if (medium) {
            FakeFileSystem::Failure corrupt;
            corrupt.operation = FakeFileSystem::Operation::RewriteChecked;
            corrupt.path = device;
            corrupt.error.code = ErrorCode::Io;
            corrupt.corruptSilently = true;
            fake.inject(corrupt);
            theirs = imageFileBytes(transfers.image());
            theirs[0] ^= 0xFF;
        } else {
            fs.during(MeanwhileRewrites::When::AfterTheFlush,
                      [&] { ASSERT_TRUE(fake.writeInPlace(device, 0, theirs).ok()); });
        }

        EXPECT_FALSE(transfers.writeDevice());
        EXPECT_EQ(fake.file(device).bytes, theirs);
        EXPECT_TRUE(fake.file(device).attributes.readOnly);
        EXPECT_EQ(view.messages, std::vector<std::string> { text::kDeviceFileChangedDuringWrite });
        EXPECT_TRUE(view.statuses.empty() || view.statuses.back() != text::kWritten);
        const auto entries = history.entries().value();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(fake.file(entries[0].path).bytes, fileOf(0x11));
        // Its content is what a write now starts from, once loaded.
        EXPECT_FALSE(transfers.writeDevice());
        EXPECT_EQ(fake.file(device).bytes, theirs);
    }
}

} // namespace
} // namespace orvex
