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

constexpr std::size_t kContrastByte = layout::offsetOf(layout::Field::Contrast);

class GeneralPageTest : public ::testing::Test
{
protected:
    void load(std::uint8_t contrastByte)
    {
        bench.image.set(kContrastByte, contrastByte);
        bench.statuses.clear();
        page.load();
    }

    EditorBench bench;
    ui::GeneralPage widget { &bench.window, bench.model };
    ui::testing::GeneralControls page { &widget, bench.model, [this] { bench.load(); } };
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
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub); // the arrow at the top
    EXPECT_EQ(slider->shownValue(), 6);
    EXPECT_EQ(bench.image.at(kContrastByte), 60);
    slider->triggerAction(QAbstractSlider::SliderToMinimum); // the top end
    EXPECT_EQ(slider->shownValue(), 10);
    EXPECT_EQ(page.contrastLabel()->text(), QStringLiteral("10"));
}

TEST_F(GeneralPageTest, ADraggedThumbStoresOnceOnRelease)
{
    slider->setSliderDown(true);
    for (int level : { 6, 8, 9 })
        slider->setSliderPosition(-level);
    EXPECT_EQ(bench.image.at(kContrastByte), 0);
    EXPECT_TRUE(bench.statuses.isEmpty());
    slider->setSliderDown(false);
    EXPECT_EQ(bench.image.at(kContrastByte), 90);
    EXPECT_EQ(bench.statuses.size(), 1);
}

} // namespace
} // namespace orvex::windowtest
