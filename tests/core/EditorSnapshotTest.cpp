// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The model's snapshot: every kind of edit shows in it, in the member that
// holds it, and the same edits give equal snapshots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "tests/core/ModelBench.h"

using namespace orvex;
using orvex::testing::Bench;

namespace {

// The result of find is dereferenced unchecked, so a key passed here must name a row of the
// binding table.
const bindings::Binding &row(const char *key)
{
    return *bindings::find(key);
}

// Position of the key's row in the binding table. The snapshot's chosen and sliders members are
// indexed by it, whatever kind of control the row has.
std::size_t rowOf(const char *key)
{
    return bindings::rowOf(row(key));
}

// One edit and the check of its trace. The check sees only the snapshot, so it can pass only if
// the snapshot carries the edited state.
struct Step
{
    const char *name;
    // A failing ASSERT in here leaves this function only; the test's loop still goes on to compare
    // the snapshots.
    std::function<void(EditorModel &)> edit;
    std::function<bool(const EditorSnapshot &)> shows;
};

// The steps run in order on one model and lean on each other: "norm" must turn the bands off
// before choosing preset 3 can show them on again, the band move lands in that preset, and the
// validation stores the 99.5 typed two steps earlier. Inserting or moving a step can break the
// checks after it.
const std::vector<Step> &steps()
{
    static const std::vector<Step> table {
        { "choose an option", [](EditorModel &m) { m.choose(row("repeat"), 2); },
          [](const EditorSnapshot &s) {
              return s.chosen[rowOf("repeat")] == 2
                      && s.image.at(layout::offsetOf(layout::Field::RepeatMode)) == 2;
          } },
        { "move a slider", [](EditorModel &m) { m.moveSlider(row("sound.bass"), 7); },
          [](const EditorSnapshot &s) {
              return s.sliders[rowOf("sound.bass")] == SliderState { 7, "7", false };
          } },
        { "fill the preset chooser", [](EditorModel &m) { m.fillPresetChooser(); },
          [](const EditorSnapshot &s) {
              return s.presetChooserFilled && s.presetText == "normal";
          } },
        { "type a name of no preset", [](EditorModel &m) { m.typePresetText("norm"); },
          [](const EditorSnapshot &s) { return !s.bandsEnabled && s.presetText == "norm"; } },
        { "choose a preset", [](EditorModel &m) { m.choosePreset(3); },
          [](const EditorSnapshot &s) { return s.bandsEnabled && s.presetText == "rock"; } },
        { "move a band", [](EditorModel &m) { m.moveBand(4, -6); },
          [](const EditorSnapshot &s) {
              // The gain is read from preset 3, the one the step before chose; band 4 of that
              // curve must hold the same -6 the slider shows.
              return s.bands[4] == SliderState { -6, "-6", false }
              && codec::readBandGain(s.image, 3, 4) == -6;
          } },
        { "type in a box", [](EditorModel &m) { m.editBox(2, "99.5"); },
          [](const EditorSnapshot &s) {
              // A count of one also shows that the load left no box waiting for validation.
              return s.boxTexts[2] == "99.5" && s.unvalidated.test(2) && s.unvalidated.count() == 1
                      && s.status == text::kUnsavedWarning;
          } },
        { "click a box", [](EditorModel &m) { m.selectBox(4); },
          [](const EditorSnapshot &s) {
              return s.selectedBox == 4 && s.boxColours[4] == BoxColour::Clicked
                      && s.boxColours[0] == BoxColour::Ordinary;
          } },
        { "validate the boxes", [](EditorModel &m) { m.validateFrequencies(); },
          [](const EditorSnapshot &s) {
              return s.unvalidated.none() && codec::readFmSlot(s.image, 2) == 99500;
          } },
        { "save the backup", [](EditorModel &m) { ASSERT_TRUE(m.saveBackup()); },
          [](const EditorSnapshot &s) {
              return s.backupAvailable && s.status == text::kBackupSaved;
          } },
        { "writing turned off", [](EditorModel &m) { m.transfers().disableWriting(); },
          [](const EditorSnapshot &s) { return !s.writeEnabled; } },
    };
    return table;
}

// Puts 95.0 in each box. Slots left at 0 would show ".0", which is out of the band, and the
// validating step would then raise message boxes.
void loadWithBoxesInTheBand(Bench &bench)
{
    for (std::size_t k = 0; k < layout::kFmSlots; ++k)
        codec::writeFmSlot(bench.image(), k, 95000);
    bench.load();
}

} // namespace

TEST(EditorSnapshot, EachEditShowsInTheMemberThatHoldsIt)
{
    Bench bench;
    const EditorSnapshot start = bench.model.snapshot();
    EXPECT_EQ(start.boxTexts[0], EditorModel::kInitialBoxText);
    EXPECT_EQ(start.sliders[rowOf("contrast")].position, *row("contrast").initial);
    EXPECT_FALSE(start.chosen[rowOf("repeat")]);
    EXPECT_EQ(start.image, SettingsImage {});

    loadWithBoxesInTheBand(bench);
    EditorSnapshot before = bench.model.snapshot();
    EXPECT_NE(before, start);
    EXPECT_EQ(before.status, text::kLoaded);
    EXPECT_EQ(before.boxTexts[0], "95.0");
    for (const Step &step : steps()) {
        SCOPED_TRACE(step.name);
        step.edit(bench.model);
        const EditorSnapshot after = bench.model.snapshot();
        EXPECT_NE(after, before);
        EXPECT_TRUE(step.shows(after));
        // Each step is compared with its predecessor rather than with the start, so an edit that
        // leaves no trace fails even after earlier edits have changed the snapshot.
        before = after;
    }
    // The typed frequency is in the band and the backup succeeds, so none of the steps has cause
    // for a message.
    EXPECT_TRUE(bench.recorder.boxes.empty());
}

TEST(EditorSnapshot, TheSameEditsGiveEqualSnapshots)
{
    Bench one, other;
    loadWithBoxesInTheBand(one);
    loadWithBoxesInTheBand(other);
    for (const Step &step : steps()) {
        SCOPED_TRACE(step.name);
        step.edit(one.model);
        // Here the first model is one step ahead. The inequality shows that the comparison notices
        // this edit, without which the equality below would prove little.
        EXPECT_FALSE(one.model.snapshot() == other.model.snapshot());
        step.edit(other.model);
        EXPECT_TRUE(one.model.snapshot() == other.model.snapshot());
    }
}
