// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's drive found and written on real Windows drives. The Wine test
// run maps extra drive letters to temporary folders and describes them in
// ORVEX_WINE_DRIVES, one drive a word: "D:settings.dat E: F:SETTINGS.DAT"
// (the letter, then the name of the 621-byte settings file in its root, if
// any). Elsewhere there are no such drives and these tests are skipped.

#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include <windows.h>

#include "core/Transfers.h"
#include "device/PlayerSource.h"
#include "platform/Ejector.h"
#include "platform/FileSystem.h"
#include "tests/core/RecordingView.h"

namespace orvex {
namespace {

// These tests are about the drive letters, not the timeout: a Wine busy
// starting up on a loaded machine may take its time answering.
constexpr std::chrono::milliseconds kPatient { 60000 };

struct MappedDrive
{
    std::string root; // "D:\"
    std::string fileName; // empty: no settings file
};

std::vector<MappedDrive> mappedDrives()
{
    std::vector<MappedDrive> drives;
    const char *description = std::getenv("ORVEX_WINE_DRIVES");
    if (!description)
        return drives;
    std::istringstream words(description);
    for (std::string word; words >> word;)
        if (word.size() >= 2 && word[1] == ':')
            drives.push_back(MappedDrive { word.substr(0, 2) + "\\", word.substr(2) });
    return drives;
}

class WineDrives : public testing::Test
{
protected:
    void SetUp() override
    {
        drives = mappedDrives();
        if (drives.empty())
            GTEST_SKIP()
                    << "ORVEX_WINE_DRIVES is not set: no drive letters were mapped for this run";
        for (const MappedDrive &drive : drives)
            if (!drive.fileName.empty()) {
                expectedReports.push_back(drive.root);
                expected = drive;
            }
        ASSERT_FALSE(expected.root.empty()) << "no mapped drive holds a settings file";
    }

    // What the look at every drive would take: the file on the last player.
    std::string locatedPath()
    {
        const SourceLook look = PlayerSource().look(*fs, {}, kPatient);
        return look.players.empty() ? "" : look.players.back().path;
    }

