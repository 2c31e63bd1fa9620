// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor model following the player: its buttons, status line and found
// drive tell the views what the follower decided, and "lire orvex" and
// "Ecrire orvex" go through the follower.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ChangedElsewhereTexts.h"
#include "core/EditorModel.h"
#include "core/Messages.h"
#include "core/SettingValues.h"
#include "core/WatchLog.h"
#include "platform/FakeFileSystem.h"
#include "tests/support/LookedAt.h"

using namespace orvex;

namespace {

// Records what the model tells its views while one test unplugs a player, plugs it back in under
// another drive letter, then plugs in a different one. Message boxes arrive through show and state
// changes through changed, which reads the new state back from the model at that moment. Views and
// model need each other, so the views hold a reference to a pointer that is filled in once the
// model exists, before observing starts.
class Views : public MessageSink, public ModelObserver
{
public:
    explicit Views(EditorModel *&model) : m_model(model) { }
    void show(const std::string &text, const std::string &) override { boxes.push_back(text); }
    void changed(const ModelChange &change) override
    {
        if (change.what == ModelChange::What::FoundDrive)
            drives.push_back(m_model->foundDrive());
        if (change.what == ModelChange::What::Buttons)
            writable.push_back(m_model->writeEnabled());
    }
    std::vector<std::string> boxes, drives;
    std::vector<bool> writable;

private:
    EditorModel *&m_model;
};

std::vector<std::uint8_t> playerFile(std::uint8_t contrast, std::size_t size = 621)
{
    std::vector<std::uint8_t> bytes(size, 0);
    if (size > 615)
        bytes[615] = contrast;
    return bytes;
}

} // namespace

TEST(EditorModelFollowing, ShowsThePlayerGoneBackAndAnotherThroughItsViews)
{
    FakeFileSystem fs { '\\' };
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    model.observe(&views);

    fs.addFile("E:\\settings.dat", playerFile(50));
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });

    fs.removeFile("E:\\settings.dat");
    model.follower().scanned({});
    EXPECT_EQ(model.status(), text::kUnplugged);
    EXPECT_FALSE(model.writeEnabled());
    EXPECT_TRUE(views.drives.empty());

    fs.addFile("F:\\settings.dat", playerFile(50));
    model.follower().scanned(testsupport::lookedAt(fs, { "F:\\" }));
    EXPECT_EQ(model.status(), text::kPluggedBack);
    EXPECT_EQ(views.drives, std::vector<std::string> { "F:\\" });
    EXPECT_EQ(views.writable, (std::vector<bool> { false, true }));
    EXPECT_TRUE(model.writeDevice());

    fs.removeFile("F:\\settings.dat");
    model.follower().scanned({});
    fs.addFile("G:\\settings.dat", playerFile(0, 600));
    model.follower().scanned(testsupport::lookedAt(fs, { "G:\\" }));
    EXPECT_EQ(model.status(), text::kOtherPlayer);
    EXPECT_FALSE(model.writeDevice());
    EXPECT_TRUE(model.reload());
    EXPECT_EQ(views.boxes,
              (std::vector<std::string> { std::string(text::kAttention) + " 600",
                                          text::kNotRecognised }));
    EXPECT_FALSE(model.writeEnabled());
    model.forget(&views);
}

// While the player is known to be unplugged, "lire orvex" reads nothing and
// says so; the edits stay. After "Lire sauvegarde" it reads the backup, which
// is there.
// Plugged back with edits not written: the status line says they still are
// not; without them, or once undone, it says only that the player is back.
TEST(EditorModelFollowing, PluggedBackTheStatusLineStillSaysTheEditsAreNotWritten)
{
    struct Case
    {
        const char *name;
        std::function<void(EditorModel &)> edit;
        const char *status;
        const char *afterUndo;
    };
    const Case cases[] = {
        { "nothing edited", [](EditorModel &) {}, text::kPluggedBack, text::kPluggedBack },
        { "a slider moved", [](EditorModel &m) { m.moveSlider(*bindings::find("contrast"), 2); },
          text::kPluggedBackUnwritten, text::kPluggedBack },
        { "a box typed", [](EditorModel &m) { m.editBox(0, "99.9"); }, text::kPluggedBackUnwritten,
          text::kPluggedBackUnwritten },
        { "moved and undone",
          [](EditorModel &m) {
              m.moveSlider(*bindings::find("contrast"), 2);
              m.undo();
          },
          text::kPluggedBack, text::kPluggedBack },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs { '\\' };
        EditorModel *self = nullptr;
        Views views(self);
        EditorModel model(fs, views);
        self = &model;
        fs.addFile("E:\\settings.dat", playerFile(50));
        model.transfers().setDevicePath("E:\\settings.dat");
        ASSERT_TRUE(model.reload());
        model.follower().follow("E:\\", { "E:\\" });
        c.edit(model);
        fs.removeFile("E:\\settings.dat");
        model.follower().scanned({});
        ASSERT_EQ(model.status(), text::kUnplugged);
        fs.addFile("E:\\settings.dat", playerFile(50));
        model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
        EXPECT_EQ(model.status(), c.status);
        EXPECT_TRUE(model.writeEnabled());
        // An undo keeps the follower's words and says whether edits remain.
        model.undo();
        EXPECT_EQ(model.status(), c.afterUndo);
    }
}

