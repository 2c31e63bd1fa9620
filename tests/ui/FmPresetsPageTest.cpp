// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "platform/FileSystem.h"
#include "stations/StationList.h"
#include "tests/TempFolder.h"
#include "tests/ui/PageHarness.h"
#include "ui/FmPresetsPage.h"
#include "ui/OptionGroup.h"

using namespace orvex;
using namespace orvex::ui;
using orvex::ui::testing::PageHarness;

namespace {

// Drives the FM presets page: twenty boxes of typed frequencies, a city chooser with its station
// list, and the settings image they feed. Validation turns a box's text into a kHz word in the
// image, and a load turns the words back into text in the user's locale. Picking a station fills
// the selected box and moves the selection to the next. The tests act through clicks, keys and
// signals, then compare the image, the messages shown, the status line and the box colours.
// Station lists come from real files in temporary folders, which must outlive the page that reads
// them.
const QString kUnsaved = QString::fromUtf8(text::kUnsavedWarning);
const QString kLoaded = QString::fromUtf8(text::kLoaded);
const QString kError = QString::fromUtf8(text::kFrequencyError);
// Messages count boxes from 1 while the page counts from 0, so box C, slot 2, is reported as 3.
QString badFrequency(int slotNumber)
{
    return QString::fromUtf8(text::kBadFrequency) + QStringLiteral(" %1").arg(slotNumber);
}

constexpr std::uint32_t kEarlier = 95000; // what the image holds before a validation
constexpr std::size_t kBoxA = 0, kBoxB = 1, kBoxC = 2, kBoxD = 3, kBoxR = 17, kBoxT = 19;

// A station list file in a folder of its own, read through the real file system.
class StationFile
{
public:
    // The list gets its path before the file is written in the body below. Nothing may be read
    // from it until this constructor is done; the tests read through fillCityChooser.
    explicit StationFile(const std::string &contents)
        : m_list(*m_fs, m_folder.file(StationList::kFileName), [] {})
    {
        m_folder.write(StationList::kFileName,
                       std::vector<std::uint8_t>(contents.begin(), contents.end()));
    }
    // The object keeps ownership of the list. The tests declare it before the page harness, so
    // that the page is destroyed first.
    StationList *list() { return &m_list; }

private:
    // Members are built in the order declared here: the folder needs the file system, and the list
    // needs both. Reordering them would hand out references to members not yet built.
    std::unique_ptr<FileSystem> m_fs = makeSystemFileSystem();
    testfiles::TempFolder m_folder { *m_fs };
    StationList m_list;
};

// One city a line: its name, its number, then pairs of frequency and station name. The star after
// the name is not shown, so the second line appears in the chooser as "Lyon (69)".
const char *const kTwoCities = "Paris*;75;87.8;France Inter;105.1;FIP\n"
                               "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\n";

void clickBox(FmPresetsPage &page, std::size_t slot)
{
    QTest::mouseClick(page.box(slot), Qt::LeftButton);
}

int boxesOfColour(const FmPresetsPage &page, const QColor &colour)
{
    int count = 0;
    for (std::size_t k = 0; k < 20; ++k)
        count += page.boxColour(k) == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(FmPresetsPage, BoxesStartAsTheDesignLeftThemAndLettersSkipLabelFifteen)
{
    PageHarness<FmPresetsPage> h;
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(h.page->box(k)->text(), QStringLiteral("Text1"));
    // The label numbers have a gap at 15 but the letters do not: 14 is O, 16 is P, and so on up to
    // 20 for T. From 16 on, a label's number is therefore one more than its box's slot.
    EXPECT_EQ(h.page->findChild<QLabel *>(QStringLiteral("Label9_15")), nullptr);
    ASSERT_NE(h.page->findChild<QLabel *>(QStringLiteral("Label9_14")), nullptr);
    EXPECT_EQ(h.page->findChild<QLabel *>(QStringLiteral("Label9_14"))->text(),
              QStringLiteral("O"));
    EXPECT_EQ(h.page->findChild<QLabel *>(QStringLiteral("Label9_16"))->text(),
              QStringLiteral("P"));
    EXPECT_EQ(h.page->findChild<QLabel *>(QStringLiteral("Label9_20"))->text(),
              QStringLiteral("T"));
    EXPECT_EQ(h.page->currentPresetGroup()->selected(), 0);
    EXPECT_EQ(h.page->selectedSlot(), 0u);
}

// Validation of one box among boxes that all read 95.0 and an image that
// holds 90.0 in every slot.
struct ValidationCase
{
    const char *name;
    std::size_t slot;
    const char *text;
    std::optional<std::uint32_t> stored; // the slot's word afterwards; empty: left alone
    QStringList messages;
    const char *status; // nullptr: the status line is left alone
    bool stops; // later boxes are not looked at
};

class FmValidation : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(FmValidation, EncodesTheBoxOrReportsIt)
{
    const ValidationCase &c = GetParam();
    PageHarness<FmPresetsPage> h;
    for (std::size_t k = 0; k < 20; ++k) {
        codec::writeFmSlot(h.image, k, 90000);
        h.page->box(k)->setText(QStringLiteral("95.0"));
    }
    h.page->box(c.slot)->setText(QString::fromUtf8(c.text));
    // A text the page never writes, so that an untouched status line can be recognised.
    h.status = QStringLiteral("avant");

    h.page->validateButton()->click();

    EXPECT_EQ(h.messages.shown, c.messages);
    EXPECT_EQ(h.status, c.status ? QString::fromUtf8(c.status) : QStringLiteral("avant"));
    // A rejected box leaves its slot at the 90000 written above.
    EXPECT_EQ(codec::readFmSlot(h.image, c.slot), c.stored.value_or(90000));
    for (std::size_t k = 0; k < 20; ++k) {
        if (k != c.slot) {
            // A stop affects only the boxes after it. With box C at fault, slots 0 and 1 become
            // 95000 while 3 to 19 keep 90000; without a stop the others are all encoded.
            EXPECT_EQ(codec::readFmSlot(h.image, k), k > c.slot && c.stops ? 90000u : kEarlier)
                    << "slot " << k;
        }
    }
    EXPECT_EQ(h.page->box(c.slot)->text(),
              QString::fromUtf8(c.text)); // the box keeps what was typed
}

// The whole number before the separator counts thousands of kHz and the first digit after it
// counts hundreds: "87.55" gives 87000 + 500. Blanks are skipped, and a point is preferred to a
// comma, so "1.079,5" gives 1000 + 0. A minus sign covers only the whole part, hence -88000 + 200
// = -87800 for "-88.2". Values out of the band are reported with the computed number in the status
// line and the next box follows. Text without a separator, or a number too large such as
// 3000000.0, ends the validation.
INSTANTIATE_TEST_SUITE_P(
        Boxes, FmValidation,
        ::testing::Values(
                ValidationCase { "Point", kBoxA, "88.2", 88200, {}, nullptr, false },
                ValidationCase { "Comma", kBoxB, "88,2", 88200, {}, nullptr, false },
                ValidationCase {
                        "OnlyTheFirstDecimalCounts", kBoxA, "87.55", 87500, {}, nullptr, false },
                ValidationCase { "CommaNearTheTop", kBoxT, "107,9", 107900, {}, nullptr, false },
                ValidationCase { "TopOfTheBand", kBoxA, "108.0", 108000, {}, nullptr, false },
                ValidationCase { "LeadingBlanks", kBoxC, "  88.2", 88200, {}, nullptr, false },
                ValidationCase {
                        "BlankInsideTheNumber", kBoxC, "9 9.5", 99500, {}, nullptr, false },
                ValidationCase { "BlankInsideTooLarge",
                                 kBoxC,
                                 "88 1.0",
                                 std::nullopt,
                                 { kError },
                                 "881000",
                                 false },
                ValidationCase {
                        "NoDecimalAfterTheSeparator", kBoxC, "88.", 88000, {}, nullptr, false },
                ValidationCase { "PointWinsOverComma",
                                 kBoxA,
                                 "1.079,5",
                                 std::nullopt,
                                 { kError },
                                 "1000",
                                 false },
                ValidationCase {
                        "BelowTheBand", kBoxB, "86.0", std::nullopt, { kError }, "86000", false },
                ValidationCase { "JustAboveTheBand",
                                 kBoxB,
                                 "108.1",
                                 std::nullopt,
                                 { kError },
                                 "108100",
                                 false },
                ValidationCase {
                        "Negative", kBoxB, "-88.2", std::nullopt, { kError }, "-87800", false },
                ValidationCase { "NoNumberInFront",
                                 kBoxB,
                                 "FM 88.2",
                                 std::nullopt,
                                 { kError },
                                 "200",
                                 false },
                ValidationCase { "ExponentStopsTheNumber",
                                 kBoxB,
                                 "1e2.5",
                                 std::nullopt,
                                 { kError },
                                 "1500",
                                 false },
                ValidationCase { "NoSeparator",
                                 kBoxC,
                                 "100",
                                 std::nullopt,
                                 { badFrequency(3) },
                                 nullptr,
                                 true },
                ValidationCase {
                        "Blank", kBoxA, "", std::nullopt, { badFrequency(1) }, nullptr, true },
                ValidationCase { "DesignText",
                                 kBoxA,
                                 "Text1",
                                 std::nullopt,
                                 { badFrequency(1) },
                                 nullptr,
                                 true },
                ValidationCase { "BeyondThirtyTwoBits",
                                 kBoxT,
                                 "3000000.0",
                                 std::nullopt,
                                 { badFrequency(20) },
                                 nullptr,
                                 true }),
        [](const ::testing::TestParamInfo<ValidationCase> &info) {
            // The test framework accepts only letters, digits and underscores in these names, and
            // each must be different.
            return std::string(info.param.name);
        });

// Boxes are handled in order: A is out of the band and only reported, B is stored, and C has no
// separator and stops the run. The status line still shows A's number, because a stop does not
// write there.
TEST(FmPresetsPage, AStopKeepsWhatEarlierBoxesReported)
{
    PageHarness<FmPresetsPage> h;
    h.page->box(kBoxA)->setText(QStringLiteral("86.0"));
    h.page->box(kBoxB)->setText(QStringLiteral("88.2"));
    // Box C still reads "Text1".
    h.page->validateButton()->click();
    EXPECT_EQ(h.messages.shown, (QStringList { kError, badFrequency(3) }));
    EXPECT_EQ(h.status, QStringLiteral("86000"));
    // The harness starts with an empty slot here, and the rejected 86.0 must not reach it.
    EXPECT_EQ(codec::readFmSlot(h.image, kBoxA), 0u);
    EXPECT_EQ(codec::readFmSlot(h.image, kBoxB), 88200u);
    // The word is stored with its low byte first: 136 + 88 * 256 + 1 * 65536 = 88200.
    EXPECT_EQ(h.bytes(126, 3), (std::vector<std::uint8_t> { 136, 88, 1 }));
}

TEST(FmPresetsPage, TypingInABoxWarnsButLeavesTheImageAndTheSelection)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    const SettingsImage before = h.image;
    // The focus is given without a click, since a click would select the box and move the
    // highlight.
    h.page->box(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(h.page->box(4), QStringLiteral("9"));
    EXPECT_EQ(h.page->box(4)->text(), QStringLiteral("Text19"));
    EXPECT_EQ(h.status, kUnsaved);
    // Typing alone never reaches the image; that takes a validation.
    EXPECT_EQ(h.image, before);
    EXPECT_EQ(h.page->selectedSlot(), 0u);
    EXPECT_EQ(h.page->boxColour(4), FmPresetsPage::kOrdinaryBox);
}

TEST(FmPresetsPage, ClickingABoxHighlightsItAlone)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    clickBox(*h.page, kBoxR);
    EXPECT_EQ(h.page->selectedSlot(), kBoxR);
    EXPECT_EQ(h.page->boxColour(kBoxR), FmPresetsPage::kClickedBox);
    // A double-click selects just as a click does. Nineteen ordinary boxes afterwards mean that R
    // lost its highlight when B gained one.
    QTest::mouseDClick(h.page->box(kBoxB), Qt::LeftButton);
    EXPECT_EQ(h.page->selectedSlot(), kBoxB);
    EXPECT_EQ(h.page->boxColour(kBoxB), FmPresetsPage::kClickedBox);
    EXPECT_EQ(boxesOfColour(*h.page, FmPresetsPage::kOrdinaryBox), 19);
}

TEST(FmPresetsPage, TheLyonStationsFillBoxAAndMoveTheSelectionOn)
{
    // Declared before the harness so that the file and its list are still there while the page is
    // destroyed.
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.show();
    const StationReadResult read = h.page->fillCityChooser();
    EXPECT_TRUE(read.status.ok());
    // The count is of cities, not stations: the file has two lines with two stations each.
    EXPECT_EQ(read.entries, 2u);
    QComboBox *cities = h.page->cityChooser();
    ASSERT_EQ(cities->count(), 2);
    EXPECT_EQ(cities->itemText(1), QStringLiteral("Lyon (69)"));
    ASSERT_EQ(h.page->stationList()->count(), 2); // the first city's stations
    EXPECT_EQ(h.page->stationList()->item(1)->text(), QStringLiteral("105.1 FIP"));

    cities->setCurrentIndex(1);
    // Setting the index from code does not make Qt send activated, the signal of a user's choice,
    // so the test sends it.
    emit cities->activated(1);
    QListWidget *stations = h.page->stationList();
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(stations->item(0)->text(), QStringLiteral("98.2 Radio Un"));
    EXPECT_EQ(stations->item(1)->text(), QStringLiteral("101.1 Radio Deux"));

    clickBox(*h.page, kBoxA);
    QCoreApplication::processEvents(); // lets the list lay its entries out
    // Item rectangles are in the viewport's coordinates, which is why the clicks go to the
    // viewport and not to the list widget.
    const QPoint second = stations->visualItemRect(stations->item(1)).center();
    // As the system delivers a double-click: a click, then the second press.
    QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, second);
    // Only the frequency in front of the first blank goes into the box; the station's name is
    // dropped.
    EXPECT_EQ(h.page->box(kBoxA)->text(), QStringLiteral("101.1"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxB);
    // The box reached by moving on has a colour of its own, different from that of a clicked box.
    EXPECT_EQ(h.page->boxColour(kBoxB), FmPresetsPage::kPickedBox);
    EXPECT_EQ(h.page->boxColour(kBoxA), FmPresetsPage::kOrdinaryBox);
    EXPECT_EQ(h.status, kUnsaved);
}

// Enter or Space on the chosen station does what a double-click does; with no
// station chosen they pick nothing.
TEST(FmPresetsPage, EnterOrSpaceOnTheSelectedStationPicksItAsADoubleClick)
{
    // Return and Enter are separate keys in Qt, the second being the one on the number pad. A new
    // page for each key keeps one round's pick from affecting the next.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        PageHarness<FmPresetsPage> h;
        h.show();
        QListWidget *stations = h.page->stationList();
        // Entries are put straight into the list, so this test needs neither a station file nor a
        // city.
        stations->addItem(QStringLiteral("98.2 Radio Un"));
        stations->addItem(QStringLiteral("101.1 Radio Deux"));
        clickBox(*h.page, kBoxC);
        // No row is current yet, so the key must leave both the box and the selection alone.
        QTest::keyClick(stations, key);
        EXPECT_EQ(h.page->box(kBoxC)->text(), QStringLiteral("Text1")) << key;
        EXPECT_EQ(h.page->selectedSlot(), kBoxC) << key;

        // With a row current the same key fills box C and moves the selection to D.
        stations->setCurrentRow(1);
        QTest::keyClick(stations, key);
        EXPECT_EQ(h.page->box(kBoxC)->text(), QStringLiteral("101.1")) << key;
        EXPECT_EQ(h.page->selectedSlot(), kBoxD) << key;
        EXPECT_EQ(h.page->boxColour(kBoxD), FmPresetsPage::kPickedBox) << key;
    }
}

