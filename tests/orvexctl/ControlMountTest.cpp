// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvexctl on real mounts in a private mount namespace: a write-protected
// player is refused with a French line and left as it was; a data folder
// that takes no history does not stop the write.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/mount.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/Layout.h"
#include "orvexctl/Control.h"
#include "platform/FileSystem.h"
#include "tests/support/PrivateMounts.h"

namespace orvex {
namespace {

using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;

// These three are initialised in the order they stand in, so kRoot has to come before the two
// paths built from it.
const std::string kRoot = "/tmp/orvexctl-mounts";
const std::string kPlayer = kRoot + "/player";
const std::string kData = kRoot + "/data";

// A file of the right length with all bytes zero but the contrast. The slider's value is stored
// times ten: 50 is read back as 5, and contrast=9 is expected as 90 further down.
std::string settings()
{
    std::string bytes(layout::kFileSize, '\0');
    bytes[615] = 50; // contrast 5
    return bytes;
}

// Read in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, which then differs from settings() and fails the comparison.
std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Ran
{
    int status;
    std::string out, err;
};

// Names no device, so the command has to look for players among the mounts itself. The test with
// two players depends on this.
Ran scanning(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "orvexctl");
    auto fs = makeSystemFileSystem();
    std::ostringstream out, err;
    const int status = control::run(arguments, *fs, out, err);
    return { status, out.str(), err.str() };
}

// Puts the device ahead of the caller's command, so no scan takes place and the host's own drives
// do not matter. The file system is made anew for the run.
Ran orvexctl(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), { "orvexctl", "--device", kPlayer });
    auto fs = makeSystemFileSystem();
    std::ostringstream out, err;
    const int status = control::run(arguments, *fs, out, err);
    return { status, out.str(), err.str() };
}

// The player and the data folder, each a tmpfs of its own.
bool prepare(ChildChecks &checks)
{
    ::mkdir(kRoot.c_str(), 0755);
    // The second mount is tried only if the first worked, and a caller stops when this returns
    // false: without the mounts the writes would land in the host's own folders.
    if (!testsupport::mountTmpfs(checks, kPlayer) || !testsupport::mountTmpfs(checks, kData))
        return false;
    ::setenv("XDG_DATA_HOME", kData.c_str(), 1);
    // The file is written while both mounts still accept writes; a test makes one of them
    // read-only afterwards.
    return checks.expect(testsupport::writeWholeFile(kPlayer + "/settings.dat", settings()),
                         "the player's file");
}

bool remountReadOnly(ChildChecks &checks, const std::string &folder)
{
    // A remount changes the flags of the mount that is there and keeps its files, so source and
    // type can be null. The flags given replace the old ones, which is why nosuid and nodev are
    // listed beside read-only.
    return checks.expect(::mount(nullptr, folder.c_str(), nullptr,
                                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                                 == 0,
                         "remount " + folder + " read-only");
}

TEST(ControlOnMounts, AWriteProtectedPlayerIsRefusedInOneFrenchLine)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [](ChildChecks &checks) {
                if (!prepare(checks) || !remountReadOnly(checks, kPlayer))
                    return;
                const Ran set = orvexctl({ "set", "contrast=9" });
                checks.expect(set.status == 1, "status 1, not " + std::to_string(set.status));
                // The first line break has to be the last character, which makes the message a
                // single line. The prefix is checked first, so the size is above zero by the time
                // one is taken from it.
                checks.expect(set.err.rfind("orvexctl : " + kPlayer + "/settings.dat : ", 0) == 0
                                      && set.err.find("le disque est protégé en écriture")
                                              != std::string::npos
                                      && set.err.find('\n') == set.err.size() - 1,
                              "one line naming the file and why: " + set.err);
                checks.expect(contents(kPlayer + "/settings.dat") == settings(), "unchanged");
                // Tried again and again, it keeps no entry: the earlier
                // states stay in the history.
                for (int again = 0; again < 3; ++again)
                    checks.expect(orvexctl({ "set", "contrast=9" }).status == 1, "refused again");
                const std::string history = kData + "/orvex-settings/history";
                std::size_t entries = 0;
                // A history folder that was not created at all is as good as an empty one here:
                // opendir gives null and the count stays at zero.
                if (DIR *folder = ::opendir(history.c_str())) {
                    // History entries are named settings-..., so the first letter tells them from
                    // the dot folders that readdir also returns.
                    while (const dirent *entry = ::readdir(folder))
                        entries += entry->d_name[0] == 's' ? 1 : 0;
                    ::closedir(folder);
                }
                checks.expect(entries == 0, std::to_string(entries) + " history entries");
                // Reading still works.
                const Ran get = orvexctl({ "get", "contrast" });
                checks.expect(get.status == 0 && get.out == "5\n", "get: " + get.out + get.err);
            },
            20));
}

