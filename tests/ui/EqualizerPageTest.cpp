// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

TEST_F(EqualizerPageTest, DefaultsAfterALoadWriteTheBuiltInCurve)
{
    h.load();
    choose(kRock);
    h.page->defaultsButton()->click();
    EXPECT_EQ(sliders(), (std::vector<int> { 18, -4, -2, 14, 14 }));
    EXPECT_EQ(labels(), (QStringList { "18", "-4", "-2", "14", "14" }));
    EXPECT_EQ(h.bytes(390, 15),
              (Bytes { 18, 0, 0, 252, 255, 255, 254, 255, 255, 14, 0, 0, 14, 0, 0 }));
    EXPECT_EQ(h.status, kUnsaved);
    // Only the chosen preset is touched.
    EXPECT_EQ(h.bytes(375, 15), Bytes(15, 0));
    EXPECT_EQ(h.bytes(405, 15), Bytes(15, 0));
}

TEST_F(EqualizerPageTest, DefaultsBeforeAnyLoadAreFlat)
{
    choose(kRock);
    for (std::size_t b = 0; b < 5; ++b)
        h.page->bandSlider(b)->setShownValue(5);
    h.page->defaultsButton()->click();
    EXPECT_EQ(sliders(), (std::vector<int>(5, 0)));
}

TEST_F(EqualizerPageTest, ChoosingAPresetRewritesOnlyTheBandsWhoseSlidersMove)
{
    // Jazz as some other program left it: upper bytes that disagree with the
    // sign of the first byte.
    h.setBytes(gainAt(kJazz, 0), { 12, 7, 7 });
    h.setBytes(gainAt(kJazz, 2), { 0xF6, 0, 0 });
    h.setBytes(gainAt(kJazz, 3), { 0, 9, 9 });
    h.load();
    ASSERT_EQ(h.status, kLoaded);
    choose(kJazz);
    EXPECT_EQ(sliders(), (std::vector<int> { 12, 0, -10, 0, 0 }));
    EXPECT_EQ(labels(), (QStringList { "12", "0", "-10", "0", "0" }));
    EXPECT_EQ(h.status, kUnsaved);
    EXPECT_EQ(h.bytes(gainAt(kJazz, 0), 3), (Bytes { 12, 0, 0 }));
    EXPECT_EQ(h.bytes(gainAt(kJazz, 2), 3), (Bytes { 246, 255, 255 }));
    EXPECT_EQ(h.bytes(gainAt(kJazz, 3), 3), (Bytes { 0, 9, 9 })); // its slider stayed at 0
}

TEST_F(EqualizerPageTest, FlatOnAFlatPresetChangesNothing)
{
    h.load();
    const SettingsImage before = h.image;
    h.page->flatButton()->click();
    EXPECT_EQ(h.image, before);
    EXPECT_EQ(h.status, kLoaded);
}

TEST_F(EqualizerPageTest, MovingABandSliderWritesThatBandOfTheChosenPreset)
{
    h.load();
    choose(kJazz);
    h.page->bandSlider(3)->setShownValue(-12);
    EXPECT_EQ(h.bytes(369, 3), (Bytes { 244, 255, 255 }));
    EXPECT_EQ(h.page->bandLabel(3)->text(), QStringLiteral("-12"));
    EXPECT_EQ(h.status, kUnsaved);
}

TEST_F(EqualizerPageTest, ALoadShowsTheChosenPresetsGains)
{
    h.setBytes(gainAt(0, 1), { 0xF6, 255, 255 });
    h.setBytes(gainAt(0, 4), { 20, 0, 0 });
    h.load();
    EXPECT_EQ(sliders(), (std::vector<int> { 0, -10, 0, 0, 20 }));
    EXPECT_EQ(labels(), (QStringList { "0", "-10", "0", "0", "20" }));
    EXPECT_EQ(h.status, kLoaded);
}

TEST_F(EqualizerPageTest, AGainBeyondTheSliderIsShownAndKeptUntilTheUserChangesIt)
{
    h.page->bandSlider(1)->setShownValue(3);
    h.setBytes(gainAt(0, 1), { 50, 1, 2 }); // reads +50
    h.setBytes(gainAt(0, 2), { 0xC8, 0, 0 }); // reads -56
    h.load();
    EXPECT_EQ(labels(), (QStringList { "0", "50", "-56", "0", "0" }));
    EXPECT_EQ(h.page->bandSlider(1)->shownValue(), 3); // left where it was
    EXPECT_EQ(h.bytes(gainAt(0, 1), 3), (Bytes { 50, 1, 2 }));
    EXPECT_EQ(h.bytes(gainAt(0, 2), 3), (Bytes { 0xC8, 0, 0 }));

    // Flattening must reach the image even for the band whose slider already
    // sat at 0.
    h.page->flatButton()->click();
    EXPECT_EQ(labels(), (QStringList { "0", "0", "0", "0", "0" }));
    EXPECT_EQ(h.bytes(gainAt(0, 1), 6), (Bytes { 0, 0, 0, 0, 0, 0 }));
}

TEST_F(EqualizerPageTest, TextNamingNoPresetLocksTheBandsAndWritesNothing)
{
    h.setBytes(gainAt(kRock, 0), { 5, 0, 0 });
    h.load();
    choose(kJazz);
    const SettingsImage before = h.image;

    typeIntoChooser(QStringLiteral("ro"));
    EXPECT_FALSE(h.page->chosenPreset().has_value());
    EXPECT_FALSE(h.page->bandSlider(0)->isEnabled());
    EXPECT_FALSE(h.page->defaultsButton()->isEnabled());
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

TEST_F(EqualizerPageTest, TheModeAndThePresetAreIndependent)
{
    h.load();
    choose(kRock);
    h.page->modeGroup()->option(11)->click(); // "Auto"
    EXPECT_EQ(h.image.at(255), 11);
    EXPECT_EQ(h.page->presetChooser()->currentIndex(), static_cast<int>(kRock));
    choose(kJazz);
    EXPECT_EQ(h.page->modeGroup()->selected(), 11);
}