TEST(FmPresetsPage, TypingACityListsNothingUntilEnterOrLeavingTheBox)
{
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.page->fillCityChooser();
    QLineEdit *typed = h.page->cityChooser()->lineEdit();
    QTest::keyClicks(typed, QStringLiteral("Lyon (69)"));
    // Both cities have two stations, so the count alone proves nothing; the first entry shows
    // whose stations are listed.
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("87.8 France Inter"));

    // Without this the new letters would be added to the text already typed.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("Lyon (69)"));
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("98.2 Radio Un"));
    // Enter on a city's whole name also makes that city the chooser's current entry.
    EXPECT_EQ(h.page->cityChooser()->currentIndex(), 1);
}

TEST(FmPresetsPage, TypedLettersCompleteACityWhateverTheirCase)
{
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.show();
    h.page->fillCityChooser();
    QLineEdit *typed = h.page->cityChooser()->lineEdit();
    // A widget holds the focus only in an active window, and this test depends on the box gaining
    // and then losing it.
    QApplication::setActiveWindow(&h.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
    h.page->cityChooser()->setFocus();
    typed->selectAll();
    QTest::keyClicks(h.page->cityChooser(), QStringLiteral("ly"));
    // The typed "ly" stays in lower case and only the rest is filled in, so the text differs from
    // the entry "Lyon (69)" and has to be matched without regard to case.
    EXPECT_EQ(typed->text(),
              QStringLiteral("lyon (69)")); // the rest of the name, after the letters typed
    // Leaving the box chooses the completed city.
    h.page->box(kBoxA)->setFocus();
    // Makes sure the focus really moved, as leaving the box is what lists the city's stations.
    ASSERT_FALSE(typed->hasFocus());
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(1)->text(), QStringLiteral("101.1 Radio Deux"));

    // A name of no city lists nothing new.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("Marseille"));
    QTest::keyClick(typed, Qt::Key_Return);
    // The stations of the last city found stay listed.
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("98.2 Radio Un"));
}

