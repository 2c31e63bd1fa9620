// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FakeFileSystem.h"
#include "tests/core/RecordingView.h"

// The transfers where the real file system cannot go: Windows paths, FAT
// attributes and a failure at any step.

using namespace orvex;
using Operation = FakeFileSystem::Operation;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char *kDevice = "E:\\settings.dat";
constexpr const char *kProgram = "C:\\Tools";
constexpr const char *kBackup = "C:\\Tools\\settings.dat";

// Byte i is i * 5 + seed, cut to eight bits: seed 1 gives 1, 6, 11 and wraps to 0 at index 51. The
// small seeds used here differ from one another at every index, so a partly written file cannot
// pass for either pattern.
Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 5 + seed);
    return bytes;
}

Bytes imageFileBytes(const SettingsImage &image)
{
    return Bytes(image.cells().begin(), image.cells().begin() + 621);
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

struct FolderCase
{
    char separator;
    std::string folder;
    std::string backup;
};

class BackupPath : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(BackupPath, IsTheProgramFolderWithOneSeparatorThenTheFileName)
{
    const auto &[separator, folder, backup] = GetParam();
    FakeFileSystem fs(separator);
    fs.setProgramFolder(folder);
    RecordingView view;
    SettingsTransfers transfers(fs, view);
    EXPECT_EQ(transfers.backupPath(), backup);
    EXPECT_EQ(transfers.programFolder() + SettingsTransfers::kFileName, backup);
    // No backup was added to the fake, and the result is not looked at: what counts is that
    // currentPath() then names the backup.
    transfers.loadBackup();
    EXPECT_EQ(transfers.currentPath(), backup);
}

// The first and fourth folders lack a final separator and gain one; the two roots and the last
// folder already end in one, which must not be doubled.
INSTANTIATE_TEST_SUITE_P(
        Folders, BackupPath,
        ::testing::Values(FolderCase { '\\', "C:\\Tools", "C:\\Tools\\settings.dat" },
                          FolderCase { '\\', "C:\\", "C:\\settings.dat" },
                          FolderCase { '/', "/", "/settings.dat" },
                          FolderCase { '/', "/opt/orvex", "/opt/orvex/settings.dat" },
                          FolderCase { '/', "/opt/orvex/", "/opt/orvex/settings.dat" }));

// Each test starts with old bytes in the player's file and new bytes in the image, so what the
// file holds afterwards tells whether a write took hold.
class TransfersOnFake : public ::testing::Test
{
protected:
    // oldBytes and newBytes are declared last but are initialised before this body runs. The path
    // must be set before reload(), and the cells are changed after it because a load fills the
    // image from the file.
    TransfersOnFake()
    {
        fs.setProgramFolder(kProgram);
        fs.addFile(kDevice, oldBytes, FileAttributes { true, true, true });
        transfers = std::make_unique<SettingsTransfers>(fs, view);
        transfers->setDevicePath(kDevice);
        // Writing and saving take an image that a load has filled.
        EXPECT_TRUE(transfers->reload());
        for (std::size_t cell = 0; cell < 621; ++cell)
            transfers->image().set(cell, newBytes[cell]);
        view.clear();
    }

    FakeFileSystem fs;
    RecordingView view;
    std::unique_ptr<SettingsTransfers> transfers;
    const Bytes oldBytes = pattern(621, 1);
    const Bytes newBytes = pattern(621, 2);
};

TEST_F(TransfersOnFake, AfterAWriteThePlayersFileIsHiddenSystemAndReadOnlyWhateverItWas)
{
    // Three bits cover the eight combinations of attributes: 5, for example, sets the first and
    // the third, which is read-only. The bytes are not put back between rounds, so only the first
    // round changes them; the later ones write the same image again.
    for (int bits = 0; bits < 8; ++bits) {
        const FileAttributes before { (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0 };
        fs.setAttributesOf(kDevice, before);
        view.clear();
        ASSERT_TRUE(transfers->writeDevice()) << bits;
        EXPECT_EQ(fs.file(kDevice).attributes, (FileAttributes { true, true, true })) << bits;
        EXPECT_EQ(fs.file(kDevice).bytes, newBytes);
        EXPECT_EQ(view.statuses, std::vector<std::string> { text::kWritten });
    }
}

struct WriteFailure
{
    std::string name;
    std::vector<FakeFileSystem::Failure> failures;
    // The code the user is told about, which can differ from the injected one: an Io error on
    // reading back is reported as Mismatch.
    ErrorCode reported;
};

// GoogleTest finds this by the type's namespace, so it must stay beside WriteFailure; a failing
// case is then printed by its name.
void PrintTo(const WriteFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

class WriteDeviceFailure : public TransfersOnFake,
                           public ::testing::WithParamInterface<WriteFailure>
{
};

// Whatever goes wrong, the player's file is left as it was, the user is told
// why in French, the success text is not shown, read-only comes back and the
// image waits for another try.
TEST_P(WriteDeviceFailure, LeavesThePlayersFileAsItWasAndSaysWhy)
{
    for (const auto &failure : GetParam().failures)
        fs.inject(failure);
    const SettingsImage image = transfers->image();

    EXPECT_FALSE(transfers->writeDevice());

    EXPECT_EQ(fs.file(kDevice).bytes, oldBytes);
    EXPECT_TRUE(fs.file(kDevice).attributes.readOnly);
    EXPECT_TRUE(view.statuses.empty());
    ASSERT_EQ(view.messages.size(), 1u);
    const std::string &message = view.messages[0];
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(message.rfind(text::kWriteDeviceFailed, 0), 0u) << message;
    EXPECT_TRUE(contains(message, text::reason(Error { GetParam().reported, {} }))) << message;
    EXPECT_TRUE(contains(message, text::kDeviceFileUnchanged)) << message;
    EXPECT_TRUE(contains(message, text::kWriteDeviceKept)) << message;
    EXPECT_EQ(transfers->image(), image);
    EXPECT_TRUE(transfers->writeEnabled());
    EXPECT_EQ(transfers->currentPath(), kDevice);

    // Once the trouble is over, the kept image goes out.
    view.clear();
    // Nothing is reset in the fake before this second try: the injected failure was used up by the
    // first one.
    EXPECT_TRUE(transfers->writeDevice());
    EXPECT_EQ(fs.file(kDevice).bytes, newBytes);
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kWritten });
}

namespace {

// The path limits the failure to calls on the player's file. skip lets that many matching calls
// succeed first, so 1 makes the second call fail.
FakeFileSystem::Failure failing(Operation operation, ErrorCode code, int skip = 0)
{
    FakeFileSystem::Failure failure;
    failure.operation = operation;
    failure.error = Error { code, "injected" };
    failure.path = kDevice;
    failure.skip = skip;
    return failure;
}

// Sets how many bytes go out before the checked rewrite fails: 100 of 621, or 0 for a write
// refused at once.
FakeFileSystem::Failure partialWrite(std::size_t bytes, ErrorCode code = ErrorCode::ShortWrite)
{
    FakeFileSystem::Failure failure = failing(Operation::RewriteChecked, code);
    failure.partialBytes = bytes;
    return failure;
}

} // namespace

// One failure is injected per case, at locking, at the checked rewrite or at the read-back. Every
// case must end with the old bytes in place, even PartialWrite, where 100 bytes are out before the
// error; only the reported reason differs.
INSTANTIATE_TEST_SUITE_P(
        Failures, WriteDeviceFailure,
        ::testing::Values(
                WriteFailure { "FileVanished",
                               { failing(Operation::LockForRewrite, ErrorCode::NotFound) },
                               ErrorCode::NotFound },
                WriteFailure { "ReadOnlyCannotBeCleared",
                               { failing(Operation::RewriteChecked, ErrorCode::AccessDenied) },
                               ErrorCode::AccessDenied },
                WriteFailure { "ReadOnlyMedium",
                               { failing(Operation::RewriteChecked, ErrorCode::ReadOnlyMedium) },
                               ErrorCode::ReadOnlyMedium },
                WriteFailure { "WriteRefused", { partialWrite(0, ErrorCode::Io) }, ErrorCode::Io },
                WriteFailure { "MediumRemovedDuringTheWrite",
                               { partialWrite(0, ErrorCode::NoMedium) },
                               ErrorCode::NoMedium },
                WriteFailure { "PartialWrite", { partialWrite(100) }, ErrorCode::ShortWrite },
                // A medium that shows other bytes than it holds: the bytes put
                // back are the ones last loaded, never what it showed.
                WriteFailure { "ReadBackShowsOtherBytes",
                               { failing(Operation::RewriteReadBack, ErrorCode::Io) },
                               ErrorCode::Mismatch }),
        [](const auto &info) { return info.param.name; });

TEST_F(TransfersOnFake, AWriteThatCannotBeUndoneSaysTheFileMayBeIncomplete)
{
    FakeFileSystem::Failure failure = partialWrite(100);
    // With the put-back failing too, the old bytes cannot be restored, so the message must call
    // the file damaged; read-only is still expected to return.
    failure.putBackFails = true;
    fs.inject(failure);

    EXPECT_FALSE(transfers->writeDevice());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_TRUE(contains(view.messages[0], text::kDeviceFileDamaged)) << view.messages[0];
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_TRUE(fs.file(kDevice).attributes.readOnly);
}

// The changes are on the player: the status line says so, as the box does.
TEST_F(TransfersOnFake, AWrittenFileThatCannotBeMadeReadOnlyAgainIsReported)
{
    // The first setting clears read-only for the write; the second fails.
    fs.inject(failing(Operation::SetAttributes, ErrorCode::AccessDenied, 1));

    // False here does not mean that nothing was written: the new bytes are in the file and the
    // status says so, while the box reports that protection failed.
    EXPECT_FALSE(transfers->writeDevice());
    EXPECT_EQ(fs.file(kDevice).bytes, newBytes);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind(text::kWrittenNotProtected, 0), 0u) << view.messages[0];
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kWritten });
}

