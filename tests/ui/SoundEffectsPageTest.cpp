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

// Works the sound-effects page as a user would, with mouse clicks, a key press and a simulated
// drag. After each action the tests compare the level the bar shows, the text of its label or the
// three bytes stored from the field's offset. The bars run on a reversed scale, so the top arrow,
// which lowers Qt's own value, raises the shown level. The last test checks that one background
// colour reaches the nested controls.
constexpr std::size_t kSound3D = layout::offsetOf(layout::Field::Sound3D);
constexpr std::size_t kBass = layout::offsetOf(layout::Field::Bass);

const QString kUnsaved = QString::fromUtf8(text::kUnsavedWarning);

// Asks the bar's own style where the arrow lies, so the click lands on it whatever style is in
// use. The option is filled by hand because QScrollBar's initStyleOption is protected. The point
// returned is in the bar's coordinates, as mouseClick expects.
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
    // The second of two clicks: the level goes from 6 through 5 to 4, and the bytes below are
    // those of the last level.
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrowCentre(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar->shownValue(), 4);
    EXPECT_EQ(h.bytes(kSound3D, 3), (std::vector<std::uint8_t> { 54, 51, 51 }));
    // Up goes the same way as the top arrow, from 4 to 5.
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->shownValue(), 5);
}

TEST(SoundEffectsPage, ADraggedThumbWritesOnlyWhenReleased)
{
    PageHarness<SoundEffectsPage> h;
    TopMaxScrollBar *bar = h.page->bassSlider();
    // Puts the bar in the state of a held thumb; until it is let go, moves change the position but
    // must not reach the bytes or the label.
    bar->setSliderDown(true);
    bar->setSliderPosition(-9); // nine, in the bar's reversed scale
    bar->setSliderPosition(-2);
    EXPECT_EQ(h.bytes(kBass, 3), (std::vector<std::uint8_t> { 0, 0, 0 }));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral(" "));
    // The release commits the last position only: the label reads 2, and the 9 passed on the way
    // leaves no trace.
    bar->setSliderDown(false);
    EXPECT_EQ(h.bytes(kBass, 3), (std::vector<std::uint8_t> { 158, 153, 25 }));
    EXPECT_EQ(h.page->bassLabel()->text(), QStringLiteral("2"));
}

TEST(SoundEffectsPage, EveryControlSharesThePageColour)
{
    PageHarness<SoundEffectsPage> h;
    const QColor pink(255, 192, 192);
    EXPECT_EQ(h.page->palette().color(QPalette::Window), pink);
    for (const char *name : { "Frame11", "Frame12", "Frame7", "Frame10", "Label15", "Label17",
                              "Option9_5", "Option10_1" }) {
        // findChild searches all levels, so controls inside the frames are found from the page
        // itself.
        auto *widget = h.page->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->palette().color(QPalette::Window), pink) << name;
    }
}
