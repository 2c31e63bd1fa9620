// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Following the player while the window is open: the loaded one unplugged
// keeps the edits and stops writing; plugged back in with the bytes last
// loaded or written it is written to again, wherever it is mounted; any
// other player must be read first, and that load checks it as start-up does.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/Messages.h"
#include "core/PlayerFollower.h"
#include "platform/FakeFileSystem.h"
#include "tests/core/RecordingView.h"

using namespace orvex;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Drives a PlayerFollower by hand through players being unplugged, moved, swapped and changed. A
// test edits the files of a FakeFileSystem, takes a snapshot with seePlayer and hands it to
// scanned(), and the follower then moves between Present, Away and Unread. On the way it steers
// the shared SettingsTransfers, which holds the edited image, the device path and the write
// switch. Outcomes are read from the RecordingView, from drivesShown and from the bytes left in
// the fake files. The order matters: a player is loaded first, then followed, then scanned,
// because later players are compared with the bytes last loaded or written.
Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    // The sum wraps at 256. Seeds 1 and 9 give bytes that differ by 8 at every index, so two such
    // patterns of the same length never look like the same player.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

// Each test starts with the player at E: read, followed and Present, and with one edit in the
// image that is not written yet.
class FollowingThePlayer : public ::testing::Test
{
protected:
    FollowingThePlayer()
    {
        transfers.setBackupFolder("C:\\Tools");
        fs.addDrive("E:\\");
        fs.addFile("E:\\settings.dat", loaded);
        transfers.setDevicePath("E:\\settings.dat");
        // The path must be set before this load, and the load must succeed before follow(): the
        // bytes read here are the ones a returning player is compared with.
        EXPECT_TRUE(transfers.reload());
        follower.follow("E:\\", { "E:\\" });
        // An edit the user must not lose.
        transfers.image().set(600, 0x42);
        // Drops the status of the load above, so a test sees only what its own steps cause. It
        // leaves writeEnabled as the load set it.
        view.clear();
    }

    PlayerSeen seen(const std::string &root) { return seePlayer(fs, root, "settings.dat"); }
    // The roots stand for the drives where a player was found, in scan order. Each file is looked
    // at here, at the time of the call, so a test must change the files before it scans.
    void scan(const std::vector<std::string> &roots)
    {
        std::vector<PlayerSeen> players;
        for (const std::string &root : roots)
            players.push_back(seen(root));
        follower.scanned(players);
    }
    // Only the file goes. The follower learns of it at the next scan or at the next write, not
    // here.
    void unplug(const std::string &root) { fs.removeFile(root + "settings.dat"); }
    std::string lastStatus() const { return view.statuses.empty() ? "" : view.statuses.back(); }

    // Declaration order matters: transfers keeps to fs and view, and follower to all three, so
    // they must be built after what they use and destroyed before it.
    FakeFileSystem fs;
    RecordingView view;
    SettingsTransfers transfers { fs, view };
    std::vector<std::string> drivesShown;
    PlayerFollower follower { fs, transfers, view,
                              [this](const std::string &root) { drivesShown.push_back(root); } };
    // Its initializer runs before the constructor body, which needs these bytes for E. Byte 600 is
    // 600 * 7 + 1 = 4201, which wraps to 105, so the edit to 0x42 (66) is a real change.
    const Bytes loaded = pattern(621, 1);
};

} // namespace

TEST_F(FollowingThePlayer, UnpluggedStopsWritingKeepsTheEditsAndTheDriveShown)
{
    unplug("E:\\");
    scan({});
    EXPECT_EQ(follower.state(), PlayerFollower::State::Away);
    EXPECT_EQ(lastStatus(), text::kUnplugged);
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_TRUE(drivesShown.empty()) << "the label keeps the path it showed";
    // The edit survives because going away does not reload or reset the image.
    EXPECT_EQ(transfers.image().at(600), 0x42);
    // Nothing more is said while it stays away.
    view.clear();
    scan({});
    EXPECT_TRUE(view.statuses.empty());
}

