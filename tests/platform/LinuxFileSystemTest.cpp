// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#if defined(__linux__)

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <functional>

#include <sched.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/PrivateMounts.h"

using namespace orvex;
namespace stdfs = std::filesystem;
using testsupport::ChildChecks;
using testsupport::inPrivateMountNamespace;
using testsupport::writeWholeFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The ASSERT inside leaves only this helper, not the test that called it: after a failed write the
// test goes on, already marked as failed. An existing file is truncated first but keeps its mode,
// owner and inode, which the permission tests below count on.
void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// Follows symbolic links, as stat does. The mask 07777 cuts off the file type and keeps the
// permission bits with setuid, setgid and sticky, so a plain file reads as 0644 and not 0100644.
// When stat fails the failure is recorded and the zeroed status gives 0.
mode_t modeOf(const std::string &path)
{
    // The keyword `struct` is needed: the function stat has the same name and would otherwise be
    // the one found.
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

mode_t currentUmask()
{
    // The mask can only be read by setting another, so it is 0 for an instant and put back on the
    // next line. It belongs to the whole process: a file made by another thread in between would
    // get wider permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::vector<std::string> entriesOf(const std::string &folder)
{
    std::vector<std::string> names;
    // The iterator leaves out "." and "..", so a folder holding one file compares equal to a list
    // of one name; a temporary file left behind would show up as a second.
    for (const auto &entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorted, the names can be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> rootsOf(const std::vector<Drive> &drives)
{
    // The order of the drives is kept as it came, so comparing the result with a list checks the
    // sorting as well as the choice.
    std::vector<std::string> roots;
    for (const auto &drive : drives)
        roots.push_back(drive.root);
    return roots;
}

} // namespace

// Runs `body` in a forked child, for what changes the whole process (its
// signal handlers, its standard streams): its exit
// status, or minus the signal that ended it.
int statusInChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    // A failed fork is told as if SIGABRT had ended the child, so callers have one kind of bad
    // answer to look for: a negative number.
    if (child < 0)
        return -SIGABRT;
    // _exit and not exit: the child holds copies of the parent's stdio buffers and exit handlers,
    // which must not be flushed or run a second time. Only the low eight bits of what `body`
    // returns reach the parent, so it should stay within 0 to 255.
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -SIGABRT;
    // Exit status 1 comes back as 1, an end by SIGTERM as -15; the sign alone tells the two apart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// gtest builds a new fixture object for each test, so folder, mounts and file system object are
// not shared between tests. Tests that need a mount try it through mountTmpfs and skip where the
// machine refuses; the ones that change the whole process do so in a forked child.
class LinuxFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string of its
        // own. The folder it makes has mode 0700, which matters to the tests that later act as
        // another user.
        std::string pattern = (stdfs::temp_directory_path() / "orvex-linux-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder = pattern;
    }

    void TearDown() override
    {
        // Mounts go before the folder is removed: a mount point cannot be deleted while something
        // is mounted on it, and remove_all would first empty the mounted file system. MNT_DETACH
        // lets the unmount succeed even if a file there is still open.
        for (const auto &mountPoint : mounted)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        std::error_code ignored;
        // The overload with an error code does not throw, so a leftover that cannot be removed
        // does not turn into a failure of the test.
        stdfs::remove_all(folder, ignored);
    }

    std::string path(const std::string &name) const { return folder + "/" + name; }
    // 0 when a probe of the folder reads its five-byte settings.dat, 1 otherwise.
    int probeReadsTheFile() const
    {
        // An object of its own, made where this runs: in a forked child the probe then starts from
        // fresh state and not from the copy of the fixture's `system`.
        LinuxFileSystem own;
        const auto seen = own.probeFile(folder, "settings.dat", 64, std::chrono::seconds(10));
        // The exit status wanted by statusInChild, so 0 is success. The optional `bytes` is tested
        // before its size is read, since a look can succeed without having read the contents.
        return seen.ok() && seen.value().bytes && seen.value().bytes->size() == 5 ? 0 : 1;
    }

    // Mounts a small tmpfs, where the machine lets us; empty when it does not.
    std::optional<std::string> mountTmpfs(const std::string &name, unsigned long flags = 0)
    {
        // Only a mount that succeeded is noted for TearDown. After a refusal the empty folder
        // stays behind and goes with the rest, and the callers print errno straight away to say
        // why they skip. The size of 1 MiB is what makes the 2 MiB writes of the full-medium tests
        // fail.
        const std::string mountPoint = path(name);
        stdfs::create_directory(mountPoint);
        if (::mount("orvex-test", mountPoint.c_str(), "tmpfs", flags, "size=1m") != 0)
            return std::nullopt;
        mounted.push_back(mountPoint);
        return mountPoint;
    }

    std::string folder;
    // Mount points made by mountTmpfs, which TearDown must detach before it deletes `folder`.
    std::vector<std::string> mounted;
    // Made without arguments, so it works on the real system. The tests that need a mount table of
    // their own build another object from a path.
    LinuxFileSystem system;
};

// --- Drives ---------------------------------------------------------------

TEST_F(LinuxFileSystemTest, DrivesAreFatMountsAndRemovableMediaMountsInOrderWithTheirNamesDecoded)
{
    // None of these mount points exists: the list comes from the table alone,
    // and nothing looks at a path, least of all a network one or one reached
    // through a network mount. The system's own folders are never a drive,
    // even when a tmpfs there holds a settings.dat that anyone may write.
    const std::string table = path("mounts");
    // Written as the kernel writes it: white space and backslashes in a mount point are octal
    // escapes, \040 for a space, \011 for a tab and \134 for a backslash. The backslash is doubled
    // here so that the escape itself, and not the character, reaches the file.
    writeFile(table,
              "/dev/sdb1 /media/anne/ORVEX\\040PLAYER vfat rw,nosuid,nodev 0 0\n"
              "proc /proc proc rw,nosuid 0 0\n"
              "sysfs /sys sysfs rw 0 0\n"
              "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
              "devpts /dev/pts devpts rw 0 0\n"
              "server:/export /mnt/nfs nfs4 rw,hard 0 0\n"
              "//nas/music /mnt/music\\040share cifs rw 0 0\n"
              "anne@host:/ /mnt/ssh fuse.sshfs rw 0 0\n"
              "systemd-1 /mnt/auto autofs rw 0 0\n"
              "/dev/vda / ext4 rw,relatime 0 0\n"
              "tmpfs /run/user/1000 tmpfs rw 0 0\n"
              "tmpfs /tmp tmpfs rw 0 0\n"
              "tmpfs /dev/shm tmpfs rw 0 0\n"
              "tmpfs /run tmpfs rw 0 0\n"
              "/dev/vda2 /home ext4 rw 0 0\n"
              "/dev/vda3 /boot ext4 rw 0 0\n"
              "/dev/vda1 /boot/efi vfat rw 0 0\n"
              "/dev/vda4 /efi vfat rw 0 0\n"
              "portal /run/user/1000/doc fuse.portal rw 0 0\n"
              "/dev/sdc1 /media/anne/tab\\011and\\134back exfat rw 0 0\n"
              "/dev/sdd1 /media/zz\\040ntfs fuseblk rw 0 0\n"
              "/dev/sde1 /mnt/nfs/usb vfat rw 0 0\n"
              "/dev/sdf1 /mnt/nfsdisk vfat rw 0 0\n"
              "/dev/sdg1 /run/media/anne/DISK ext4 rw 0 0\n"
              "/dev/sdh1 /srv/card msdos rw 0 0\n"
              "/dev/sdi1 /mediathek ext4 rw 0 0\n"
              "tmpfs /media/ram tmpfs rw 0 0\n"
              "tmpfs /run/user/1000 tmpfs rw 0 0\n");
    LinuxFileSystem fromTable(table);
    // /mnt/nfs/usb is vfat but lies below the NFS mount /mnt/nfs, so it is left out; /mnt/nfsdisk
    // only shares the letters and stays, so paths are compared by whole names. /mediathek is not
    // below /media for the same reason. /srv/card counts by its FAT type alone, while /boot/efi
    // and /efi are vfat and still system folders. /media/ram comes near the end of the table and
    // third here, which shows the sorting.
    EXPECT_EQ(rootsOf(fromTable.drives()),
              (std::vector<std::string> {
                      "/media/anne/ORVEX PLAYER",
                      "/media/anne/tab\tand\\back",
                      "/media/ram",
                      "/media/zz ntfs",
                      "/mnt/nfsdisk",
                      "/run/media/anne/DISK",
                      "/srv/card",
              }));
}

// Under /mnt, where users mount internal disks too, only FAT-family mounts
// and disks that are removable or attached by USB are drives; an NTFS disk
// through FUSE counts only where desktops mount removable media. A sysfs
// tree of our own says which disk is which.
TEST_F(LinuxFileSystemTest, UnderMntOnlyFatAndRemovableOrUsbDisksAreDrives)
{
    ORVEX_SKIP_ON_FAT(folder, "symbolic links or names with ':', which the sysfs tree needs");
    const std::string sysfs = path("sys");
    // Lays out a disk and its first partition as sysfs does: the real folders below devices, and
    // links to them in class/block. Only the disk has a `removable` file, so the answer for sdz1
    // has to be found from the folder above the partition. The USB link shows only in the device's
    // path, as in usb2/2-1.
    const auto disk = [&](const std::string &device, const std::string &name, bool removable) {
        const std::string folder = sysfs + "/devices/" + device + "/block/" + name;
        stdfs::create_directories(folder + "/" + name + "1");
        writeFile(folder + "/removable", removable ? "1\n" : "0\n");
        writeFile(folder + "/" + name + "1/partition", "1\n");
        stdfs::create_directories(sysfs + "/class/block");
        stdfs::create_symlink(folder, sysfs + "/class/block/" + name);
        stdfs::create_symlink(folder + "/" + name + "1", sysfs + "/class/block/" + name + "1");
    };
    // Each disk isolates one reason: sdx has none, sdy says it is not removable but hangs on USB,
    // sdz is removable without USB. A rule that looked at just one of the two would lose /mnt/usb
    // or /mnt/card.
    disk("pci0000:00/0000:00:17.0/ata1/host0", "sdx", false); // internal
    disk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6", "sdy", false); // USB, fixed
    disk("pci0000:00/0000:00:1c.0/mmc0", "sdz", true); // a card reader's card
    const std::string table = path("mounts");
    // The internal sdx1 appears five times so that only type and place differ: ext4 and fuseblk
    // are refused under /mnt, vfat is taken there, and ext4 and fuseblk are taken under /media and
    // /run/media. /dev/sdz is a whole disk without a partition, and loop0 has no entry in the
    // sysfs tree, so nothing speaks for it.
    writeFile(table,
              "/dev/sdx1 /mnt/data ext4 rw 0 0\n"
              "/dev/sdx1 /mnt/windows fuseblk rw 0 0\n"
              "/dev/sdy1 /mnt/usb ext4 rw 0 0\n"
              "/dev/sdz1 /mnt/card btrfs rw 0 0\n"
              "/dev/sdz /mnt/whole ext4 rw 0 0\n"
              "/dev/sdx1 /mnt/fat vfat rw 0 0\n"
              "/dev/loop0 /mnt/image ext4 rw 0 0\n"
              "tmpfs /mnt/ram tmpfs rw 0 0\n"
              "/dev/sdx1 /media/anne/DATA ext4 rw 0 0\n"
              "/dev/sdx1 /run/media/anne/NTFS fuseblk rw 0 0\n");
    LinuxFileSystem fromTable(table, sysfs);
    EXPECT_EQ(rootsOf(fromTable.drives()),
              (std::vector<std::string> { "/media/anne/DATA", "/mnt/card", "/mnt/fat", "/mnt/usb",
                                          "/mnt/whole", "/run/media/anne/NTFS" }));
}

TEST_F(LinuxFileSystemTest, AMissingMountTableGivesNoDrives)
{
    // A table that cannot be opened is an empty list and not an error or an exception.
    LinuxFileSystem fromNowhere(path("no-such-table"));
    EXPECT_TRUE(fromNowhere.drives().empty());
}

TEST_F(LinuxFileSystemTest, OnlyDiskFileSystemTypesAreKept)
{
    // The type is only a first sieve: tmpfs passes here, yet the tmpfs at /mnt/ram and the one at
    // /tmp are no drives in the tests above, where the place counts too.
    for (const char *kept : { "vfat", "msdos", "exfat", "ext4", "ext2", "btrfs", "xfs", "ntfs3",
                              "fuseblk", "tmpfs", "overlay" })
        EXPECT_TRUE(isLocalDiskType(kept)) << kept;
    // "fuse" and "fuse.sshfs" are dropped while "fuseblk" is kept above, so the names cannot be
    // matched by a common beginning. An empty type is dropped as well.
    for (const char *dropped :
         { "proc",      "sysfs",       "cgroup", "cgroup2",    "devpts", "devtmpfs",  "securityfs",
           "debugfs",   "tracefs",     "pstore", "bpf",        "mqueue", "hugetlbfs", "configfs",
           "fusectl",   "binfmt_misc", "autofs", "rpc_pipefs", "nsfs",   "nfs",       "nfs4",
           "cifs",      "smb3",        "smbfs",  "fuse.sshfs", "fuse",   "9p",        "ceph",
           "glusterfs", "afs",         "" })
        EXPECT_FALSE(isLocalDiskType(dropped)) << dropped;
}

TEST(LinuxDrives, TheSystemsOwnTableListsAFreshRemovableMountWithASpaceAndNotTheSystemFolders)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        // The order matters: a tmpfs mounted on /media after the one below it would cover that
        // mount. The one on /tmp makes sure that a system folder with a disk-like type is in the
        // table to be refused.
        if (!testsupport::mountTmpfs(checks, "/media")
            || !testsupport::mountTmpfs(checks, "/media/ORVEX PLAYER")
            || !testsupport::mountTmpfs(checks, "/tmp"))
            return;
        LinuxFileSystem system;
        // No path is given, so the list comes from the system's own mount table, seen from inside
        // the private namespace.
        const auto drives = rootsOf(system.drives());
        checks.expect(std::is_sorted(drives.begin(), drives.end()), "drives in order");
        // The kernel writes the space as \040; the drive list gives it back.
        checks.expect(std::find(drives.begin(), drives.end(), "/media/ORVEX PLAYER")
                              != drives.end(),
                      "the fresh mount below /media is a drive");
        // For the length of this loop `system` is the path under test and hides the file system
        // object of the same name.
        for (const char *system : { "/", "/tmp", "/proc", "/sys", "/dev/shm", "/run" })
            checks.expect(std::find(drives.begin(), drives.end(), system) == drives.end(),
                          std::string(system) + " is not a drive");
        // Nothing has changed the directory on this drive, so the answer is its root, with the
        // space as a real character.
        auto current = system.currentDirectory(Drive { "/media/ORVEX PLAYER" });
        checks.expect(current.ok() && current.value() == "/media/ORVEX PLAYER",
                      "the drive's current directory");
    }));
}

