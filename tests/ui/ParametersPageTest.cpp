// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Parameters page: six option groups at their places, each bound to its
// byte with its status rule; codes it cannot show are left alone.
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

// Checks the page in both directions: a click on an option must reach the settings image, and a
// load must turn a stored byte back into a selected option. The table kGroups describes the six
// groups and drives the first two tests, which reach each group through a member pointer. The
// later tests use fixed byte offsets for the power-off, USB and recording-quality cases. All of
// them share the bench, whose image holds the bytes and whose context carries the status callback.
// A byte set directly in the image shows on the page only after page.load().
class ParametersPageTest : public ::testing::Test
{
protected:
    EditorBench bench;
    // Declared after the bench because it is built from the bench's window and context; members
    // are destroyed in reverse order, so the page also goes first.
    ui::ParametersPage page { &bench.window, bench.context };
};

struct GroupCase
{
    const char *array;
    // A pointer to the page's accessor, so that one loop can ask the fixture's own page for each
    // group.
    OptionGroup *(ui::ParametersPage::*group)() const;
    std::size_t offset;
    // The codes run from 0 to options - 1; the USB group, with 2, has only codes 0 and 1.
    int options;
    const char *frame;
    const char *frameCaption;
    int left, top; // the frame, twips
    const char *lastCaption;
};

// The frames form a grid of three columns, at 0, 2280 and 4560 twips, and two rows, at 240 and
// 2760. Rows of this table follow the option arrays, not the frame numbers: Option7 sits in
// Frame1.
const GroupCase kGroups[] = {
    { "Option3", &ui::ParametersPage::repeatMode, layout::offsetOf(layout::Field::RepeatMode), 6,
      "Frame2", "Modes répétition", 0, 240, "Aléatoire répété" },
    { "Option4", &ui::ParametersPage::recordingQuality,
      layout::offsetOf(layout::Field::RecordingQuality), 7, "Frame3", "Qualité d'enregistrement",
      2280, 240, "48 Khz" },
    { "Option5", &ui::ParametersPage::scrollSpeed, layout::offsetOf(layout::Field::ScrollSpeed), 6,
      "Frame4", "Vitesse défilement des titres", 4560, 240, "X 8" },
    { "Option6", &ui::ParametersPage::powerOff, layout::offsetOf(layout::Field::PowerOff), 5,
      "Frame5", "extinction automatique", 0, 2760, "10 mn" },
    { "Option7", &ui::ParametersPage::backlight, layout::offsetOf(layout::Field::Backlight), 6,
      "Frame1", "Extinction rétroéclairage", 2280, 2760, "Aucun éclairage" },
    { "Option8", &ui::ParametersPage::usbMode, layout::offsetOf(layout::Field::UsbMode), 2,
      "Frame6", "USB", 4560, 2760, "Clef USB +charge" },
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
        // Only the corner is compared, so the width and height given as 0 play no part.
        EXPECT_EQ(frame->pos(), ui::twipsRect(g.left, g.top, 0, 0).topLeft());
        OptionGroup *group = (page.*g.group)();
        ASSERT_EQ(group->count(), g.options);
        EXPECT_EQ(group->option(g.options - 1)->text(), toQString(g.lastCaption));
        EXPECT_EQ(group->option(0)->parentWidget(), frame);
        EXPECT_EQ(group->option(1)->objectName(), QStringLiteral("%1_1").arg(toQString(g.array)));
        // -1 means that no option is selected, which is the state before any load or click.
        EXPECT_EQ(group->selected(), -1);
    }
    // Two options wider than their column, and the USB pair spaced apart.
    EXPECT_EQ(page.backlight()->option(4)->geometry(), ui::twipsRect(120, 1200, 2055, 255));
    EXPECT_EQ(page.powerOff()->option(3)->geometry(), ui::twipsRect(120, 1080, 1215, 255));
    EXPECT_EQ(page.usbMode()->option(1)->geometry(), ui::twipsRect(120, 600, 1935, 255));
}

