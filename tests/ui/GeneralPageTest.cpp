// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The General page: the contrast slider and its label, and the A<>B-Rec key.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "ui/GeneralPage.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

// Ties the widgets to the settings image in both directions: moving the slider writes ten times
// the level to the contrast byte and reports a status, while loading turns the byte back into a
// level. The tests act on the widgets or the image, then compare the slider, the label, the stored
// byte and the recorded statuses.
constexpr std::size_t kContrastByte = layout::offsetOf(layout::Field::Contrast);

class GeneralPageTest : public ::testing::Test
{
protected:
    // Clears the statuses before the load, so whatever is recorded afterwards comes from the load
    // alone.
    void load(std::uint8_t contrastByte)
    {
        bench.image.set(kContrastByte, contrastByte);
        bench.statuses.clear();
        page.load();
    }

    // Declaration order matters: the page is built from the bench's window and context, and the
    // slider pointer comes from the page.
    EditorBench bench;
    ui::GeneralPage page { &bench.window, bench.context };
    ui::TopMaxScrollBar *slider = page.contrastSlider();
};

TEST_F(GeneralPageTest, StartsAtFiveWithAnEmptyLabelAndStoresNothing)
{
    EXPECT_EQ(slider->shownValue(), 5);
    EXPECT_EQ(slider->top(), 10);
    EXPECT_EQ(slider->bottom(), 0);
    EXPECT_TRUE(page.contrastLabel()->text().isEmpty());
    EXPECT_EQ(bench.image, SettingsImage {});
    EXPECT_EQ(page.abRecGroup()->selected(), -1);
}

TEST_F(GeneralPageTest, TheTopArrowRaisesTheContrast)
{
    // The bar holds the level negated, so subtracting a step takes -5 to -6, shown as 6, and the
    // minimum is the highest level.
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub); // the arrow at the top
    EXPECT_EQ(slider->shownValue(), 6);
    EXPECT_EQ(bench.image.at(kContrastByte), 60);
    slider->triggerAction(QAbstractSlider::SliderToMinimum); // the top end
    EXPECT_EQ(slider->shownValue(), 10);
    EXPECT_EQ(page.contrastLabel()->text(), QStringLiteral("10"));
}

TEST_F(GeneralPageTest, MovingTheSliderShowsTheLevelWarnsAndStoresTenTimesIt)
{
    slider->setShownValue(7);
    EXPECT_EQ(bench.image.at(kContrastByte), 70);
    EXPECT_EQ(page.contrastLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(bench.statuses, QStringList { toQString(text::kUnsavedWarning) });
    EXPECT_EQ(bench.image.at(kContrastByte + 1), 0); // the rest of the word stays
}

TEST_F(GeneralPageTest, ADraggedThumbStoresOnceOnRelease)
{
    // While the thumb is held, positions 6, 8 and 9 leave the byte and the statuses untouched;
    // release stores only the last one, as 90.
    slider->setSliderDown(true);
    for (int level : { 6, 8, 9 })
        slider->setSliderPosition(-level);
    EXPECT_EQ(bench.image.at(kContrastByte), 0);
    EXPECT_TRUE(bench.statuses.isEmpty());
    slider->setSliderDown(false);
    EXPECT_EQ(bench.image.at(kContrastByte), 90);
    EXPECT_EQ(bench.statuses.size(), 1);
}

TEST_F(GeneralPageTest, LoadingShowsTheRoundedLevelAndRewritesTheByteOnlyWhenTheSliderMoves)
{
    // The cases share one page, so their order counts: each starts from the level the previous one
    // left. Had 44 come first, the slider would have moved from 5 to 4 and the byte would have
    // become 40.
    struct Case
    {
        std::uint8_t loaded;
        int shown;
        std::uint8_t stored; // the byte after the load
    } cases[] = {
        { 55, 6, 60 }, // halves go to the even neighbour
        { 105, 10, 100 }, { 0, 0, 0 },
        { 45, 4, 40 },    { 44, 4, 44 }, // the slider is already at 4: nothing runs, the byte stays
        { 50, 5, 50 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loaded));
        load(c.loaded);
        EXPECT_EQ(slider->shownValue(), c.shown);
        EXPECT_EQ(page.contrastLabel()->text(), QString::number(c.shown));
        EXPECT_EQ(bench.image.at(kContrastByte), c.stored);
    }
}

TEST_F(GeneralPageTest, ALevelBeyondTheSliderIsShownInTheLabelAndLeftAlone)
{
    load(30); // the A<>B-Rec group settles too
    // 106 is the first byte out of range: 10.6 rounds to 11, while 105 still rounds to 10.
    for (std::uint8_t loaded : { 106, 200, 255 }) {
        SCOPED_TRACE(static_cast<int>(loaded));
        load(loaded);
        EXPECT_EQ(slider->shownValue(), 3);
        EXPECT_EQ(page.contrastLabel()->text(), QString::number(codec::readContrast(bench.image)));
        EXPECT_EQ(bench.image.at(kContrastByte), loaded);
        EXPECT_TRUE(bench.statuses.isEmpty());
    }
    // 255 gives 25.5, and the half goes to the even 26.
    EXPECT_EQ(page.contrastLabel()->text(), QStringLiteral("26"));
    // The next load within range shows it again.
    load(30);
    // The slider stood at 3 throughout, so the label is refreshed by the load itself, not by a
    // move.
    EXPECT_EQ(page.contrastLabel()->text(), QStringLiteral("3"));
}

TEST_F(GeneralPageTest, ChoosingAnABRecFunctionStoresItThenWarns)
{
    std::vector<int> byteWhenWarned;
    // Samples the key's byte at the moment of each warning, which makes the order of storing and
    // warning visible.
    bench.context.setStatus = [&](const QString &) {
        byteWhenWarned.push_back(bench.image.at(layout::offsetOf(layout::Field::ABRecKey)));
    };
    page.abRecGroup()->option(3)->click();
    EXPECT_EQ(page.abRecGroup()->option(3)->text(), QStringLiteral("Saut 10 titres"));
    EXPECT_EQ(bench.image.at(layout::offsetOf(layout::Field::ABRecKey)), 3);
    EXPECT_EQ(byteWhenWarned, std::vector<int> { 3 }); // the warning came after the byte
}

} // namespace
} // namespace orvex::windowtest
