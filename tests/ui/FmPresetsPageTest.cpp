// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The FM presets page as its user drives it: the boxes and their letters,
// typing, clicks, the station picker, the locale's separator. The boxes'
// rules are the model's (tests/core/FmModelTest.cpp).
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

// Converted from UTF-8 once, so that tests compare the harness's status line with the same texts
// the program holds.
const QString kUnsaved = QString::fromUtf8(text::kUnsavedWarning);
const QString kLoaded = QString::fromUtf8(text::kLoaded);
const QString kError = QString::fromUtf8(text::kFrequencyError);

constexpr std::uint32_t kEarlier = 95000; // what the image holds before a validation
// Slots count from zero in the order of the letters, so R is 17 and T, the last of the twenty
// boxes, is 19.
constexpr std::size_t kBoxA = 0, kBoxB = 1, kBoxC = 2, kBoxD = 3, kBoxR = 17, kBoxT = 19;

// A station list file in a folder of its own, read through the real file system.
class StationFile
{
public:
    // The list gets its path before the file exists, and the body then writes the file. The tests
    // have it read later, through the page's fillCityChooser().
    explicit StationFile(const std::string &contents)
        : m_list(*m_fs, m_folder.file(StationList::kFileName), [] {})
    {
        m_folder.write(StationList::kFileName,
                       std::vector<std::uint8_t>(contents.begin(), contents.end()));
    }
    // The list stays owned here, so a StationFile must outlive the page given this pointer: tests
    // declare it before the harness, which is then destroyed first.
    StationList *list() { return &m_list; }

private:
    // Members are built in the order declared: the folder needs the file system, and the list
    // needs both. Reordering them would hand the list objects not yet built, and destruction in
    // reverse keeps both alive until the list is gone.
    std::unique_ptr<FileSystem> m_fs = makeSystemFileSystem();
    testfiles::TempFolder m_folder { *m_fs };
    StationList m_list;
};

// Each line is a city, its number, then pairs of frequency and name. The second line is shown as
// "Lyon (69)", without its star, and its first pair as "98.2 Radio Un".
const char *const kTwoCities = "Paris*;75;87.8;France Inter;105.1;FIP\n"
                               "Lyon*;69;98.2;Radio Un;101.1;Radio Deux\n";

// Goes through Qt's mouse events rather than a call on the page, so the selection and the colours
// change by the page's own handling of a click.
void clickBox(ui::testing::FmPresetsControls &page, std::size_t slot)
{
    QTest::mouseClick(page.box(slot), Qt::LeftButton);
}

// Looks at all twenty boxes, so a count of 19 in the ordinary colour means exactly one box is
// highlighted.
int boxesOfColour(const ui::testing::FmPresetsControls &page, const QColor &colour)
{
    int count = 0;
    for (std::size_t k = 0; k < 20; ++k)
        count += page.boxColour(k) == colour ? 1 : 0;
    return count;
}

} // namespace

