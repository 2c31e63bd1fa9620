// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/Messages.h"
#include "core/Transfers.h"
#include "tests/TempFolder.h"
#include "tests/core/ProgramFolderAt.h"
#include "tests/core/RecordingView.h"

// The transfers over the system's own file system, on real files in a
// temporary folder. Only the program's folder is moved there.

using namespace orvex;
using testsupport::ProgramFolderAt;
namespace stdfs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills each byte from its index, so a shifted or shortened copy shows up as well as a wrong one.
// The cast wraps past 255: with seed 3, byte 0 is 3, byte 36 is 255 and byte 37 is 6. Two seeds
// below 256 give files that differ in every byte, which lets a test tell from the image alone
// which file was read.
Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

// Returns void because a fatal gtest assertion needs it. A failed assertion here leaves only this
// helper and the calling test runs on, with the failure recorded.
void writeFile(const stdfs::path &path, const Bytes &bytes)
{
    // A fresh file: Windows refuses to truncate a hidden, system or
    // read-only one, as the player's file is after a write.
    if (stdfs::exists(path)) {
        // Adds the write permission to those already set, and comes before the removal because a
        // read-only file may refuse that too.
        stdfs::permissions(path, stdfs::perms::owner_write, stdfs::perm_options::add);
        stdfs::remove(path);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

Bytes readFile(const stdfs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image has more cells than the 621 bytes the tests' usual player file holds, so comparisons
// with such a file are cut to that length. What lies in the later cells is not compared.
Bytes imageFileBytes(const SettingsImage &image)
{
    return Bytes(image.cells().begin(), image.cells().begin() + 621);
}

} // namespace

// Each test gets its own temporary folder with two subfolders, one playing the player and one the
// program's folder. Members are built in the order declared and destroyed in reverse: the folder
// needs the system file system first, and the transfers go before the view and the file system
// they were given.
class TransfersOnRealFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders must exist before a test calls writeFile, since opening an output stream
        // creates a file but no directory.
        stdfs::create_directories(root / "player");
        stdfs::create_directories(root / "program");
        // This wraps a second system file system, apart from the one the temporary folder uses,
        // and answers with the temporary program folder, which is where the backup path below is
        // expected to lie.
        fileSystem = std::make_unique<ProgramFolderAt>(makeSystemFileSystem(),
                                                       (root / "program").string());
        transfers = std::make_unique<SettingsTransfers>(*fileSystem, view);
        devicePath = root / "player" / "settings.dat";
        backupPath = root / "program" / "settings.dat";
        // Only the path is set here, and no file exists yet. Each test writes what it needs and
        // then calls reload itself.
        transfers->setDevicePath(devicePath.string());
    }

    // Marks every cell, so that a cell a load did not touch shows.
    void fillImage(std::uint8_t marker)
    {
        for (std::size_t cell = 0; cell < SettingsImage::kCells; ++cell)
            transfers->image().set(cell, marker);
    }

    std::unique_ptr<FileSystem> system = makeSystemFileSystem();
    testfiles::TempFolder folder { *system, "orvex-transfers" };
    stdfs::path root = testfiles::fromUtf8(folder.path());
    stdfs::path devicePath;
    stdfs::path backupPath;
    RecordingView view;
    std::unique_ptr<FileSystem> fileSystem;
    std::unique_ptr<SettingsTransfers> transfers;
};

struct LoadCase
{
    std::size_t size;
    // What reload is expected to return for a file of this size. It also picks which branch of the
    // checks runs.
    bool loads;
};

// The fixture derives from the plain Test class, so the parameter interface has to be added for
// TEST_P to work.
class LoadBySize : public TransfersOnRealFiles, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadBySize, FillsTheCellsOfTheFileOrChangesNothing)
{
    const auto [size, loads] = GetParam();
    const Bytes file = pattern(size, 3);
    writeFile(devicePath, file);
    fillImage(0xEE);
    // A copy, taken after the marking, so that the failure branch can compare the whole image and
    // catch even a partly filled one.
    const SettingsImage before = transfers->image();