TEST_F(ParametersPageTest, ChoosingAnOptionWarnsThenStoresItsIndexInTheFirstByteOnly)
{
    for (const auto &g : kGroups) {
        SCOPED_TRACE(g.array);
        OptionGroup *group = (page.*g.group)();
        // Counting down from the last option makes each click pick a button that is not yet
        // checked, as the group starts with none selected.
        for (int i = g.options - 1; i >= 0; --i) {
            SettingsImage before = bench.image;
            std::vector<int> byteWhenWarned;
            // The callback reads the byte at the moment of the warning, which shows the order of
            // the two steps; looking only after the click could not. It is set anew on each pass
            // because it fills that pass's vector.
            bench.context.setStatus = [&](const QString &text) {
                EXPECT_EQ(text, toQString(text::kUnsavedWarning));
                byteWhenWarned.push_back(bench.image.at(g.offset));
            };
            group->option(i)->click();
            EXPECT_EQ(bench.image.at(g.offset), i);
            // Exactly one warning per click; this must hold before element 0 is read below.
            ASSERT_EQ(byteWhenWarned.size(), 1u);
            EXPECT_EQ(byteWhenWarned[0], before.at(g.offset)); // warned before storing
            // Turns the earlier copy into the expected image: with the chosen byte replaced, the
            // two must match in full.
            before.set(g.offset, static_cast<std::uint8_t>(i));
            EXPECT_EQ(bench.image, before); // no other byte moved
        }
    }
}

TEST_F(ParametersPageTest, FiveMinutesOfPowerOffIsCodeThreeAndTheRestOfTheWordStays)
{
    // Two different non-zero markers in the bytes after the power-off code at 282: a store wider
    // than one byte would overwrite them.
    bench.image.set(283, 0xAB);
    bench.image.set(284, 0xCD);
    OptionGroup *powerOff = page.powerOff();
    ASSERT_EQ(powerOff->option(3)->text(), QStringLiteral("5 mn"));
    powerOff->option(3)->click();
    // The stored code is the option's index, 3, and not the 5 of its caption.
    EXPECT_EQ(bench.image.at(282), 3);
    EXPECT_EQ(bench.image.at(283), 0xAB);
    EXPECT_EQ(bench.image.at(284), 0xCD);
    EXPECT_EQ(bench.statuses, QStringList { toQString(text::kUnsavedWarning) });
}

TEST_F(ParametersPageTest, ALoadSelectsTheStoredCode)
{
    // 6 is the last of the seven recording-quality codes, so this also covers the upper end of the
    // range.
    bench.image.set(336, 6);
    page.load();
    EXPECT_EQ(page.recordingQuality()->selected(), 6);
    EXPECT_TRUE(page.recordingQuality()->option(6)->isChecked());
    EXPECT_EQ(page.recordingQuality()->option(6)->text(), QStringLiteral("48 Khz"));
}

TEST_F(ParametersPageTest, ACodeWithoutAnOptionSelectsNoneAndKeepsItsByte)
{
    // Both groups get a selection first, so that the -1 expected below proves the load cleared it
    // and is not just the starting state.
    page.powerOff()->option(1)->click();
    page.usbMode()->option(0)->click();
    bench.image.set(282, 5); // one past "10 mn"
    bench.image.set(309, 255);
    bench.statuses.clear();
    page.load();
    EXPECT_EQ(page.powerOff()->selected(), -1);
    EXPECT_EQ(page.usbMode()->selected(), -1);
    // Clearing the selection must not write anything back: the codes that cannot be shown are
    // still in the image after the load.
    EXPECT_EQ(bench.image.at(282), 5);
    EXPECT_EQ(bench.image.at(309), 255);
    // A valid code in the next load selects again.
    bench.image.set(282, 2);
    page.load();
    EXPECT_EQ(page.powerOff()->selected(), 2);
}

} // namespace
} // namespace orvex::windowtest