TEST(EditorModelFollowing, ReloadingWhileThePlayerIsAwayChangesNothing)
{
    FakeFileSystem fs { '\\' };
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    fs.addFile("E:\\settings.dat", playerFile(50));
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });
    model.moveSlider(*bindings::find("contrast"), 3);
    const SettingsImage edited = model.image();
    fs.removeFile("E:\\settings.dat");
    model.follower().scanned({});
    // A file where the player was, not yet seen by a scan: still away.
    fs.addFile("E:\\settings.dat", playerFile(90));

    EXPECT_FALSE(model.reload());
    EXPECT_EQ(model.status(), text::kUnplugged);
    EXPECT_TRUE(views.boxes.empty());
    EXPECT_EQ(model.image(), edited);
    EXPECT_FALSE(model.writeEnabled());

    fs.addFile(model.transfers().backupPath(), playerFile(20));
    EXPECT_TRUE(model.loadBackup());
    EXPECT_EQ(model.status(), text::kLoaded);
    EXPECT_TRUE(model.reload()) << "the backup again";
}

// A load from another player starts a new undo history, so that no undo
// ever puts one player's settings in the window for another; the edits of
// the player left stay as its own. The same player, changed elsewhere and
// read again, keeps its steps.
TEST(EditorModelFollowing, UndoNeverCrossesFromOnePlayerToAnother)
{
    struct Case
    {
        const char *what;
        std::optional<std::uint32_t> first, second;
        bool newHistory;
        std::string leftKey;
    } cases[] = {
        { "another serial", 0x1234ABCD, 0x5678EF01, true, "1234-ABCD" },
        { "the same serial, changed elsewhere", 0x1234ABCD, 0x1234ABCD, false, "" },
        { "no serial: another as the follower says", std::nullopt, std::nullopt, true, "E:\\" },
    };
    const bindings::Binding &contrast = *bindings::find("contrast");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileSystem fs { '\\' };
        EditorModel *self = nullptr;
        Views views(self);
        EditorModel model(fs, views);
        self = &model;
        fs.addFile("E:\\settings.dat", playerFile(50));
        model.transfers().setDevicePath("E:\\settings.dat");
        model.transfers().setPlayerVolume({ c.first, "" });
        ASSERT_TRUE(model.reload());
        model.follower().follow("E:\\", { "E:\\" });
        model.moveSlider(contrast, 2);
        ASSERT_TRUE(model.canUndo());

        fs.removeFile("E:\\settings.dat");
        model.follower().scanned({});
        fs.addFile("F:\\settings.dat", playerFile(80));
        fs.setVolume("F:\\", { c.second, "" });
        model.follower().scanned(testsupport::lookedAt(fs, { "F:\\" }));
        EXPECT_EQ(model.status(), text::kOtherPlayer);
        ASSERT_TRUE(model.reload());
        EXPECT_EQ(model.slider(contrast).position, 8);
        EXPECT_EQ(model.canUndo(), !c.newHistory);
        if (c.newHistory) {
            model.undo();
            EXPECT_EQ(model.slider(contrast).position, 8) << "nothing to undo";
            ASSERT_EQ(model.leftPlayers().count(c.leftKey), 1u);
            // The window as it was for the player left: its contrast at 2.
            EXPECT_EQ(values::display(
                              values::show(contrast, model.leftPlayers().at(c.leftKey).image)),
                      "2");
        } else {
            EXPECT_TRUE(model.leftPlayers().empty());
        }
        EXPECT_TRUE(model.writeDevice());
        EXPECT_EQ(fs.file("F:\\settings.dat").bytes[615], 80) << "only its own settings written";
    }
}

// Another player's drive at the same place between two scans, even with the
// same file and bytes as far as the system tells: its serial says it is
// another, which must be read before anything is written to it.
TEST(EditorModelFollowing, AnotherSerialAtTheSamePlaceIsAnotherPlayer)
{
    FakeFileSystem fs { '\\' };
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    fs.addFile("E:\\settings.dat", playerFile(50));
    fs.setVolume("E:\\", { 0x1234ABCD, "" });
    model.transfers().setDevicePath("E:\\settings.dat");
    model.transfers().setPlayerVolume({ 0x1234ABCD, "" });
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_TRUE(model.writeEnabled());

    fs.setVolume("E:\\", { 0x5678EF01, "" });
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), text::kOtherPlayer);
    EXPECT_FALSE(model.writeEnabled());
    EXPECT_TRUE(model.follower().anotherWaiting());
}

namespace {

// Another program writing the player's file in place, as the watch's
// checked rewrite and most programs do: the same file, other bytes.
void writeInPlace(FakeFileSystem &fs, const std::string &path,
                  const std::vector<std::uint8_t> &bytes)
{
    fs.setAttributesOf(path, {}); // the window's writes leave it read-only
    auto file = fs.openForRewrite(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file.value()->writeAt(0, bytes));
}

struct ChangedElsewhereCase
{
    const char *name;
    bool edits; // the window holds unwritten edits
    bool watchLogged; // our watch's log tells of the write
    const char *status;
};

class ChangedElsewhere : public testing::TestWithParam<ChangedElsewhereCase>
{
};

} // namespace

