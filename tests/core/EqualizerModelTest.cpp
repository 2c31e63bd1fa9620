// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equalizer's rules in the model: the preset chooser over the five band
// sliders, "Valeurs par défaut" and "Mise à normal", gains the sliders cannot
// take, text that names no preset, and the mode beside them.
#include <gtest/gtest.h>

#include "core/Bindings.h"
#include "core/Messages.h"
#include "tests/core/ModelBench.h"

using namespace orvex;
using orvex::testing::Bench;
using Bytes = std::vector<std::uint8_t>;
using Labels = std::vector<std::string>;

namespace {

// Checks how stored gains, band sliders, labels and the preset chooser keep in step. Each test
// builds a fresh bench, often plants raw gain bytes in the image and loads it, then drives the
// model and compares slider positions, labels, status and bytes. A gain is stored as three bytes,
// low byte first, and read from the first byte as a signed value. When a preset is chosen, a
// slider that moves writes its band back and one that stays leaves the bytes as they were.
constexpr std::size_t kJazz = 1;
constexpr std::size_t kRock = 3;

// Presets lie 15 bytes apart and bands 3 bytes apart: preset 3 starts at 390 and preset 1 at 360,
// so band 3 of preset 1 is at 360 + 9 = 369.
constexpr std::size_t gainAt(std::size_t preset, std::size_t band)
{
    return layout::bandGainOffset(preset, band);
}

struct EqualizerBench : Bench
{
    // The base is built first, so the model exists when its chooser is filled; every test here
    // therefore starts with preset 0 chosen.
    EqualizerBench() { model.fillPresetChooser(); }
};

TEST(EqualizerModel, StartUpChoosesTheFirstPresetAndShowsItsGains)
{
    EqualizerBench bench;
    EXPECT_EQ(bench.model.chosenPreset(), 0u);
    EXPECT_EQ(bench.model.presetText(), "normal");
    EXPECT_EQ(bench.bandLabels(), Labels(5, "0"));
    EXPECT_TRUE(bench.recorder.statuses.empty());
}

TEST(EqualizerModel, DefaultsAfterALoadWriteTheBuiltInCurveOfTheChosenPresetOnly)
{
    EqualizerBench bench;
    bench.load(Bytes(layout::kFileSize, 0));
    bench.model.choosePreset(kRock);
    bench.model.setDefaultCurve();
    EXPECT_EQ(bench.bands(), (std::vector<int> { 18, -4, -2, 14, 14 }));
    EXPECT_EQ(bench.bandLabels(), (Labels { "18", "-4", "-2", "14", "14" }));
    // Negative gains fill all three bytes: -4 is 16777216 - 4 = 0xFFFFFC, stored as 252, 255, 255.
    EXPECT_EQ(bench.bytes(390, 15),
              (Bytes { 18, 0, 0, 252, 255, 255, 254, 255, 255, 14, 0, 0, 14, 0, 0 }));
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    // The presets on either side, 2 and 4, must stay zero.
    EXPECT_EQ(bench.bytes(375, 15), Bytes(15, 0));
    EXPECT_EQ(bench.bytes(405, 15), Bytes(15, 0));
}

TEST(EqualizerModel, DefaultsBeforeAnyLoadAreFlat)
{
    EqualizerBench bench;
    bench.model.choosePreset(kRock);
    // Moves the bands off 0 first, so the zeros below can only come from the default curve, which
    // is flat until a load has succeeded.
    for (std::size_t b = 0; b < 5; ++b)
        bench.model.moveBand(b, 5);
    bench.model.setDefaultCurve();
    EXPECT_EQ(bench.bands(), std::vector<int>(5, 0));
}

TEST(EqualizerModel, ChoosingAPresetRewritesOnlyTheBandsWhoseSlidersMove)
{
    EqualizerBench bench;
    // Jazz as some other program left it: upper bytes that disagree with the
    // sign of the first byte.
    bench.setBytes(gainAt(kJazz, 0), { 12, 7, 7 });
    // 0xF6 is 246, and as a signed byte 246 - 256 = -10; the zero upper bytes do not make it
    // positive.
    bench.setBytes(gainAt(kJazz, 2), { 0xF6, 0, 0 });
    bench.setBytes(gainAt(kJazz, 3), { 0, 9, 9 });
    bench.load();
    ASSERT_EQ(bench.model.status(), text::kLoaded);
    bench.model.choosePreset(kJazz);
    EXPECT_EQ(bench.bands(), (std::vector<int> { 12, 0, -10, 0, 0 }));
    EXPECT_EQ(bench.bandLabels(), (Labels { "12", "0", "-10", "0", "0" }));
    // The load left preset 0 on show, so the rewriting, and with it the warning, comes from the
    // choice of preset.
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    EXPECT_EQ(bench.bytes(gainAt(kJazz, 0), 3), (Bytes { 12, 0, 0 }));
    EXPECT_EQ(bench.bytes(gainAt(kJazz, 2), 3), (Bytes { 246, 255, 255 }));
    EXPECT_EQ(bench.bytes(gainAt(kJazz, 3), 3), (Bytes { 0, 9, 9 })); // its slider stayed at 0
}

TEST(EqualizerModel, FlatOnAFlatPresetChangesNothing)
{
    EqualizerBench bench;
    bench.load(Bytes(layout::kFileSize, 0));
    const SettingsImage before = bench.image();
    bench.model.setFlat();
    EXPECT_EQ(bench.image(), before);
    EXPECT_EQ(bench.model.status(), text::kLoaded);
}

TEST(EqualizerModel, MovingABandWritesThatBandOfTheChosenPreset)
{
    EqualizerBench bench;
    bench.load(Bytes(layout::kFileSize, 0));
    bench.model.choosePreset(kJazz);
    bench.model.moveBand(3, -12);
    EXPECT_EQ(bench.bytes(369, 3), (Bytes { 244, 255, 255 }));
    EXPECT_EQ(bench.model.band(3).label, "-12");
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
}

TEST(EqualizerModel, ALoadShowsTheChosenPresetsGains)
{
    EqualizerBench bench;
    bench.setBytes(gainAt(0, 1), { 0xF6, 255, 255 });
    bench.setBytes(gainAt(0, 4), { 20, 0, 0 });
    bench.load();
    EXPECT_EQ(bench.bands(), (std::vector<int> { 0, -10, 0, 0, 20 }));
    EXPECT_EQ(bench.bandLabels(), (Labels { "0", "-10", "0", "0", "20" }));
    // Sliders 1 and 4 moved during the load, yet the status ends on loaded rather than on the
    // unsaved warning.
    EXPECT_EQ(bench.model.status(), text::kLoaded);
}

TEST(EqualizerModel, AGainBeyondTheSliderIsShownAndKeptUntilTheUserChangesIt)
{
    EqualizerBench bench;
    // Puts slider 1 at 3 so that staying put can be told from a reset to 0.
    bench.model.moveBand(1, 3);
    bench.setBytes(gainAt(0, 1), { 50, 1, 2 }); // reads +50
    bench.setBytes(gainAt(0, 2), { 0xC8, 0, 0 }); // reads -56
    bench.load();
    // Labels show the stored gain, not the slider position, which cannot go beyond -12 to 20.
    EXPECT_EQ(bench.bandLabels(), (Labels { "0", "50", "-56", "0", "0" }));
    EXPECT_EQ(bench.model.band(1).position, 3); // left where it was
    EXPECT_TRUE(bench.model.band(1).beyondSlider);
    EXPECT_EQ(bench.bytes(gainAt(0, 1), 3), (Bytes { 50, 1, 2 }));
    EXPECT_EQ(bench.bytes(gainAt(0, 2), 3), (Bytes { 0xC8, 0, 0 }));

    // Flattening must reach the image even for the band whose slider already
    // sat at 0.
    bench.model.setFlat();
    EXPECT_EQ(bench.bandLabels(), Labels(5, "0"));
    EXPECT_EQ(bench.bytes(gainAt(0, 1), 6), Bytes(6, 0));
}

TEST(EqualizerModel, TextNamingNoPresetLocksTheBandsAndWritesNothing)
{
    EqualizerBench bench;
    bench.setBytes(gainAt(kRock, 0), { 5, 0, 0 });
    bench.load();
    bench.model.choosePreset(kJazz);
    const SettingsImage before = bench.image();

    // Names are matched whole, with case and blanks counted: a prefix, a capital or a trailing
    // blank names no preset.
    for (const char *text : { "r", "ro", "Rock", "rock " }) {
        SCOPED_TRACE(text);
        bench.model.typePresetText(text);
        EXPECT_FALSE(bench.model.chosenPreset());
        EXPECT_FALSE(bench.model.bandsEnabled());
    }
    bench.model.moveBand(0, 7);
    bench.model.setDefaultCurve();
    bench.model.setFlat();
    bench.load(); // a reload in this state shows no preset
    EXPECT_EQ(bench.image(), before);

    bench.model.typePresetText("rock"); // a whole name chooses that preset
    EXPECT_EQ(bench.model.chosenPreset(), kRock);
    EXPECT_TRUE(bench.model.bandsEnabled());
    EXPECT_EQ(bench.bands(), (std::vector<int> { 5, 0, 0, 0, 0 }));

    // The entry chosen again from the list after typing unlocks the bands too.
    bench.model.typePresetText("xx");
    // Rock was already the last preset chosen, so this choice must not be skipped as a repeat.
    bench.model.choosePreset(kRock);
    EXPECT_TRUE(bench.model.bandsEnabled());
}

TEST(EqualizerModel, ClickingAValueLabelOnlyWarns)
{
    EqualizerBench bench;
    bench.load(Bytes(layout::kFileSize, 0));
    const SettingsImage before = bench.image();
    bench.model.clickBandLabel();
    EXPECT_EQ(bench.model.status(), text::kUnsavedWarning);
    EXPECT_EQ(bench.image(), before);
}

TEST(EqualizerModel, TheModeAndThePresetAreIndependent)
{
    EqualizerBench bench;
    bench.load(Bytes(layout::kFileSize, 0));
    bench.model.choosePreset(kRock);
    const bindings::Binding &mode = *bindings::find("equalizer.mode");
    bench.model.choose(mode, 11); // "Auto"
    // The mode has its own byte, 255, outside the gains, so neither choice disturbs the other.
    EXPECT_EQ(bench.image().at(255), 11);
    EXPECT_EQ(bench.model.chosenPreset(), kRock);
    bench.model.choosePreset(kJazz);
    EXPECT_EQ(bench.model.chosen(mode), 11);
}

} // namespace
