#if defined(__linux__)

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/linux/LinuxFileSystem.h"

using namespace orvex;
namespace stdfs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// FAT folds letter case and stores no permissions: the tests that need a
// POSIX file system skip there, saying so.
bool isFat(const std::string& folder)
{
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

std::vector<std::string> rootsOf(const std::vector<Drive>& drives)
{
    std::vector<std::string> roots;
    for (const auto& drive : drives)
        roots.push_back(drive.root);
    return roots;
}

} // namespace

class LinuxFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (stdfs::temp_directory_path() / "orvex-linux-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder = pattern;
    }

    void TearDown() override
    {
        for (const auto& mountPoint : mounted)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        std::error_code ignored;
        stdfs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    // Mounts a small tmpfs, where the machine lets us; empty when it does not.
    std::optional<std::string> mountTmpfs(const std::string& name, unsigned long flags = 0)
    {
        const std::string mountPoint = path(name);
        stdfs::create_directory(mountPoint);
        if (::mount("orvex-test", mountPoint.c_str(), "tmpfs", flags, "size=1m") != 0)
            return std::nullopt;
        mounted.push_back(mountPoint);
        return mountPoint;
    }

    std::string folder;
    std::vector<std::string> mounted;
    LinuxFileSystem system;
};

// --- Drives ---------------------------------------------------------------

TEST_F(LinuxFileSystemTest, DrivesAreTheDiskMountsInOrderWithTheirNamesDecoded)
{
    // None of these mount points exists: the list comes from the table alone,
    // and nothing looks at a path, least of all a network one or one reached
    // through a network mount.
    const std::string table = path("mounts");
    writeFile(table, "/dev/sdb1 /media/anne/ORVEX\\040PLAYER vfat rw,nosuid,nodev 0 0\n"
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
                     "/dev/sdc1 /media/anne/tab\\011and\\134back exfat rw 0 0\n"
                     "/dev/sdd1 /media/zz\\040ntfs fuseblk rw 0 0\n"
                     "/dev/sde1 /mnt/nfs/usb vfat rw 0 0\n"
                     "/dev/sdf1 /mnt/nfsdisk vfat rw 0 0\n"
                     "tmpfs /run/user/1000 tmpfs rw 0 0\n");
    LinuxFileSystem fromTable(table);
    EXPECT_EQ(rootsOf(fromTable.drives()), (std::vector<std::string>{
                                               "/",
                                               "/media/anne/ORVEX PLAYER",
                                               "/media/anne/tab\tand\\back",
                                               "/media/zz ntfs",
                                               "/mnt/nfsdisk",
                                               "/run/user/1000",
                                           }));
}

TEST_F(LinuxFileSystemTest, AMissingMountTableGivesNoDrives)
{
    LinuxFileSystem fromNowhere(path("no-such-table"));
    EXPECT_TRUE(fromNowhere.drives().empty());
}

TEST_F(LinuxFileSystemTest, OnlyDiskFileSystemTypesAreKept)
{
    for (const char* kept : {"vfat", "msdos", "exfat", "ext4", "ext2", "btrfs", "xfs", "ntfs3", "fuseblk", "tmpfs",
                             "overlay"})
        EXPECT_TRUE(isLocalDiskType(kept)) << kept;
    for (const char* dropped : {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "devtmpfs", "securityfs", "debugfs",
                                "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl",
                                "binfmt_misc", "autofs", "rpc_pipefs", "nsfs", "nfs", "nfs4", "cifs", "smb3", "smbfs",
                                "fuse.sshfs", "fuse", "9p", "ceph", "glusterfs", "afs", ""})
        EXPECT_FALSE(isLocalDiskType(dropped)) << dropped;
}

