// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files a profile is never written over: every player's settings.dat,
// the backup and the history's entries, told by identity.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/History.h"
#include "core/StateFiles.h"
#include "platform/FakeFileSystem.h"
#include "tests/TempFolder.h"

namespace orvex {
namespace {

TEST(StateFiles, EveryPlayersFileTheBackupAndTheHistoryAreStatesAndNothingElse)
{
    FakeFileSystem fs;
    for (const char *root : { "C:\\", "E:\\", "F:\\" })
        fs.addDrive(root);
    const std::vector<std::uint8_t> player(621, 1);
    fs.addFile("E:\\settings.dat", player);
    fs.addFile("F:\\SETTINGS.DAT", player); // a player the window did not load
    fs.addFile("C:\\Tools\\SETTINGS.DAT", player);
    SettingsHistory history(fs, "C:\\data\\history");
    const auto kept = history.keep(player);
    ASSERT_TRUE(kept.ok());
    fs.addFile("C:\\data\\profil.txt", { 'a' });
    fs.addFile("C:\\data\\history\\notes.txt", { 'a' });
    const StateFiles files { { "E:\\settings.dat" }, "C:\\Tools", "C:\\data\\history" };

    for (const auto &[target, state] :
         std::vector<std::pair<std::string, bool>> { { "E:\\settings.dat", true },
                                                     { "F:\\SETTINGS.DAT", true },
                                                     { "C:\\Tools\\SETTINGS.DAT", true },
                                                     { kept.value().path, true },
                                                     { "C:\\data\\profil.txt", false },
                                                     { "C:\\data\\history\\notes.txt", false },
                                                     { "C:\\data\\nouveau.txt", false } })
        EXPECT_EQ(isStateFile(fs, target, files), state) << target;
}

// Another spelling of the player's file's path names the same file.
TEST(StateFiles, AnotherSpellingOfThePlayersPathIsThePlayersFile)
{
    auto fs = makeSystemFileSystem();
    testfiles::TempFolder folder(*fs);
    folder.write("settings.dat", std::vector<std::uint8_t>(621, 1));
    std::filesystem::create_directory(testfiles::fromUtf8(folder.file("profils")));
    const std::string spelled = fs->join(fs->join(folder.file("profils"), ".."), "settings.dat");
    const StateFiles player { { folder.file("settings.dat") }, {}, {} };
    EXPECT_TRUE(isStateFile(*fs, spelled, player));
    EXPECT_FALSE(isStateFile(*fs, fs->join(folder.file("profils"), "settings.dat"), player));
}

} // namespace
} // namespace orvex
