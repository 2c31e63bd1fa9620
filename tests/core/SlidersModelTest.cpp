// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The single sliders in the model (contrast, bass, 3D sound): where they
// start, what a move stores and says, and what a load shows and rewrites.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Bindings.h"
#include "core/Codecs.h"
#include "core/Messages.h"
#include "tests/core/ModelBench.h"

using namespace orvex;
using orvex::testing::Bench;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The result of find is dereferenced without a check, so a key passed here must name an existing
// binding.
const bindings::Binding &row(const char *key)
{
    return *bindings::find(key);
}

TEST(SlidersModel, StartAtFiveWithTheDesignsLabelsAndStoreNothing)
{
    Bench bench;
    // Bass starts with a single space and the other two with an empty text, so the labels are
    // compared exactly and not just for being blank.
    for (const auto &[key, label] :
         { std::pair { "contrast", "" }, { "sound.bass", " " }, { "sound.3d", "" } }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(bench.model.slider(row(key)).position, 5);
        EXPECT_EQ(bench.model.slider(row(key)).label, label);
    }
    EXPECT_EQ(bench.image(), SettingsImage {});
}

// A move shows the level, stores it in the field's encoding and says what
// the design says; no other byte changes.
struct MoveCase
{
    const char *key;
    int level;
    // All three bytes must be given, since the test reads indexes 0 to 2 even for contrast, whose
    // level sits in the first: 7 is stored as 70.
    Bytes word; // the field's three bytes after the move
    bool warns;
};

class SliderMove : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(SliderMove, StoresTheLevelAndSaysWhatTheDesignSays)
{
    const MoveCase &c = GetParam();
    Bench bench;
    const std::size_t offset = layout::offsetOf(row(c.key).field);
    SettingsImage expected = bench.image();
    // The expected image is the starting one with only the field's three bytes replaced. Comparing
    // whole images then catches a stray write to a neighbouring byte as well as a wrong encoding.
    for (std::size_t i = 0; i < 3; ++i)
        expected.set(offset + i, c.word[i]);
    bench.model.moveSlider(row(c.key), c.level);
    EXPECT_EQ(bench.image(), expected);
    EXPECT_EQ(bench.model.slider(row(c.key)).label, std::to_string(c.level));
    EXPECT_EQ(bench.recorder.statuses,
              c.warns ? std::vector<std::string> { text::kUnsavedWarning }
                      : std::vector<std::string> {});
    // Out of reach of the slider: nothing.
    bench.model.moveSlider(row(c.key), 11);
    // Level 11 is one past the top of 0 to 10, so the image must still hold the level stored by
    // the move before it.
    EXPECT_EQ(bench.image(), expected);
}

const MoveCase kMoves[] = {
    { "contrast", 7, { 70, 0, 0 }, true },
    { "sound.bass", 7, { 154, 153, 89 }, false },
    { "sound.3d", 0, { 6, 0, 0 }, false },
};

INSTANTIATE_TEST_SUITE_P(Sliders, SliderMove, ::testing::ValuesIn(kMoves));

// A slider bound to the file and missing above would go untested.
TEST(SliderMove, TheTableNamesEverySingleSlider)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        // Other controls are passed over, and so are sliders whose field repeats; only a field
        // that occurs once needs a row in kMoves.
        if (binding.control != bindings::Control::Slider
            || layout::entry(binding.field).repeats != 1)
            continue;
        EXPECT_TRUE(std::any_of(std::begin(kMoves), std::end(kMoves), [&](const MoveCase &c) {
            return c.key == binding.key;
        })) << binding.key;
    }
}

// A load shows the decoded level; the field is rewritten only when the
// slider had to move to show it.
struct LoadCase
{
    // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char *name;
    const char *key;
    Bytes loaded;
    int before; // where the slider stood
    int shown;
    // Its size sets how many bytes are compared after the load: three for the sound fields, one
    // for contrast.
    Bytes after;
};

class SliderLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(SliderLoad, ShowsTheDecodedLevelAndRewritesOnlyAMovedSlider)
{
    const LoadCase &c = GetParam();
    Bench bench;
    const bindings::Binding &slider = row(c.key);
    // The slider is placed before the load because its old position decides the outcome. With 9,
    // 9, 200 loaded, a slider at 5 keeps those bytes, while one at 3 moves to 5 and the field
    // becomes 2, 0, 64.
    bench.model.moveSlider(slider, c.before);
    const std::size_t offset = layout::offsetOf(slider.field);
    bench.setBytes(offset, c.loaded);
    bench.load();
    EXPECT_EQ(bench.model.slider(slider).position, c.shown);
    EXPECT_EQ(bench.model.slider(slider).label, std::to_string(c.shown));
    EXPECT_EQ(bench.bytes(offset, c.after.size()), c.after);
    EXPECT_EQ(bench.model.status(), text::kLoaded);
}

