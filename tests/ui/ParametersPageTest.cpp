// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Parameters page: six option groups at their places, captioned from
// the field table; their rules are the model's (tests/core/EditorModelTest.cpp).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>

#include "core/Messages.h"
#include "ui/OptionGroup.h"
#include "ui/ParametersPage.h"
#include "ui/Twips.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

using ui::OptionGroup;

class ParametersPageTest : public ::testing::Test
{
protected:
    EditorBench bench;
    ui::ParametersPage widget { &bench.window, bench.model };
    ui::testing::ParametersControls page { &widget, bench.model, [this] { bench.load(); } };
};

struct GroupCase
{
    const char *array;
    ui::testing::OptionsView (ui::testing::ParametersControls::*group)() const;
    std::size_t offset;
    int options;
    const char *frame;
    const char *frameCaption;
    int left, top; // the frame, twips
    const char *lastCaption;
};

const GroupCase kGroups[] = {
    { "Option3", &ui::testing::ParametersControls::repeatMode,
      layout::offsetOf(layout::Field::RepeatMode), 6, "Frame2", "Modes répétition", 0, 240,
      "Aléatoire répété" },
    { "Option4", &ui::testing::ParametersControls::recordingQuality,
      layout::offsetOf(layout::Field::RecordingQuality), 7, "Frame3", "Qualité d'enregistrement",
      2280, 240, "48 Khz" },
    { "Option5", &ui::testing::ParametersControls::scrollSpeed,
      layout::offsetOf(layout::Field::ScrollSpeed), 6, "Frame4", "Vitesse défilement des titres",
      4560, 240, "X 8" },
    { "Option6", &ui::testing::ParametersControls::powerOff,
      layout::offsetOf(layout::Field::PowerOff), 5, "Frame5", "extinction automatique", 0, 2760,
      "10 mn" },
    { "Option7", &ui::testing::ParametersControls::backlight,
      layout::offsetOf(layout::Field::Backlight), 6, "Frame1", "Extinction rétroéclairage", 2280,
      2760, "Aucun éclairage" },
    { "Option8", &ui::testing::ParametersControls::usbMode,
      layout::offsetOf(layout::Field::UsbMode), 2, "Frame6", "USB", 4560, 2760,
      "Clef USB +charge" },
};

TEST_F(ParametersPageTest, IsAHiddenFrameOfSixGroupsAtTheirPlaces)
{
    EXPECT_EQ(page.objectName(), QStringLiteral("parametre"));
    EXPECT_EQ(page.title(), QStringLiteral("Parametres"));
    EXPECT_TRUE(page.isHidden());
    for (const auto &g : kGroups) {
        SCOPED_TRACE(g.array);
        auto *frame = page.findChild<QGroupBox *>(toQString(g.frame));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), toQString(g.frameCaption));
        EXPECT_EQ(frame->pos(), ui::twipsRect(g.left, g.top, 0, 0).topLeft());
        auto group = (page.*g.group)();
        ASSERT_EQ(group->count(), g.options);
        EXPECT_EQ(group->option(g.options - 1)->text(), toQString(g.lastCaption));
        EXPECT_EQ(group->option(0)->parentWidget(), frame);
        EXPECT_EQ(group->option(1)->objectName(), QStringLiteral("%1_1").arg(toQString(g.array)));
        EXPECT_EQ(group->selected(), -1);
    }
    // Two options wider than their column, and the USB pair spaced apart.
    EXPECT_EQ(page.backlight()->option(4)->geometry(), ui::twipsRect(120, 1200, 2055, 255));
    EXPECT_EQ(page.powerOff()->option(3)->geometry(), ui::twipsRect(120, 1080, 1215, 255));
    EXPECT_EQ(page.usbMode()->option(1)->geometry(), ui::twipsRect(120, 600, 1935, 255));
}

} // namespace
} // namespace orvex::windowtest