// The labels' numbers have a gap at 15: O, slot 14, is on Label9_14, but P, slot 15, is on
// Label9_16 and T, slot 19, on Label9_20. Past the gap, a label's number is its slot plus one.
TEST(FmPresetsPage, BoxesStartAsTheDesignLeftThemAndLettersSkipLabelFifteen)
{
    PageHarness<FmPresetsPage> h;
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(h.page->box(k)->text(), QStringLiteral("Text1"));
    EXPECT_EQ(h.page->findChild<QLabel *>(QStringLiteral("Label9_15")), nullptr);
    // Asserted, since the next check dereferences the label and a null one would crash the whole
    // run.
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

TEST(FmPresetsPage, TypingInABoxWarnsButLeavesTheImageAndTheSelection)
{
    PageHarness<FmPresetsPage> h;
    h.show();
    // A copy of the whole image, so a byte changed anywhere by the typing would show, not just one
    // in slot 4.
    const SettingsImage before = h.image;
    // A plain QLineEdit selects all its text when Tab brings the focus, and a typed 9 would then
    // replace it. The Text19 expected below means that the key was added after the old text.
    h.page->box(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(h.page->box(4), QStringLiteral("9"));
    EXPECT_EQ(h.page->box(4)->text(), QStringLiteral("Text19"));
    EXPECT_EQ(h.status, kUnsaved);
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
    // A double-click selects a box as a click does. R must lose its highlight to B, which the
    // count of 19 ordinary boxes below proves.
    QTest::mouseDClick(h.page->box(kBoxB), Qt::LeftButton);
    EXPECT_EQ(h.page->selectedSlot(), kBoxB);
    EXPECT_EQ(h.page->boxColour(kBoxB), FmPresetsPage::kClickedBox);
    EXPECT_EQ(boxesOfColour(*h.page, FmPresetsPage::kOrdinaryBox), 19);
}

TEST(FmPresetsPage, TheLyonStationsFillBoxAAndMoveTheSelectionOn)
{
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.show();
    const StationReadResult read = h.page->fillCityChooser();
    EXPECT_TRUE(read.status.ok());
    EXPECT_EQ(read.entries, 2u);
    QComboBox *cities = h.page->cityChooser();
    ASSERT_EQ(cities->count(), 2);
    EXPECT_EQ(cities->itemText(1), QStringLiteral("Lyon (69)"));
    ASSERT_EQ(h.page->stationList()->count(), 2); // the first city's stations
    EXPECT_EQ(h.page->stationList()->item(1)->text(), QStringLiteral("105.1 FIP"));

    cities->setCurrentIndex(1);
    // Setting the index in code does not emit activated(), which Qt keeps for a user's choice, so
    // the test emits it itself.
    emit cities->activated(1);
    QListWidget *stations = h.page->stationList();
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(stations->item(0)->text(), QStringLiteral("98.2 Radio Un"));
    EXPECT_EQ(stations->item(1)->text(), QStringLiteral("101.1 Radio Deux"));

    clickBox(*h.page, kBoxA);
    QCoreApplication::processEvents(); // lets the list lay its entries out
    // visualItemRect() answers in the viewport's coordinates, which is why the clicks below go to
    // the viewport and not to the list widget.
    const QPoint second = stations->visualItemRect(stations->item(1)).center();
    // As the system delivers a double-click: a click, then the second press.
    QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(h.page->box(kBoxA)->text(), QStringLiteral("101.1"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxB);
    // A box reached by a pick has a colour of its own, distinct from that of a box the user
    // clicked.
    EXPECT_EQ(h.page->boxColour(kBoxB), FmPresetsPage::kPickedBox);
    EXPECT_EQ(h.page->boxColour(kBoxA), FmPresetsPage::kOrdinaryBox);
    EXPECT_EQ(h.status, kUnsaved);
}

// Enter or Space on the chosen station does what a double-click does; with no
// station chosen they pick nothing.
TEST(FmPresetsPage, EnterOrSpaceOnTheSelectedStationPicksItAsADoubleClick)
{
    // Return and the keypad's Enter are separate key codes in Qt, so each is tried. The page is
    // built anew for each key, so every round starts with untouched boxes and no current station.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        StationFile file("Lyon*;69;98.2;Radio Un;101.1;Radio Deux\n");
        PageHarness<FmPresetsPage> h(file.list());
        h.page->fillCityChooser();
        h.show();
        QListWidget *stations = h.page->stationList();
        clickBox(*h.page, kBoxC);
        // No row is current yet, so this key must leave both the box's text and the selection
        // alone.
        QTest::keyClick(stations, key);
        EXPECT_EQ(h.page->box(kBoxC)->text(), QStringLiteral("Text1")) << key;
        EXPECT_EQ(h.page->selectedSlot(), kBoxC) << key;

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
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("87.8 France Inter"));

    // Selected first so that the second typing replaces the text instead of adding to it; Return
    // then makes it the choice.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("Lyon (69)"));
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("98.2 Radio Un"));
    EXPECT_EQ(h.page->cityChooser()->currentIndex(), 1);
}

TEST(FmPresetsPage, TypedLettersCompleteACityWhateverTheirCase)
{
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.show();
    h.page->fillCityChooser();
    QLineEdit *typed = h.page->cityChooser()->lineEdit();
    // Focus changes reach widgets only in the active window, and the test later relies on the
    // chooser losing the focus.
    QApplication::setActiveWindow(&h.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
    h.page->cityChooser()->setFocus();
    typed->selectAll();
    QTest::keyClicks(h.page->cityChooser(), QStringLiteral("ly"));
    // The match ignores case but the typed letters stay: "ly" gains "on (69)". The text therefore
    // differs from the entry "Lyon (69)", and choosing it on leaving must ignore case too.
    EXPECT_EQ(typed->text(),
              QStringLiteral("lyon (69)")); // the rest of the name, after the letters typed
    // Leaving the box chooses the completed city.
    h.page->box(kBoxA)->setFocus();
    // Without this, a focus that never moved would make the checks below fail for a misleading
    // reason.
    ASSERT_FALSE(typed->hasFocus());
    ASSERT_EQ(h.page->stationList()->count(), 2);
    EXPECT_EQ(h.page->stationList()->item(1)->text(), QStringLiteral("101.1 Radio Deux"));

    // A name of no city lists nothing new.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("Marseille"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("98.2 Radio Un"));
}

// The chooser shows the city whose stations are listed, after undo and redo too.
TEST(FmPresetsPage, TheCityChooserFollowsUndoAndRedo)
{
    StationFile file(kTwoCities);
    PageHarness<FmPresetsPage> h(file.list());
    h.page->fillCityChooser();
    h.load();
    QComboBox *chooser = h.page->cityChooser();
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    ASSERT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("98.2 Radio Un"));
    // One undo step takes back the whole choice of city. Index and text are both checked, as an
    // editable combo box can show a text that is not its current entry's.
    h.model.undo();
    EXPECT_EQ(h.page->stationList()->item(0)->text(), QStringLiteral("87.8 France Inter"));
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Paris (75)"));
    h.model.redo();
    EXPECT_EQ(chooser->currentIndex(), 1);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Lyon (69)"));
}

TEST(FmPresetsPage, APickWithBoxTSelectedWrapsToBoxA)
{
    StationFile file("Lyon*;69;98.2;Radio Un\n");
    PageHarness<FmPresetsPage> h(file.list());
    h.page->fillCityChooser();
    h.show();
    clickBox(*h.page, kBoxT);
    // Called directly, since only the step after the pick matters here: slot 19 is the last, so
    // the selection goes to 0 and not to 20.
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
    // Added by hand, as this page has no station list: there is an entry to miss, and the clicks
    // land below it.
    stations->addItem(QStringLiteral("98.2 Radio Un"));
    clickBox(*h.page, kBoxC);
    // Cleared so that the last check sees only what the clicks on the empty area wrote.
    h.status.clear();
    const QPoint belowTheEntries(20, stations->viewport()->height() - 5);
    QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, belowTheEntries);
    QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, belowTheEntries);
    h.page->pickStation(nullptr);
    EXPECT_EQ(h.page->box(kBoxC)->text(), QStringLiteral("Text1"));
    EXPECT_EQ(h.page->selectedSlot(), kBoxC);
    EXPECT_EQ(h.page->boxColour(kBoxC), FmPresetsPage::kClickedBox);
    EXPECT_TRUE(h.status.isEmpty());
}

