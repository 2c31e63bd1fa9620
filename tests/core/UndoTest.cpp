// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo on the editor model: every kind of step puts back what the
// window showed, the rest stays; the status line after it says whether the
// window differs from the player as last read or written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "core/SettingsDiff.h"
#include "stations/StationList.h"
#include "tests/core/ModelBench.h"

using namespace orvex;

namespace {

const bindings::Binding &row(const char *key)
{
    return *bindings::find(key);
}

// What an undo puts back: everything but the status line, the buttons and
// the player followed.
EditorSnapshot edit(EditorSnapshot shot)
{
    shot.status.clear();
    shot.writeEnabled = shot.backupAvailable = true;
    shot.foundDrive.clear();
    return shot;
}

constexpr const char *kStations = "C:\\Tools\\station_fm2.csv";

// A loaded player, a station list of two cities, the equalizer's chooser filled.
struct UndoBench
{
    UndoBench()
    {
        recorder.status = &model.status();
        model.observe(&recorder);
        const std::string csv = "Paris*;75;87.8;France Inter;89.0;RFI\n"
                                "Lyon*;69;92.0;Radio Scoop;101.1;Nostalgie\n";
        fs.addFile(kStations, { csv.begin(), csv.end() });
        for (std::size_t k = 0; k < layout::kFmSlots; ++k)
            codec::writeFmSlot(image(), k, 95000);
        codec::writeBandGain(image(), 3, 0, 5);
        model.fillPresetChooser();
        model.fillCityChooser();
        fs.addFile("E:\\settings.dat",
                   { image().cells().begin(), image().cells().begin() + layout::kFileSize });
        model.transfers().setDevicePath("E:\\settings.dat");
        EXPECT_TRUE(model.reload());
    }
    ~UndoBench() { model.forget(&recorder); }
    SettingsImage &image() { return model.transfers().image(); }

    FakeFileSystem fs { '\\' };
    orvex::testing::Recorder recorder;
    StationList stations { fs, kStations, [] {} };
    EditorModel model { fs, recorder, &stations };
};

struct Step
{
    const char *name;
    std::function<void(UndoBench &)> edit;
    std::function<void(UndoBench &)> before = [](UndoBench &) {}; // what is no step
};

// Each step changes what the window shows; they run one after the other.
const std::vector<Step> &steps()
{
    static const std::vector<Step> table {
        { "an option chosen", [](UndoBench &b) { b.model.choose(row("repeat"), 2); } },
        { "a slider moved", [](UndoBench &b) { b.model.moveSlider(row("contrast"), 8); } },
        { "the chooser", [](UndoBench &b) { b.model.choosePreset(3); } },
        { "a band", [](UndoBench &b) { b.model.moveBand(2, -4); } },
        { "Valeurs par défaut", [](UndoBench &b) { b.model.setDefaultCurve(); } },
        { "Mise à normal", [](UndoBench &b) { b.model.setFlat(); } },
        { "a city chosen", [](UndoBench &b) { b.model.chooseCity(1); } },
        { "a station picked", [](UndoBench &b) { b.model.pickStation(1); } },
        { "a validation of the boxes", [](UndoBench &b) { b.model.validateFrequencies(); },
          [](UndoBench &b) { b.model.editBox(5, "99.9"); } },
        { "lire orvex", [](UndoBench &b) { ASSERT_TRUE(b.model.reload()); } },
        { "Lire sauvegarde", [](UndoBench &b) { ASSERT_TRUE(b.model.loadBackup()); } },
        { "a profile's settings",
          [](UndoBench &b) {
              ASSERT_TRUE(b.model.applySettings({ { &row("sound.bass"), 6 },
                                                  { &row("fm.c"), 101500 },
                                                  { &row("equalizer.rock.62hz"), -2 } }));
          } },
    };
    return table;
}

} // namespace