// A file gone may be a player unplugged only when it was the player's.
TEST_F(TransfersOnFake, OnlyAMissingPlayersFileAsksWhetherThePlayerWasUnplugged)
{
    // No path is set, unlike in failing(), because the same failure is used again below for the
    // backup, which lies elsewhere than the player's file.
    FakeFileSystem::Failure gone;
    gone.operation = Operation::RewriteChecked;
    gone.error = Error { ErrorCode::NotFound, "injected" };
    fs.inject(gone);
    EXPECT_FALSE(transfers->writeDevice());
    ASSERT_EQ(view.messages.size(), 1u);
    // The French reason is spelt out rather than taken from text::reason, so that the question
    // about the unplugged player is part of what is checked.
    EXPECT_TRUE(contains(view.messages[0],
                         std::string(text::kWriteDeviceFailed)
                                 + "le fichier est introuvable (l'orvex a-t-il été débranché ?)"))
            << view.messages[0];

    view.clear();
    gone.operation = Operation::WriteAtomically;
    fs.inject(gone);
    EXPECT_FALSE(transfers->saveBackup());
    ASSERT_EQ(view.messages.size(), 1u);
    // The whole message is compared, which shows that the question is absent when the backup is
    // what is missing.
    EXPECT_EQ(view.messages[0],
              std::string(text::kSaveBackupFailed) + "le fichier est introuvable"
                      + text::kSaveBackupKept);
}

