// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>

#include "tests/TempFolder.h"
#include "platform/FileSystem.h"

#include <windows.h>

namespace orvex {
namespace {

using testfiles::TempFolder;
using testfiles::utf8;

std::vector<std::uint8_t> bytesOf(const std::string &text)
{
    // The iterator pair picks the range constructor, so each char becomes one byte; UTF-8 text
    // keeps its encoded bytes, those above 0x7F included.
    return { text.begin(), text.end() };
}

// Fills a file with a pattern that makes lost, shifted or swapped bytes visible: byte i holds i
// modulo 256, so in counting(621) the last byte, at 620, is 620 - 512 = 108.
std::vector<std::uint8_t> counting(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    // The start value must be a std::uint8_t: std::iota increments a value of that type, which
    // wraps from 255 to 0 instead of growing past what a byte holds.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t { 0 });
    return bytes;
}

// The flags are positional: hidden, system, read-only. The tests compare whole values, so a flag
// that was set or lost by mistake fails them too.
constexpr FileAttributes kNone {};
constexpr FileAttributes kHiddenSystem { true, true, false };
constexpr FileAttributes kHiddenSystemReadOnly { true, true, true };

// Gives each test a real system file system and a fresh temporary folder on it, so files and
// attributes left by one test are not met by the next.
class WindowsFileSystem : public testing::Test
{
protected:
    // Must stay declared before `folder`, which is built from *fs: members are made in this order
    // and destroyed in the reverse one, so the file system outlives the folder.
    std::unique_ptr<FileSystem> fs = makeSystemFileSystem();
    TempFolder folder { *fs };
};

TEST_F(WindowsFileSystem, ListsDriveRootsInLetterOrder)
{
    const auto drives = fs->drives();
    // Without this an empty list would pass the loop and the order check below unnoticed.
    ASSERT_FALSE(drives.empty());
    for (const Drive &drive : drives) {
        ASSERT_EQ(drive.root.size(), 3u) << drive.root;
        // std::isupper is undefined for a negative char, hence the cast to unsigned char.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(drive.root[0]))) << drive.root;
        EXPECT_EQ(drive.root.substr(1), ":\\");
    }
    // The roots differ only in their first character, so comparing the strings compares the
    // letters.
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end(),
                               [](const Drive &a, const Drive &b) { return a.root < b.root; }));
    EXPECT_TRUE(std::any_of(drives.begin(), drives.end(),
                            [](const Drive &d) { return d.root == "C:\\"; }));
}

TEST_F(WindowsFileSystem, TheDriveOfTheWorkingFolderHasThatFolderAsItsCurrentDirectory)
{
    const std::string working = utf8(std::filesystem::current_path());
    // Three characters are a bare root such as "C:\". In a root, the current directory and the
    // drive's root would be the same text, and the check below could not tell one answer from the
    // other.
    ASSERT_GT(working.size(), 3u) << "the tests run in a subfolder";
    const auto current = fs->currentDirectory(Drive { working.substr(0, 3) });
    ASSERT_TRUE(current.ok()) << current.error().detail;
    EXPECT_EQ(current.value(), working);
}

TEST_F(WindowsFileSystem, AnotherDriveIsAtItsRoot)
{
    const std::string working = utf8(std::filesystem::current_path());
    for (const Drive &drive : fs->drives()) {
        // The working folder's drive is covered by the test above. A: and B: are by convention
        // floppy drives, where a query can fail for want of a disk.
        if (drive.root[0] == working[0] || drive.root == "A:\\" || drive.root == "B:\\")
            continue;
        const auto current = fs->currentDirectory(drive);
        ASSERT_TRUE(current.ok()) << current.error().detail;
        // Windows keeps a current directory for each drive in the process environment; a drive
        // that was given none counts as being at its root. Starting the tests with such a variable
        // set for another drive would break this.
        EXPECT_EQ(current.value(), drive.root);
    }
}

TEST_F(WindowsFileSystem, FindsAHiddenSystemFileWhateverItsLetterCase)
{
    folder.write("SETTINGS.DAT", counting(621));
    ASSERT_TRUE(fs->setAttributes(folder.file("SETTINGS.DAT"), kHiddenSystemReadOnly).ok());

    // A folder may come with or without its closing backslash, as a drive root has one and other
    // folders usually do not; both must find the file.
    for (const std::string &directory : { folder.path(), folder.path() + "\\" }) {
        const auto found = fs->findName(directory, "settings.dat");
        ASSERT_TRUE(found.ok()) << found.error().detail;
        // The answer is the name as stored on the disk, not as asked for, so callers can build the
        // real path from it.
        EXPECT_EQ(found.value(), "SETTINGS.DAT");
    }
}