// Contrast is the stored byte divided by ten and rounded: 55 gives 5.5 and so 6, 45 gives 4.5 and
// so 4. A slider that moves then stores ten times its level, which turns 55 into 60, while 44
// stays 44 under a slider already at 4.
INSTANTIATE_TEST_SUITE_P(
        Levels, SliderLoad,
        ::testing::Values(LoadCase { "UnknownHighByteOnASliderAtFive",
                                     "sound.3d",
                                     { 9, 9, 200 },
                                     5,
                                     5,
                                     { 9, 9, 200 } },
                          LoadCase { "UnknownHighByteMovesTheSliderToFive",
                                     "sound.3d",
                                     { 9, 9, 200 },
                                     3,
                                     5,
                                     { 2, 0, 64 } },
                          LoadCase { "HighByteAloneDecidesTheLevel",
                                     "sound.bass",
                                     { 0, 0, 38 },
                                     5,
                                     3,
                                     { 106, 102, 38 } },
                          LoadCase { "UnmovedSliderKeepsTheLoadedWord",
                                     "sound.bass",
                                     { 0, 0, 38 },
                                     3,
                                     3,
                                     { 0, 0, 38 } },
                          LoadCase { "TopOfTheTable",
                                     "sound.bass",
                                     { 254, 255, 127 },
                                     5,
                                     10,
                                     { 254, 255, 127 } },
                          LoadCase {
                                  "BottomOfTheTable", "sound.3d", { 1, 2, 0 }, 5, 0, { 6, 0, 0 } },
                          // Contrast: halves go to the even neighbour.
                          LoadCase { "ContrastHalfToEven", "contrast", { 55 }, 5, 6, { 60 } },
                          LoadCase { "ContrastTop", "contrast", { 105 }, 5, 10, { 100 } },
                          LoadCase { "ContrastBottom", "contrast", { 0 }, 5, 0, { 0 } },
                          LoadCase { "ContrastRoundedDown", "contrast", { 45 }, 5, 4, { 40 } },
                          LoadCase { "ContrastUnmoved", "contrast", { 44 }, 4, 4, { 44 } },
                          LoadCase { "ContrastAtFive", "contrast", { 50 }, 5, 5, { 50 } }),
        [](const ::testing::TestParamInfo<LoadCase> &info) {
            return std::string(info.param.name);
        });

TEST(SlidersModel, AContrastBeyondTheSliderIsShownInTheLabelAndLeftAlone)
{
    Bench bench;
    const bindings::Binding &contrast = row("contrast");
    // A load of 30 first puts the slider at 3, away from its starting 5, so that a position of 3
    // later shows that it was left where it stood.
    bench.setBytes(layout::offsetOf(contrast.field), { 30 });
    bench.load();
    // 106 is the first byte beyond the slider: 10.6 rounds to 11, where 105 still rounds to 10.
    for (std::uint8_t loaded : { 106, 200, 255 }) {
        SCOPED_TRACE(static_cast<int>(loaded));
        bench.setBytes(layout::offsetOf(contrast.field), { loaded });
        bench.recorder.statuses.clear();
        bench.load();
        EXPECT_EQ(bench.model.slider(contrast).position, 3);
        EXPECT_TRUE(bench.model.slider(contrast).beyondSlider);
        EXPECT_EQ(bench.model.slider(contrast).label,
                  std::to_string(codec::readContrast(bench.image())));
        EXPECT_EQ(bench.image().at(layout::offsetOf(contrast.field)), loaded);
        EXPECT_EQ(bench.recorder.statuses, std::vector<std::string> { text::kLoaded });
    }
    // In the loop the label is checked against the codec's own reading; here the last byte, 255,
    // is pinned to a literal: 25.5 goes to the even 26.
    EXPECT_EQ(bench.model.slider(contrast).label, "26");
    // The next load within range shows it again.
    bench.setBytes(layout::offsetOf(contrast.field), { 30 });
    bench.load();
    // The slider stood at 3 all along, so the label has to be refreshed even though the position
    // does not change.
    EXPECT_EQ(bench.model.slider(contrast).label, "3");
}

} // namespace