TEST(Undo, EachKindOfStepIsUndoneAndRedone)
{
    UndoBench bench;
    // A backup that differs from the player, for "Lire sauvegarde".
    SettingsImage backup = bench.image();
    codec::writeCode(backup, layout::Field::Backlight, 2);
    bench.fs.addFile(bench.model.transfers().backupPath(),
                     { backup.cells().begin(), backup.cells().begin() + layout::kFileSize });
    bench.model.transfers().setBackupAvailable(true);
    EXPECT_FALSE(bench.model.canUndo());

    std::vector<EditorSnapshot> states;
    for (const Step &step : steps()) {
        SCOPED_TRACE(step.name);
        step.before(bench);
        const EditorSnapshot before = bench.model.snapshot();
        step.edit(bench);
        const EditorSnapshot after = bench.model.snapshot();
        ASSERT_NE(edit(after), edit(before));
        ASSERT_TRUE(bench.model.canUndo());
        bench.model.undo();
        EXPECT_EQ(edit(bench.model.snapshot()), edit(before));
        ASSERT_TRUE(bench.model.canRedo());
        bench.model.redo();
        EXPECT_EQ(edit(bench.model.snapshot()), edit(after));
        EXPECT_FALSE(bench.model.canRedo());
        states.push_back(before);
    }
    // All the way back, and forward again.
    const EditorSnapshot last = bench.model.snapshot();
    for (std::size_t i = states.size(); i-- > 0;) {
        bench.model.undo();
        EXPECT_EQ(edit(bench.model.snapshot()), edit(states[i])) << steps()[i].name;
    }
    EXPECT_FALSE(bench.model.canUndo());
    while (bench.model.canRedo())
        bench.model.redo();
    EXPECT_EQ(edit(bench.model.snapshot()), edit(last));
    EXPECT_TRUE(bench.recorder.boxes.empty());
}

TEST(Undo, TypingFailedLoadsWritesAndNoChangeAreNoSteps)
{
    UndoBench bench;
    const std::vector<std::pair<const char *, std::function<void()>>> none {
        { "typing in a box", [&] { bench.model.editBox(0, "10"); } },
        { "typing in the chooser", [&] { bench.model.typePresetText("ro"); } },
        { "a box clicked", [&] { bench.model.selectBox(7); } },
        { "a label clicked", [&] { bench.model.clickBandLabel(); } },
        { "the option already chosen", [&] { bench.model.choose(row("fm.preset"), 0); } },
        { "a failed load",
          [&] {
              bench.model.transfers().setBackupFolder("C:\\nowhere\\");
              EXPECT_FALSE(bench.model.loadBackup());
          } },
    };
    for (const auto &[name, action] : none) {
        SCOPED_TRACE(name);
        action();
        EXPECT_FALSE(bench.model.canUndo());
    }
    // The typing above goes with the next step's undo, and comes back with its redo.
    bench.model.typePresetText("normal");
    const EditorSnapshot typed = bench.model.snapshot();
    bench.model.moveSlider(row("contrast"), 1);
    bench.model.undo();
    EXPECT_EQ(edit(bench.model.snapshot()), edit(typed));
    EXPECT_EQ(bench.model.boxText(0), "10");
    EXPECT_TRUE(bench.model.snapshot().unvalidated.test(0));
}

TEST(Undo, AWriteIsNoStepAndUndoBringsBackTheEditsUnwritten)
{
    UndoBench bench;
    const int contrast = bench.model.slider(row("contrast")).position;
    bench.model.choose(row("usb_mode"), 1);
    bench.model.moveSlider(row("contrast"), 9);
    ASSERT_TRUE(bench.model.writeDevice());
    EXPECT_EQ(bench.model.status(), text::kWritten);
    const auto written = bench.fs.file("E:\\settings.dat").bytes;

    bench.model.undo();
    EXPECT_EQ(bench.model.slider(row("contrast")).position, contrast);
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    EXPECT_EQ(bench.fs.file("E:\\settings.dat").bytes, written); // nothing written by undo
    bench.model.redo();
    EXPECT_EQ(bench.model.status(), text::kWritten); // as written
    bench.model.undo();
    bench.model.undo();
    EXPECT_EQ(bench.model.chosen(row("usb_mode")), std::optional<int>(0));
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
}

