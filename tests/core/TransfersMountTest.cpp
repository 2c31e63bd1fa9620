// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#if defined(__linux__)

// The transfers on real mounts in a private mount namespace: a player's
// mount that goes away under the editor, a player's file that becomes a
// FIFO, a read-only mount, and a program folder that is the player itself.
// Each case runs in a child of its own, under a watchdog: a transfer that
// hangs fails instead of stalling the suite.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/core/ProgramFolderAt.h"
#include "tests/core/RecordingView.h"
#include "tests/support/PrivateMounts.h"

namespace orvex {
namespace {

using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using testsupport::mountTmpfs;
using testsupport::writeWholeFile;

const std::string kPlayer = "/media/ORVEX";
const std::string kPlayerFile = kPlayer + "/settings.dat";
const std::string kProgram = "/media/program";

std::string settings(char fill)
{
    return std::string(621, fill);
}

std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What each case finds in place: /media/ORVEX with "below" in the folder
// under the mount point and the player's file on a tmpfs mounted over it,
// and a program folder beside it; the player's file loaded, its first byte
// edited.
struct Editor
{
    RecordingView view;
    testsupport::ProgramFolderAt fs;
    SettingsTransfers transfers;

    explicit Editor(const std::string &programFolder)
        : fs(std::make_unique<LinuxFileSystem>(), programFolder), transfers(fs, view)
    {
        transfers.setDevicePath(kPlayerFile);
    }
};

bool preparePlayer(ChildChecks &checks)
{
    if (!mountTmpfs(checks, "/media"))
        return false;
    ::mkdir(kPlayer.c_str(), 0755);
    ::mkdir(kProgram.c_str(), 0755);
    checks.expect(writeWholeFile(kPlayerFile, settings('b')), "the file below the mount point");
    if (!mountTmpfs(checks, kPlayer))
        return false;
    return checks.expect(writeWholeFile(kPlayerFile, settings('p')), "the player's file");
}

// The editor after start-up: the player's file loaded, its first byte edited.
std::unique_ptr<Editor> loadedEditor(ChildChecks &checks, const std::string &programFolder)
{
    auto editor = std::make_unique<Editor>(programFolder);
    checks.expect(editor->transfers.reload(), "loading the player's file");
    editor->transfers.image().set(0, 'e');
    editor->view.clear();
    return editor;
}

struct MountCase
{
    const char *name;
    std::function<void(ChildChecks &)> run;
};

void PrintTo(const MountCase &c, std::ostream *out)
{
    *out << c.name;
}

class TransfersOnMounts : public testing::TestWithParam<MountCase>
{
};

TEST_P(TransfersOnMounts, NeverWriteAnotherFileAndNeverHang)
{
    const MountCase &c = GetParam();
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [&](ChildChecks &checks) {
                if (preparePlayer(checks))
                    c.run(checks);
            },
            20));
}

const MountCase kCases[] = {
    { "AVanishedMountIsNotWrittenThroughUntilReloaded",
      [](ChildChecks &checks) {
          auto editor = loadedEditor(checks, kProgram);
          // The player is pulled out: the path now names the folder below.
          checks.expect(::umount2(kPlayer.c_str(), MNT_DETACH) == 0, "umount -l");
          checks.expect(!editor->transfers.writeDevice(), "the write is refused");
          checks.expect(editor->view.messages
                                == std::vector<std::string> { text::kDeviceFileReplaced },
                        "the refusal is explained");
          checks.expect(editor->view.statuses.empty(), "no success shown");
          checks.expect(readText(kPlayerFile) == settings('b'),
                        "the file below the mount point is untouched");
          checks.expect(editor->transfers.image().at(0) == 'e', "the edit is kept");
          // "lire orvex" takes the file now under the path as the player's.
          checks.expect(editor->transfers.reload(), "reloading");
          editor->transfers.image().set(0, 'f');
          checks.expect(editor->transfers.writeDevice(), "writing the reloaded file");
          checks.expect(readText(kPlayerFile)[0] == 'f', "the reloaded file written");
      } },
    { "APlayersFileTurnedIntoAFifoIsNotThere",
      [](ChildChecks &checks) {
          auto editor = loadedEditor(checks, kProgram);
          checks.expect(::unlink(kPlayerFile.c_str()) == 0
                                && ::mkfifo(kPlayerFile.c_str(), 0644) == 0,
                        "mkfifo");
          checks.expect(!editor->transfers.writeDevice(), "the write fails");
          checks.expect(editor->view.messages.size() == 1
                                && editor->view.messages[0].rfind(text::kWriteDeviceFailed, 0) == 0
                                && editor->view.messages[0].find(
                                           text::reason(Error { ErrorCode::NotFound, {} }))
                                        != std::string::npos,
                        "the file is reported missing");
          editor->view.clear();
          checks.expect(!editor->transfers.reload(), "reloading a FIFO fails");
          checks.expect(editor->view.messages == std::vector<std::string> { text::kLoadFailed },
                        "the load failure");
      } },
    { "ABackupThatIsAFifoFailsToLoad",
      [](ChildChecks &checks) {
          checks.expect(::mkfifo((kProgram + "/settings.dat").c_str(), 0644) == 0, "mkfifo");
          auto editor = std::make_unique<Editor>(kProgram);
          checks.expect(!editor->transfers.backupExists(), "a FIFO is no backup");
          checks.expect(!editor->transfers.loadBackup(), "loading it fails");
          checks.expect(editor->view.messages == std::vector<std::string> { text::kLoadFailed },
                        "the load failure");
      } },
    { "AReadOnlyMountIsReportedAndLeftAsItWas",
      [](ChildChecks &checks) {
          auto editor = loadedEditor(checks, kProgram);
          checks.expect(::mount(kPlayer.c_str(), kPlayer.c_str(), nullptr, MS_BIND, nullptr) == 0
                                && ::mount(nullptr, kPlayer.c_str(), nullptr,
                                           MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr)
                                        == 0,
                        "mount --bind, then remount,ro");
          checks.expect(!editor->transfers.writeDevice(), "the write fails");
          checks.expect(editor->view.messages.size() == 1
                                && editor->view.messages[0].find(
                                           text::reason(Error { ErrorCode::ReadOnlyMedium, {} }))
                                        != std::string::npos
                                && editor->view.messages[0].find(text::kDeviceFileUnchanged)
                                        != std::string::npos,
                        "write-protected, file unchanged: "
                                + (editor->view.messages.empty() ? "" : editor->view.messages[0]));
          checks.expect(readText(kPlayerFile) == settings('p'), "the player's file is untouched");
      } },
    { "TheProgramKeptOnThePlayerSavesNoBackupOverItsFile",
      [](ChildChecks &checks) {
          // The program's folder reached through another path: a bind mount of the player.
          checks.expect(::mount(kPlayer.c_str(), kProgram.c_str(), nullptr, MS_BIND, nullptr) == 0,
                        "mount --bind");
          for (const std::string &folder : { kPlayer, kProgram }) {
              auto editor = loadedEditor(checks, folder);
              checks.expect(!editor->transfers.saveBackup(), "saving is refused from " + folder);
              checks.expect(editor->view.messages
                                    == std::vector<std::string> { text::kBackupIsDeviceFile },
                            "the refusal is explained");
              checks.expect(readText(kPlayerFile) == settings('p'),
                            "the player's file is untouched");
          }
      } },
};

INSTANTIATE_TEST_SUITE_P(Cases, TransfersOnMounts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MountCase> &info) {
                             return info.param.name;
                         });

} // namespace
} // namespace orvex

#endif