TEST_F(WindowsFileSystem, FindsNothingWhereThereIsNoSuchFile)
{
    std::filesystem::create_directory(
            testfiles::fromUtf8(folder.file("settings.dat"))); // a folder is no file
    // A longer name that begins with the wanted one must not match either.
    folder.write("settings.dat.bak", {});

    const auto inFolder = fs->findName(folder.path(), "settings.dat");
    ASSERT_FALSE(inFolder.ok());
    EXPECT_EQ(inFolder.error().code, ErrorCode::NotFound);

    // A missing folder gives the same code as a missing file in an existing folder, so callers
    // need not tell the two apart.
    const auto noFolder = fs->findName(folder.file("missing"), "settings.dat");
    ASSERT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.error().code, ErrorCode::NotFound);
}

TEST_F(WindowsFileSystem, CarriesAccentedNamesBothWays)
{
    TempFolder accented(*fs, "Musique été");
    accented.write("Fréquences.csv", bytesOf("Lyon"));

    // Matching É with é takes more than ASCII case folding, and the names must survive the way
    // from UTF-8 to Windows' wide text and back.
    const auto found = fs->findName(accented.path(), "FRÉQUENCES.CSV");
    ASSERT_TRUE(found.ok()) << found.error().detail;
    EXPECT_EQ(found.value(), "Fréquences.csv");
    // The name found is used to open the file, which shows that the returned spelling is usable
    // and not just printable.
    const auto bytes = fs->readFile(accented.file(found.value()), 100);
    ASSERT_TRUE(bytes.ok()) << bytes.error().detail;
    EXPECT_EQ(bytes.value(), bytesOf("Lyon"));
}

TEST_F(WindowsFileSystem, ReadsAWholeFileWithinItsLimitOnly)
{
    folder.write("settings.dat", counting(621));

    const auto size = fs->fileSize(folder.file("settings.dat"));
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(size.value(), 621u);

    // The limit is inclusive: 621 bytes are read with a limit of 621, while 620 gives TooLarge
    // rather than the first 620 bytes.
    const auto exact = fs->readFile(folder.file("settings.dat"), 621);
    ASSERT_TRUE(exact.ok()) << exact.error().detail;
    EXPECT_EQ(exact.value(), counting(621));

    const auto tooLarge = fs->readFile(folder.file("settings.dat"), 620);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().code, ErrorCode::TooLarge);

    const auto missing = fs->readFile(folder.file("missing.dat"), 621);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
}