// --- Our own folders ---------------------------------------------------------

// A link at the folder or at the one above it may lead onto another drive (a
// player's, say): refused before anything is made, so nothing appears there,
// not even an empty folder.
TEST_F(LinuxFileSystemTest, APrivateFolderThroughALinkIsRefusedBeforeAnythingIsMade)
{
    ORVEX_SKIP_ON_FAT(folder, "symbolic links");
    // In the first case the link is the folder above: following it would make `history` inside
    // elsewhere-a. In the second the link is the history folder itself: it leads to a folder that
    // exists, so a plain "already there" would pass for success. The first letter keeps the two
    // cases in separate trees.
    for (const std::string linked : { "a/orvex-settings", "b/orvex-settings/history" }) {
        const std::string elsewhere = path("elsewhere-" + linked.substr(0, 1));
        stdfs::create_directories(elsewhere);
        const std::string link = path(linked);
        // Only the levels above the link are made as real folders; the link itself takes the last
        // name.
        stdfs::create_directories(stdfs::path(link).parent_path());
        stdfs::create_directory_symlink(elsewhere, link);
        const std::string history = path(linked.substr(0, 1) + "/orvex-settings/history");
        const Status made = system.createPrivateFolder(history);
        ASSERT_FALSE(made.ok()) << linked;
        EXPECT_EQ(made.error().code, ErrorCode::AccessDenied) << linked;
        // The error alone is not enough: a folder made first and refused afterwards would give the
        // same code but leave an entry here.
        EXPECT_TRUE(stdfs::is_empty(elsewhere))
                << linked << ": something was made through the link";
    }
}