TEST_F(TransfersOnFake, AFailedBackupSaveKeepsThePreviousBackupAndSaysWhy)
{
    fs.addFile(kBackup, oldBytes, FileAttributes { false, false, false });
    FakeFileSystem::Failure refused;
    refused.operation = Operation::WriteAtomically;
    refused.error = Error { ErrorCode::AccessDenied, "injected" };
    fs.inject(refused);

    EXPECT_FALSE(transfers->saveBackup());
    EXPECT_EQ(fs.file(kBackup).bytes, oldBytes);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              std::string(text::kSaveBackupFailed)
                      + text::reason(Error { ErrorCode::AccessDenied, {} })
                      + text::kSaveBackupKept);
    EXPECT_TRUE(view.statuses.empty());
    // Stays false although the old backup still lies on disk; after the save below succeeds, the
    // view is told that one is available.
    EXPECT_FALSE(transfers->backupAvailable());

    EXPECT_TRUE(transfers->saveBackup());
    EXPECT_EQ(fs.file(kBackup).bytes, newBytes);
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kBackupSaved });
    EXPECT_TRUE(view.backupAvailable);
}

// A backup rewritten in place that could not be put back whole: the box
// says only what is true.
TEST_F(TransfersOnFake, ABackupLeftDamagedIsNotCalledIntact)
{
    fs.addFile(kBackup, oldBytes);
    FakeFileSystem::Failure failed;
    failed.operation = Operation::WriteAtomically;
    // The third value marks the file as left damaged. The message then ends with
    // kSaveBackupDamaged, where the refused save above ended with kSaveBackupKept.
    failed.error = Error { ErrorCode::Io, "injected", true };
    fs.inject(failed);

    EXPECT_FALSE(transfers->saveBackup());
    EXPECT_EQ(view.messages,
              std::vector<std::string> { std::string(text::kSaveBackupFailed)
                                         + text::reason(Error { ErrorCode::Io, {} })
                                         + text::kSaveBackupDamaged });
}