// The slot after 19 is 0. The pick is made by a direct call, without a double-click, so only the
// effect of picking is tested here.
TEST(FmPresetsPage, APickWithBoxTSelectedWrapsToBoxA)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    h.page->stationList()->addItem(QStringLiteral("98.2 Radio Un"));
    clickBox(*h.page, kBoxT);
    h.page->pickStation(h.page->stationList()->item(0));
    EXPECT_EQ(h.page->box(kBoxT)->text(), QStringLiteral("98.2"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxA);
    EXPECT_EQ(h.page->boxColour(kBoxA), FmPresetsPage::kPickedBox);
    EXPECT_EQ(h.page->boxColour(kBoxT), FmPresetsPage::kOrdinaryBox);
}

TEST(FmPresetsPage, ADoubleClickOnNoStationDoesNothing)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    QListWidget *stations = h.page->stationList();
    stations->addItem(QStringLiteral("98.2 Radio Un"));
    clickBox(*h.page, kBoxC);
    // Clearing the line after the box was clicked lets the last check see any text written by the
    // clicks below.
    h.status.clear();
    // The list holds a single entry at the top, so a point five pixels above the bottom edge lies
    // on no entry.
    const QPoint belowTheEntries(20, stations->viewport()->height() - 5);
    QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, belowTheEntries);
    QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, belowTheEntries);
    // Picking a null item is allowed and changes nothing.
    h.page->pickStation(nullptr);
    EXPECT_EQ(h.page->box(kBoxC)->text(), QStringLiteral("Text1"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxC);
    EXPECT_EQ(h.page->boxColour(kBoxC), FmPresetsPage::kClickedBox);
    EXPECT_TRUE(h.status.isEmpty());
}