// --- Finding settings.dat ---------------------------------------------------

// In the program itself and in the drive helper alike.
TEST_F(LinuxFileSystemTest, FindNameIgnoresCasePrefersTheExactSpellingThenTheFirstInOrder)
{
    ORVEX_SKIP_ON_FAT(folder, "two names differing only in letter case");
    struct Case
    {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        // Empty when the look must answer NotFound.
        std::optional<std::string> found;
        int others = 0; // files of other names, listed first
    };
    // "First in order" is by byte value, where capitals come before small letters: of
    // settings.DAT, Settings.dat and SETTINGS.DAT the last wins, since S sorts before s and then E
    // before e. In the last case Settings.DAT beats settings.Dat on its first letter. The exact
    // spelling wins over that order, but only when it is a file: a folder called settings.dat
    // gives way to the file SETTINGS.DAT.
    const std::vector<Case> cases {
        { { "SETTINGS.DAT" }, {}, "SETTINGS.DAT" },
        { { "Settings.Dat", "other.dat" }, {}, "Settings.Dat" },
        { { "Settings.dat", "SETTINGS.DAT", "settings.dat" }, {}, "settings.dat" },
        { { "settings.DAT", "Settings.dat", "SETTINGS.DAT" }, {}, "SETTINGS.DAT" },
        { { ".settings.dat", "settings.dat.bak", "settings" }, {}, std::nullopt },
        // A folder of that name is not the file.
        { {}, { "settings.dat" }, std::nullopt },
        { { "SETTINGS.DAT" }, { "settings.dat" }, "SETTINGS.DAT" },
        { {}, {}, std::nullopt },
        // A folder listed in many reads of the system's.
        { { "Settings.DAT", "settings.Dat" }, {}, "Settings.DAT", 2000 },
    };
    // Three routes to the same search under one signature, so that each case runs through all of
    // them and a rule changed in one place only shows up at once. The route's name goes into each
    // failure message.
    const std::vector<std::pair<const char *, std::function<Result<std::string>(std::string)>>>
            ways {
                { "findName", [&](std::string in) { return system.findName(in, "settings.dat"); } },
                { "probeName",
                  [&](std::string in) {
                      return system.probeName(in, "settings.dat", std::chrono::seconds(10));
                  } },
                { "probeFile",
                  [&](std::string in) -> Result<std::string> {
                      // probeFile gives a whole look; only the name is wanted here, and its error
                      // is passed on unchanged so that the NotFound check below also holds for
                      // this route.
                      auto look =
                              system.probeFile(in, "settings.dat", 64, std::chrono::seconds(10));
                      if (!look)
                          return look.error();
                      return look.value().name;
                  } },
            };
    int index = 0;
    for (const Case &c : cases) {
        const std::string directory = path("case" + std::to_string(index++));
        // One folder for each case, numbered, so the files of one case cannot be found by the
        // next.
        stdfs::create_directory(directory);
        for (int other = 0; other < c.others; ++other)
            writeFile(directory + "/another-file-of-a-longer-name-" + std::to_string(other), "");
        for (const auto &name : c.files)
            writeFile(directory + "/" + name, "x");
        for (const auto &name : c.folders)
            stdfs::create_directory(directory + "/" + name);

        for (const auto &[way, find] : ways) {
            const auto found = find(directory);
            if (c.found) {
                // ASSERT and not EXPECT: value() is read on the next line and only makes sense on
                // a success.
                ASSERT_TRUE(found.ok()) << way << " " << directory << ": " << found.error().detail;
                EXPECT_EQ(found.value(), *c.found) << way << " " << directory;
            } else {
                ASSERT_FALSE(found.ok()) << way << " " << directory << ": found " << found.value();
                EXPECT_EQ(found.error().code, ErrorCode::NotFound) << way << " " << directory;
            }
        }
    }
}