TEST_F(LinuxFileSystemTest, TheSystemsOwnTableListsTheRootAndAFreshMountWithASpace)
{
    const auto drives = rootsOf(system.drives());
    // A chroot sees no mount for its own "/"; everywhere else the root is a drive.
    std::ifstream table("/proc/self/mounts");
    bool rootIsMounted = false;
    for (std::string device, mountPoint, rest; table >> device >> mountPoint && std::getline(table, rest);)
        rootIsMounted = rootIsMounted || mountPoint == "/";
    if (rootIsMounted) {
        EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    }
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    for (const char* pseudo : {"/proc", "/sys"})
        EXPECT_EQ(std::find(drives.begin(), drives.end(), pseudo), drives.end()) << pseudo;

    // The kernel writes the space as \040; the drive list gives it back.
    const auto mountPoint = mountTmpfs("ORVEX PLAYER");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const auto after = rootsOf(system.drives());
    EXPECT_NE(std::find(after.begin(), after.end(), *mountPoint), after.end()) << *mountPoint;
    ASSERT_TRUE(system.currentDirectory(Drive{*mountPoint}).ok());
    EXPECT_EQ(system.currentDirectory(Drive{*mountPoint}).value(), *mountPoint);
}

// --- Finding settings.dat ---------------------------------------------------

TEST_F(LinuxFileSystemTest, FindNameIgnoresCasePrefersTheExactSpellingThenTheFirstInOrder)
{
    if (isFat(folder))
        GTEST_SKIP() << "needs a case-sensitive file system: on FAT the spellings are one file";
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::optional<std::string> found;
    };
    const std::vector<Case> cases{
        {{"SETTINGS.DAT"}, {}, "SETTINGS.DAT"},
        {{"Settings.Dat", "other.dat"}, {}, "Settings.Dat"},
        {{"Settings.dat", "SETTINGS.DAT", "settings.dat"}, {}, "settings.dat"},
        {{"settings.DAT", "Settings.dat", "SETTINGS.DAT"}, {}, "SETTINGS.DAT"},
        {{".settings.dat", "settings.dat.bak", "settings"}, {}, std::nullopt},
        // A folder of that name is not the file.
        {{}, {"settings.dat"}, std::nullopt},
        {{"SETTINGS.DAT"}, {"settings.dat"}, "SETTINGS.DAT"},
        {{}, {}, std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string directory = path("case" + std::to_string(index++));
        stdfs::create_directory(directory);
        for (const auto& name : c.files)
            writeFile(directory + "/" + name, "x");
        for (const auto& name : c.folders)
            stdfs::create_directory(directory + "/" + name);

        const auto found = system.findName(directory, "settings.dat");
        if (c.found) {
            ASSERT_TRUE(found.ok()) << directory << ": " << found.error().detail;
            EXPECT_EQ(found.value(), *c.found) << directory;
        } else {
            ASSERT_FALSE(found.ok()) << directory << ": found " << found.value();
            EXPECT_EQ(found.error().code, ErrorCode::NotFound) << directory;
        }
    }
}

TEST_F(LinuxFileSystemTest, FindNameInAMissingFolderIsNotFound)
{
    const auto found = system.findName(path("nowhere"), "settings.dat");
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().code, ErrorCode::NotFound);
}

// --- Attributes ------------------------------------------------------------

// /tmp on the test machine is not FAT: the attribute ioctl answers ENOTTY,
// read-only becomes the write permission and hidden and system are dropped
// without an error.
TEST_F(LinuxFileSystemTest, WithoutFatAttributesReadOnlyIsTheWritePermission)
{
    const std::string file = path("settings.dat");
    writeFile(file, "x");
    ::chmod(file.c_str(), 0664);

    {
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::uint32_t bits = 0;
        const int answer = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits);
        const int error = errno;
        ::close(fd);
        struct statfs info {};
        ::statfs(folder.c_str(), &info);
        RecordProperty("filesystem_magic", std::to_string(info.f_type));
        if (answer == 0 || error != ENOTTY)
            GTEST_SKIP() << "the temporary folder's file system has FAT attributes or answers "
                         << std::strerror(error);
    }

    auto before = system.attributes(file);
    ASSERT_TRUE(before.ok()) << before.error().detail;
    EXPECT_EQ(before.value(), (FileAttributes{false, false, false}));

    ASSERT_TRUE(system.setAttributes(file, FileAttributes{true, true, true}).ok());
    EXPECT_EQ(modeOf(file), 0444u);
    EXPECT_EQ(system.attributes(file).value(), (FileAttributes{false, false, true}));

    ASSERT_TRUE(system.setAttributes(file, FileAttributes{true, true, false}).ok());
    EXPECT_EQ(modeOf(file), 0644u);
    EXPECT_EQ(system.attributes(file).value(), (FileAttributes{false, false, false}));
}