TEST(FmPresetsPage, WithoutAStationFileStartUpSaysSoAndListsNothing)
{
    auto fs = makeSystemFileSystem();
    // The folder is left empty, so the list's path names no file.
    const testfiles::TempFolder empty(*fs);
    StationList missing(*fs, empty.file(StationList::kFileName), [] {});
    PageHarness<FmPresetsPage> h(&missing);
    const StationReadResult read = h.page->fillCityChooser();
    // The failure comes back in the read result, and the chooser and the station list both stay
    // empty.
    EXPECT_FALSE(read.status.ok());
    EXPECT_EQ(h.page->cityChooser()->count(), 0);
    EXPECT_EQ(h.page->stationList()->count(), 0);
}

// The refresh writes MHz with the user's own decimal separator.
struct RefreshCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    // The word as stored in the slot; the last field is the text the box must show for it.
    std::uint32_t kHz;
    const char *shown;
};

class FmRefresh : public ::testing::TestWithParam<RefreshCase>
{
protected:
    // The default locale belongs to the whole process, so it has to be put back or later tests
    // would run with this case's separator.
    void TearDown() override { QLocale::setDefault(m_userLocale); }
    // Built with the fixture, before the test body changes the default, so it holds the locale to
    // return to.
    QLocale m_userLocale;
};

