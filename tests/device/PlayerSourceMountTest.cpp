// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#if defined(__linux__)

// The look at every drive on real mount points, in a private mount namespace: tmpfs
// "drives" below /media, and the system's own tmpfs folders (/tmp,
// /dev/shm) holding a stray settings.dat that anyone could have put there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "device/PlayerSource.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/PrivateMounts.h"

namespace orvex {
namespace {

using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using testsupport::mountTmpfs;
using testsupport::writeWholeFile;

// The settings files written here all get these same bytes, so the checks tell one drive from
// another by path alone.
const std::string kSettings(621, '\x5A');

// Puts a space and quotes around each text so the result can follow a word directly: two folders
// give `reports "a" "b"`, and an empty list leaves the word bare.
std::string joined(const std::vector<std::string> &texts)
{
    std::string all;
    for (const std::string &text : texts)
        all += " \"" + text + "\"";
    return all;
}

TEST(PlayerSourceOnMounts, TakesTheLastRemovableDriveWhoseRootHoldsTheFileAndNeverASystemFolder)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        // /media itself is ours here, so the host's drives stay out of sight.
        if (!mountTmpfs(checks, "/media"))
            return;
        ::mkdir("/media/anne", 0755);
        // BACKUP, EMPTY, ORVEX is the order of mounting and also the alphabetical one, so ORVEX
        // comes last either way. A new drive that sorts or mounts after it and holds the file
        // would change the expected answer.
        const std::string backup = "/media/anne/BACKUP";
        const std::string empty = "/media/anne/EMPTY";
        const std::string player = "/media/anne/ORVEX";
        // /tmp and /dev/shm are mounted after ORVEX on purpose: if either counted as a drive, its
        // stray file would come last and be taken instead.
        for (const std::string &mountPoint :
             { backup, empty, player, std::string("/tmp"), std::string("/dev/shm") })
            if (!mountTmpfs(checks, mountPoint))
                return;
        ::mkdir((empty + "/Music").c_str(), 0755);
        // EMPTY has the file only in a subfolder, so a search below the root would show up in the
        // reports. ORVEX stores the name in capitals, which tmpfs treats as a different name from
        // the lower-case one.
        checks.expect(writeWholeFile(backup + "/settings.dat", kSettings)
                              && writeWholeFile(empty + "/Music/settings.dat", kSettings)
                              && writeWholeFile(player + "/SETTINGS.DAT", kSettings)
                              && writeWholeFile("/tmp/settings.dat", kSettings)
                              && writeWholeFile("/dev/shm/settings.dat", kSettings),
                      "writing the settings files on the mounts");

        LinuxFileSystem fs;
        std::vector<std::string> reports;
        const SourceLook look = PlayerSource().look(
                fs, { [&](const std::string &directory) { reports.push_back(directory); }, {} });

        // With no player the text stays empty, so the check below fails with a message instead of
        // calling back() on an empty vector.
        const std::string taken = look.players.empty() ? "" : look.players.back().path;
        checks.expect(taken == player + "/SETTINGS.DAT",
                      "took \"" + taken + "\", expected the ORVEX mount's file");
        checks.expect(reports == std::vector<std::string> { backup, player },
                      "reports" + joined(reports) + "; expected the BACKUP and ORVEX mounts only");
    }));
}

TEST(PlayerSourceOnMounts, ASettingsFileThatIsALinkOrAFifoIsNotThePlayers)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!mountTmpfs(checks, "/media"))
            return;
        for (const char *drive : { "/media/A-LINK", "/media/B-FIFO", "/media/C-FOLDER" })
            if (!mountTmpfs(checks, drive))
                return;
        // The target is a full settings file under another name, so following the link would find
        // good content; only the link itself is a reason to refuse it.
        checks.expect(writeWholeFile("/media/target.dat", kSettings), "writing the link's target");
        checks.expect(::symlink("/media/target.dat", "/media/A-LINK/settings.dat") == 0, "ln -s");
        // Nothing ever writes to this FIFO, so a blocking open for reading would wait without end.
        checks.expect(::mkfifo("/media/B-FIFO/settings.dat", 0644) == 0, "mkfifo");
        checks.expect(::mkdir("/media/C-FOLDER/settings.dat", 0755) == 0, "mkdir");

        LinuxFileSystem fs;
        std::vector<std::string> reports;
        const SourceLook look = PlayerSource().look(
                fs, { [&](const std::string &directory) { reports.push_back(directory); }, {} });
        checks.expect(look.players.empty(),
                      "took \"" + (look.players.empty() ? "" : look.players.back().root) + "\"");
        // A refused entry must not even be reported, which is stricter than not being taken.
        checks.expect(reports.empty(), "reports" + joined(reports));
    }));
}

} // namespace
} // namespace orvex

#endif
