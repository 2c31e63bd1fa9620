// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every view follows the model: whatever changes the model (a load, a rule,
// a user's edit on any page), each bound control, the equalizer's chooser
// and buttons, the FM boxes and their colours, the status line and the two
// transfer buttons show the model's state; and each user edit reaches the
// model.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Bindings.h"
#include "core/Equalizer.h"
#include "ui/FmPresetsPage.h"
#include "ui/TopMaxScrollBar.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

// The design's names of the bound controls.
const std::pair<const char *, const char *> kGroups[] = {
    { "Option2", "fm.preset" },    { "Option1", "equalizer.mode" },
    { "Option3", "repeat" },       { "Option4", "recording_quality" },
    { "Option5", "scroll_speed" }, { "Option6", "power_off" },
    { "Option7", "backlight" },    { "Option8", "usb_mode" },
    { "Option9", "sound.output" }, { "Option10", "sound.focus" },
    { "Option11", "ab_rec_key" },
};
// Ties one slider to the label that shows its value and to the key that finds its binding.
struct SliderName
{
    const char *slider;
    const char *label;
    const char *key;
};
// The equalizer's band sliders are not listed here: they share one design name with an index after
// it, so the checks walk them by band number instead.
const SliderName kSliders[] = {
    { "VScroll2", "Label1", "contrast" },
    { "VScroll3", "Label15", "sound.bass" },
    { "VScroll4", "Label17", "sound.3d" },
};

// Builds the object name of one button in a group: option("Option6", 2) gives "Option6_2".
QString option(const char *group, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i);
}

class ViewsFollowModel : public ::testing::Test
{
protected:
    // The player is plugged in before start, so that start-up finds a settings file to load. Pages
    // are otherwise made only when first shown, and a lookup for a control on an unmade page would
    // find nothing.
    ViewsFollowModel()
    {
        machine.plugPlayer();
        EXPECT_TRUE(machine.start());
        machine.makeEveryPage();
    }

    // Gives null when no child has both this name and type T. The callers use the result
    // unchecked, so a renamed control stops the test with a crash, not a failed comparison.
    template<class T>
    T *named(const QString &name)
    {
        return machine.window().findChild<T *>(name);
    }

    // A failed ASSERT leaves this function only, not the test that called it, so a caller's loop
    // goes on to its next step. The trace adds `after` to each failure message, which tells the
    // steps apart.
    void expectViewsShowTheModel(const std::string &after)
    {
        SCOPED_TRACE(after);
        EditorModel &model = machine.window().model();
        for (const auto &[group, key] : kGroups) {
            const bindings::Binding &row = *bindings::find(key);
            // Both ends of the range are included, and each button is compared, not just the
            // chosen one. A second checked button, or a checked one when the model's choice lies
            // outside the range, fails too.
            for (int i = row.range.low; i <= row.range.high; ++i)
                ASSERT_EQ(named<QRadioButton>(option(group, i))->isChecked(),
                          model.chosen(row) == i)
                        << option(group, i).toStdString();
        }
        for (const SliderName &s : kSliders) {
            const EditorModel::Slider &shown = model.slider(*bindings::find(s.key));
            ASSERT_EQ(named<ui::TopMaxScrollBar>(QString::fromLatin1(s.slider))->shownValue(),
                      shown.position)
                    << s.slider;
            ASSERT_EQ(named<QLabel>(QString::fromLatin1(s.label))->text().toStdString(),
                      shown.label)
                    << s.label;
        }
        for (std::size_t b = 0; b < layout::kEqualizerBands; ++b) {
            auto *slider = named<ui::TopMaxScrollBar>(QStringLiteral("VScroll1_%1").arg(b));
            ASSERT_EQ(slider->shownValue(), model.band(b).position) << b;
            ASSERT_EQ(slider->isEnabled(), model.bandsEnabled()) << b;
            ASSERT_EQ(named<QLabel>(QStringLiteral("Label2_%1").arg(b))->text().toStdString(),
                      model.band(b).label)
                    << b;
        }
        ASSERT_EQ(named<QPushButton>(QStringLiteral("def_egal"))->isEnabled(),
                  model.bandsEnabled());
        ASSERT_EQ(named<QComboBox>(QStringLiteral("Combo1"))->currentText().toStdString(),
                  model.presetText());
        // Indexed below by the number of the model's box colour, so the order here must match the
        // order of that enumeration's values: ordinary, clicked, picked.
        const QColor colours[] = { ui::FmPresetsPage::kOrdinaryBox, ui::FmPresetsPage::kClickedBox,
                                   ui::FmPresetsPage::kPickedBox };
        for (std::size_t k = 0; k < layout::kFmSlots; ++k) {
            auto *box = named<QLineEdit>(QStringLiteral("Text1_%1").arg(k));
            ASSERT_EQ(box->text().toStdString(), model.boxText(k)) << k;
            ASSERT_EQ(box->palette().color(QPalette::Base),
                      colours[static_cast<int>(model.boxColour(k))])
                    << k;
        }
        ASSERT_EQ(statusLine(machine.window()).toStdString(), model.status());
        ASSERT_EQ(named<QPushButton>(QStringLiteral("enreg_orvex"))->isEnabled(),
                  model.writeEnabled());
    }

    // The test framework builds a new fixture for each test, so no test sees the file or the edits
    // of another.
    Machine machine;
};