    EXPECT_EQ(transfers->reload(), loads);

    const SettingsImage &image = transfers->image();
    if (loads) {
        // With a file of 600 bytes, cells 0 to 599 must hold the file's bytes and cells from 600
        // on must still hold 0xEE.
        for (std::size_t cell = 0; cell < size; ++cell)
            ASSERT_EQ(image.at(cell), file[cell]) << "cell " << cell;
        // The cells past the end of a short file, the first one included,
        // keep what they held.
        for (std::size_t cell = size; cell < SettingsImage::kCells; ++cell)
            ASSERT_EQ(image.at(cell), 0xEE) << "cell " << cell;
        EXPECT_EQ(view.statuses, std::vector<std::string> { text::kLoaded });
        EXPECT_EQ(view.refreshes, 1);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_TRUE(transfers->writeEnabled());
    } else {
        EXPECT_EQ(image, before);
        EXPECT_EQ(view.messages, std::vector<std::string> { text::kLoadFailed });
        EXPECT_TRUE(view.statuses.empty());
        EXPECT_EQ(view.refreshes, 0);
        EXPECT_FALSE(transfers->writeEnabled());
        EXPECT_FALSE(view.writeEnabled);
    }
    // Holds in both branches: a failed load does not drop the path, so a later reload tries the
    // same file.
    EXPECT_EQ(transfers->currentPath(), devicePath.string());
}

// The sizes sit on both sides of each limit: 0 fails and 1 loads, 800 loads and 801 fails. 621 is
// the size the other tests use, and 70000 is far past the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, LoadBySize,
                         ::testing::Values(LoadCase { 0, false }, LoadCase { 1, true },
                                           LoadCase { 600, true }, LoadCase { 621, true },
                                           LoadCase { 800, true }, LoadCase { 801, false },
                                           LoadCase { 70000, false }),
                         [](const auto &info) {
                             // gtest accepts only letters, digits and underscores in this suffix,
                             // and it must be unique, so each size may be listed once. 621 gives
                             // "621Bytes".
                             return std::to_string(info.param.size) + "Bytes";
                         });

TEST_F(TransfersOnRealFiles, AMissingFileTakesTheFailurePathAndChangesNoCell)
{
    fillImage(0x11);
    const SettingsImage before = transfers->image();
    EXPECT_FALSE(transfers->reload());
    EXPECT_EQ(transfers->image(), before);
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kLoadFailed });
    EXPECT_FALSE(transfers->writeEnabled());
}

TEST_F(TransfersOnRealFiles, AGoodLoadFollowsAFailedOverlongOne)
{
    // One byte more than the longest file that loads.
    writeFile(devicePath, pattern(801, 1));
    ASSERT_FALSE(transfers->reload());

    // The failed load closed its file: it can be replaced and read again.
    writeFile(devicePath, pattern(621, 9));
    view.clear();
    EXPECT_TRUE(transfers->reload());
    EXPECT_EQ(imageFileBytes(transfers->image()), pattern(621, 9));
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kLoaded });
}

// Reload reads whichever file is current. Loading the backup makes that the backup, and writing to
// the player makes it the player's file again. Each file version has its own seed, so the image
// shows which one was read.
TEST_F(TransfersOnRealFiles, ReloadingFollowsTheBackupUntilTheNextWriteToThePlayer)
{
    writeFile(devicePath, pattern(621, 1));
    writeFile(backupPath, pattern(621, 2));

    ASSERT_TRUE(transfers->reload());
    ASSERT_TRUE(transfers->loadBackup());
    EXPECT_EQ(transfers->currentPath(), backupPath.string());
    EXPECT_EQ(imageFileBytes(transfers->image()), pattern(621, 2));

    // The player's file still holds seed 1 here, so finding seed 3 after the reload proves that
    // the backup was read again.
    writeFile(backupPath, pattern(621, 3));
    ASSERT_TRUE(transfers->reload());
    EXPECT_EQ(imageFileBytes(transfers->image()), pattern(621, 3));

    ASSERT_TRUE(transfers->writeDevice());
    EXPECT_EQ(transfers->currentPath(), devicePath.string());
    // Now the backup holds seed 3 and only the player's file holds seed 4.
    writeFile(devicePath, pattern(621, 4));
    ASSERT_TRUE(transfers->reload());
    EXPECT_EQ(imageFileBytes(transfers->image()), pattern(621, 4));
}

