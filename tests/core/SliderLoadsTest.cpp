// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a load writes through the sliders of a page not made yet: a slider
// that moves stores its value in canonical form, one already there stores
// nothing, one that cannot take the value stays and keeps the bytes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/Codecs.h"
#include "core/SliderLoads.h"

using namespace orvex;
using layout::Field;

namespace {

using Word = std::array<std::uint8_t, 3>;

void setWord(SettingsImage &image, std::size_t offset, Word bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image.set(offset + i, bytes[i]);
}

Word word(const SettingsImage &image, std::size_t offset)
{
    return { image.at(offset), image.at(offset + 1), image.at(offset + 2) };
}

constexpr std::size_t kBass = layout::offsetOf(Field::Bass);
constexpr std::size_t kSound3D = layout::offsetOf(Field::Sound3D);

struct LevelCase
{
    const char *what;
    int before; // where the bass slider stands
    Word stored; // the bass word loaded
    int after; // where it stands then
    Word written; // the bass word after the load
};

const LevelCase kLevelCases[] = {
    { "a move to a stored level writes its row", 5, { 1, 2, 38 }, 3, { 106, 102, 38 } },
    { "a slider already at the level keeps odd low bytes", 3, { 1, 2, 38 }, 3, { 1, 2, 38 } },
    { "the initial position is the middle level", 5, { 9, 9, 64 }, 5, { 9, 9, 64 } },
    { "an unknown high byte reads as the middle level, written when it moves",
      8,
      { 0, 0, 200 },
      5,
      { 2, 0, 64 } },
    { "an unknown high byte at the middle level stays", 5, { 0, 0, 200 }, 5, { 0, 0, 200 } },
};

TEST(LevelSliders, ALoadRewritesALevelOnlyWhenItsSliderMoves)
{
    for (const LevelCase &c : kLevelCases) {
        SCOPED_TRACE(c.what);
        SettingsImage image;
        setWord(image, kBass, c.stored);
        setWord(image, kSound3D, { 7, 7, 76 }); // level 6, away from the initial 5
        sliderload::LevelSliders sliders;
        sliders.bass = c.before;
        sliders.load(image);
        EXPECT_EQ(sliders.bass, c.after);
        EXPECT_EQ(word(image, kBass), c.written);
        EXPECT_EQ(sliders.sound3D, 6);
        EXPECT_EQ(word(image, kSound3D), (Word { 206, 204, 76 }));
    }
}

TEST(BandSliders, BeforeTheChooserIsFilledALoadWritesNothing)
{
    SettingsImage image;
    setWord(image, layout::bandGainOffset(0, 0), { 7, 1, 1 });
    const SettingsImage loaded = image;
    sliderload::BandSliders sliders;
    sliders.showPresetGains(image);
    EXPECT_EQ(image, loaded);
    EXPECT_EQ(sliders.positions[0], 0);
}

TEST(BandSliders, TheFirstPresetsBandsAreRewrittenWhereTheirSliderMoves)
{
    SettingsImage image;
    setWord(image, layout::bandGainOffset(0, 0),
            { 0, 9, 9 }); // 0: the slider is there, odd bytes stay
    setWord(image, layout::bandGainOffset(0, 1), { 5, 9, 9 }); // 5: moves, rewritten
    setWord(image, layout::bandGainOffset(0, 2), { 250, 0, 0 }); // -6: moves, rewritten
    setWord(image, layout::bandGainOffset(0, 3), { 30, 1, 2 }); // 30: beyond the top, kept
    setWord(image, layout::bandGainOffset(0, 4), { 200, 0, 0 }); // -56: beyond the bottom, kept
    setWord(image, layout::bandGainOffset(1, 0), { 5, 9, 9 }); // another preset: never touched
    sliderload::BandSliders sliders;
    sliders.fillChooser(image);
    EXPECT_EQ(sliders.preset, 0u);
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 0)), (Word { 0, 9, 9 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 1)), (Word { 5, 0, 0 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 2)), (Word { 250, 255, 255 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 3)), (Word { 30, 1, 2 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 4)), (Word { 200, 0, 0 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(1, 0)), (Word { 5, 9, 9 }));
    EXPECT_EQ(sliders.positions, (std::array<int, 5> { 0, 5, -6, 0, 0 }));

    // The next load: a gain beyond the slider where it stood before is
    // written, one the slider stands at again is not.
    setWord(image, layout::bandGainOffset(0, 1), { 5, 3, 3 });
    setWord(image, layout::bandGainOffset(0, 3), { 0, 4, 4 });
    setWord(image, layout::bandGainOffset(0, 4), { 2, 4, 4 });
    sliders.showPresetGains(image);
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 1)), (Word { 5, 3, 3 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 3)), (Word { 0, 4, 4 }));
    EXPECT_EQ(word(image, layout::bandGainOffset(0, 4)), (Word { 2, 0, 0 }));
    EXPECT_EQ(sliders.positions, (std::array<int, 5> { 0, 5, -6, 0, 2 }));
}

} // namespace
