// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor on real FAT drives, mounted by the kernel's own vfat driver.
//
// These tests run inside the virtual machine tests/fat/fat_machine.py boots
// (the fat preset's tests), as the desktop user owning the drives, and nowhere
// else: each drive is named by an environment variable, and the host checks
// the drive images from outside (first cluster, attributes, every byte) once
// the machine is off.
// - ORVEX_FAT_PLAYER: a player mounted as a desktop mounts it, holding
//   SETTINGS.DAT (hidden, system, read-only)
// - ORVEX_FAT_FULL: the same on a drive without a free cluster, the file
//   without attributes (as a copy leaves it)
// - ORVEX_FAT_LOCKED: as the player, mounted read-only
// - ORVEX_FAT_SCRATCH: an empty drive mounted as the player is

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/Messages.h"
#include "orvexctl/Control.h"
#include "core/Transfers.h"
#include "device/PlayerSource.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/core/RecordingView.h"

using namespace orvex;
namespace stdfs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The byte every writing test changes; the host expects exactly this one
// to differ on the image afterwards, inverted.
constexpr std::size_t kChangedCell = 100;
constexpr const char *kStoredName = "SETTINGS.DAT"; // as mtools writes an 8.3 name
constexpr std::uint32_t kProtectedBits = ATTR_HIDDEN | ATTR_SYS | ATTR_RO;

std::string drive(const char *variable)
{
    const char *value = std::getenv(variable);
    return value != nullptr ? value : "";
}

Bytes contentsOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The attribute byte of the directory entry, asked of the driver directly
// rather than through the code under test.
std::uint32_t fatBits(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint32_t bits = 0;
    const bool asked = fd >= 0 && ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    EXPECT_TRUE(asked) << path << ": " << std::strerror(error);
    return bits;
}

ino_t inodeOf(const std::string &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A drive the machine mounted for us: a real vfat mount, owned by the user
// running the tests.
void expectDesktopFatDrive(const std::string &root)
{
    ASSERT_FALSE(root.empty())
            << "this suite runs inside the FAT test machine (ctest --preset fat)";
    struct statfs info
    {
    };
    ASSERT_EQ(::statfs(root.c_str(), &info), 0) << root;
    ASSERT_EQ(info.f_type, MSDOS_SUPER_MAGIC) << root << " is not a FAT mount";
    struct stat status
    {
    };
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    EXPECT_NE(::geteuid(), 0u) << "run as the desktop user, not as the superuser";
    EXPECT_EQ(status.st_uid, ::geteuid()) << "the desktop mounts the drive for its user";
}

} // namespace

class FatDrive : public ::testing::Test
{
protected:
    // A drive holding the player's file as mtools wrote it, with the given
    // hidden, system and read-only bits.
    void expectPlayerDrive(const std::string &root, std::uint32_t protection = kProtectedBits)
    {
        ASSERT_NO_FATAL_FAILURE(expectDesktopFatDrive(root));
        EXPECT_EQ(fatBits(root + "/" + kStoredName) & kProtectedBits, protection);
    }

    // Loads the player's file, inverts one byte and writes it back; returns
    // what writeDevice said.
    bool changeOneByte(const std::string &root)
    {
        transfers.setDevicePath(root + "/" + kStoredName);
        EXPECT_TRUE(transfers.reload()) << (view.messages.empty() ? "" : view.messages.back());
        before = contentsOf(root + "/" + kStoredName);
        EXPECT_EQ(before.size(), 621u);
        transfers.image().set(kChangedCell,
                              static_cast<std::uint8_t>(~transfers.image().at(kChangedCell)));
        view.clear();
        return transfers.writeDevice();
    }

    Bytes withChangedCell() const
    {
        Bytes expected = before;
        expected.at(kChangedCell) = static_cast<std::uint8_t>(~expected.at(kChangedCell));
        return expected;
    }