// The current path moves to the backup even though loading it fails. Once the backup exists, a
// plain reload finds it, although a readable player's file with seed 1 was there all along.
TEST_F(TransfersOnRealFiles, AFailedBackupLoadKeepsRetryingTheBackup)
{
    writeFile(devicePath, pattern(621, 1));
    EXPECT_FALSE(transfers->loadBackup());
    EXPECT_EQ(transfers->currentPath(), backupPath.string());
    EXPECT_FALSE(transfers->writeEnabled());

    writeFile(backupPath, pattern(621, 5));
    EXPECT_TRUE(transfers->reload());
    EXPECT_EQ(imageFileBytes(transfers->image()), pattern(621, 5));
}

TEST_F(TransfersOnRealFiles, WriteDeviceRewritesTheFileInPlaceAndMarksItReadOnly)
{
    writeFile(devicePath, pattern(621, 1));
    ASSERT_TRUE(transfers->reload());
    // Values run from 255 down to 56 and start over every 200 cells: cell 199 is 56 and cell 200
    // is 255 again.
    for (std::size_t cell = 0; cell < 621; ++cell)
        transfers->image().set(cell, static_cast<std::uint8_t>(255 - cell % 200));
    view.clear();

    ASSERT_TRUE(transfers->writeDevice());
    EXPECT_EQ(readFile(devicePath), imageFileBytes(transfers->image()));
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kWritten });
    EXPECT_TRUE(view.messages.empty());
    auto attributes = fileSystem->attributes(devicePath.string());
    ASSERT_TRUE(attributes.ok()) << attributes.error().detail;
    EXPECT_TRUE(attributes.value().readOnly);

    // The read-only file is opened up again for the next write.
    transfers->image().set(0, 77);
    // Byte 0 was 255 after the first write, so reading back 77 shows that the second one reached
    // the file.
    ASSERT_TRUE(transfers->writeDevice());
    EXPECT_EQ(readFile(devicePath)[0], 77);
}