TEST_P(FmRefresh, ShowsOneDecimalInTheLocalesSeparator)
{
    const RefreshCase &c = GetParam();
    // Set before the page is made, so the page sees this locale whether it reads it when built or
    // when loading.
    QLocale::setDefault(QLocale(c.language, c.territory));
    PageHarness<FmPresetsPage> h;
    codec::writeFmSlot(h.image, 7, c.kHz);
    h.load();
    EXPECT_EQ(h.page->box(7)->text(), QString::fromUtf8(c.shown));
}

// Values are rounded to the nearest 100 kHz step with halves going up: 87550 shows as 87.6 and
// 87549 as 87.5. Below 1 MHz no leading zero is written, so an empty slot shows only the separator
// and a 0. The last row is the largest number three bytes can hold.
INSTANTIATE_TEST_SUITE_P(
        Locales, FmRefresh,
        ::testing::Values(RefreshCase { QLocale::French, QLocale::France, 87500, "87,5" },
                          RefreshCase { QLocale::French, QLocale::France, 100000, "100,0" },
                          RefreshCase { QLocale::French, QLocale::France, 0, ",0" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 87500, "87.5" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 100000, "100.0" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 0, ".0" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 87550, "87.6" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 87549, "87.5" },
                          RefreshCase { QLocale::English, QLocale::UnitedStates, 16777215,
                                        "16777.2" }));