TEST(FmPresetsPage, WithoutAStationFileStartUpSaysSoAndListsNothing)
{
    auto fs = makeSystemFileSystem();
    const testfiles::TempFolder empty(*fs);
    // Only the path is made; nothing writes the file, so the read fails and the returned status
    // carries the failure.
    StationList missing(*fs, empty.file(StationList::kFileName), [] {});
    PageHarness<FmPresetsPage> h(&missing);
    const StationReadResult read = h.page->fillCityChooser();
    EXPECT_FALSE(read.status.ok());
    EXPECT_EQ(h.page->cityChooser()->count(), 0);
    EXPECT_EQ(h.page->stationList()->count(), 0);
}

// The refresh writes MHz with the user's own decimal separator.
struct RefreshCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    std::uint32_t kHz;
    const char *shown;
};

class FmRefresh : public ::testing::TestWithParam<RefreshCase>
{
protected:
    // Runs even when a check in the test fails, so a case's locale never leaks into the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(m_userLocale); }
    // A default-constructed QLocale copies the default of that moment, here taken before the
    // test's body changes it.
    QLocale m_userLocale;
};

TEST_P(FmRefresh, ShowsOneDecimalInTheLocalesSeparator)
{
    const RefreshCase &c = GetParam();
    // Set before the page is built and loaded, so that the whole refresh runs under the case's
    // locale.
    QLocale::setDefault(QLocale(c.language, c.territory));
    PageHarness<FmPresetsPage> h;
    codec::writeFmSlot(h.image, 7, c.kHz);
    h.load();
    EXPECT_EQ(h.page->box(7)->text(), QString::fromUtf8(c.shown));
}

// The cases pin the rounding and the zero: 87550 kHz is 87.55 MHz and goes up to 87.6, 87549 goes
// down to 87.5, and 0 is written without a digit before the separator.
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

TEST(FmPresetsPage, ARefreshedFrenchBoxValidatesBackToTheSameFrequency)
{
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    PageHarness<FmPresetsPage> h;
    // Gives each box its own frequency, from 87500 to 106500 kHz, so swapped slots would show. All
    // are multiples of 100 kHz, so the single decimal displayed loses nothing on the way back.
    for (std::size_t k = 0; k < 20; ++k)
        codec::writeFmSlot(h.image, k, 87500 + 1000 * static_cast<std::uint32_t>(k));
    h.load();
    const SettingsImage loaded = h.image;
    // Validation reads the boxes' texts, such as "87,5", back into the image. A misread comma
    // would bring a message or change the image.
    h.page->validateButton()->click();
    // Nothing since the locale was changed can return early, so it is put back here without a
    // fixture.
    QLocale::setDefault(userLocale);
    EXPECT_TRUE(h.messages.shown.isEmpty());
    EXPECT_EQ(h.image, loaded);
}