TEST_F(ViewsFollowModel, WhateverChangesTheModel)
{
    // This reference is kept for all the steps. It stays good because reloading works on the same
    // model; creating the window again would replace the editor that the model comes from.
    EditorModel &model = machine.window().model();
    // The fixed seed repeats the same steps on every run with a given standard library, so a
    // failure at a numbered step can be reproduced.
    std::mt19937 random(11);
    // 0 to n - 1, as a value, and as an index into a table of n.
    auto below = [&random](std::size_t n) {
        // The distribution includes both its bounds, hence n - 1: below(9) draws 0 to 8. n must be
        // at least 1, as 0 - 1 would wrap to the largest size.
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    auto index = [&below](std::size_t n) { return static_cast<std::size_t>(below(n)); };
    expectViewsShowTheModel("start-up");
    for (int step = 0; step < 300; ++step) {
        std::string what;
        switch (below(9)) {
        case 0: {
            // Only the size of this pattern matters, since each byte is then replaced by a random
            // one. Fields can therefore hold codes that no control offers, and the views must
            // still agree with the model.
            std::vector<std::uint8_t> bytes = settingsBytes();
            for (auto &b : bytes)
                b = static_cast<std::uint8_t>(below(256));
            machine.plugPlayer(bytes);
            model.reload();
            what = "a load";
            break;
        }
        case 1: {
            const auto &[group, key] = kGroups[index(std::size(kGroups))];
            const bindings::Binding &row = *bindings::find(key);
            model.choose(row, below(static_cast<std::size_t>(row.range.high) + 1));
            what = std::string("a choice in ") + key;
            break;
        }
        case 2: {
            const SliderName &s = kSliders[index(std::size(kSliders))];
            const bindings::Binding &row = *bindings::find(s.key);
            // Adding 1 makes the high end reachable. With a range of -5 to 5, for example,
            // below(11) draws 0 to 10, which the low end shifts to -5 to 5.
            model.moveSlider(
                    row,
                    row.range.low
                            + below(static_cast<std::size_t>(row.range.high - row.range.low) + 1));
            what = std::string("a move of ") + s.key;
            break;
        }
        case 3: {
            // One binding's range serves for whichever band is drawn.
            const bindings::Range gains = bindings::bandGain(0, 0).range;
            model.moveBand(index(layout::kEqualizerBands),
                           gains.low + below(static_cast<std::size_t>(gains.high - gains.low) + 1));
            what = "a band moved";
            break;
        }
        case 4:
            below(2) ? model.setDefaultCurve() : model.setFlat();
            what = "an equalizer button";
            break;
        case 5:
            // One draw in three types text into the chooser; the others choose a preset by its
            // index.
            if (below(3) == 0)
                model.typePresetText(below(2) ? "xx" : "rock");
            else
                model.choosePreset(index(equalizer::kPresetNames.size()));
            what = "the preset chooser";
            break;
        case 6:
            model.editBox(index(layout::kFmSlots), below(2) ? "88.2" : "86.0");
            what = "a box edited";
            break;
        case 7:
            if (below(2))
                model.selectBox(index(layout::kFmSlots));
            else
                model.pickStation(index(model.stations().size() + 1)); // one past the list too
            what = "a box chosen";
            break;
        default:
            model.validateFrequencies();
            what = "a validation";
            break;
        }
        // Checking after each step, not once at the end, pins a disagreement to the change that
        // caused it.
        expectViewsShowTheModel(what + " at step " + std::to_string(step));
    }
}

// A bound option group or single slider missing from the tables above would
// go unchecked.
TEST(ViewsFollowModelTables, NameEveryOptionGroupAndSingleSlider)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        const bool listed = std::any_of(std::begin(kGroups), std::end(kGroups),
                                        [&](const auto &g) { return g.second == binding.key; })
                || std::any_of(std::begin(kSliders), std::end(kSliders),
                               [&](const SliderName &s) { return s.key == binding.key; });
        // A slider whose field repeats must stay out of the tables, so the comparison below fails
        // for a wrongly listed binding as well as for a forgotten one.
        const bool single = binding.control == bindings::Control::Options
                || (binding.control == bindings::Control::Slider
                    && layout::entry(binding.field).repeats == 1);
        EXPECT_EQ(listed, single) << binding.key;
    }
}

// Works the other way from the test above: it drives the controls and reads the model, then checks
// that the views still agree.
TEST_F(ViewsFollowModel, EachUserEditReachesTheModel)
{
    EditorModel &model = machine.window().model();
    for (const auto &[group, key] : kGroups) {
        const bindings::Binding &row = *bindings::find(key);
        named<QRadioButton>(option(group, 1))->click();
        EXPECT_EQ(model.chosen(row), 1) << key;
    }
    for (const SliderName &s : kSliders) {
        // The plugged file holds contrast 7, bass 4 and 3D 6, so 9 is a real change for each
        // slider.
        named<ui::TopMaxScrollBar>(QString::fromLatin1(s.slider))->setShownValue(9);
        EXPECT_EQ(model.slider(*bindings::find(s.key)).position, 9) << s.key;
    }
    for (std::size_t b = 0; b < layout::kEqualizerBands; ++b) {
        // The file's gains are the band number less 2, so they start at -2 and -3 differs from
        // every one.
        named<ui::TopMaxScrollBar>(QStringLiteral("VScroll1_%1").arg(b))->setShownValue(-3);
        EXPECT_EQ(model.band(b).position, -3) << b;
    }
    // Slot 4 is loaded as 87500 + 4 * 1000 = 91500, so this text differs from what the box showed.
    // Setting the text alone must reach the model, with no validation in between.
    named<QLineEdit>(QStringLiteral("Text1_4"))->setText(QStringLiteral("101.5"));
    EXPECT_EQ(model.boxText(4), "101.5");
    expectViewsShowTheModel("the user's edits");
}

} // namespace
} // namespace orvex::windowtest