// The slots run from 87500 to 106500 in steps of 1000, all different and inside the band, so a
// slot swapped, rounded or skipped on the way would change the image.
TEST(FmPresetsPage, ARefreshedFrenchBoxValidatesBackToTheSameFrequency)
{
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    PageHarness<FmPresetsPage> h;
    for (std::size_t k = 0; k < 20; ++k)
        codec::writeFmSlot(h.image, k, 87500 + 1000 * static_cast<std::uint32_t>(k));
    h.load();
    const SettingsImage loaded = h.image;
    h.page->validateButton()->click();
    // The old locale must be back before the test ends, since no fixture restores it here.
    QLocale::setDefault(userLocale);
    EXPECT_TRUE(h.messages.shown.isEmpty());
    EXPECT_EQ(h.image, loaded);
}

// A write validates the boxes typed into since the last validation or load.
TEST(FmPresetsPage, OnlyBoxesEditedSinceTheLastValidationOrLoadAreValidatedBeforeAWrite)
{
    PageHarness<FmPresetsPage> h;
    codec::writeFmSlot(h.image, kBoxA, 0); // shows ".0", out of the band, but nobody edited it
    codec::writeFmSlot(h.image, kBoxB, 95000);
    h.load();
    // With no box edited there is nothing to validate, and that counts as success; box A's stored
    // 0 is not reported.
    EXPECT_TRUE(h.page->validateEditedBoxes());
    EXPECT_TRUE(h.messages.shown.isEmpty());

    h.page->box(kBoxB)->setText(QStringLiteral("99,9"));
    EXPECT_TRUE(h.page->validateEditedBoxes());
    // An accepted edit is written to the image by this call, without the button.
    EXPECT_EQ(codec::readFmSlot(h.image, kBoxB), 99900u);
    EXPECT_TRUE(h.messages.shown.isEmpty());

    // No separator, so this box stops the validation and the call returns false.
    h.page->box(kBoxC)->setText(QStringLiteral("100"));
    EXPECT_FALSE(h.page->validateEditedBoxes());
    EXPECT_EQ(h.messages.shown, QStringList { badFrequency(3) });
    h.page->validateButton()->click(); // box A is validated too now, and C stops again
    // The harness gathers messages over the whole test. The first is from the call above, the
    // other two from the button: box A's ".0" computes to 0, which is out of the band, B passes,
    // and C stops once more.
    EXPECT_EQ(h.messages.shown, (QStringList { badFrequency(3), kError, badFrequency(3) }));
    h.load(); // a load shows the image: nothing is left to validate
    EXPECT_TRUE(h.page->validateEditedBoxes());
}