// Another editor's write, or a file manager copying another settings.dat
// over the player's (same file, new content), between our load and our
// write: nothing of ours goes over it, and "lire orvex" takes it up.
TEST_F(TransfersOnRealFiles, AChangeMadeSinceTheLoadIsNeverWrittenOver)
{
    writeFile(devicePath, pattern(621, 1));
    ASSERT_TRUE(transfers->reload());
    transfers->image().set(5, 55);

    // A second set of transfers, with its own view and image, plays the other editor on the same
    // file. Its write changes byte 9 from 64 to 99, behind the back of the first.
    RecordingView otherView;
    SettingsTransfers other(*fileSystem, otherView);
    other.setDevicePath(devicePath.string());
    ASSERT_TRUE(other.reload());
    other.image().set(9, 99);
    ASSERT_TRUE(other.writeDevice());
    const Bytes othersFile = readFile(devicePath);
    view.clear();

    EXPECT_FALSE(transfers->writeDevice());
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kDeviceFileChanged });
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(readFile(devicePath), othersFile);
    EXPECT_EQ(transfers->image().at(5), 55); // the edits are kept
    auto attributes = fileSystem->attributes(devicePath.string());
    ASSERT_TRUE(attributes.ok()) << attributes.error().detail;
    EXPECT_TRUE(attributes.value().readOnly);

    // Copied over in place: the same file, another player's bytes.
    ASSERT_TRUE(transfers->reload());
    // The other editor's write left the file read-only, and the stream below could not open it for
    // writing. Empty attributes clear that.
    ASSERT_TRUE(fileSystem->setAttributes(devicePath.string(), FileAttributes {}).ok());
    {
        // The inner block closes the stream at its end, so the copied bytes are in the file before
        // writeDevice looks at it.
        const Bytes copied = pattern(621, 3);
        // Opening for both input and output neither creates nor truncates, so the same file is
        // overwritten in place and keeps its length of 621. Only its content can give the change
        // away.
        std::fstream out(devicePath, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char *>(copied.data()),
                  static_cast<std::streamsize>(copied.size()));
        ASSERT_TRUE(out.good());
    }
    transfers->image().set(5, 56);
    view.clear();
    EXPECT_FALSE(transfers->writeDevice());
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kDeviceFileChanged });
    EXPECT_EQ(readFile(devicePath), pattern(621, 3));

    // Once loaded, the file is written as usual, and the next write builds on it.
    ASSERT_TRUE(transfers->reload());
    transfers->image().set(5, 57);
    EXPECT_TRUE(transfers->writeDevice());
    // No reload comes between these two writes: a write's own result counts as known content, so
    // the second is not taken for someone else's change.
    transfers->image().set(6, 58);
    EXPECT_TRUE(transfers->writeDevice());
    Bytes expected = pattern(621, 3);
    // The refused edit, 56, is absent because the reload replaced it. Bytes 5 and 6 were 38 and 45
    // in the copied file.
    expected[5] = 57;
    expected[6] = 58;
    EXPECT_EQ(readFile(devicePath), expected);
}

TEST_F(TransfersOnRealFiles, WriteDeviceNeverCreatesAVanishedFile)
{
    writeFile(devicePath, pattern(621, 7));
    ASSERT_TRUE(transfers->reload());
    stdfs::remove(devicePath);
    view.clear();
    transfers->image().set(5, 55);
    EXPECT_FALSE(transfers->writeDevice());
    EXPECT_FALSE(stdfs::exists(devicePath));
    ASSERT_EQ(view.messages.size(), 1u);
    // A result of 0 from rfind with start 0 means that the message begins with this text. More may
    // follow it, so the whole message is not compared.
    EXPECT_EQ(view.messages[0].rfind(text::kWriteDeviceFailed, 0), 0u) << view.messages[0];
    EXPECT_TRUE(view.statuses.empty());
}

TEST_F(TransfersOnRealFiles, SaveBackupReplacesTheOldBackupWithExactlyTheFileBytes)
{
    // The old backup is longer on purpose: written over without being shortened, it would keep 179
    // old bytes after the new 621.
    writeFile(backupPath, pattern(800, 6));
    writeFile(devicePath, pattern(621, 7));
    ASSERT_TRUE(transfers->reload());
    view.clear();

    ASSERT_TRUE(transfers->saveBackup());
    EXPECT_EQ(readFile(backupPath), pattern(621, 7));
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kBackupSaved });
    // The transfers and the view are checked separately, as the view has to be told of the new
    // backup.
    EXPECT_TRUE(transfers->backupAvailable());
    EXPECT_TRUE(view.backupAvailable);
    // Nothing but the backup is left in the program's folder.
    EXPECT_EQ(
            std::distance(stdfs::directory_iterator(root / "program"), stdfs::directory_iterator()),
            1);
}

TEST_F(TransfersOnRealFiles, SaveBackupIntoAVanishedFolderSaysSo)
{
    writeFile(devicePath, pattern(621, 7));
    ASSERT_TRUE(transfers->reload());
    view.clear();
    // Removed after the load, so that only the save can fail. The save must report this rather
    // than create the folder again.
    stdfs::remove_all(root / "program");
    EXPECT_FALSE(transfers->saveBackup());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind(text::kSaveBackupFailed, 0), 0u) << view.messages[0];
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_FALSE(transfers->backupAvailable());
}