TEST(Undo, TheStatusLineSaysWhetherTheWindowDiffersFromThePlayer)
{
    UndoBench bench;
    bench.model.moveSlider(row("contrast"), 7);
    bench.model.moveSlider(row("contrast"), 3);
    bench.model.undo();
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning); // 7 is not the player's 5
    bench.model.undo();
    EXPECT_EQ(bench.model.status(), text::kLoaded);
    bench.model.redo();
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    // A box typed and not validated differs from the player too.
    bench.model.undo();
    bench.model.editBox(3, "abc");
    bench.model.choose(row("repeat"), 1);
    bench.model.undo();
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);

    // The follower's text stays until the next edit.
    UndoBench away;
    away.model.follower().follow("E:\\", { "E:\\" });
    away.model.moveSlider(row("contrast"), 7);
    away.model.follower().scanned({});
    ASSERT_EQ(away.model.status(), text::kUnplugged);
    away.model.undo();
    EXPECT_EQ(away.model.status(), text::kUnplugged);
    EXPECT_FALSE(away.model.writeEnabled()); // undo never gives writing back
    away.model.redo();
    EXPECT_EQ(away.model.status(), text::kUnplugged);
}

TEST(Undo, UndoKeepsTheTransfersAndTheBytesNoControlShows)
{
    UndoBench bench;
    // Another player's file, with bytes no control shows that differ.
    SettingsImage other = bench.image();
    codec::writeCode(other, layout::Field::Backlight, 3);
    other.set(2, static_cast<std::uint8_t>(other.at(2) ^ 0x5A));
    ASSERT_EQ(diff::otherBytesDiffering(other, bench.image()), 1u);
    bench.fs.addFile("E:\\settings.dat",
                     { other.cells().begin(), other.cells().begin() + layout::kFileSize });
    const EditorSnapshot before = bench.model.snapshot();
    ASSERT_TRUE(bench.model.reload());
    const auto deviceBytes = bench.model.transfers().deviceBytes();
    bench.model.transfers().disableWriting();

    bench.model.undo();
    EXPECT_EQ(bench.model.chosen(row("backlight")),
              before.chosen[bindings::rowOf(row("backlight"))]);
    EXPECT_EQ(bench.image().at(2), other.at(2)); // the last load's
    EXPECT_EQ(diff::differences(diff::shownIn(bench.image()), diff::shownIn(before.image)).size(),
              0u);
    EXPECT_EQ(bench.model.transfers().deviceBytes(), deviceBytes);
    EXPECT_EQ(bench.model.transfers().currentPath(), "E:\\settings.dat");
    EXPECT_FALSE(bench.model.writeEnabled());
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
}

TEST(Undo, KeepsTwoHundredStepsAndANewStepClearsRedo)
{
    UndoBench bench;
    const bindings::Binding &contrast = row("contrast");
    for (int i = 0; i < 250; ++i)
        bench.model.moveSlider(contrast, i % 2 == 0 ? 10 : 0);
    int undone = 0;
    while (bench.model.canUndo()) {
        bench.model.undo();
        ++undone;
    }
    // Said as a number: a smaller constant must fail here, not pass with it.
    EXPECT_EQ(undone, 200);
    bench.model.redo();
    bench.model.redo();
    EXPECT_TRUE(bench.model.canRedo());
    bench.model.choose(row("repeat"), 3);
    EXPECT_FALSE(bench.model.canRedo());
}

// Undo back onto a preset that a choice rewrote in canonical form: the shown
// gains equal the player's, but the bytes to write do not.
TEST(Undo, TheStatusLineCountsBandsRewrittenInCanonicalForm)
{
    UndoBench bench;
    SettingsImage player = bench.image();
    for (std::size_t b = 0; b < layout::kEqualizerBands; ++b) {
        codec::writeBandGain(player, 3, b, 2);
        player.set(layout::wordOffset(layout::Field::BandGain, 3 * layout::kEqualizerBands + b) + 1,
                   0x7F); // upper bytes that disagree with the gain's sign
    }
    bench.fs.addFile("E:\\settings.dat",
                     { player.cells().begin(), player.cells().begin() + layout::kFileSize });
    ASSERT_TRUE(bench.model.reload());
    bench.model.choosePreset(3);
    ASSERT_NE(bench.model.pendingImage().cells(), player.cells());
    bench.model.choosePreset(0);
    bench.model.undo();
    ASSERT_EQ(bench.model.chosenPreset(), std::optional<std::size_t>(3));
    EXPECT_NE(bench.model.pendingImage().cells(), player.cells());
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    bench.model.undo();
    EXPECT_EQ(bench.model.pendingImage().cells(), player.cells());
    EXPECT_EQ(bench.model.status(), text::kLoaded);
}