TEST_F(TransfersOnFake, ABackupStoredInCapitalsIsTheOneLoadedAndReplaced)
{
    // A separate fake is used instead of the fixture's, since this needs '/' paths. Only the
    // capital spelling is added, while the transfers' own file name is in small letters.
    FakeFileSystem unixLike('/');
    unixLike.setProgramFolder("/opt/orvex");
    unixLike.addFile("/opt/orvex/SETTINGS.DAT", oldBytes);
    RecordingView unixView;
    SettingsTransfers onUnix(unixLike, unixView);

    EXPECT_TRUE(onUnix.backupExists());
    ASSERT_TRUE(onUnix.loadBackup());
    EXPECT_EQ(onUnix.currentPath(), "/opt/orvex/SETTINGS.DAT");
    EXPECT_EQ(imageFileBytes(onUnix.image()), oldBytes);

    onUnix.image().set(0, 99);
    ASSERT_TRUE(onUnix.saveBackup());
    EXPECT_EQ(unixLike.file("/opt/orvex/SETTINGS.DAT").bytes[0], 99);
    // A save under the small-letter name would leave two backups side by side, with the old one
    // still in capitals.
    EXPECT_FALSE(unixLike.exists("/opt/orvex/settings.dat"));
}

TEST_F(TransfersOnFake, ABackupInTheUsersDataFolderIsSavedFoundAndLoadedThere)
{
    // Left beside the program by an earlier copy of the editor: not this backup.
    fs.addFile(kBackup, oldBytes);
    const std::string userFolder = "C:\\Users\\anne\\AppData\\Local\\orvex-settings";
    transfers->setBackupFolder(userFolder);
    EXPECT_EQ(transfers->backupPath(), userFolder + "\\settings.dat");
    EXPECT_FALSE(transfers->backupExists());

    ASSERT_TRUE(transfers->saveBackup());
    EXPECT_TRUE(fs.folderCreated(userFolder + "\\"));
    EXPECT_EQ(fs.file(userFolder + "\\settings.dat").bytes, newBytes);
    EXPECT_EQ(fs.file(kBackup).bytes, oldBytes);
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kBackupSaved });
    EXPECT_TRUE(transfers->backupExists());

    // The image is blanked so that newBytes can only come back through the load.
    for (std::size_t cell = 0; cell < 621; ++cell)
        transfers->image().set(cell, 0);
    ASSERT_TRUE(transfers->loadBackup());
    EXPECT_EQ(transfers->currentPath(), userFolder + "\\settings.dat");
    EXPECT_EQ(imageFileBytes(transfers->image()), newBytes);
}

TEST_F(TransfersOnFake, ABackupFolderThatCannotBeCreatedIsReportedAndNothingIsWritten)
{
    transfers->setBackupFolder("C:\\Users\\anne\\AppData\\Local\\orvex-settings");
    FakeFileSystem::Failure refused;
    refused.operation = Operation::CreateFolder;
    refused.error = Error { ErrorCode::AccessDenied, "injected" };
    fs.inject(refused);

    EXPECT_FALSE(transfers->saveBackup());
    // The folder has to exist before the file is written, so when creating it fails the write must
    // not even be tried.
    EXPECT_EQ(fs.calls(Operation::WriteAtomically), 0);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              std::string(text::kSaveBackupFailed)
                      + text::reason(Error { ErrorCode::AccessDenied, {} })
                      + text::kSaveBackupKept);
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_FALSE(transfers->backupAvailable());
}

TEST_F(TransfersOnFake, AnotherFileUnderThePlayersPathIsNotWrittenUntilItIsLoaded)
{
    const Bytes other = pattern(621, 3);
    // Adding a file under an existing path gives the fake a new file, not new contents for the old
    // one. The refusal rests on that identity, since the path and the attributes are the same.
    fs.addFile(kDevice, other, FileAttributes { true, true, true }); // same path, another file

    EXPECT_FALSE(transfers->writeDevice());
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kDeviceFileReplaced });
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(fs.file(kDevice).bytes, other);
    EXPECT_EQ(imageFileBytes(transfers->image()), newBytes);
    EXPECT_TRUE(transfers->writeEnabled());

    // "lire orvex" takes it as the player's file.
    ASSERT_TRUE(transfers->reload());
    EXPECT_TRUE(transfers->writeDevice());
    // reload() replaced the edited image with this file's own bytes, so the write puts the same
    // bytes back and newBytes are gone.
    EXPECT_EQ(fs.file(kDevice).bytes, other);
}