TEST_F(LinuxFileSystemTest, AttributesOfAMissingFileAreNotFound)
{
    EXPECT_EQ(system.attributes(path("gone")).error().code, ErrorCode::NotFound);
    EXPECT_EQ(system.setAttributes(path("gone"), FileAttributes{true, true, true}).error().code, ErrorCode::NotFound);
    EXPECT_EQ(system.attributes(path("not-a-folder/x")).ok(), false);
}

// --- Reading -----------------------------------------------------------------

TEST_F(LinuxFileSystemTest, ReadFileStopsAtTheLimit)
{
    const std::string file = path("data");
    writeFile(file, std::string(800, 'a'));
    auto whole = system.readFile(file, 800);
    ASSERT_TRUE(whole.ok()) << whole.error().detail;
    EXPECT_EQ(whole.value(), Bytes(800, 'a'));
    EXPECT_EQ(system.readFile(file, 799).error().code, ErrorCode::TooLarge);

    writeFile(file, "");
    EXPECT_TRUE(system.readFile(file, 0).value().empty());

    EXPECT_EQ(system.readFile(path("gone"), 800).error().code, ErrorCode::NotFound);
    EXPECT_EQ(system.readFile(folder, 800).error().code, ErrorCode::Io);
}

TEST_F(LinuxFileSystemTest, FileSizeAndSequentialReading)
{
    const std::string file = path("stations.csv");
    writeFile(file, "Paris;87.8\nLyon;88.4\n");
    EXPECT_EQ(system.fileSize(file).value(), 21u);
    EXPECT_EQ(system.fileSize(path("gone")).error().code, ErrorCode::NotFound);

    auto reader = system.openSequential(file);
    ASSERT_TRUE(reader.ok());
    std::string text;
    std::array<std::uint8_t, 4> chunk{};
    for (;;) {
        auto n = reader.value()->read(chunk);
        ASSERT_TRUE(n.ok());
        if (n.value() == 0)
            break;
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
    ASSERT_TRUE(system.writeInPlace(file, 2, bytesOf("abc")).ok());
    EXPECT_EQ(readText(file), "01abc56789");

    EXPECT_EQ(system.writeInPlace(path("gone"), 0, bytesOf("abc")).error().code, ErrorCode::NotFound);
    EXPECT_FALSE(stdfs::exists(path("gone")));
}

TEST_F(LinuxFileSystemTest, WriteInPlaceReportsAFullMedium)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(system.writeInPlace("/dev/full", 0, bytesOf("abc")).error().code, ErrorCode::ShortWrite);
}

TEST_F(LinuxFileSystemTest, WriteAtomicallyReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    if (isFat(folder))
        GTEST_SKIP() << "needs a file system with permissions: FAT has none to keep";
    const std::string file = path("settings.dat");
    ASSERT_TRUE(system.writeAtomically(file, bytesOf("new file")).ok());
    EXPECT_EQ(readText(file), "new file");
    EXPECT_EQ(modeOf(file), 0666u & ~currentUmask());

    writeFile(file, std::string(800, 'o'));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(system.writeAtomically(file, bytesOf("short")).ok());
    EXPECT_EQ(readText(file), "short");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"settings.dat"});
}

TEST_F(LinuxFileSystemTest, AFailedAtomicWriteLeavesWhatWasThere)
{
    EXPECT_EQ(system.writeAtomically(path("gone/settings.dat"), bytesOf("x")).error().code, ErrorCode::NotFound);

    // A folder in the way cannot be replaced; it stays, and so does nothing else.
    const std::string blocker = path("settings.dat");
    stdfs::create_directory(blocker);
    writeFile(blocker + "/inside", "kept");
    EXPECT_FALSE(system.writeAtomically(blocker, bytesOf("x")).ok());
    EXPECT_EQ(readText(blocker + "/inside"), "kept");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"settings.dat"});
}