TEST_F(LinuxFileSystemTest, FindNameInAMissingFolderIsNotFound)
{
    // A missing folder and a folder without the file give the same code, so a caller cannot tell
    // them apart by it.
    const auto found = system.findName(path("nowhere"), "settings.dat");
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().code, ErrorCode::NotFound);
}

// A look's helper may still be ending when its answer is in: the drive is
// not stuck, and the next look at it, at once after, is answered too.
TEST_F(LinuxFileSystemTest, AFolderLookedAtAgainAtOnceIsAnsweredEveryTime)
{
    writeFile(path("settings.dat"), "orvex");
    // One object serves the 300 looks, so whatever it notes about a look is there for the next
    // one. If a helper still on its way out counted as stuck, some look in the row would be
    // refused and the message would give its number.
    for (int look = 0; look < 300; ++look) {
        const auto seen = system.probeFile(folder, "settings.dat", 64, std::chrono::seconds(2));
        ASSERT_TRUE(seen.ok()) << "look " << look << ": " << seen.error().detail;
        ASSERT_TRUE(seen.value().bytes.has_value()) << "look " << look;
        EXPECT_EQ(seen.value().bytes->size(), 5u);
    }
}

// A program started with its standard streams closed (by a service
// manager, say) has the probe's pipe among them: the look is answered all
// the same.
TEST_F(LinuxFileSystemTest, ALookIsAnsweredInAProgramStartedWithoutStandardStreams)
{
    writeFile(path("settings.dat"), "orvex");
    const int status = statusInChild([&] {
        // A new descriptor takes the lowest free number, so with 0, 1 and 2 closed the first ones
        // opened for the probe land exactly there. Code that then moves its pipe onto a standard
        // stream, or closes the standard streams, could cut its own pipe.
        for (int stream = 0; stream < 3; ++stream)
            ::close(stream);
        return probeReadsTheFile();
    });
    // A negative status is an end by signal, as with a write to a pipe nobody reads; it is told
    // apart from a look that merely failed, which is 1.
    ASSERT_GE(status, 0) << "ended by signal " << -status;
    EXPECT_EQ(status, 0) << "the look failed";
}

// --- Attributes ------------------------------------------------------------

// /tmp on the test machine is not FAT: the attribute ioctl answers ENOTTY,
// read-only becomes the write permission and hidden and system are dropped
// without an error.
TEST_F(LinuxFileSystemTest, WithoutFatAttributesReadOnlyIsTheWritePermission)
{
    // The mode set below, 0664, has the group's write bit, so that the steps can show what becomes
    // of it: 0664 turns into 0444 when read-only is set and 0644 when it is cleared. Only the
    // owner's write permission comes back.
    const std::string file = path("settings.dat");
    writeFile(file, "x");
    ::chmod(file.c_str(), 0664);

    {
        // Asks the kernel directly, without the code under test, whether this file system is the
        // kind the test is about; on a FAT temporary folder the expectations below would be wrong.
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::uint32_t bits = 0;
        const int answer = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits);
        // Saved at once, since the close that follows may change errno.
        const int error = errno;
        ::close(fd);
        struct statfs info
        {
        };
        ::statfs(folder.c_str(), &info);
        RecordProperty("filesystem_magic", std::to_string(info.f_type));
        // Only ENOTTY lets the test go on. The type number recorded just above stays in the test
        // report, to tell why a machine skipped.
        if (answer == 0 || error != ENOTTY)
            GTEST_SKIP() << "the temporary folder's file system has FAT attributes or answers "
                         << std::strerror(error);
    }

    auto before = system.attributes(file);
    ASSERT_TRUE(before.ok()) << before.error().detail;
    EXPECT_EQ(before.value(), (FileAttributes { false, false, false }));

    // Success although two of the three attributes have nowhere to go; reading them back shows
    // only the third, read-only, as set.
    ASSERT_TRUE(system.setAttributes(file, FileAttributes { true, true, true }).ok());
    EXPECT_EQ(modeOf(file), 0444u);
    EXPECT_EQ(system.attributes(file).value(), (FileAttributes { false, false, true }));

    ASSERT_TRUE(system.setAttributes(file, FileAttributes { true, true, false }).ok());
    EXPECT_EQ(modeOf(file), 0644u);
    EXPECT_EQ(system.attributes(file).value(), (FileAttributes { false, false, false }));
}