TEST_P(ChangedElsewhere, ReloadsWithoutEditsKeepsThemOtherwiseAndNamesTheWriter)
{
    const ChangedElsewhereCase &c = GetParam();
    FakeFileSystem fs { '\\' };
    fs.setUserDataFolder("C:\\Users\\anne\\AppData\\Roaming\\orvex-settings");
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    fs.addFile("E:\\settings.dat", playerFile(50));
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });
    // A line of the watch about another player, and one from before the load.
    autoapply::WatchLog log(fs, fs.userDataFolder());
    log.add(autoapply::WatchLog::Outcome::Updated, std::chrono::system_clock::now(), "F:\\");
    log.add(autoapply::WatchLog::Outcome::Updated,
            std::chrono::system_clock::now() - std::chrono::hours(1), "E:\\");
    if (c.edits)
        model.moveSlider(*bindings::find("contrast"), 3);
    const SettingsImage before = model.image();

    writeInPlace(fs, "E:\\settings.dat", playerFile(90));
    if (c.watchLogged)
        log.add(autoapply::WatchLog::Outcome::Updated, std::chrono::system_clock::now(), "E:\\");
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));

    EXPECT_EQ(model.status(), c.status);
    EXPECT_TRUE(views.boxes.empty());
    if (c.edits) {
        EXPECT_EQ(model.image(), before) << "the edits stay";
        EXPECT_FALSE(model.writeDevice()) << "refused until « lire orvex »";
        EXPECT_EQ(views.boxes, std::vector<std::string> { text::kDeviceFileChanged });
        EXPECT_EQ(fs.file("E:\\settings.dat").bytes, playerFile(90));
        ASSERT_TRUE(model.reload());
    } else {
        EXPECT_EQ(model.image().at(615), 90) << "reloaded from what the scan read";
        EXPECT_FALSE(model.differsFromPlayer());
        EXPECT_TRUE(model.canUndo()) << "the reload is a step";
    }
    EXPECT_TRUE(model.writeEnabled());
    // Told once, and the window's own write that follows is nobody else's.
    const std::string told = model.status();
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), told);
    model.moveSlider(*bindings::find("contrast"), 5);
    ASSERT_TRUE(model.writeDevice());
    const std::string written = model.status();
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), written);

    // The same line of the watch never speaks for a second change.
    writeInPlace(fs, "E:\\settings.dat", playerFile(91));
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), text::kReloadedAfterOtherProgram);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ChangedElsewhere,
        testing::Values(ChangedElsewhereCase { "NoEditsOurWatch", false, true,
                                               text::kReloadedAfterAutoApply },
                        ChangedElsewhereCase { "NoEditsAnotherProgram", false, false,
                                               text::kReloadedAfterOtherProgram },
                        ChangedElsewhereCase { "EditsOurWatch", true, true,
                                               text::kEditsKeptAfterAutoApply },
                        ChangedElsewhereCase { "EditsAnotherProgram", true, false,
                                               text::kEditsKeptAfterOtherProgram }),
        [](const auto &info) { return std::string(info.param.name); });

// The watch logs its write a moment after making it: a scan that follows
// names it once the line is there.
TEST(EditorModelFollowing, OurWatchsLineWrittenAfterTheChangeWasSeenStillNamesIt)
{
    FakeFileSystem fs { '\\' };
    fs.setUserDataFolder("C:\\data");
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    fs.addFile("E:\\settings.dat", playerFile(50));
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });

    writeInPlace(fs, "E:\\settings.dat", playerFile(90));
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), text::kReloadedAfterOtherProgram);
    autoapply::WatchLog(fs, "C:\\data")
            .add(autoapply::WatchLog::Outcome::Updated, std::chrono::system_clock::now(), "E:\\");
    model.follower().scanned(testsupport::lookedAt(fs, { "E:\\" }));
    EXPECT_EQ(model.status(), text::kReloadedAfterAutoApply);
    EXPECT_EQ(model.image().at(615), 90);
}

// A scan that began before the window's own write still reads the bytes
// that write replaced: no change by anyone.
TEST(EditorModelFollowing, AScanFromBeforeItsOwnWriteIsNoChange)
{
    FakeFileSystem fs { '\\' };
    EditorModel *self = nullptr;
    Views views(self);
    EditorModel model(fs, views);
    self = &model;
    fs.addFile("E:\\settings.dat", playerFile(50));
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    model.follower().follow("E:\\", { "E:\\" });
    const auto early = testsupport::lookedAt(fs, { "E:\\" });
    model.moveSlider(*bindings::find("contrast"), 3);
    ASSERT_TRUE(model.writeDevice());
    const std::string written = model.status();
    const SettingsImage image = model.image();

    model.follower().scanned(early);
    EXPECT_EQ(model.status(), written);
    EXPECT_EQ(model.image(), image);
    EXPECT_TRUE(model.writeDevice());
}
