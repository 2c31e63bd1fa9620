// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every view follows the model: whatever changes the model (a load, a rule,
// a user's edit on any page), each bound control, the equalizer's chooser
// and buttons, the FM boxes and their colours, the status line and the two
// transfer buttons show the model's state; and each user edit reaches the
// model.
#include <gtest/gtest.h>

#include <random>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Bindings.h"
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
struct SliderName
{
    const char *slider;
    const char *label;
    const char *key;
};
const SliderName kSliders[] = {
    { "VScroll2", "Label1", "contrast" },
    { "VScroll3", "Label15", "sound.bass" },
    { "VScroll4", "Label17", "sound.3d" },
};

QString option(const char *group, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i);
}

class ViewsFollowModel : public ::testing::Test
{
protected:
    ViewsFollowModel()
    {
        machine.plugPlayer();
        EXPECT_TRUE(machine.start());
        machine.makeEveryPage();
    }

    template<class T>
    T *named(const QString &name)
    {
        return machine.window().findChild<T *>(name);
    }

    void expectViewsShowTheModel(const std::string &after)
    {
        SCOPED_TRACE(after);
        EditorModel &model = machine.window().model();
        for (const auto &[group, key] : kGroups) {
            const bindings::Binding &row = *bindings::find(key);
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

    Machine machine;
};

TEST_F(ViewsFollowModel, WhateverChangesTheModel)
{
    EditorModel &model = machine.window().model();
    std::mt19937 random(11);
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    expectViewsShowTheModel("start-up");
    for (int step = 0; step < 300; ++step) {
        std::string what;
        switch (below(9)) {
        case 0: {
            std::vector<std::uint8_t> bytes = settingsBytes();
            for (auto &b : bytes)
                b = static_cast<std::uint8_t>(below(256));
            machine.plugPlayer(bytes);
            model.reload();
            what = "a load";
            break;
        }
        case 1: {
            const auto &[group, key] = kGroups[below(11)];
            const bindings::Binding &row = *bindings::find(key);
            model.choose(row, below(row.range.high + 1));
            what = std::string("a choice in ") + key;
            break;
        }
        case 2: {
            const SliderName &s = kSliders[below(3)];
            model.moveSlider(*bindings::find(s.key), below(11));
            what = std::string("a move of ") + s.key;
            break;
        }
        case 3:
            model.moveBand(static_cast<std::size_t>(below(5)), below(33) - 12);
            what = "a band moved";
            break;
        case 4:
            below(2) ? model.setDefaultCurve() : model.setFlat();
            what = "an equalizer button";
            break;
        case 5:
            if (below(3) == 0)
                model.typePresetText(below(2) ? "xx" : "rock");
            else
                model.choosePreset(static_cast<std::size_t>(below(11)));
            what = "the preset chooser";
            break;
        case 6:
            model.editBox(static_cast<std::size_t>(below(20)), below(2) ? "88.2" : "86.0");
            what = "a box edited";
            break;
        case 7:
            if (below(2))
                model.selectBox(static_cast<std::size_t>(below(20)));
            else
                model.pickStation(static_cast<std::size_t>(below(2)));
            what = "a box chosen";
            break;
        default:
            model.validateFrequencies();
            what = "a validation";
            break;
        }
        expectViewsShowTheModel(what + " at step " + std::to_string(step));
    }
}

TEST_F(ViewsFollowModel, EachUserEditReachesTheModel)
{
    EditorModel &model = machine.window().model();
    for (const auto &[group, key] : kGroups) {
        const bindings::Binding &row = *bindings::find(key);
        named<QRadioButton>(option(group, 1))->click();
        EXPECT_EQ(model.chosen(row), 1) << key;
    }
    for (const SliderName &s : kSliders) {
        named<ui::TopMaxScrollBar>(QString::fromLatin1(s.slider))->setShownValue(9);
        EXPECT_EQ(model.slider(*bindings::find(s.key)).position, 9) << s.key;
    }
    for (std::size_t b = 0; b < layout::kEqualizerBands; ++b) {
        named<ui::TopMaxScrollBar>(QStringLiteral("VScroll1_%1").arg(b))->setShownValue(-3);
        EXPECT_EQ(model.band(b).position, -3) << b;
    }
    named<QLineEdit>(QStringLiteral("Text1_4"))->setText(QStringLiteral("101.5"));
    EXPECT_EQ(model.boxText(4), "101.5");
    expectViewsShowTheModel("the user's edits");
}

} // namespace
} // namespace orvex::windowtest