TEST_F(LinuxFileSystemTest, AttributesOfAMissingFileAreNotFound)
{
    EXPECT_EQ(system.attributes(path("gone")).error().code, ErrorCode::NotFound);
    EXPECT_EQ(system.setAttributes(path("gone"), FileAttributes { true, true, true }).error().code,
              ErrorCode::NotFound);
    // Here a whole level of the path is missing; only a failure is asked for, whatever its code.
    EXPECT_EQ(system.attributes(path("not-a-folder/x")).ok(), false);
}

// --- Reading -----------------------------------------------------------------

TEST_F(LinuxFileSystemTest, ReadFileStopsAtTheLimit)
{
    const std::string file = path("data");
    writeFile(file, std::string(800, 'a'));
    // The limit is inclusive: 800 bytes pass at 800. One less gives TooLarge and not the first 799
    // bytes, so a caller never takes a cut file for a whole one.
    auto whole = system.readFile(file, 800);
    ASSERT_TRUE(whole.ok()) << whole.error().detail;
    EXPECT_EQ(whole.value(), Bytes(800, 'a'));
    EXPECT_EQ(system.readFile(file, 799).error().code, ErrorCode::TooLarge);

    writeFile(file, "");
    // An empty file fits even a limit of 0.
    EXPECT_TRUE(system.readFile(file, 0).value().empty());

    EXPECT_EQ(system.readFile(path("gone"), 800).error().code, ErrorCode::NotFound);
    // A folder can be opened for reading on Linux, so it has to be recognised; it counts as no
    // file at all.
    EXPECT_EQ(system.readFile(folder, 800).error().code, ErrorCode::NotFound);
}

TEST_F(LinuxFileSystemTest, FileSizeAndSequentialReading)
{
    const std::string file = path("stations.csv");
    writeFile(file, "Paris;87.8\nLyon;88.4\n");
    // 11 bytes for the Paris line and 10 for the Lyon line, line ends included.
    EXPECT_EQ(system.fileSize(file).value(), 21u);
    EXPECT_EQ(system.fileSize(path("gone")).error().code, ErrorCode::NotFound);

    auto reader = system.openSequential(file);
    ASSERT_TRUE(reader.ok());
    std::string text;
    // Much smaller than the file on purpose: 21 bytes do not divide by 4, so the text has to be
    // put together from several reads, the last of them short.
    std::array<std::uint8_t, 4> chunk {};
    for (;;) {
        auto n = reader.value()->read(chunk);
        ASSERT_TRUE(n.ok());
        // A successful read of 0 bytes is the end of the file, not an error.
        if (n.value() == 0)
            break;
        // Only the first n bytes are new; after a short read the rest of the chunk still holds
        // bytes of the read before.
        text.append(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n.value()));
    }
    EXPECT_EQ(text, "Paris;87.8\nLyon;88.4\n");
    EXPECT_EQ(system.openSequential(path("gone")).error().code, ErrorCode::NotFound);
}

// --- Writing -----------------------------------------------------------------

TEST_F(LinuxFileSystemTest, WriteInPlaceChangesOnlyTheGivenBytesAndNeverCreates)
{
    const std::string file = path("settings.dat");
    writeFile(file, "0123456789");
    // Three bytes at offset 2 replace "234"; the length stays 10, so the file is not cut after the
    // last byte written.
    ASSERT_TRUE(system.writeInPlace(file, 2, bytesOf("abc")).ok());
    EXPECT_EQ(readText(file), "01abc56789");

    EXPECT_EQ(system.writeInPlace(path("gone"), 0, bytesOf("abc")).error().code,
              ErrorCode::NotFound);
    // The failure must also leave no empty file behind, as opening with permission to create
    // would.
    EXPECT_FALSE(stdfs::exists(path("gone")));
}

TEST_F(LinuxFileSystemTest, WriteInPlaceReportsAFullMedium)
{
    const auto mountPoint = mountTmpfs("full");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const std::string file = *mountPoint + "/settings.dat";
    writeFile(file, "old");
    // 2 MiB cannot fit on the 1 MiB mount. Only the error code is checked: a write in place may
    // already have changed part of the file, unlike writeAtomically on a full medium further down.
    EXPECT_EQ(system.writeInPlace(file, 0, Bytes(2 * 1024 * 1024, 'x')).error().code,
              ErrorCode::ShortWrite);
}

TEST_F(LinuxFileSystemTest, WriteAtomicallyReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    ORVEX_SKIP_ON_FAT(folder, "permission bits");
    const std::string file = path("settings.dat");
    ASSERT_TRUE(system.writeAtomically(file, bytesOf("new file")).ok());
    EXPECT_EQ(readText(file), "new file");
    // A new file gets the mode any ordinary program would give it, 0644 under a umask of 022, and
    // not the 0600 that private temporary files usually have.
    EXPECT_EQ(modeOf(file), 0666u & ~currentUmask());

    // Long on purpose: after the 5 bytes of "short" replace it, any rest of the 800 would show in
    // the comparison. The mode 0640 set next differs from the default, so keeping it can be told
    // from making a new file.
    writeFile(file, std::string(800, 'o'));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(system.writeAtomically(file, bytesOf("short")).ok());
    EXPECT_EQ(readText(file), "short");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string> { "settings.dat" });
}

