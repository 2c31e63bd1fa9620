// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include "core/Layout.h"
#include "core/Messages.h"
#include "tests/ui/PageHarness.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/SoundEffectsPage.h"

using namespace orvex;
using namespace orvex::ui;
using orvex::ui::testing::PageHarness;

namespace {

constexpr std::size_t kSound3D = layout::offsetOf(layout::Field::Sound3D);
constexpr std::size_t kBass = layout::offsetOf(layout::Field::Bass);

const QString kUnsaved = QString::fromUtf8(text::kUnsavedWarning);

QPoint arrowCentre(QScrollBar *bar, QStyle::SubControl arrow)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).center();
}

} // namespace

TEST(SoundEffectsPage, MovingTheBassSliderWritesItsLevelCodeAndLeavesTheStatusAlone)
{
    PageHarness<SoundEffectsPage> h;
    h.status = QStringLiteral("fichier bien chargé");
    h.page->bassSlider()->setShownValue(7);
    EXPECT_EQ(h.bytes(kBass, 3), (std::vector<std::uint8_t> { 154, 153, 89 }));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(h.status, QStringLiteral("fichier bien chargé"));
    EXPECT_EQ(h.bytes(kSound3D, 3), (std::vector<std::uint8_t> { 0, 0, 0 }));
}

TEST(SoundEffectsPage, TheTopArrowAndTheUpKeyRaiseTheLevelAndTheBottomArrowLowersIt)
{
    PageHarness<SoundEffectsPage> h;
    h.show();
    TopMaxScrollBar *bar = h.page->sound3DSlider();
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrowCentre(bar, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(bar->shownValue(), 6);
    EXPECT_EQ(h.page->sound3DLabel()->text(), QStringLiteral("6"));
    EXPECT_EQ(h.bytes(kSound3D, 3), (std::vector<std::uint8_t> { 206, 204, 76 }));
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrowCentre(bar, QStyle::SC_ScrollBarAddLine));
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrowCentre(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar->shownValue(), 4);
    EXPECT_EQ(h.bytes(kSound3D, 3), (std::vector<std::uint8_t> { 54, 51, 51 }));
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->shownValue(), 5);
}

TEST(SoundEffectsPage, ADraggedThumbWritesOnlyWhenReleased)
{
    PageHarness<SoundEffectsPage> h;
    TopMaxScrollBar *bar = h.page->bassSlider();
    bar->setSliderDown(true);
    bar->setSliderPosition(-9); // nine, in the bar's reversed scale
    bar->setSliderPosition(-2);
    EXPECT_EQ(h.bytes(kBass, 3), (std::vector<std::uint8_t> { 0, 0, 0 }));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral(" "));
    bar->setSliderDown(false);
    EXPECT_EQ(h.bytes(kBass, 3), (std::vector<std::uint8_t> { 158, 153, 25 }));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral("2"));
}

// A load shows the decoded level; the level code is rewritten only when the
// slider had to move to show it.
struct LevelLoadCase
{
    const char *name;
    std::size_t field;
    std::vector<std::uint8_t> loaded;
    int sliderBefore;
    int shown;
    std::vector<std::uint8_t> after;
};

class SoundEffectsLoad : public ::testing::TestWithParam<LevelLoadCase>
{
};

TEST_P(SoundEffectsLoad, ShowsTheDecodedLevelAndRewritesOnlyAMovedSlider)
{
    const LevelLoadCase &c = GetParam();
    PageHarness<SoundEffectsPage> h;
    TopMaxScrollBar *slider = c.field == kBass ? h.page->bassSlider() : h.page->sound3DSlider();
    QLabel *label = c.field == kBass ? h.page->bassLabel() : h.page->sound3DLabel();
    slider->setShownValue(c.sliderBefore);
    h.setBytes(c.field, c.loaded);
    h.load();
    EXPECT_EQ(slider->shownValue(), c.shown);
    EXPECT_EQ(label->text(), QString::number(c.shown));
    EXPECT_EQ(h.bytes(c.field, 3), c.after);
}

INSTANTIATE_TEST_SUITE_P(
        Levels, SoundEffectsLoad,
        ::testing::Values(
                LevelLoadCase { "UnknownHighByteOnASliderAtFive",
                                kSound3D,
                                { 9, 9, 200 },
                                5,
                                5,
                                { 9, 9, 200 } },
                LevelLoadCase { "UnknownHighByteMovesTheSliderToFive",
                                kSound3D,
                                { 9, 9, 200 },
                                3,
                                5,
                                { 2, 0, 64 } },
                LevelLoadCase { "HighByteAloneDecidesTheLevel",
                                kBass,
                                { 0, 0, 38 },
                                5,
                                3,
                                { 106, 102, 38 } },
                LevelLoadCase { "UnmovedSliderKeepsTheLoadedWord",
                                kBass,
                                { 0, 0, 38 },
                                3,
                                3,
                                { 0, 0, 38 } },
                LevelLoadCase {
                        "TopOfTheTable", kBass, { 254, 255, 127 }, 5, 10, { 254, 255, 127 } },
                LevelLoadCase { "BottomOfTheTable", kSound3D, { 1, 2, 0 }, 5, 0, { 6, 0, 0 } }),
        [](const ::testing::TestParamInfo<LevelLoadCase> &info) {
            return std::string(info.param.name);
        });

TEST(SoundEffectsPage, TheLabelShowsTheLevelEvenWhenTheSliderDidNotMove)
{
    PageHarness<SoundEffectsPage> h;
    h.setBytes(kSound3D, { 2, 0, 64 });
    h.load();
    EXPECT_EQ(h.page->sound3DLabel()->text(), QStringLiteral("5"));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral("0"));
}

TEST(SoundEffectsPage, HeadphoneTypeWarnsOfUnsavedChangesAndFocusDoesNot)
{
    PageHarness<SoundEffectsPage> h;
    h.status = QStringLiteral("fichier bien chargé");
    h.page->focusGroup()->option(1)->click(); // "Aigües"
    EXPECT_EQ(h.image.at(588), 1);
    EXPECT_EQ(h.status, QStringLiteral("fichier bien chargé"));

    h.page->outputTypeGroup()->option(2)->click(); // "Casque"
    EXPECT_EQ(h.image.at(606), 2);
    EXPECT_EQ(h.status, kUnsaved);
}

TEST(SoundEffectsPage, EveryControlSharesThePageColour)
{
    PageHarness<SoundEffectsPage> h;
    const QColor pink(255, 192, 192);
    EXPECT_EQ(h.page->palette().color(QPalette::Window), pink);
    for (const char *name : { "Frame11", "Frame12", "Frame7", "Frame10", "Label15", "Label17",
                              "Option9_5", "Option10_1" }) {
        auto *widget = h.page->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->palette().color(QPalette::Window), pink) << name;
    }
}