// A box reported with "erreur" stays to be validated, by either validation,
// until one stores it or a load replaces it; the other boxes are stored.
TEST(FmPresetsPage, ABoxReportedOutOfTheBandStaysToBeValidated)
{
    PageHarness<FmPresetsPage> h;
    for (std::size_t k = 0; k < 20; ++k)
        codec::writeFmSlot(h.image, k, 95000);
    h.load();
    h.page->box(kBoxA)->setText(QStringLiteral("86.0"));
    h.page->box(kBoxB)->setText(QStringLiteral("88.2"));
    // The result is false because of box A, yet B, which comes after it, is still stored.
    EXPECT_FALSE(h.page->validateEditedBoxes());
    EXPECT_EQ(codec::readFmSlot(h.image, kBoxB), 88200u);
    // Nothing was typed in between: a reported box stays marked as edited and is reported again.
    EXPECT_FALSE(h.page->validateEditedBoxes());
    h.page->validateButton()->click();
    EXPECT_FALSE(h.page->validateEditedBoxes());
    // One message for each of the four validations, three by the call and one by the button. Box B
    // adds none.
    EXPECT_EQ(h.messages.shown, (QStringList { kError, kError, kError, kError }));

    // Storing a good value clears the mark, so the next 86.0 counts as a new edit.
    h.page->box(kBoxA)->setText(QStringLiteral("88.0"));
    EXPECT_TRUE(h.page->validateEditedBoxes());
    EXPECT_EQ(codec::readFmSlot(h.image, kBoxA), 88000u);
    h.page->box(kBoxA)->setText(QStringLiteral("86.0"));
    EXPECT_FALSE(h.page->validateEditedBoxes());
    // The load replaces the rejected text with the stored frequency, which leaves nothing to
    // validate.
    h.load();
    EXPECT_TRUE(h.page->validateEditedBoxes());
}

TEST(FmPresetsPage, ARefreshWarnsOnlyForBoxesItChangesAndKeepsTheSelection)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    clickBox(*h.page, kBoxR);
    codec::writeFmSlot(h.image, kBoxR, 99000);
    h.page->load();
    EXPECT_EQ(h.status, kUnsaved); // "Text1" gave way to the stored values
    // The separator is taken from the current locale, as the page does, so the check holds
    // wherever the tests run.
    EXPECT_EQ(h.page->box(kBoxR)->text(),
              QStringLiteral("99") + QLocale().decimalPoint() + QStringLiteral("0"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxR);
    EXPECT_EQ(h.page->boxColour(kBoxR), FmPresetsPage::kClickedBox);

    // A known text is put in the status line so that an unwanted warning from the second load
    // would replace it.
    h.status = kLoaded;
    h.page->load(); // the same values again: no box changes
    EXPECT_EQ(h.status, kLoaded);
}