TEST_F(WindowsFileSystem, ReadsSequentiallyToTheEnd)
{
    // Larger than two chunks and no multiple of one: with full reads, 10000 bytes come as 4096,
    // 4096 and 1808, then 0.
    const auto content = counting(10000);
    folder.write("station_fm2.csv", content);

    auto reader = fs->openSequential(folder.file("station_fm2.csv"));
    ASSERT_TRUE(reader.ok()) << reader.error().detail;
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> chunk(4096);
    for (;;) {
        const auto got = reader.value()->read(chunk);
        ASSERT_TRUE(got.ok()) << got.error().detail;
        // A successful read of zero bytes is the end of the file, and the only way out of the loop
        // short of a failed assertion.
        if (got.value() == 0)
            break;
        // Only the bytes just read are appended: after a short read, the rest of the chunk still
        // holds bytes of the previous one.
        all.insert(all.end(), chunk.begin(),
                   chunk.begin() + static_cast<std::ptrdiff_t>(got.value()));
    }
    EXPECT_EQ(all, content);

    const auto missing = fs->openSequential(folder.file("missing.csv"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
}

TEST_F(WindowsFileSystem, SetsAndReadsBackEachAttribute)
{
    folder.write("settings.dat", {});
    const std::string path = folder.file("settings.dat");
    // The order matters. The first case leaves the file read-only, so the second shows that
    // attributes can still be changed then; each flag alone would reveal two swapped bits; the
    // last case clears everything.
    const FileAttributes cases[] = { kHiddenSystemReadOnly,
                                     { true, false, false },
                                     { false, true, false },
                                     { false, false, true },
                                     kNone };
    for (const FileAttributes &wanted : cases) {
        ASSERT_TRUE(fs->setAttributes(path, wanted).ok());
        const auto got = fs->attributes(path);
        ASSERT_TRUE(got.ok()) << got.error().detail;
        EXPECT_EQ(got.value(), wanted) << wanted.hidden << wanted.system << wanted.readOnly;
    }
    EXPECT_EQ(fs->attributes(folder.file("missing.dat")).error().code, ErrorCode::NotFound);
    EXPECT_EQ(fs->setAttributes(folder.file("missing.dat"), kNone).error().code,
              ErrorCode::NotFound);
}

TEST_F(WindowsFileSystem, WritesInPlaceWithoutTruncatingCreatingOrChangingAttributes)
{
    folder.write("settings.dat", counting(621));
    const std::string path = folder.file("settings.dat");
    // Hidden and system but not read-only: these two flags must not stop a write in place, whereas
    // the read-only one does, as the next test shows.
    ASSERT_TRUE(fs->setAttributes(path, kHiddenSystem).ok());

    const std::vector<std::uint8_t> patch { 0xAA, 0xBB, 0xCC };
    // The patch covers bytes 597 to 599, inside the file, so a truncation would lose the 21 bytes
    // from 600 to 620. The old values there were 0x55 to 0x57, so all three bytes really change.
    ASSERT_TRUE(fs->writeInPlace(path, 597, patch).ok());

    auto expected = counting(621);
    std::copy(patch.begin(), patch.end(), expected.begin() + 597);
    EXPECT_EQ(folder.read("settings.dat"), expected);
    EXPECT_EQ(fs->attributes(path).value(), kHiddenSystem);

    const auto missing = fs->writeInPlace(folder.file("missing.dat"), 0, patch);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
    EXPECT_FALSE(std::filesystem::exists(testfiles::fromUtf8(folder.file("missing.dat"))));
}

TEST_F(WindowsFileSystem, RefusesToWriteAReadOnlyFile)
{
    folder.write("settings.dat", counting(621));
    const std::string path = folder.file("settings.dat");
    ASSERT_TRUE(fs->setAttributes(path, kHiddenSystemReadOnly).ok());

    // writeInPlace does not lift the read-only flag by itself: it fails with AccessDenied before
    // any byte changes.
    const auto written = fs->writeInPlace(path, 0, std::vector<std::uint8_t>(621, 0xFF));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, ErrorCode::AccessDenied);
    EXPECT_EQ(folder.read("settings.dat"), counting(621));
}

TEST_F(WindowsFileSystem, WritesAtomicallyANewFileAndLeavesNothingElse)
{
    ASSERT_TRUE(fs->writeAtomically(folder.file("settings.dat"), counting(621)).ok());

    EXPECT_EQ(folder.read("settings.dat"), counting(621));
    // The full listing is compared, so a temporary file left behind would fail the test.
    EXPECT_EQ(folder.names(), std::vector<std::string> { "settings.dat" });
}

TEST_F(WindowsFileSystem, ReplacesAFileAtomicallyKeepingItsAttributes)
{
    folder.write("settings.dat", counting(700));
    const std::string path = folder.file("settings.dat");
    ASSERT_TRUE(fs->setAttributes(path, kHiddenSystem).ok());

    // Five bytes take the place of 700: a write over the old content without replacing it would
    // leave a tail. The new file also has to take on the old one's hidden and system flags.
    ASSERT_TRUE(fs->writeAtomically(path, bytesOf("short")).ok());

    EXPECT_EQ(folder.read("settings.dat"), bytesOf("short"));
    EXPECT_EQ(fs->attributes(path).value(), kHiddenSystem);
    EXPECT_EQ(folder.names(), std::vector<std::string> { "settings.dat" });
}

TEST_F(WindowsFileSystem, AFailedAtomicWriteLeavesThePreviousFileWhole)
{
    // The parent folder is what is missing here: an atomic write creates the file, not the folders
    // above it.
    const std::string path = folder.file("missing folder\\settings.dat");
    const auto failed = fs->writeAtomically(path, counting(621));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().code, ErrorCode::NotFound) << failed.error().detail;

    folder.write("settings.dat", counting(621));
    // A read-only target is refused, not replaced, and the listing below shows that the failed
    // attempt leaves no temporary file.
    ASSERT_TRUE(fs->setAttributes(folder.file("settings.dat"), kHiddenSystemReadOnly).ok());
    const auto refused = fs->writeAtomically(folder.file("settings.dat"), bytesOf("new"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::AccessDenied);
    EXPECT_EQ(folder.read("settings.dat"), counting(621));
    EXPECT_EQ(folder.names(), std::vector<std::string> { "settings.dat" });
}

TEST_F(WindowsFileSystem, JoinsWithOneBackslash)
{
    EXPECT_EQ(fs->separator(), '\\');
    // A drive root already ends with a backslash, so none is added; "C:\Tools" has none and gets
    // one.
    EXPECT_EQ(fs->join("E:\\", "settings.dat"), "E:\\settings.dat");
    EXPECT_EQ(fs->join("C:\\Tools", "settings.dat"), "C:\\Tools\\settings.dat");
}

TEST_F(WindowsFileSystem, KnowsTheFolderOfItsOwnProgram)
{
    const std::string folderPath = fs->programFolder();
    ASSERT_GT(folderPath.size(), 3u);
    EXPECT_NE(folderPath.back(), '\\');
    // This is the file name of the test program itself: renaming the build target means changing
    // it here.
    const auto program = fs->findName(folderPath, "orvex_windows_tests.exe");
    ASSERT_TRUE(program.ok()) << folderPath << ": " << program.error().detail;
}

TEST_F(WindowsFileSystem, AFolderOfOursIsWritableAMissingOneOrAFileIsNot)
{
    folder.write("settings.dat", { 1, 2, 3 });
    EXPECT_TRUE(fs->folderWritable(folder.path()));
    EXPECT_FALSE(fs->folderWritable(folder.file("absent")));
    // The path of a file answers false even though the file itself can be written: the question is
    // about folders.
    EXPECT_FALSE(fs->folderWritable(folder.file("settings.dat")));
}

TEST_F(WindowsFileSystem, CreatesEveryMissingLevelOfAFolder)
{
    // Three levels are missing below the temporary folder: AppData, Local and orvex-settings.
    const std::string nested = folder.file("AppData\\Local\\orvex-settings");
    ASSERT_TRUE(fs->createFolder(nested).ok());
    EXPECT_TRUE(std::filesystem::is_directory(testfiles::fromUtf8(nested)));
    EXPECT_TRUE(fs->createFolder(nested).ok()) << "an existing folder is a success";
    EXPECT_TRUE(fs->createFolder(nested + "\\").ok());
    EXPECT_TRUE(fs->folderWritable(nested));

    folder.write("settings.dat", { 1 });
    // A file in the way is a failure, both as the last level and as one in the middle of the path;
    // only an existing folder counts as success.
    EXPECT_FALSE(fs->createFolder(folder.file("settings.dat")).ok());
    EXPECT_FALSE(fs->createFolder(folder.file("settings.dat\\below")).ok());
}

// A file another program holds open without sharing it is "being written
// by another program", not an input/output error, and keeps its attributes.
TEST_F(WindowsFileSystem, ARewriteOfAFileHeldWithoutSharingIsBusy)
{
    folder.write("settings.dat", counting(621));
    const std::string path = folder.file("settings.dat");
    ASSERT_TRUE(fs->setAttributes(path, kHiddenSystemReadOnly).ok());
    // Identity and content are taken before the other handle opens, so they describe the file
    // truly and only the sharing conflict can stop the rewrite.
    const FileIdentity identity = fs->identity(path).value();
    const auto old = counting(621);
    const std::vector<std::uint8_t> wanted(621, 0x22);
    // The share mode of 0 is what matters: while this handle is open, other opens for reading or
    // writing fail with a sharing violation, though it only reads itself.
    HANDLE other = CreateFileW(testfiles::fromUtf8(path).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const CheckedRewriteReport report = fs->rewriteChecked(
            path,
            CheckedRewrite { identity, old, wanted, kHiddenSystem, kHiddenSystemReadOnly, {}, {} });
    // Closed before the checks, since reading the file back would meet the same sharing violation.
    CloseHandle(other);
    EXPECT_EQ(report.outcome, CheckedRewriteReport::Outcome::Busy) << report.error.detail;
    EXPECT_EQ(folder.read("settings.dat"), old);
    EXPECT_EQ(fs->attributes(path).value(), kHiddenSystemReadOnly);
}

// The attribute bits the editor does not manage (the archive bit) are kept
// through a rewrite, as on Linux's FAT.
TEST_F(WindowsFileSystem, ARewriteKeepsTheArchiveBit)
{
    folder.write("settings.dat", counting(621));
    const std::string path = folder.file("settings.dat");
    const std::wstring wide = testfiles::fromUtf8(path).wstring();
    // Set through Windows directly, because FileAttributes has no field for the archive bit; for
    // the same reason the check below reads the raw bits.
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(),
                                   FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN
                                           | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
    const FileIdentity identity = fs->identity(path).value();
    const auto old = counting(621);
    const std::vector<std::uint8_t> wanted(621, 0x22);
    const CheckedRewriteReport report = fs->rewriteChecked(
            path,
            CheckedRewrite { identity, old, wanted, kHiddenSystem, kHiddenSystemReadOnly, {}, {} });
    ASSERT_EQ(report.outcome, CheckedRewriteReport::Outcome::Written) << report.error.detail;
    EXPECT_EQ(folder.read("settings.dat"), wanted);
    const DWORD bits = GetFileAttributesW(wide.c_str());
    EXPECT_NE(bits & FILE_ATTRIBUTE_ARCHIVE, 0u);
    EXPECT_EQ(fs->attributes(path).value(), kHiddenSystemReadOnly);
}

// An entry's name taken by another writer is never replaced.
TEST_F(WindowsFileSystem, CreatesPrivatelyWithoutReplacing)
{
    const std::string path = folder.file("entry.dat");
    ASSERT_TRUE(fs->createPrivately(path, counting(10)).ok());
    // Twenty bytes against ten: counting(20) begins with the same ten bytes, so it is the length
    // that would betray a replaced file.
    const Status again = fs->createPrivately(path, counting(20));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, ErrorCode::Exists);
    EXPECT_EQ(folder.read("entry.dat"), counting(10));
    EXPECT_EQ(folder.names(), std::vector<std::string> { "entry.dat" });
}

// What a killed run left in the history's folder goes once it is old; a
// fresh one may be another writer's, under way.
TEST_F(WindowsFileSystem, RemovesOnlyOldTemporaryFiles)
{
    folder.write(".entry.dat.old", counting(4));
    folder.write(".entry.dat.fresh", counting(4));
    folder.write("entry.dat", counting(4));
    const std::wstring old = testfiles::fromUtf8(folder.file(".entry.dat.old")).wstring();
    // FILE_WRITE_ATTRIBUTES is all the access SetFileTime needs.
    HANDLE file = CreateFileW(old.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // A FILETIME is a 64-bit count of 100-nanosecond steps split into two halves, joined here so
    // that the subtraction borrows across them. Eleven minutes are 11 * 60 * 10000000 = 6600000000
    // steps, more than 32 bits hold, hence the ULL.
    ULARGE_INTEGER at;
    at.LowPart = now.dwLowDateTime;
    at.HighPart = now.dwHighDateTime;
    at.QuadPart -= 11ULL * 60 * 10000000; // eleven minutes ago
    const FILETIME before { at.LowPart, at.HighPart };
    // Only the last write time is moved back; the null pointers leave creation and access times
    // alone. The file thus counts as old by its last write, although it was created just now.
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &before));
    // The handle shares nothing, so the file could not be deleted while it is open.
    CloseHandle(file);
    // Eleven minutes against a limit of ten leaves a minute of margin, and the fresh file is only
    // moments old.
    fs->removeStaleTemporaryFiles(folder.path(), std::chrono::minutes { 10 });
    auto names = folder.names();
    // Sorted so that the check does not depend on the order of the listing; the dot sorts before
    // letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { ".entry.dat.fresh", "entry.dat" }));
}