// After a failed load at start-up the image holds nothing of the user's:
// saving it would replace a good backup with a blank one.
TEST(TransfersWithoutALoad, SavingIsRefusedUntilALoadHasFilledTheImage)
{
    FakeFileSystem fs;
    fs.setProgramFolder(kProgram);
    const Bytes goodBackup = pattern(621, 4);
    fs.addFile(kBackup, goodBackup);
    RecordingView view;
    SettingsTransfers transfers(fs, view);
    transfers.setDevicePath(kDevice); // no such file
    ASSERT_FALSE(transfers.reload());
    view.clear();

    EXPECT_FALSE(transfers.saveBackup());
    EXPECT_EQ(view.messages, std::vector<std::string> { text::kNothingToSave });
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(fs.file(kBackup).bytes, goodBackup);

    // Loading the backup fills the image.
    ASSERT_TRUE(transfers.loadBackup());
    // The saved bytes equal the old backup, so the next check would hold without a write; it is
    // the true result here that shows saving is allowed again.
    EXPECT_TRUE(transfers.saveBackup());
    EXPECT_EQ(fs.file(kBackup).bytes, goodBackup);
}

// A blank or partial player's file must never go out over a good backup,
// just when the user needs it.
TEST(TransfersWithoutALoad, OnlyAWholeFileLoadedLetsTheBackupBeReplaced)
{
    struct Case
    {
        std::size_t playerBytes;
        bool loads;
        const char *refusal; // nullptr: saved
    };
    // A whole file is 621 bytes. An empty one fails to load; 1 and 620 bytes load but may not
    // replace the backup; 621 and 800 may.
    const Case cases[] = {
        { 0, false, text::kIncompleteLoadNotSaved },
        { 1, true, text::kIncompleteLoadNotSaved },
        { 620, true, text::kIncompleteLoadNotSaved },
        { 621, true, nullptr },
        { 800, true, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.playerBytes);
        FakeFileSystem fs;
        fs.setProgramFolder(kProgram);
        const Bytes goodBackup = pattern(621, 4);
        fs.addFile(kBackup, goodBackup);
        fs.addFile(kDevice, pattern(c.playerBytes, 6));
        RecordingView view;
        SettingsTransfers transfers(fs, view);
        transfers.setDevicePath(kDevice);
        // Loading the good backup first allows saving. The player's load that follows must
        // withdraw that permission when the file is short, even when it fails outright.
        ASSERT_TRUE(transfers.loadBackup()); // a good image, then the player's file
        // Loading the backup made it the current path, so the player's path is set again before
        // reload().
        transfers.setDevicePath(kDevice);
        view.clear();

        EXPECT_EQ(transfers.reload(), c.loads);
        if (!c.loads) {
            EXPECT_EQ(view.messages, std::vector<std::string> { text::kLoadFailed });
            EXPECT_FALSE(transfers.writeEnabled());
            // An empty file leaves the backup's bytes in the image, yet saving is still refused
            // below.
            EXPECT_EQ(imageFileBytes(transfers.image()), goodBackup);
        }
        view.clear();
        EXPECT_EQ(transfers.saveBackup(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(view.messages, std::vector<std::string> { c.refusal });
            EXPECT_EQ(fs.file(kBackup).bytes, goodBackup);
        } else {
            // The backup holds only the first 621 bytes: from a file of 800 the last 179 are left
            // out, and for 621 the resize changes nothing.
            Bytes saved = pattern(c.playerBytes, 6);
            saved.resize(621);
            EXPECT_EQ(fs.file(kBackup).bytes, saved);
        }
    }
}

// The fake is a FAT drive in this too: a read-only file refuses to be
// opened for writing, as the real systems make it, until it is cleared.
TEST(FakeFiles, AReadOnlyFileOpensForWritingOnlyOnceCleared)
{
    FakeFileSystem fs;
    fs.addFile(kDevice, Bytes(621, 1), { true, true, true });
    auto refused = fs.openForRewrite(kDevice);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::AccessDenied);
    // Only the third attribute, read-only, changes between the two attempts, so it alone decides
    // whether the file opens.
    ASSERT_TRUE(fs.setAttributes(kDevice, { true, true, false }).ok());
    EXPECT_TRUE(fs.openForRewrite(kDevice).ok());
}