TEST_F(FollowingThePlayer, PluggedBackElsewhereWithTheSameBytesIsWrittenThereAndOnlyThere)
{
    unplug("E:\\");
    scan({});
    fs.addDrive("G:\\");
    fs.addFile("G:\\settings.dat", loaded);
    fs.addFile("H:\\settings.dat", loaded); // not a new player: never scanned
    scan({ "G:\\" });
    EXPECT_EQ(follower.state(), PlayerFollower::State::Present);
    EXPECT_EQ(lastStatus(), text::kPluggedBack);
    EXPECT_TRUE(view.writeEnabled);
    EXPECT_EQ(drivesShown, std::vector<std::string> { "G:\\" });
    EXPECT_EQ(transfers.devicePath(), "G:\\settings.dat");
    EXPECT_EQ(transfers.currentPath(), "G:\\settings.dat");

    // The image still holds the edit made before the player left, so this write carries it to the
    // new drive.
    ASSERT_TRUE(follower.writeDevice());
    EXPECT_EQ(fs.file("G:\\settings.dat").bytes[600], 0x42);
    EXPECT_EQ(fs.file("H:\\settings.dat").bytes, loaded);
    EXPECT_FALSE(fs.exists("E:\\settings.dat"));

    // What was written is now the bytes it is known by.
    unplug("G:\\");
    scan({});
    // H still has the bytes first loaded, with 105 at index 600, while the write to G put 0x42
    // there. One differing byte is enough to make this another player.
    fs.addFile("E:\\settings.dat", fs.file("H:\\settings.dat").bytes);
    scan({ "E:\\" });
    EXPECT_EQ(lastStatus(), text::kOtherPlayer) << "holds the bytes loaded, not those written";
}

TEST_F(FollowingThePlayer, WritingComesBackOnlyIfItWasEnabledWhenThePlayerLeft)
{
    // Writing is off before the player leaves, so its return must restore that state and not
    // simply turn writing on.
    transfers.disableWriting(); // say a failed load of the backup
    unplug("E:\\");
    scan({});
    fs.addFile("E:\\settings.dat", loaded);
    scan({ "E:\\" });
    EXPECT_EQ(lastStatus(), text::kPluggedBack);
    EXPECT_FALSE(view.writeEnabled);
}

// One player to plug in after the loaded one has gone, with what its first load should say and
// allow.
struct OtherPlayer
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    std::size_t length;
    // Expected both of the write button after the load and of the result of writeDevice().
    bool writable;
    std::vector<std::string> messages;
};

class AnotherPlayer : public FollowingThePlayer, public ::testing::WithParamInterface<OtherPlayer>
{
};

TEST_P(AnotherPlayer, MustBeReadFirstAndThatLoadChecksItAsStartUpDoes)
{
    const OtherPlayer &other = GetParam();
    const Bytes bytes = pattern(other.length, 9);
    unplug("E:\\");
    scan({});
    fs.addFile("F:\\settings.dat", bytes);
    scan({ "F:\\" });
    EXPECT_EQ(follower.state(), PlayerFollower::State::Unread);
    EXPECT_EQ(lastStatus(), text::kOtherPlayer);
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(drivesShown, std::vector<std::string> { "F:\\" });
    EXPECT_EQ(transfers.devicePath(), "F:\\settings.dat");
    // Refused while Unread: the image still comes from the first player, and the new one must keep
    // its own bytes.
    EXPECT_FALSE(follower.writeDevice());
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes, bytes);

    // Clears what the scan said, so the messages compared below come from the load alone.
    view.clear();
    ASSERT_TRUE(follower.reload());
    EXPECT_EQ(view.messages, other.messages);
    EXPECT_EQ(lastStatus(), text::kLoaded);
    EXPECT_EQ(follower.state(), PlayerFollower::State::Present);
    EXPECT_EQ(view.writeEnabled, other.writable);
    // Offset 20 lies inside both lengths tested, 600 and 621. The pattern has 20 * 7 + 9 = 149
    // there, so finding 0x42 in the file proves that a write took place.
    transfers.image().set(20, 0x42);
    EXPECT_EQ(follower.writeDevice(), other.writable);
    EXPECT_EQ(fs.file("F:\\settings.dat").bytes[20] == 0x42, other.writable);
}

INSTANTIATE_TEST_SUITE_P(Lengths, AnotherPlayer,
                         ::testing::Values(OtherPlayer { "PlayersLength", 621, true, {} },
                                           OtherPlayer { "ShortFile",
                                                         600,
                                                         false,
                                                         { std::string(text::kAttention) + " 600",
                                                           text::kNotRecognised } }),
                         [](const ::testing::TestParamInfo<OtherPlayer> &info) {
                             return std::string(info.param.name);
                         });