// A link at the history's folder, or at the one above it, could lead onto
// the player: refused before anything is made there.
TEST_F(WindowsFileSystem, APrivateFolderThatIsALinkIsRefused)
{
    const std::string target = folder.file("player");
    ASSERT_TRUE(fs->createFolder(target).ok());
    const std::string link = folder.file("orvex-settings");
    if (!CreateSymbolicLinkW(testfiles::fromUtf8(link).wstring().c_str(),
                             testfiles::fromUtf8(target).wstring().c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY
                                     | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "no symbolic link can be made here";
    // Wine makes a link of its system's own, which it does not show as a
    // reparse point leading to the folder.
    const DWORD seen = GetFileAttributesW(testfiles::fromUtf8(link).wstring().c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the reparse point's too, so a failed query has to
    // be tested for on its own.
    if (seen == INVALID_FILE_ATTRIBUTES || (seen & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "the link made here is not shown as a reparse point";
    // In the second path the link is the parent and "history" does not exist yet, so looking at
    // the last component alone would miss it.
    for (const std::string &asked : { link, fs->join(link, "history") }) {
        const Status refused = fs->createPrivateFolder(asked);
        ASSERT_FALSE(refused.ok()) << asked;
        EXPECT_EQ(refused.error().code, ErrorCode::AccessDenied) << asked;
    }
    // Looked at through the real folder: anything made by way of the link would have landed here.
    EXPECT_TRUE(std::filesystem::is_empty(testfiles::fromUtf8(target)));
    // An ordinary path in the same place is accepted, so the refusals above come from the link and
    // not from the surroundings.
    EXPECT_TRUE(fs->createPrivateFolder(folder.file("own")).ok());
}

} // namespace
} // namespace orvex