TEST_F(LinuxFileSystemTest, AReadOnlyMountIsReportedAsSuch)
{
    const auto mountPoint = mountTmpfs("player");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const std::string file = *mountPoint + "/settings.dat";
    writeFile(file, "old");
    ASSERT_EQ(::mount(nullptr, mountPoint->c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);

    EXPECT_EQ(system.writeInPlace(file, 0, bytesOf("new")).error().code, ErrorCode::ReadOnlyMedium);
    const Status protect = system.setAttributes(file, FileAttributes{true, true, true});
    ASSERT_FALSE(protect.ok());
    EXPECT_EQ(protect.error().code, ErrorCode::ReadOnlyMedium) << protect.error().detail;
    EXPECT_EQ(system.writeAtomically(file, bytesOf("new")).error().code, ErrorCode::ReadOnlyMedium);
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(entriesOf(*mountPoint), std::vector<std::string>{"settings.dat"});
}

TEST_F(LinuxFileSystemTest, AFullMediumKeepsThePreviousFileWhole)
{
    const auto mountPoint = mountTmpfs("small");
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    const std::string file = *mountPoint + "/settings.dat";
    writeFile(file, "old");
    const Bytes tooMuch(2 * 1024 * 1024, 'x');

    EXPECT_EQ(system.writeAtomically(file, tooMuch).error().code, ErrorCode::ShortWrite);
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(entriesOf(*mountPoint), std::vector<std::string>{"settings.dat"});
}

// --- The program's folder ------------------------------------------------------

TEST_F(LinuxFileSystemTest, ProgramFolderIsTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(system.programFolder(), stdfs::canonical("/proc/self/exe").parent_path().string());
    EXPECT_EQ(makeSystemFileSystem()->separator(), '/');
}

// --- Folders for the backup -------------------------------------------------------

TEST_F(LinuxFileSystemTest, OnlyAnExistingFolderThisUserMayWriteIsWritable)
{
    writeFile(path("file"), "x");
    EXPECT_TRUE(system.folderWritable(folder));
    EXPECT_FALSE(system.folderWritable(path("missing")));
    EXPECT_FALSE(system.folderWritable(path("file")));

    const auto mountPoint = mountTmpfs("readonly", MS_RDONLY);
    if (!mountPoint)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    EXPECT_FALSE(system.folderWritable(*mountPoint));
}

TEST_F(LinuxFileSystemTest, CreateFolderMakesEveryMissingLevelForThisUserOnly)
{
    const std::string nested = path("home/.local/share/orvex-settings");
    ASSERT_TRUE(system.createFolder(nested).ok());
    EXPECT_TRUE(stdfs::is_directory(nested));
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(modeOf(path("home/.local")), 0700u);
    EXPECT_TRUE(system.createFolder(nested).ok()) << "an existing folder is a success";
    EXPECT_TRUE(system.createFolder(nested + "/").ok());

    writeFile(path("file"), "x");
    const Status overFile = system.createFolder(path("file"));
    ASSERT_FALSE(overFile.ok());
    EXPECT_EQ(overFile.error().code, ErrorCode::NotFound) << overFile.error().detail;
    EXPECT_FALSE(system.createFolder(path("file/below")).ok());
}

TEST(FolderOfExecutable, CutsTheLastNameAndKeepsTheRoot)
{
    EXPECT_EQ(folderOfExecutable("/usr/local/bin/orvex-settings"), "/usr/local/bin");
    EXPECT_EQ(folderOfExecutable("/home/anne/ORVEX tools/orvex-settings"), "/home/anne/ORVEX tools");
    EXPECT_EQ(folderOfExecutable("/orvex-settings"), "/");
    EXPECT_EQ(folderOfExecutable("orvex-settings"), ".");
}

#endif