// Another program shortens or lengthens the loaded player's file in place:
// the next load says so as start-up does and turns writing off, and no write
// goes over it, even with writing turned on by hand; put back to the
// player's length, it is written again.
TEST_F(FollowingThePlayer, EveryLoadJudgesTheLengthAndNoWriteGoesOverAnotherOne)
{
    // One length below the player's 621 and one above. Each round ends with the file back at 621,
    // so the second starts from a file that is accepted.
    for (const std::size_t length : { std::size_t { 100 }, std::size_t { 700 } }) {
        // Changes the same file in place instead of removing and adding it. A failed ASSERT leaves
        // only this lambda, not the whole test.
        const auto resize = [&](std::size_t size) {
            fs.setAttributesOf("E:\\settings.dat", {});
            auto file = fs.openForRewrite("E:\\settings.dat");
            ASSERT_TRUE(file.ok());
            ASSERT_TRUE(file.value()->resize(size).ok());
        };
        resize(length);
        const Bytes changed = fs.file("E:\\settings.dat").bytes;
        view.clear();
        ASSERT_TRUE(follower.reload());
        EXPECT_EQ(view.messages,
                  (std::vector<std::string> { std::string(text::kAttention) + " "
                                                      + std::to_string(length),
                                              text::kNotRecognised }));
        EXPECT_FALSE(view.writeEnabled);
        transfers.image().set(20, 0x42);
        EXPECT_FALSE(follower.writeDevice());
        // The button alone does not decide: with writing on, the write still finds the wrong
        // length, says so and leaves the file as it was.
        transfers.enableWriting();
        view.clear();
        EXPECT_FALSE(follower.writeDevice());
        EXPECT_EQ(view.messages, std::vector<std::string> { text::kNotRecognised });
        EXPECT_EQ(fs.file("E:\\settings.dat").bytes, changed);

        resize(621);
        view.clear();
        // The load at the right length has to come before the write, since it is what turns
        // writing on again.
        ASSERT_TRUE(follower.reload());
        EXPECT_TRUE(view.messages.empty());
        EXPECT_TRUE(view.writeEnabled);
        transfers.image().set(20, 0x42);
        EXPECT_TRUE(follower.writeDevice());
        EXPECT_EQ(fs.file("E:\\settings.dat").bytes.size(), 621u);
    }
}

TEST_F(FollowingThePlayer, WhileTheLoadedPlayerIsThereOtherPlayersAreIgnored)
{
    fs.addFile("F:\\settings.dat", pattern(621, 9));
    fs.addFile("G:\\settings.dat", loaded);
    // G holds the very bytes that were loaded, yet it is not taken for the player, because E is
    // still in the list.
    scan({ "E:\\", "F:\\", "G:\\" });
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(transfers.devicePath(), "E:\\settings.dat");
    EXPECT_TRUE(drivesShown.empty());
    // Players already there when the loaded one leaves are not new.
    unplug("E:\\");
    // F and G were in the scan before, so neither is a candidate now. Even G, with the same bytes,
    // does not count as the player plugged back in, and the device path stays on E.
    scan({ "F:\\", "G:\\" });
    EXPECT_EQ(lastStatus(), text::kUnplugged);
    EXPECT_EQ(transfers.devicePath(), "E:\\settings.dat");
}

TEST_F(FollowingThePlayer, OfSeveralNewPlayersTheLastWins)
{
    unplug("E:\\");
    scan({});
    fs.addFile("F:\\settings.dat", loaded);
    fs.addFile("G:\\settings.dat", pattern(621, 9));
    // The order of the list decides, not the contents: F would have been recognised as the loaded
    // player, but G comes later.
    scan({ "F:\\", "G:\\" });
    EXPECT_EQ(transfers.devicePath(), "G:\\settings.dat");
    EXPECT_EQ(lastStatus(), text::kOtherPlayer);
    // The one waiting to be read goes too: it is said, and nothing is written.
    unplug("G:\\");
    // F was in the last scan, so it is not new and does not take the place of G.
    scan({ "F:\\" });
    EXPECT_EQ(lastStatus(), text::kUnplugged);
    EXPECT_EQ(follower.state(), PlayerFollower::State::Away);
}

TEST_F(FollowingThePlayer, AFileDeletedOnAMountedDriveIsNoticedAtTheWriteAndItsReturnAtTheNextScan)
{
    fs.addFile("C:\\Tools\\settings.dat", loaded);
    ASSERT_TRUE(transfers.loadBackup()); // the next load reads the backup...
    // Loading the backup replaced the image and the earlier edit with it, so the edit is made
    // again for the write at the end.
    transfers.image().set(600, 0x42);
    unplug("E:\\");
    // No scan has run since the file went, so the write itself finds it missing and moves the
    // follower to Away.
    EXPECT_FALSE(follower.writeDevice());
    EXPECT_EQ(lastStatus(), text::kUnplugged);
    EXPECT_TRUE(view.messages.empty()) << "no failure box for a player gone";
    EXPECT_EQ(transfers.currentPath(), "E:\\settings.dat") << "...until a write is asked";
    fs.addFile("E:\\settings.dat", loaded);
    // E was on the list given to follow() and no scan without it came between. It is still judged
    // as a return, because the failed write had marked the player as gone.
    scan({ "E:\\" });
    EXPECT_EQ(lastStatus(), text::kPluggedBack);
    EXPECT_TRUE(follower.writeDevice());
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes[600], 0x42);
}