TEST_F(LinuxFileSystemTest, AFailedAtomicWriteLeavesWhatWasThere)
{
    EXPECT_EQ(system.writeAtomically(path("gone/settings.dat"), bytesOf("x")).error().code,
              ErrorCode::NotFound);

    // A folder in the way cannot be replaced; it stays, and so does nothing else.
    const std::string blocker = path("settings.dat");
    // A file cannot be renamed over a folder, so the last step of the replacement is the one that
    // fails. The list at the end shows that whatever was prepared beside it was cleaned up again.
    stdfs::create_directory(blocker);
    writeFile(blocker + "/inside", "kept");
    EXPECT_FALSE(system.writeAtomically(blocker, bytesOf("x")).ok());
    EXPECT_EQ(readText(blocker + "/inside"), "kept");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string> { "settings.dat" });
}

TEST_F(LinuxFileSystemTest, AReadOnlyMountIsReportedAsSuch)
{
    const auto mountPoint = mountTmpfs("player");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const std::string file = *mountPoint + "/settings.dat";
    // Written while the mount still takes writes; the remount below then makes the same mount
    // read-only with the file in it.
    writeFile(file, "old");
    ASSERT_EQ(::mount(nullptr, mountPoint->c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);

    // The mode bits still allow writing, so the refusal comes from the mount. Its code stays apart
    // from AccessDenied for all three calls, and holds for the superuser too.
    EXPECT_EQ(system.writeInPlace(file, 0, bytesOf("new")).error().code, ErrorCode::ReadOnlyMedium);
    const Status protect = system.setAttributes(file, FileAttributes { true, true, true });
    ASSERT_FALSE(protect.ok());
    EXPECT_EQ(protect.error().code, ErrorCode::ReadOnlyMedium) << protect.error().detail;
    EXPECT_EQ(system.writeAtomically(file, bytesOf("new")).error().code, ErrorCode::ReadOnlyMedium);
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(entriesOf(*mountPoint), std::vector<std::string> { "settings.dat" });
}

TEST_F(LinuxFileSystemTest, AFullMediumKeepsThePreviousFileWhole)
{
    const auto mountPoint = mountTmpfs("small");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const std::string file = *mountPoint + "/settings.dat";
    writeFile(file, "old");
    // Twice the size of the mount, so the new contents cannot be completed whatever space the old
    // file takes.
    const Bytes tooMuch(2 * 1024 * 1024, 'x');

    // The old name must go on pointing at the old bytes until the new ones are complete. The part
    // already written is removed, which also gives the medium its space back.
    EXPECT_EQ(system.writeAtomically(file, tooMuch).error().code, ErrorCode::ShortWrite);
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(entriesOf(*mountPoint), std::vector<std::string> { "settings.dat" });
}

// --- What counts as one of our files -------------------------------------------

// A FIFO, a link, a device or a folder named like our file is "not there" for
// every call, and none of them waits: a FIFO opened for reading without a
// writer would block for ever. The child's watchdog turns a hang into a
// failure.
TEST(LinuxSpecialFiles, OnlyARegularFileThatIsNotALinkIsOneOfOurs)
{
    ORVEX_EXPECT_CHILD_PASSED(inPrivateMountNamespace([](ChildChecks &checks) {
        if (!testsupport::mountTmpfs(checks, "/media"))
            return;
        const std::string target = "/media/target.dat";
        // Writable and with known contents, so that a write or a change of mode that went through
        // the link would be seen at the end.
        checks.expect(writeWholeFile(target, "the file the link leads to", 0644),
                      "writing the target");
        checks.expect(::mkfifo("/media/fifo.dat", 0644) == 0, "mkfifo");
        checks.expect(::symlink(target.c_str(), "/media/link.dat") == 0, "ln -s");
        checks.expect(::mkdir("/media/folder.dat", 0755) == 0, "mkdir");
        LinuxFileSystem system;
        const Bytes bytes = bytesOf("new");
        // One path of each kind: FIFO, link, folder and character device. The link leads to a
        // perfectly good file, so following it would succeed, and that is what must not happen.
        for (const char *special :
             { "/media/fifo.dat", "/media/link.dat", "/media/folder.dat", "/dev/null" }) {
            const std::string path = special;
            // For the message only. It is worked out even when the check passes, so fileSize runs
            // twice on each path.
            auto code = [](const auto &result) {
                return result.ok() ? std::string("success") : result.error().detail;
            };
            auto notThere = [](const auto &result) {
                return !result.ok() && result.error().code == ErrorCode::NotFound;
            };
            checks.expect(notThere(system.fileSize(path)),
                          path + " fileSize: " + code(system.fileSize(path)));
            checks.expect(notThere(system.identity(path)), path + " identity");
            checks.expect(notThere(system.readFile(path, 800)), path + " readFile");
            checks.expect(notThere(system.openSequential(path)), path + " openSequential");
            checks.expect(notThere(system.writeInPlace(path, 0, bytes)), path + " writeInPlace");
            checks.expect(notThere(system.attributes(path)), path + " attributes");
            checks.expect(notThere(system.setAttributes(path, FileAttributes { true, true, true })),
                          path + " setAttributes");
        }
        checks.expect(readText(target) == "the file the link leads to",
                      "the link's target unchanged");
        // 0200 is the owner's write bit. Setting read-only through the link would have taken it
        // from the target.
        checks.expect((modeOf(target) & 0200) != 0, "the link's target still writable");
    }));
}

TEST_F(LinuxFileSystemTest, AFileKeepsItsIdentityWhenWrittenInPlaceAndARenamedOneIsAnother)
{
    const std::string file = path("settings.dat");
    writeFile(file, "old");
    const auto before = system.identity(file);
    ASSERT_TRUE(before.ok()) << before.error().detail;
    ASSERT_TRUE(system.writeInPlace(file, 0, bytesOf("new")).ok());
    // Writing in place keeps the same file, so its identity holds although the contents changed.
    EXPECT_EQ(system.identity(file).value(), before.value());
    ASSERT_TRUE(system.writeAtomically(file, bytesOf("newer")).ok());
    // Replacing puts another file under the same name. A caller that remembered the old identity
    // can therefore notice the exchange even though the path is the same.
    EXPECT_NE(system.identity(file).value(), before.value());
    EXPECT_EQ(system.identity(path("gone")).error().code, ErrorCode::NotFound);
}

TEST(LinuxFatAttributes, EveryWayOfSayingTheIoctlIsUnknownMeansNoFatAttributes)
{
    // File systems and kernels differ in how they refuse an ioctl they do not know; any of these
    // answers sends the attributes to the permission bits.
    for (int unknown : { ENOTTY, EINVAL, EOPNOTSUPP, ENOSYS })
        EXPECT_TRUE(meansNoFatAttributes(unknown)) << std::strerror(unknown);
    // These are real failures of the drive or of access. Taken for "no FAT attributes", a drive
    // pulled out or failing would be answered from permission bits instead of being reported.
    for (int failing : { EIO, EACCES, EPERM, EROFS, ENOMEDIUM, ENODEV })
        EXPECT_FALSE(meansNoFatAttributes(failing)) << std::strerror(failing);
}

// --- Limits and refusals of the system ----------------------------------------

namespace {

// Runs `body` in a forked child and returns its exit status: what happens
// there (a signal, lost privileges) stays there.
int statusOfChild(const std::function<int()> &body)
{
    // Unlike statusInChild above, this hands back the raw status from waitpid. Callers must take
    // it apart with WIFEXITED and WEXITSTATUS: an exit with 1 arrives as 256 on Linux, not as 1.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST_F(LinuxFileSystemTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    const std::string file = path("settings.dat");
    writeFile(file, std::string(100, 'o'));
    // A lowered limit stays for the life of the process and may not be raised again without
    // privilege, so it is set only in the child. Status 2 means the limit could not be set, 1 that
    // a write gave the wrong answer.
    const int status = statusOfChild([&] {
        // Must come before the writes: by default SIGXFSZ ends the process that writes past its
        // limit. Ignored, the write returns an error that can be reported.
        ignoreFileSizeSignal();
        const rlimit limit { 1000, 1000 };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        // Bytes 900 to 1099 cross the limit at 1000, so the system can take the first 100 and then
        // refuses. The 2000 bytes of the second call cross it as well, in a new file.
        const Status inPlace = system.writeInPlace(file, 900, Bytes(200, 'x'));
        const Status replaced = system.writeAtomically(file, Bytes(2000, 'x'));
        return !inPlace.ok() && inPlace.error().code == ErrorCode::ShortWrite && !replaced.ok()
                        && replaced.error().code == ErrorCode::ShortWrite
                ? 0
                : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Only the first 100 bytes are compared, since the write at 900 may have made the file longer.
    EXPECT_EQ(readText(file).substr(0, 100), std::string(100, 'o'));
    EXPECT_EQ(entriesOf(folder), std::vector<std::string> { "settings.dat" });
}

// A program folder that takes no new file (installed by the administrator)
// with a backup the user may write: the backup is rewritten where it is.
TEST_F(LinuxFileSystemTest, ABackupInAFolderThatTakesNoNewFileIsRewrittenInPlace)
{
    ORVEX_SKIP_ON_FAT(folder, "owners and permission bits");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to hand the file to another user";
    // Any user but the superuser would do, as long as it does not own the program folder.
    constexpr uid_t kUser = 65534;
    const std::string program = path("program");
    stdfs::create_directory(program);
    ::chmod(program.c_str(), 0755);
    const std::string backup = program + "/settings.dat";
    writeFile(backup, std::string(800, 'o'));
    // The file now belongs to the user while its folder stays the superuser's with mode 0755: the
    // user may pass through it and rewrite the backup but add no name. `folder` itself came from
    // mkdtemp with 0700 and is opened to 0755 just below; otherwise the user could not even reach
    // the file.
    ASSERT_EQ(::chown(backup.c_str(), kUser, kUser), 0) << std::strerror(errno);
    ::chmod(folder.c_str(), 0755);

    const int status = statusOfChild([&] {
        // The group goes first: once the user id has been given up, the process may no longer
        // change its group. The change cannot be undone, hence the child.
        if (::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            return 2;
        return system.writeAtomically(backup, bytesOf("new backup")).ok() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // 800 bytes became 10, so the rewrite in place also cuts the file to its new length.
    EXPECT_EQ(readText(backup), "new backup");
    EXPECT_EQ(entriesOf(program), std::vector<std::string> { "settings.dat" });

    // Where the folder refuses and there is no file to rewrite, the refusal stands.
    const int refused = statusOfChild([&] {
        if (::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            return 2;
        // The folder is the same but there is no file of this name, so nothing can be rewritten
        // and the folder's own refusal is the answer.
        const Status saved = system.writeAtomically(program + "/other.dat", bytesOf("x"));
        return !saved.ok() && saved.error().code == ErrorCode::AccessDenied ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(refused));
    EXPECT_EQ(WEXITSTATUS(refused), 0);
}

// The same rewrite stopped part-way by the file size limit: the old backup
// is put back whole, and the failure does not say it was damaged.
TEST_F(LinuxFileSystemTest, ABackupRewriteStoppedPartWayPutsTheOldBytesBack)
{
    ORVEX_SKIP_ON_FAT(folder, "owners and permission bits");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to hand the file to another user";
    constexpr uid_t kUser = 65534;
    const std::string program = path("program");
    stdfs::create_directory(program);
    ::chmod(program.c_str(), 0755);
    const std::string backup = program + "/settings.dat";
    // 621 bytes, like the new contents, in two letters: bytes put back in the wrong place, or a
    // tail lost, would not compare equal.
    const std::string old = std::string(400, 'o') + std::string(221, 'l');
    writeFile(backup, old);
    ASSERT_EQ(::chown(backup.c_str(), kUser, kUser), 0) << std::strerror(errno);
    ::chmod(folder.c_str(), 0755);

    const int status = statusOfChild([&] {
        ignoreFileSizeSignal();
        // The rewrite of 621 bytes can get no further than byte 300. Putting back those 300 stays
        // within the limit; the old bytes after them could not be written again, so they survive
        // only if the file was not cut before the new contents were in.
        const rlimit limit { 300, 300 };
        // Lowering a limit needs no privilege, so it can follow the change of user. A failure in
        // any of the three gives 2, kept apart from 3, a save that should not have succeeded.
        if (::setgid(kUser) != 0 || ::setuid(kUser) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        const Status saved = system.writeAtomically(backup, Bytes(621, 'n'));
        if (saved.ok())
            return 3;
        // Both halves matter: the save is reported as failed, and leftDamaged stays false because
        // the old contents are whole again.
        return saved.error().code == ErrorCode::ShortWrite && !saved.error().leftDamaged ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readText(backup), old);
    EXPECT_EQ(entriesOf(program), std::vector<std::string> { "settings.dat" });
}

TEST_F(LinuxFileSystemTest, AReplacedBackupKeepsItsOwner)
{
    ORVEX_SKIP_ON_FAT(folder, "owners");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to give the file another owner";
    const std::string backup = path("settings.dat");
    writeFile(backup, "old");
    // Two different numbers, so that a user and group exchanged by mistake would show.
    ASSERT_EQ(::chown(backup.c_str(), 1234, 5678), 0) << std::strerror(errno);
    // The replacement is a new file and would belong to the superuser running this; the old owner
    // has to be given to it.
    ASSERT_TRUE(system.writeAtomically(backup, bytesOf("new")).ok());
    struct stat status
    {
    };
    ASSERT_EQ(::stat(backup.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
    EXPECT_EQ(readText(backup), "new");
}

// --- The program's folder ------------------------------------------------------

TEST_F(LinuxFileSystemTest, ProgramFolderIsTheFolderOfTheRunningExecutable)
{
    // /proc/self/exe is the kernel's link to the running program, so the expected folder does not
    // depend on the current directory or on how the program was called.
    EXPECT_EQ(system.programFolder(), stdfs::canonical("/proc/self/exe").parent_path().string());
    EXPECT_EQ(makeSystemFileSystem()->separator(), '/');
}

// --- Folders for the backup -------------------------------------------------------

TEST_F(LinuxFileSystemTest, OnlyAnExistingFolderThisUserMayWriteIsWritable)
{
    writeFile(path("file"), "x");
    // These three checks come before the mount, so they count even on a machine where the rest is
    // skipped.
    EXPECT_TRUE(system.folderWritable(folder));
    EXPECT_FALSE(system.folderWritable(path("missing")));
    EXPECT_FALSE(system.folderWritable(path("file")));

    const auto mountPoint = mountTmpfs("readonly", MS_RDONLY);
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    // The refusal has to come from the mount being read-only: its permission bits would let its
    // owner write.
    EXPECT_FALSE(system.folderWritable(*mountPoint));
}

TEST_F(LinuxFileSystemTest, CreateFolderMakesEveryMissingLevelForThisUserOnly)
{
    // Four levels are missing, from `home` down, so one call has to make each of them in turn.
    const std::string nested = path("home/.local/share/orvex-settings");
    ASSERT_TRUE(system.createFolder(nested).ok());
    EXPECT_TRUE(stdfs::is_directory(nested));
    if (!testsupport::isOnFat(folder)) { // FAT keeps no permission bits
        EXPECT_EQ(modeOf(nested), 0700u);
        // A level in between gets the same 0700 as the last one; a wider mode there would let
        // other users list it.
        EXPECT_EQ(modeOf(path("home/.local")), 0700u);
    }
    EXPECT_TRUE(system.createFolder(nested).ok()) << "an existing folder is a success";
    // The slash at the end must not be taken for one more level with an empty name.
    EXPECT_TRUE(system.createFolder(nested + "/").ok());

    writeFile(path("file"), "x");
    // "Already there" is a success only for a folder; a file of that name is refused, and so is a
    // folder asked for below it.
    const Status overFile = system.createFolder(path("file"));
    ASSERT_FALSE(overFile.ok());
    EXPECT_EQ(overFile.error().code, ErrorCode::NotFound) << overFile.error().detail;
    EXPECT_FALSE(system.createFolder(path("file/below")).ok());
}

TEST(FolderOfExecutable, CutsTheLastNameAndKeepsTheRoot)
{
    EXPECT_EQ(folderOfExecutable("/usr/local/bin/orvex-settings"), "/usr/local/bin");
    EXPECT_EQ(folderOfExecutable("/home/anne/ORVEX tools/orvex-settings"),
              "/home/anne/ORVEX tools");
    // Cutting at the last slash would leave an empty string here, so the root is kept as "/".
    // Without a slash, as in the last line, the folder is the current one, ".".
    EXPECT_EQ(folderOfExecutable("/orvex-settings"), "/");
    EXPECT_EQ(folderOfExecutable("orvex-settings"), ".");
}

// --- Requests to end -------------------------------------------------------

// A request to end that comes before the program watches for them is kept
// for it; later ones follow on the same descriptor. In a child of its own,
// since the handlers are the whole process's.
TEST(LinuxEndRequests, ARequestBeforeTheWatchingBeganIsKeptForIt)
{
    const int status = statusInChild([] {
        // Has to come before the first raise: without a handler SIGTERM would end the child, and
        // the status would be -15.
        catchEndRequests();
        ::raise(SIGTERM); // handled: the child goes on
        // The descriptor to wait on, negative on failure. The SIGTERM raised before this call must
        // still be found by takeEndRequest.
        const int requests = watchEndRequests();
        // -1 when there is no descriptor, which is no signal's number, so the comparison with
        // SIGTERM below fails.
        const int first = requests >= 0 ? takeEndRequest() : -1;
        // Taking a request uses it up: with none left the answer is 0, and it comes without
        // waiting.
        const int none = takeEndRequest();
        ::raise(SIGHUP);
        const int second = takeEndRequest();
        // Asking to watch a second time hands back the same descriptor, so a loop already waiting
        // on it does not miss later requests.
        const bool same = watchEndRequests() == requests;
        return first == SIGTERM && none == 0 && second == SIGHUP && same ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << (status < 0 ? "ended by signal " + std::to_string(-status)
                                        : "status " + std::to_string(status));
}

#endif
