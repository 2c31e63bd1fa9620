// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history of the player's file: every write first keeps the bytes it
// replaces, named after the moment in UTC, the newest 50 kept; a history that
// cannot be written never stops the write.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FakeFileSystem.h"
#include "tests/core/RecordingView.h"
#include "tests/TempFolder.h"

#ifndef _WIN32
#include <sys/stat.h>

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

std::vector<std::string> namesOf(SettingsHistory &history)
{
    std::vector<std::string> names;
    // The result is held in a local so that the list stays alive for the whole loop below.
    const auto entries = history.entries();
    for (const auto &entry : entries.value())
        names.push_back(entry.name);
    return names;
}

TEST(SettingsHistory, NamesEntriesInUtcAndNumbersThoseOfOneSecond)
{
    FakeFileSystem fs;
    StoppedClock time;
    SettingsHistory history(fs, kHistory, time.clock());
    ASSERT_TRUE(history.keep(fileOf(1)).ok());
    ASSERT_TRUE(history.keep(fileOf(2)).ok());
    ASSERT_TRUE(history.keep(fileOf(3)).ok());
    // A new second starts the numbering afresh, so the fourth copy has no suffix.
    time.now += seconds { 1 };
    ASSERT_TRUE(history.keep(fileOf(4)).ok());

    // The exact reverse of the order of the keep() calls: the later second comes first, then
    // within one second -3, -2 and last the name without a number.
    EXPECT_EQ(namesOf(history),
              (std::vector<std::string> {
                      "settings-20261220T161201Z.dat", "settings-20261220T161200Z-3.dat",
                      "settings-20261220T161200Z-2.dat", "settings-20261220T161200Z.dat" }));
    // The suffix counts from the second copy, so -2 holds the bytes of the second keep().
    EXPECT_EQ(fs.file(kHistory + "\\settings-20261220T161200Z-2.dat").bytes, fileOf(2));
    EXPECT_TRUE(fs.folderCreated(kHistory));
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
    // The test creates neither of these two levels, so keep() has to make the folders itself.
    const std::string folder = fs->join(data.path(), "orvex-settings/history");
    SettingsHistory history(*fs, folder);
    ASSERT_TRUE(history.keep(fileOf(7)).ok());
    const auto entries = history.entries().value();
    ASSERT_EQ(entries.size(), 1u);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask removes the file type bits that stat also reports, leaving the permissions: 0700 is
    // everything for the owner and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(entries[0].path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Written through a temporary file renamed into place: nothing else stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator {}),
              1);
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

TEST_F(WriteKeepsHistory, AHistoryThatCannotBeWrittenDoesNotStopTheWrite)
{
    FakeFileSystem::Failure failure;
    // Only this operation fails. The player's own file is written by another route and still
    // receives its byte.
    failure.operation = FakeFileSystem::Operation::WritePrivately;
    failure.error.code = ErrorCode::ReadOnlyMedium;
    fs.inject(failure);
    transfers.image().set(615, 70);
    EXPECT_TRUE(transfers.writeDevice());
    EXPECT_EQ(fs.file(kDevice).bytes[615], 70);
    // The window's own texts are those of any write.
    EXPECT_EQ(view.statuses.back(), text::kWritten);
    EXPECT_TRUE(view.messages.empty());
    // The failure reaches the view once through its own callback, not as a status line or a
    // message box.
    EXPECT_EQ(view.historyFailures, 1);
}

} // namespace
} // namespace orvex