TEST_F(FollowingThePlayer, ThePlayerChangedElsewhereCountsAsAnotherOne)
{
    unplug("E:\\");
    scan({});
    Bytes changed = loaded;
    // A single flipped bit, 71 to 70, is enough: the bytes are compared and not only the length.
    changed[10] ^= 1;
    fs.addFile("E:\\settings.dat", changed);
    scan({ "E:\\" });
    EXPECT_EQ(lastStatus(), text::kOtherPlayer);
    EXPECT_FALSE(follower.writeDevice());
    EXPECT_EQ(fs.file("E:\\settings.dat").bytes, changed);
}

TEST_F(FollowingThePlayer, SwappedAtTheSamePlaceBetweenTwoScansItIsJudgedAgain)
{
    struct Case
    {
        const char *name;
        Bytes bytes;
        const char *status;
    };
    Bytes other = loaded;
    other[3] ^= 0xFF;
    // The order of the cases matters: the first ends in Present, which the next round asserts at
    // its start, while the second ends in Unread.
    for (const Case &c : { Case { "same bytes", loaded, text::kPluggedBack },
                           Case { "other bytes", other, text::kOtherPlayer } }) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(follower.state(), PlayerFollower::State::Present);
        // No scan between the removal and the new file, so the follower never sees E empty and can
        // tell only from the file itself.
        unplug("E:\\");
        fs.addFile("E:\\settings.dat", c.bytes); // another file: a new identity
        scan({ "E:\\" });
        EXPECT_EQ(lastStatus(), c.status);
        view.clear();
        scan({ "E:\\" });
        EXPECT_TRUE(view.statuses.empty()) << "told once";
    }
    // Unchanged, the loaded player is left alone.
    view.clear();
    // The last case left another player waiting to be read, so it must be loaded before it can be
    // the unchanged one.
    ASSERT_TRUE(follower.reload());
    view.clear();
    scan({ "E:\\" });
    EXPECT_TRUE(view.statuses.empty());
}

// Message boxes are modal: a scan may end while "lire orvex" shows one.
class ScanDuringABox : public RecordingView
{
public:
    // Runs inside the next message box and stands for work that arrives while the box is open.
    std::function<void()> duringBox;
    void showMessage(const std::string &text) override
    {
        RecordingView::showMessage(text);
        // The callback is emptied before it runs, so it runs for one box only, even if the load
        // shows a second one or the callback itself leads to a message.
        if (auto run = std::exchange(duringBox, nullptr))
            run();
    }
};

TEST(FollowingThePlayerModally, AScanEndingDuringALoadsBoxIsJudgedOnceTheLoadIsDone)
{
    FakeFileSystem fs;
    ScanDuringABox view;
    SettingsTransfers transfers(fs, view);
    PlayerFollower follower(fs, transfers, view, [](const std::string &) {});
    fs.addFile("E:\\settings.dat", pattern(621, 1));
    transfers.setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(transfers.reload());
    follower.follow("E:\\", { "E:\\" });
    fs.removeFile("E:\\settings.dat");
    follower.scanned({});
    // 600 bytes is not the player's length, so loading F is sure to open a box, which the test
    // needs to slip a scan in.
    fs.addFile("F:\\settings.dat", pattern(600, 9));
    follower.scanned({ seePlayer(fs, "F:\\", "settings.dat") });
    ASSERT_EQ(follower.state(), PlayerFollower::State::Unread);

    // While "attention 600" is up, F goes and G comes.
    fs.addFile("G:\\settings.dat", pattern(621, 1));
    view.duringBox = [&] { follower.scanned({ seePlayer(fs, "G:\\", "settings.dat") }); };
    // The scan arrives in the middle of this call. Acting on it at once would change the device
    // path under a load still in progress, so it is held until the load has finished.
    EXPECT_TRUE(follower.reload());
    EXPECT_EQ(view.refreshes, 2) << "F loaded whole, as asked";
    // Then the scan is judged against F, just loaded: F gone, G another player.
    const std::vector<std::string> lastThree(view.statuses.end() - 3, view.statuses.end());
    // The view was not cleared, so the statuses of the setup come first and only the end is
    // compared. G has the bytes of the first player, but F has been loaded since, so G counts as
    // another one.
    EXPECT_EQ(lastThree,
              (std::vector<std::string> { text::kLoaded, text::kUnplugged, text::kOtherPlayer }));
    EXPECT_EQ(transfers.devicePath(), "G:\\settings.dat");
}
