// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equalizer page as its user drives it: the chooser's entries, typing
// into it, choosing from its list, a click on a value label. Its rules are
// the model's (tests/core/EqualizerModelTest.cpp).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "core/Layout.h"
#include "core/Messages.h"
#include "tests/ui/PageHarness.h"
#include "ui/EqualizerPage.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"

using namespace orvex;
using namespace orvex::ui;
using orvex::ui::testing::PageHarness;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Drives the equalizer page through its widgets and compares what they show with the settings
// image behind them. A test puts gain bytes into the image, loads the page, then chooses or types
// a preset and reads the sliders and the labels. Tests that expect no write copy the image first
// and compare it at the end. The chooser has to be filled before any preset can be chosen, which
// the fixture does for each test.
constexpr std::size_t kJazz = 1;
constexpr std::size_t kRock = 3;
const QString kUnsaved = QString::fromUtf8(text::kUnsavedWarning);
const QString kLoaded = QString::fromUtf8(text::kLoaded);

// First byte of band b of preset p.
constexpr std::size_t gainAt(std::size_t preset, std::size_t band)
{
    return layout::bandGainOffset(preset, band);
}

class EqualizerPageTest : public ::testing::Test
{
protected:
    // Only the chooser is filled here; nothing is loaded. A test that needs its own gains calls
    // setBytes and then load.
    EqualizerPageTest() { h.page->fillPresetChooser(); }

    void choose(std::size_t preset)
    {
        h.page->presetChooser()->setCurrentIndex(static_cast<int>(preset));
    }
    std::vector<int> sliders() const
    {
        std::vector<int> shown;
        for (std::size_t b = 0; b < 5; ++b)
            shown.push_back(h.page->bandSlider(b)->shownValue());
        return shown;
    }
    QStringList labels() const
    {
        QStringList shown;
        for (std::size_t b = 0; b < 5; ++b)
            shown << h.page->bandLabel(b)->text();
        return shown;
    }
    // Selecting everything first makes the keys replace the old text. They arrive one at a time,
    // so "rock" passes through "r", "ro" and "roc", which name no preset.
    void typeIntoChooser(const QString &text)
    {
        QLineEdit *edit = h.page->presetChooser()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    PageHarness<EqualizerPage> h;
};

} // namespace

TEST_F(EqualizerPageTest, StartUpOffersTheElevenPresetsAndShowsTheFirst)
{
    QComboBox *chooser = h.page->presetChooser();
    ASSERT_EQ(chooser->count(), 11);
    EXPECT_EQ(chooser->itemText(5), QStringLiteral("extrème basses"));
    EXPECT_EQ(chooser->itemText(10), QStringLiteral("perso"));
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(labels(), (QStringList { "0", "0", "0", "0", "0" }));
}

TEST_F(EqualizerPageTest, TextNamingNoPresetLocksTheBandsAndWritesNothing)
{
    // Only rock gets a gain. The 5 read from the sliders at the end therefore shows that they
    // moved from jazz to rock.
    h.setBytes(gainAt(kRock, 0), { 5, 0, 0 });
    h.load();
    choose(kJazz);
    const SettingsImage before = h.image;

    typeIntoChooser(QStringLiteral("ro"));
    EXPECT_FALSE(h.page->chosenPreset().has_value());
    EXPECT_FALSE(h.page->bandSlider(0)->isEnabled());
    EXPECT_FALSE(h.page->defaultsButton()->isEnabled());
    // Qt ignores click() on a disabled button. The comparison with the earlier image covers both
    // buttons and the reload.
    h.page->defaultsButton()->click();
    h.page->flatButton()->click();
    h.load(); // a reload in this state shows no preset
    EXPECT_EQ(h.image, before);

    typeIntoChooser(QStringLiteral("rock")); // a whole name chooses that preset
    EXPECT_EQ(h.page->chosenPreset(), kRock);
    EXPECT_TRUE(h.page->bandSlider(0)->isEnabled());
    EXPECT_EQ(sliders(), (std::vector<int> { 5, 0, 0, 0, 0 }));
}

TEST_F(EqualizerPageTest, ChoosingTheCurrentEntryFromTheListAfterTypingUnlocksTheBands)
{
    h.setBytes(gainAt(kJazz, 0), { 12, 0, 0 });
    h.load();
    choose(kJazz);
    typeIntoChooser(QStringLiteral("xx"));
    ASSERT_FALSE(h.page->bandSlider(0)->isEnabled());

    // The entry that was current all along, chosen again from the list.
    QComboBox *chooser = h.page->presetChooser();
    chooser->setCurrentIndex(static_cast<int>(kJazz));
    // Qt reports an index change only when the index differs, and jazz already is the current one.
    // The activated signal, which Qt sends when a user picks an entry, is therefore emitted by
    // hand.
    emit chooser->activated(static_cast<int>(kJazz));
    EXPECT_EQ(h.page->chosenPreset(), kJazz);
    EXPECT_TRUE(h.page->bandSlider(0)->isEnabled());
    EXPECT_TRUE(h.page->defaultsButton()->isEnabled());
    EXPECT_EQ(sliders(), (std::vector<int> { 12, 0, 0, 0, 0 }));
}

TEST_F(EqualizerPageTest, ClickingAValueLabelOnlyWarns)
{
    h.load();
    h.show();
    const SettingsImage before = h.image;
    QTest::mouseClick(h.page->bandLabel(2), Qt::LeftButton);
    EXPECT_EQ(h.status, kUnsaved);
    EXPECT_EQ(h.image, before);
}