TEST(ControlOnMounts, AHistoryThatCannotBeWrittenIsSaidAndTheWriteHappens)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [](ChildChecks &checks) {
                // The other way round from the test above: the player takes writes and the data
                // folder does not, so keeping the earlier state fails while the write itself can
                // go on.
                if (!prepare(checks) || !remountReadOnly(checks, kData))
                    return;
                const Ran set = orvexctl({ "set", "contrast=9" });
                checks.expect(set.status == 0, "status 0: " + set.err);
                // The warning has to give both what was not kept and the folder concerned, while
                // the status stays 0, since the setting asked for was written.
                checks.expect(set.err.find("l'état précédent n'a pas pu être gardé")
                                              != std::string::npos
                                      && set.err.find(kData + "/orvex-settings/history")
                                              != std::string::npos,
                              "standard error says the history was not kept: " + set.err);
                // Contrast 9 is stored as 90; the byte was 50 before.
                checks.expect(contents(kPlayer + "/settings.dat")[615] == 90, "written");
            },
            20));
}

TEST(ControlOnMounts, TwoPlayersPluggedInAreNeitherWrittenUnnamed)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace(
            [](ChildChecks &checks) {
                // /media is ours here, so the host's drives stay out of sight.
                if (!prepare(checks) || !testsupport::mountTmpfs(checks, "/media"))
                    return;
                ::mkdir("/media/anne", 0755);
                // Two mount points under one user's folder, as a desktop would make them. The
                // refusal below is expected to list them in this order.
                const std::string first = "/media/anne/ORVEX", second = "/media/anne/ORVEX2";
                if (!testsupport::mountTmpfs(checks, first)
                    || !testsupport::mountTmpfs(checks, second))
                    return;
                checks.expect(testsupport::writeWholeFile(first + "/settings.dat", settings())
                                      && testsupport::writeWholeFile(second + "/settings.dat",
                                                                     settings()),
                              "the players' files");
                const Ran set = scanning({ "set", "contrast=9" });
                checks.expect(set.status == 1, "status 1, not " + std::to_string(set.status));
                // The count and both folders are wanted, so that the user can pick one with
                // --device.
                checks.expect(set.err.find("2 orvex trouvés (" + first + "/, " + second + "/)")
                                              != std::string::npos
                                      && set.err.find("rien n'a été écrit") != std::string::npos,
                              "the refusal lists both: " + set.err);
                checks.expect(contents(first + "/settings.dat") == settings()
                                      && contents(second + "/settings.dat") == settings(),
                              "neither written");
                const Ran get = scanning({ "get", "contrast" });
                // Both files hold contrast 5, so the value cannot tell which player was read; the
                // note on standard error does. Standard output holds the bare value, fit for a
                // script.
                checks.expect(get.status == 0 && get.out == "5\n"
                                      && get.err.find("celui de " + second + "/ est lu")
                                              != std::string::npos,
                              "a read names the player it read: " + get.err);
            },
            20));
}

} // namespace
} // namespace orvex