    LinuxFileSystem fileSystem;
    RecordingView view;
    SettingsTransfers transfers { fileSystem, view };
    Bytes before;
};

TEST_F(FatDrive, TheLocatorTakesThePlayerFromTheSystemsMountTable)
{
    const std::string player = drive("ORVEX_FAT_PLAYER");
    ASSERT_NO_FATAL_FAILURE(expectPlayerDrive(player));

    std::vector<std::string> seen;
    const SourceLook look = PlayerSource().look(
            fileSystem, { [&](const std::string &directory) { seen.push_back(directory); }, {} });
    ASSERT_FALSE(look.players.empty());
    EXPECT_EQ(look.players.back().root, player + "/");
    EXPECT_EQ(look.players.back().path, player + "/" + kStoredName);
    // Every drive holding the file was seen, the player last in mount-point order.
    EXPECT_EQ(seen,
              (std::vector<std::string> { drive("ORVEX_FAT_FULL"), drive("ORVEX_FAT_LOCKED"),
                                          player }));
}

// The serials fat_machine.py gives the images (mkfs.vfat -i), on FAT32, FAT16
// and FAT12; the machine names the first two by label as udev does.
TEST_F(FatDrive, EachPlayerIsKnownByItsDrivesSerialAndLabel)
{
    const std::string player = drive("ORVEX_FAT_PLAYER");
    ASSERT_NO_FATAL_FAILURE(expectPlayerDrive(player));
    struct Expected
    {
        std::string root;
        std::string key;
        std::string label;
    };
    const std::vector<Expected> expected {
        { drive("ORVEX_FAT_FULL") + "/", "5678-EF01", "FULL" },
        { drive("ORVEX_FAT_LOCKED") + "/", "9ABC-0123", "" },
        { player + "/", "1234-ABCD", "ORVEX" },
    };
    const std::vector<PlayerSeen> players = PlayerSource().look(fileSystem).players;
    ASSERT_EQ(players.size(), expected.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i].root, expected[i].root);
        EXPECT_EQ(players[i].key(), expected[i].key) << players[i].root;
        EXPECT_EQ(players[i].volume.label, expected[i].label) << players[i].root;
    }
    // A folder the user names is known by its drive the same way.
    const SourceLook named = PlayerSource(player).look(fileSystem);
    ASSERT_EQ(named.players.size(), 1u);
    EXPECT_EQ(named.players.front().key(), "1234-ABCD");
}

TEST_F(FatDrive, WriteDeviceRewritesThePlayersFileInPlaceAndLeavesItHiddenSystemReadOnly)
{
    const std::string player = drive("ORVEX_FAT_PLAYER");
    ASSERT_NO_FATAL_FAILURE(expectPlayerDrive(player));
    const std::string file = player + "/" + kStoredName;
    const ino_t inode = inodeOf(file);
    const std::uint32_t otherBits = fatBits(file) & ~kProtectedBits;

    ASSERT_TRUE(changeOneByte(player)) << (view.messages.empty() ? "" : view.messages.back());
    EXPECT_EQ(view.statuses, std::vector<std::string> { text::kWritten });
    EXPECT_TRUE(view.messages.empty());

    EXPECT_EQ(contentsOf(file), withChangedCell());
    // The same directory entry, not a replacement under the same name.
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(namesIn(player), std::vector<std::string> { kStoredName });
    EXPECT_EQ(fatBits(file), kProtectedBits | otherBits);
    EXPECT_EQ(fileSystem.attributes(file).value(), (FileAttributes { true, true, true }));
}

TEST_F(FatDrive, AFullDriveStillTakesTheSameSizeRewrite)
{
    const std::string full = drive("ORVEX_FAT_FULL");
    ASSERT_NO_FATAL_FAILURE(expectPlayerDrive(full, 0));
    struct statvfs space
    {
    };
    ASSERT_EQ(::statvfs(full.c_str(), &space), 0);
    ASSERT_EQ(space.f_bfree, 0u) << "the drive should have no free cluster";
    const std::string file = full + "/" + kStoredName;

    ASSERT_TRUE(changeOneByte(full)) << (view.messages.empty() ? "" : view.messages.back());
    EXPECT_EQ(contentsOf(file), withChangedCell());
    // A file that had lost its attributes gets all three back.
    EXPECT_EQ(fatBits(file) & kProtectedBits, kProtectedBits);
}