    std::unique_ptr<FileSystem> fs = makeSystemFileSystem();
    std::vector<MappedDrive> drives;
    MappedDrive expected;
    std::vector<std::string> expectedReports;
};

TEST_F(WineDrives, TheLocatorTakesTheLastMappedDriveHoldingTheFile)
{
    std::vector<std::string> reports;
    int breaths = 0;
    const SourceLook look = PlayerSource().look(
            *fs,
            { [&](const std::string &directory) { reports.push_back(directory); },
              [&] { ++breaths; } },
            kPatient);

    const std::string taken = look.players.empty() ? "" : look.players.back().path;
    EXPECT_EQ(taken, expected.root.empty() ? "" : expected.root + expected.fileName);
    EXPECT_EQ(reports, expectedReports);
    EXPECT_EQ(breaths, 2 * static_cast<int>(fs->drives().size()));
}

// Windows keeps each drive's current directory in the hidden "=D:" variables
// of the process environment, as a command prompt's "cd /d D:\Music" leaves them.
class CurrentDirectoryOnDrive
{
public:
    CurrentDirectoryOnDrive(const std::string &root, const std::string &folder)
        : m_variable(L"=" + std::wstring(1, static_cast<wchar_t>(root[0])) + L":"),
          m_directory(root + folder)
    {
        std::filesystem::create_directory(m_directory);
        SetEnvironmentVariableW(m_variable.c_str(),
                                std::wstring(m_directory.begin(), m_directory.end()).c_str());
    }
    CurrentDirectoryOnDrive(const CurrentDirectoryOnDrive &) = delete;
    CurrentDirectoryOnDrive &operator=(const CurrentDirectoryOnDrive &) = delete;
    ~CurrentDirectoryOnDrive()
    {
        SetEnvironmentVariableW(m_variable.c_str(), nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }

private:
    std::wstring m_variable;
    std::string m_directory; // plain ASCII, such as D:\Music
};

// wine-prefix.sh gives D: and F: serials of their own (.windows-serial), and
// D: a label (.windows-label); E: has neither.
TEST_F(WineDrives, TwoPlayersAreToldApartByTheirDrivesSerials)
{
    const std::vector<PlayerSeen> players = PlayerSource().look(*fs, {}, kPatient).players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].root, "D:\\");
    EXPECT_EQ(players[0].key(), "1234-ABCD");
    EXPECT_EQ(players[0].volume.label, "ORVEX-D");
    EXPECT_EQ(players[1].root, "F:\\");
    EXPECT_EQ(players[1].key(), "5678-EF01");
    // Wine makes up a serial of its own for a folder without one.
    auto empty = fs->probeFile("E:\\", "readme.txt", 64, kPatient);
    ASSERT_TRUE(empty.ok());
    EXPECT_NE(empty.value().volume.serial, players[0].volume.serial);
    EXPECT_NE(empty.value().volume.serial, players[1].volume.serial);
}

// The configuration manager's functions are found at run time (the program
// starts, unlike with cfgmgr32 linked) and a mapped folder, which is no
// disk, is left mounted with a reason.
TEST_F(WineDrives, EjectFindsTheConfigurationManagerAndLeavesAFolderMapped)
{
    const EjectResult result = makeSystemEjector()->eject("D:\\");
    EXPECT_NE(result.outcome, EjectResult::Outcome::NoTool);
    EXPECT_TRUE(fs->probeFile("D:\\", "settings.dat", 1024, kPatient).ok());
}

TEST_F(WineDrives, ADriveWhoseCurrentDirectoryIsASubfolderIsReportedButNeverTaken)
{
    // Every mapped drive is moved into a subfolder; the first one that holds
    // the file gets a copy there too.
    std::vector<std::unique_ptr<CurrentDirectoryOnDrive>> moved;
    std::string subfolderWithFile;
    for (const MappedDrive &drive : drives) {
        moved.push_back(std::make_unique<CurrentDirectoryOnDrive>(drive.root, "Music"));
        if (!drive.fileName.empty() && subfolderWithFile.empty()) {
            subfolderWithFile = drive.root + "Music";
            std::ofstream(subfolderWithFile + "\\settings.dat", std::ios::binary)
                    << std::string(621, '\0');
        }
    }

    std::vector<std::string> reports;
    const SourceLook look = PlayerSource().look(
            *fs, { [&](const std::string &directory) { reports.push_back(directory); }, {} },
            kPatient);

    EXPECT_TRUE(look.players.empty()) << look.players.front().root;
    EXPECT_EQ(reports, std::vector<std::string> { subfolderWithFile });
}

TEST_F(WineDrives, WritingThePlayerLeavesItsFileHiddenSystemAndReadOnly)
{
    const std::string devicePath = locatedPath();
    ASSERT_EQ(devicePath, expected.root + expected.fileName);
    RecordingView view;
    SettingsTransfers transfers(*fs, view);
    transfers.setDevicePath(devicePath);
    ASSERT_TRUE(transfers.reload()) << (view.messages.empty() ? "" : view.messages.back());

    // Twice: the second write meets the read-only file the first one left.
    for (std::uint8_t round = 1; round <= 2; ++round) {
        for (std::size_t cell = 0; cell < 621; ++cell)
            transfers.image().set(cell, static_cast<std::uint8_t>(cell * round));
        ASSERT_TRUE(transfers.writeDevice()) << (view.messages.empty() ? "" : view.messages.back());

        const auto attributes = fs->attributes(devicePath);
        ASSERT_TRUE(attributes.ok()) << attributes.error().detail;
        EXPECT_EQ(attributes.value(), (FileAttributes { true, true, true }));
        const auto bytes = fs->readFile(devicePath, 1000);
        ASSERT_TRUE(bytes.ok()) << bytes.error().detail;
        ASSERT_EQ(bytes.value().size(), 621u);
        for (std::size_t cell = 0; cell < 621; ++cell)
            ASSERT_EQ(bytes.value()[cell], static_cast<std::uint8_t>(cell * round))
                    << "byte " << cell;
    }
    // The file stays where the locator finds it.
    EXPECT_EQ(locatedPath(), devicePath);
}

TEST_F(WineDrives, ReplacesAFileAtomicallyOnAMappedDrive)
{
    const std::string path = expected.root + "backup-test.dat";
    std::vector<std::uint8_t> first(621);
    std::iota(first.begin(), first.end(), std::uint8_t { 7 });
    ASSERT_TRUE(fs->writeAtomically(path, first).ok());
    ASSERT_TRUE(fs->setAttributes(path, FileAttributes { true, true, false }).ok());

    const std::vector<std::uint8_t> second(621, 0x5A);
    const Status replaced = fs->writeAtomically(path, second);
    ASSERT_TRUE(replaced.ok()) << replaced.error().detail;

    EXPECT_EQ(fs->readFile(path, 1000).value(), second);
    EXPECT_EQ(fs->attributes(path).value(), (FileAttributes { true, true, false }));
    ASSERT_TRUE(fs->setAttributes(path, FileAttributes {}).ok());
    EXPECT_EQ(fs->fileSize(path).value(), 621u);
}

} // namespace
} // namespace orvex
