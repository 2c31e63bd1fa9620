// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/VolumeIdentity.h"

#if defined(__linux__)
#include <sys/mount.h>

#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/VolumeSerial.h"
#include "tests/support/PrivateMounts.h"
#endif

using namespace orvex;

// Checks how a FAT serial is turned into text and back, how a mount point leads to its volume's
// label, and what a look at a mounted drive reports of both. Only the serial text is tested on
// every platform; the rest needs Linux. The label tests build a mount table, device files and
// label links in a temporary folder, and mountLabel goes from mount point to device to the link
// whose name is the label. The last test takes the same path through LinuxFileSystem on a real
// tmpfs.
TEST(VolumeSerialText, IsShownAsBlkidShowsItAndReadBackFromEitherSpelling)
{
    EXPECT_EQ(serialText(0x1234ABCD), "1234-ABCD");
    EXPECT_EQ(serialText(0x0000000F), "0000-000F");
    EXPECT_EQ(serialText(0xFFFFFFFF), "FFFF-FFFF");
    for (const char *text : { "1234-ABCD", "1234abcd", "1234-abcd" })
        EXPECT_EQ(serialFromText(text), 0x1234ABCDu) << text;
    // Seven or nine digits, a dash or space out of place and a non-hex letter all give nullopt.
    // "1234--BCD" has the right length, but its second dash stands where a digit must be.
    for (const char *text :
         { "", "1234-ABC", "1234-ABCDE", "12-34ABCD", "1234 ABCD", "G234-ABCD", "1234--BCD" })
        EXPECT_EQ(serialFromText(text), std::nullopt) << text;
}

#if defined(__linux__)

namespace {

namespace stdfs = std::filesystem;

// A folder standing for /dev: a device node's stand-in and udev's label links.
class LabelFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = stdfs::temp_directory_path()
                / ("orvex-labels-" + std::to_string(::getpid()) + "-"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Symlink creation does not replace an existing name, so leftovers of a run with the same
        // process id would make it throw.
        stdfs::remove_all(base);
        stdfs::create_directories(base / "by-label");
        for (const char *device : { "sdb1", "sdc1" })
            std::ofstream(base / device) << "";
        // With an error code the refusal does not throw, so it can become a skip. The trial link
        // stays outside by-label, where it cannot be taken for a label.
        std::error_code refused;
        stdfs::create_symlink("sdb1", base / "link", refused);
        if (refused)
            GTEST_SKIP() << "the temporary folder takes no links (a FAT drive)";
    }
    void TearDown() override { stdfs::remove_all(base); }

    void link(const std::string &label, const std::string &device)
    {
        // A relative target is resolved from the link's own folder, so "../sdb1" in by-label means
        // the sdb1 in base.
        stdfs::create_symlink("../" + device, base / "by-label" / label);
    }
    std::string table(const std::string &lines)
    {
        // The temporary stream closes at the end of this statement, so the lines are on disk
        // before the path is returned.
        std::ofstream(base / "mounts") << lines;
        return (base / "mounts").string();
    }
    std::string device(const std::string &name) const { return (base / name).string(); }

    stdfs::path base;
};

} // namespace

TEST_F(LabelFolder, TheLabelIsTheOneWhoseLinkLeadsToTheMountsDevice)
{
    // The same space is spelled \x20 in the link's name and \040 in the mount table, while the
    // lookup below passes it plain and with a trailing slash.
    link("ORVEX\\x20BLEU", "sdb1");
    link("AUTRE", "sdc1");
    const std::string mounts = table(device("sdc1") + " /media/anne/AUTRE vfat rw 0 0\n"
                                     + device("sdb1") + " /media/anne/ORVEX\\040BLEU vfat rw 0 0\n"
                                     + "tmpfs /media/anne/RAM tmpfs rw 0 0\n");
    const std::string labels = (base / "by-label").string();
    EXPECT_EQ(mountLabel(mounts, "/media/anne/ORVEX BLEU/", labels), "ORVEX BLEU");
    EXPECT_EQ(mountLabel(mounts, "/media/anne/AUTRE", labels), "AUTRE");
    EXPECT_EQ(mountLabel(mounts, "/media/anne/RAM", labels), "");
    EXPECT_EQ(mountLabel(mounts, "/media/anne", labels), "") << "not a mount point";
    EXPECT_EQ(mountLabel(mounts, "/media/anne/AUTRE", (base / "missing").string()), "");
}

TEST_F(LabelFolder, AMountLaterAtTheSamePlaceIsTheOneThatShows)
{
    link("PREMIER", "sdb1");
    link("SECOND", "sdc1");
    const std::string mounts = table(device("sdb1") + " /media/anne/ORVEX vfat rw 0 0\n"
                                     + device("sdc1") + " /media/anne/ORVEX vfat rw 0 0\n");
    EXPECT_EQ(mountLabel(mounts, "/media/anne/ORVEX", (base / "by-label").string()), "SECOND");
}

TEST(VolumeLabelNames, UdevEscapesAreDecodedAndAnythingElseKept)
{
    EXPECT_EQ(unescapedLabel("ORVEX\\x20A\\x2fB"), "ORVEX A/B");
    // An escape needs two hex digits after the x; one cut short stays as it is.
    EXPECT_EQ(unescapedLabel("A\\x2"), "A\\x2");
    EXPECT_EQ(unescapedLabel("A\\xZZ"), "A\\xZZ");
}

// A drive that is not FAT has no serial, and the look says so; its label
// still comes from the system's names for its device.
TEST(LinuxVolumeLook, ATmpfsHasNoSerialAndItsLabelComesFromTheSystemsNames)
{
    using testsupport::ChildChecks;
    ORVEX_EXPECT_CHILD_PASSED(testsupport::inPrivateMountNamespace([](ChildChecks &checks) {
        if (!testsupport::mountTmpfs(checks, "/media"))
            return;
        ::mkdir("/media/dev", 0755);
        ::mkdir("/media/by-label", 0755);
        testsupport::writeWholeFile("/media/dev/sdb1", "");
        (void)::symlink("../dev/sdb1", "/media/by-label/ORVEX");
        ::mkdir("/media/ORVEX", 0755);
        // A tmpfs does not use its source but the mount table shows it, which ties this mount to
        // the sdb1 link.
        if (::mount("/media/dev/sdb1", "/media/ORVEX", "tmpfs", 0, "size=1m") != 0) {
            checks.skip("mount tmpfs with a device's name");
            return;
        }
        testsupport::writeWholeFile("/media/ORVEX/settings.dat", std::string(621, 'x'));
        const int root = ::open("/media/ORVEX", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        checks.expect(fatVolumeSerial(root) == std::nullopt, "no FAT serial on tmpfs");
        ::close(root);
        LinuxFileSystem system(LinuxFileSystem::kMountTable, "/sys", "/media/by-label");
        const auto look =
                system.probeFile("/media/ORVEX/", "settings.dat", 1024, std::chrono::seconds(10));
        // Each check tests ok() first, so a failed look is reported as failed checks without
        // touching its value.
        checks.expect(look.ok() && look.value().bytes && look.value().bytes->size() == 621,
                      "the file read whole");
        checks.expect(look.ok() && !look.value().volume.serial, "no serial in the look");
        checks.expect(look.ok() && look.value().volume.label == "ORVEX", "the label found");
        // A tmpfs tells case apart, so the upper-case request must come back as the name stored on
        // the drive.
        const auto name =
                system.probeName("/media/ORVEX", "SETTINGS.DAT", std::chrono::seconds(10));
        checks.expect(name.ok() && name.value() == "settings.dat", "the name look unchanged");
    }));
}

#endif