TEST_F(FatDrive, AReadOnlyMountGivesTheClearMessageAndChangesNothing)
{
    const std::string locked = drive("ORVEX_FAT_LOCKED");
    ASSERT_NO_FATAL_FAILURE(expectPlayerDrive(locked));
    const std::string file = locked + "/" + kStoredName;
    const std::uint32_t bits = fatBits(file);

    EXPECT_FALSE(changeOneByte(locked));
    ASSERT_EQ(view.messages.size(), 1u);
    const std::string &message = view.messages.front();
    const std::string expectedStart = std::string(text::kWriteDeviceFailed)
            + text::reason(Error { ErrorCode::ReadOnlyMedium, {} });
    EXPECT_EQ(message.substr(0, expectedStart.size()), expectedStart) << message;
    EXPECT_NE(message.find(text::kDeviceFileUnchanged), std::string::npos) << message;
    EXPECT_TRUE(view.statuses.empty());

    EXPECT_EQ(contentsOf(file), before);
    EXPECT_EQ(fatBits(file), bits);
    // The edit stays in the editor, for another try.
    EXPECT_EQ(transfers.image().at(kChangedCell),
              static_cast<std::uint8_t>(~before.at(kChangedCell)));
}

// orvexctl's set on a player's file on the scratch drive: rewritten in
// place, only the named settings' bytes, hidden, system and read-only after,
// and the earlier bytes kept in the history.
TEST(FatControl, SetRewritesInPlaceAndLeavesTheFileHiddenSystemReadOnly)
{
    const std::string scratch = drive("ORVEX_FAT_SCRATCH");
    ASSERT_NO_FATAL_FAILURE(expectDesktopFatDrive(scratch));
    const std::string player = scratch + "/PLAYER2";
    const std::string file = player + "/" + kStoredName;
    stdfs::create_directories(player);
    Bytes bytes(621);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    bytes[615] = 50; // contrast 5
    bytes[282] = 1; // power off after 1 mn
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), 621);
    }
    const ino_t inode = inodeOf(file);
    LinuxFileSystem fileSystem;
    ::setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);

    std::ostringstream out, err;
    EXPECT_EQ(
            control::run({ "orvexctl", "--device", player, "set", "contrast=7", "power_off=10 MN" },
                         fileSystem, out, err),
            0)
            << err.str();
    EXPECT_EQ(err.str(), "");
    Bytes expected = bytes;
    expected[615] = 70;
    expected[282] = 4;
    EXPECT_EQ(contentsOf(file), expected);
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fatBits(file) & kProtectedBits, kProtectedBits);
    auto kept = namesIn(scratch + "/data/orvex-settings/history");
    // The entries only: the history's lock file lies beside them.
    std::erase_if(kept, [](const std::string &name) { return !name.starts_with("settings-"); });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(contentsOf(scratch + "/data/orvex-settings/history/" + kept[0]), bytes);
    ::unsetenv("XDG_DATA_HOME");
}

// A state kept from the player (its serial 1234-ABCD, from the kernel) is
// refused on the full drive's player (5678-EF01) unless named with --from.
// Dry runs: the images stay as the host expects them.
TEST(FatControl, RestoreTakesAnotherPlayersStateOnlyWithFrom)
{
    const std::string scratch = drive("ORVEX_FAT_SCRATCH");
    const std::string player = drive("ORVEX_FAT_PLAYER");
    const std::string full = drive("ORVEX_FAT_FULL");
    ASSERT_NO_FATAL_FAILURE(expectDesktopFatDrive(scratch));
    const std::string history = scratch + "/states/orvex-settings/history";
    stdfs::create_directories(history);
    Bytes kept = contentsOf(player + "/" + kStoredName);
    ASSERT_EQ(kept.size(), 621u);
    kept[615] = kept[615] / 10 == 3 ? 50 : 30; // a contrast the player has not
    {
        std::ofstream out(history + "/settings-000001-20270105T000647Z-1234ABCD.dat",
                          std::ios::binary);
        out.write(reinterpret_cast<const char *>(kept.data()), 621);
    }
    ::setenv("XDG_DATA_HOME", (scratch + "/states").c_str(), 1);
    LinuxFileSystem fileSystem;
    const auto run = [&](std::vector<std::string> arguments, std::string &said) {
        arguments.insert(arguments.begin(), "orvexctl");
        std::ostringstream out, err;
        const int status = control::run(arguments, fileSystem, out, err);
        said = out.str() + err.str();
        return status;
    };
    std::string said;
    EXPECT_EQ(run({ "--device", full, "restore", "1", "--dry-run" }, said), 1);
    EXPECT_EQ(said,
              "orvexctl : l'état 1 vient d'un autre orvex (1234-ABCD) : rien n'a été écrit ; "
              "--from 1234-ABCD le prend quand même\n");
    EXPECT_EQ(run({ "--device", full, "restore", "1", "--dry-run", "--from", "1234-ABCD" }, said),
              0);
    EXPECT_NE(said.find("Contraste"), std::string::npos) << said;
    EXPECT_EQ(run({ "--device", player, "restore", "--dry-run" }, said), 0);
    EXPECT_NE(said.find("Contraste"), std::string::npos) << said;
    ::unsetenv("XDG_DATA_HOME");
}

// Every combination of the three bits, set and read back through the
// driver, from each combination: the archive bit is left alone.
TEST(FatAttributes, EachBitIsStoredInTheDirectoryEntryAndReadBack)
{
    const std::string scratch = drive("ORVEX_FAT_SCRATCH");
    ASSERT_NO_FATAL_FAILURE(expectDesktopFatDrive(scratch));
    const std::string file = scratch + "/ATTRS.DAT";
    {
        std::ofstream(file) << "x";
    }
    ASSERT_TRUE(stdfs::exists(file));
    LinuxFileSystem fileSystem;
    const std::uint32_t archive = fatBits(file) & ATTR_ARCH;

    const auto bitsOf = [](const FileAttributes &a) {
        return (a.hidden ? ATTR_HIDDEN : 0u) | (a.system ? ATTR_SYS : 0u)
                | (a.readOnly ? ATTR_RO : 0u);
    };
    std::vector<FileAttributes> all;
    for (int mask = 0; mask < 8; ++mask)
        all.push_back(FileAttributes { (mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0 });
    // One line per wrong transition: "from 0x0 to 0x7: stored 0x21, read 0x1".
    std::vector<std::string> wrong;
    for (const FileAttributes &from : all) {
        for (const FileAttributes &to : all) {
            ASSERT_TRUE(fileSystem.setAttributes(file, from).ok());
            const Status set = fileSystem.setAttributes(file, to);
            ASSERT_TRUE(set.ok()) << set.error().detail;
            const std::uint32_t stored = fatBits(file);
            const auto read = fileSystem.attributes(file);
            ASSERT_TRUE(read.ok()) << read.error().detail;
            if (stored != (bitsOf(to) | archive) || read.value() != to) {
                std::ostringstream line;
                line << std::hex << std::showbase << "from " << bitsOf(from) << " to " << bitsOf(to)
                     << ": stored " << stored << ", read " << bitsOf(read.value());
                wrong.push_back(line.str());
            }
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string> {});
    ASSERT_TRUE(fileSystem.setAttributes(file, FileAttributes {}).ok());
    EXPECT_EQ(::unlink(file.c_str()), 0) << std::strerror(errno);
}
