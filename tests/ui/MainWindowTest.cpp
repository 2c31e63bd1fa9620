// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1: its controls where the design puts them, the page buttons, the hint
// line that follows the pointer, the file buttons and the way out.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/Messages.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/ParametersPage.h"
#include "ui/SoundEffectsPage.h"
#include "ui/Twips.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

using Op = FakeFileSystem::Operation;

// Drives the main window through its named controls against a simulated player, and checks what
// the user sees and which bytes reach the fake file system. Each test gets its own fixture: SetUp
// plugs in a player, starts the program and makes every page, so a test may look up a control of
// any page without showing it first. Tests then click buttons, move the pointer or set values, and
// read the result back from the controls, the status line, the recorded messages or the stored
// files. Names passed to the lookups are Qt object names, so renaming a control breaks the tests
// that use it.
class MainWindowTest : public ::testing::Test
{
protected:
    // The order matters: the player must be plugged in before start() so that there is a file to
    // load, and the pages can be made only once start() has succeeded. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
        machine.makeEveryPage();
        // Emptied last, so that a test can compare the whole message list with just what its own
        // actions caused.
        machine.messages.shown.clear();
    }

    ui::MainWindow &window() { return machine.window(); }
    // A missing control is reported by name with EXPECT, since ASSERT cannot be used in a function
    // that returns a value. The null pointer is still returned, so the test goes on after the
    // report.
    QWidget *control(const char *name)
    {
        QWidget *found = child<QWidget>(window(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(window(), name); }
    // Where the design puts a control: the pages and the General page's
    // controls lie on the window, the rest on their frame.
    QRect designGeometry(const QWidget *widget)
    {
        // Up to three levels below the window a control is measured from the window's corner;
        // deeper ones are measured from their own parent. So Frame8 is expected at 2280, 3840 on
        // the window, but VScroll2 inside it at 240, 360 on the frame. The order of the conditions
        // matters: each stops the climb at the window, before a further parentWidget() would go
        // through a null parent.
        const QWidget *parent = widget->parentWidget();
        if (parent == &window() || parent->parentWidget() == &window()
            || parent->parentWidget()->parentWidget() == &window())
            return QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size());
        return widget->geometry();
    }
    // Shown whenever the window is.
    bool showing(const char *name) { return control(name)->isVisibleTo(&window()); }
    QString hint()
    {
        return machine.window().findChild<QLabel *>(QStringLiteral("Label13"))->text();
    }

    Machine machine;
};

TEST_F(MainWindowTest, IsAFixedWindowWithTheDesignsTitleColourAndIcon)
{
    EXPECT_EQ(window().objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Paramètrage ORVEX firm. 3.296 (V2.0.)"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    // The design's extent at 15 twips to a pixel: 6855 / 15 = 457 wide, and the hint line ends at
    // 6840 + 615 = 7455, which gives 497 high.
    EXPECT_EQ(window().size(), QSize(457, 497));
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_FALSE(window().windowIcon().pixmap(32, 32).isNull());
}

TEST_F(MainWindowTest, WritesIn8PointMSSansSerifOrAStandInOfTheSameWidths)
{
    // Never a font the system picks by itself: its wider letters would not fit the captions.
    const QStringList designOrStandIns {
        QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Arial"),         QStringLiteral("Liberation Sans"),
        QStringLiteral("Nimbus Sans"),   QStringLiteral("DejaVu Sans Condensed")
    };
    // Skipped only when none of the accepted families is installed; a single one is enough for the
    // checks below to run.
    if (std::none_of(designOrStandIns.begin(), designOrStandIns.end(),
                     [](const QString &family) { return QFontDatabase::hasFamily(family); }))
        GTEST_SKIP() << "neither the design font nor a stand-in is installed here"
                        " (Qt's offscreen platform under Wine has no fonts)";
    // QFontInfo describes the font really used for drawing, whereas QFont would only repeat the
    // family asked for and hide a substitution.
    const QFontInfo shown(child<QPushButton>(window(), "Command5")->font());
    EXPECT_TRUE(designOrStandIns.contains(shown.family())) << shown.family().toStdString();
    EXPECT_EQ(shown.pointSize(), 8);
}

TEST_F(MainWindowTest, PlacesEveryControlOfTheDesign)
{
    struct Case
    {
        // A row's position follows the rule of designGeometry: from the window for pages, frames
        // and the controls outside any frame, from the frame for controls such as VScroll2 or
        // Option11_0.
        const char *name;
        int left, top, width, height; // twips, relative to the control's parent
        const char *caption; // nullptr: not checked
    } cases[] = {
        { "Command5", 0, 0, 1335, 375, "Général" },
        { "Command6", 1320, 0, 1335, 375, "Fréquences FM" },
        { "Command3", 2640, 0, 1335, 375, "Paramètres" },
        { "show_egal", 3960, 0, 1455, 375, "Egaliseur" },
        { "Command9", 5400, 0, 1455, 375, "WOW-SRS-3D" },
        { "Command1", 0, 360, 1335, 375, "lire orvex" },
        { "enreg_orvex", 1320, 360, 1335, 375, "Ecrire orvex" },
        { "Command2", 2640, 360, 1335, 375, "Lire sauvegarde" },
        { "Command8", 3960, 360, 1455, 375, "Sauvegarde " },
        { "fin", 5400, 360, 1455, 375, "Fin" },
        { "Label10", 0, 720, 6855, 375, nullptr },
        { "Label14", 0, 1200, 4335, 375, nullptr },
        { "Label18", 0, 1680, 4815, 495, nullptr },
        { "Label12", 120, 2640, 1935, 255, "Disque orvex trouvé :" },
        { "Label11", 2400, 2520, 1212, 372, nullptr },
        { "Label13", 0, 6840, 6855, 615, nullptr },
        { "Frame13", 0, 3840, 2295, 2895, "A<>B-Rec" },
        { "Frame8", 2280, 3840, 2175, 2895, "Contraste" },
        { "VScroll2", 240, 360, 375, 2055, nullptr },
        { "Label1", 240, 2520, 375, 255, nullptr },
        { "Option11_0", 120, 360, 1455, 375, "SRS-WOW" },
        { "Option11_3", 120, 1080, 1455, 375, "Saut 10 titres" },
        { "Option11_5", 120, 1560, 1935, 375, "avance 6 secondes" },
        { "Freq_FM", 0, 1200, 6855, 5535, "Fréquences FM" },
        { "parametre", 0, 1200, 6855, 5535, "Parametres" },
        { "egaliseur", 0, 1200, 6855, 5535, "Egaliseur" },
        { "srs", 0, 1200, 6855, 5535, "WOW-SRS" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *widget = control(c.name);
        // Stops here if the lookup failed, because the geometry check below goes through the
        // pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(designGeometry(widget), ui::twipsRect(c.left, c.top, c.width, c.height));
        if (c.caption == nullptr)
            continue;
        // Stays empty for a widget that is neither button, label nor group box, so giving a
        // caption to such a row makes the comparison fail instead of passing unnoticed.
        QString shown;
        if (auto *b = qobject_cast<QAbstractButton *>(widget))
            shown = b->text();
        else if (auto *l = qobject_cast<QLabel *>(widget))
            shown = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(widget))
            shown = g->title();
        // The match is exact, down to the trailing space in "Sauvegarde ".
        EXPECT_EQ(shown, toQString(c.caption));
    }
    EXPECT_TRUE(child<QLabel>(window(), "Label14")
                        ->text()
                        .startsWith(QStringLiteral("questions et bugs :")));
    EXPECT_TRUE(child<QLabel>(window(), "Label18")
                        ->text()
                        .startsWith(toQString("Mise à jour éventuelle :")));
}

TEST_F(MainWindowTest, ControlsWithoutACaptionHaveAnAccessibleName)
{
    EXPECT_FALSE(control("VScroll2")->accessibleName().isEmpty());
    // A label that shows a value is heard as it; its description says what it is.
    for (const char *name : { "Label10", "Label13", "Label11", "Label1" })
        EXPECT_FALSE(control(name)->accessibleDescription().isEmpty()) << name;
}

TEST_F(MainWindowTest, ThePageButtonsShowOnePageAndHideTheOthers)
{
    // The General page is watched through its two frames, the other pages through one each. The
    // start-up check tells them apart by the prefix "Frame", which "Freq_FM" does not have, so a
    // new entry must respect that naming.
    const char *const frames[] = {
        "Frame8", "Frame13", "Freq_FM", "parametre", "egaliseur", "srs"
    };
    struct Case
    {
        const char *button;
        std::vector<std::string> shown;
    } cases[] = {
        { "Command6", { "Freq_FM" } },
        { "Command5", { "Frame8", "Frame13" } },
        { "Command3", { "parametre" } },
        { "show_egal", { "egaliseur" } },
        { "Command9", { "srs" } },
        { "Command5", { "Frame8", "Frame13" } }, // back to General after another page
        { "Command9", { "srs" } },
        { "Command9", { "srs" } }, // the same button twice
    };
    // At start-up the General page shows.
    for (const char *frame : frames)
        EXPECT_EQ(showing(frame), std::string(frame).rfind("Frame", 0) == 0) << frame;
    // The clicks build on one another, so the order of the rows is part of the test. After each
    // click all six frames are checked, which catches a page left visible as well as one that
    // fails to appear.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        button(c.button)->click();
        for (const char *frame : frames) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), frame) != c.shown.end();
            EXPECT_EQ(showing(frame), expected) << frame;
        }
    }
}

TEST_F(MainWindowTest, TheHintLineExplainsTheControlUnderThePointer)
{
    struct Case
    {
        const char *control;
        const char *hint;
    } cases[] = {
        { "Command5",
          "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme" },
        { "Command6",
          "En appuyant sur ce bouton, vous avez accès aux modifications des fréquences FM" },
        { "Command3",
          "En appuyant sur ce bouton, vous avez accès aux modifications de différents paramètres" },
        { "show_egal",
          "En appuyant sur ce bouton, vous avez accès aux modifications de l'égaliseur" },
        { "Command9",
          "En appuyant sur ce bouton, vous avez accès aux modifications des paramêtres son 3D" },
        { "Command1",
          "En appuyant sur ce bouton, vous rechargez les infos qui sont stockées sur l'ORVEX" },
        { "enreg_orvex",
          "en appuyant sur ce bouton, vous enregistrez vos modifications sur l'ORVEX" },
        { "Command2",
          "En appuyant sur ce bouton, vous chargez les informations que vous aviez sauvegardée sur "
          "votre disque dur" },
        { "Command8",
          "En appuyant sur ce bouton, vous sauvegardez les informations courantes sur votre disque "
          "dur" },
        { "fin",
          "En appuyant sur ce bouton, vous mettez fin au programme de paramétrage de votre ORVEX" },
        { "Label14", "Vous pouvez envoyer toutes remarques ou suggestions à cette adresse" },
        { "Label10", "" },
    };
    for (const auto &c : cases) {
        // A known text is put in before each row. Without it the empty hint expected of Label10
        // could not be told from a line that was simply never touched.
        window().findChild<QLabel *>(QStringLiteral("Label13"))->setText(QStringLiteral("avant"));
        pointerEnters(control(c.control));
        EXPECT_EQ(hint(), toQString(c.hint)) << c.control;
    }
}

TEST_F(MainWindowTest, OtherControlsLeaveTheHintAndTheBareBackgroundClearsIt)
{
    // Gives the line a text to keep; were it empty, the checks that it stays unchanged would prove
    // nothing.
    pointerEnters(button("Command8"));
    const QString saveHint = hint();
    ASSERT_FALSE(saveHint.isEmpty());

    for (const char *other : { "Frame8", "Frame13", "VScroll2", "Option11_2", "Label18", "Label12",
                               "Label11", "Label1" }) {
        pointerEnters(control(other));
        EXPECT_EQ(hint(), saveHint) << other;
    }
    // A move over a frame reaches the window as passed up by the frame.
    pointerMoves(&window(), designGeometry(control("Frame8")).center());
    EXPECT_EQ(hint(), saveHint);

    // A spot at pixel 400, 200: right of the labels in the upper part of the page and above the
    // frames, which begin at 3840 twips.
    const QPoint background = ui::twipsRect(6000, 3000, 1, 1).topLeft();
    // Confirms that the spot is still bare. If a control were ever placed there, the test would
    // stop here rather than blame the hint line.
    ASSERT_EQ(window().childAt(background),
              child<QWidget>(window(), "general")); // the bare page area
    pointerMoves(&window(), background);
    EXPECT_TRUE(hint().isEmpty());

    // On a real display the move reaches the page under the pointer, not the window.
    QWidget *page = child<QWidget>(window(), "general");
    // The hint has to be filled again, since the move just before cleared it.
    pointerEnters(button("Command8"));
    pointerMoves(page, page->mapFrom(&window(), background));
    EXPECT_TRUE(hint().isEmpty());
    QWidget *frame = control("Frame13");
    pointerEnters(button("Command8"));
    // designGeometry gives Frame13 in window coordinates, while the event goes to the page, hence
    // the mapFrom.
    pointerMoves(page, page->mapFrom(&window(), designGeometry(frame).center()));
    EXPECT_EQ(hint(), saveHint) << "a move the frame passed up to its page";
}

TEST_F(MainWindowTest, ShowsWithTheFocusOnFin)
{
    window().show();
    // The window's focusWidget() is the child holding the focus within it, so this does not depend
    // on the platform making the window active.
    EXPECT_EQ(window().focusWidget(), button("fin"));
    window().close();
}

TEST_F(MainWindowTest, FinEndsAtOnceWithoutWritingAnything)
{
    // Shown first because the click is judged by the window going from visible to hidden.
    window().show();
    ASSERT_TRUE(window().isVisible());
    child<ui::TopMaxScrollBar>(window(), "VScroll2")->setShownValue(2); // an unsaved edit
    button("fin")->click();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(machine.messages.shown.isEmpty());
    EXPECT_EQ(machine.fs.calls(Op::WriteInPlace) + machine.fs.calls(Op::WriteAtomically)
                      + machine.fs.calls(Op::SetAttributes),
              0);
}

TEST_F(MainWindowTest, TheFileButtonsRunTheirTransfers)
{
    SettingsTransfers &transfers = window().model().transfers();
    // Write the player's file.
    child<ui::TopMaxScrollBar>(window(), "VScroll2")->setShownValue(3);
    // The slider's step is ten units of the stored byte: level 3 is written as 30, and below a
    // stored 90 is read back as level 9.
    button("enreg_orvex")->click();
    EXPECT_EQ(statusLine(window()), toQString(text::kWritten));
    EXPECT_EQ(
            machine.fs.file(Machine::kPlayerFile).bytes[layout::offsetOf(layout::Field::Contrast)],
            30);
    // Rewriting the contents must leave the file with all three attribute flags set.
    EXPECT_EQ(machine.fs.file(Machine::kPlayerFile).attributes,
              (FileAttributes { true, true, true }));

    // Keep a backup, change the player's file behind the editor's back, reload it.
    button("Command8")->click();
    auto changed = validSettings();
    // Differs from the 30 held in the backup, so the slider tells which file was read: 9 for the
    // player's, 3 for the backup.
    changed[layout::offsetOf(layout::Field::Contrast)] = 90;
    machine.fs.addFile(Machine::kPlayerFile, changed);
    button("Command1")->click();
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window(), "VScroll2")->shownValue(), 9);
    EXPECT_EQ(statusLine(window()), toQString(text::kLoaded));

    // Read the backup back: the level written before.
    button("Command2")->click();
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window(), "VScroll2")->shownValue(), 3);
    // Loading the backup also makes it the current path.
    EXPECT_EQ(transfers.currentPath(), Machine::kBackup);
    EXPECT_TRUE(machine.messages.shown.isEmpty());
}

TEST_F(MainWindowTest, WritingFirstStoresTheFmBoxesTypedIntoSinceTheLastValidation)
{
    QLineEdit *boxB = child<QLineEdit>(window(), "Text1_1");
    // setText() does not emit editingFinished as typing and leaving the box would, so the new text
    // is still waiting when the write button is pressed. The comma is accepted as the decimal
    // sign.
    boxB->setText(QStringLiteral("99,9"));
    button("enreg_orvex")->click();
    EXPECT_EQ(statusLine(window()), toQString(text::kWritten));
    const auto &written = machine.fs.file(Machine::kPlayerFile).bytes;
    // Box 1 is stored at offsets 126 to 128, low byte first: 99900 is 0x01863C, hence 3C, 86, 01.
    EXPECT_EQ((std::vector<std::uint8_t>(written.begin() + 126, written.begin() + 129)),
              (std::vector<std::uint8_t> { 0x3C, 0x86, 0x01 })); // 99900 kHz
    EXPECT_TRUE(machine.messages.shown.isEmpty());
}

// A box the validation cannot read, or one it reports out of the band, keeps
// the write from going out, press after press, and never shows the success
// text; each press points "lire orvex" at the player's file all the same,
// even after "Lire sauvegarde".
TEST_F(MainWindowTest, AnFmBoxTheValidationRefusesStopsEveryWrite)
{
    struct Case
    {
        const char *box;
        const char *text;
        QString said;
    };
    const Case cases[] = {
        { "Text1_2", "100", toQString(text::kBadFrequency) + QStringLiteral(" 3") },
        { "Text1_0", "86.0", toQString(text::kFrequencyError) },
    };
    button("Command8")->click(); // a backup to load
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        button("Command1")->click();
        button("Command2")->click();
        // The path must start at the backup; otherwise finding the player's path after the press
        // would not show that the press changed it.
        ASSERT_EQ(window().model().transfers().currentPath(), Machine::kBackup);
        const auto before = machine.fs.file(Machine::kPlayerFile).bytes;
        // Calls are counted as well as bytes compared, because a write of identical bytes would
        // leave the file looking untouched.
        const int writesBefore = machine.fs.calls(Op::RewriteChecked)
                + machine.fs.calls(Op::WriteInPlace) + machine.fs.calls(Op::WriteAtomically);
        // A valid edit made alongside the bad box: if any write got through, this level would
        // change the stored contrast byte.
        child<ui::TopMaxScrollBar>(window(), "VScroll2")->setShownValue(2);
        child<QLineEdit>(window(), c.box)->setText(QString::fromUtf8(c.text));
        // The second press shows that a refusal is not used up by the first: the box is still bad,
        // so the same single message must come again.
        for (int press = 0; press < 2; ++press) {
            machine.messages.shown.clear();
            button("enreg_orvex")->click();
            EXPECT_EQ(machine.messages.shown, QStringList { c.said }) << press;
            EXPECT_NE(statusLine(window()), toQString(text::kWritten)) << press;
            EXPECT_EQ(window().model().transfers().currentPath(), Machine::kPlayerFile) << press;
        }
        EXPECT_EQ(machine.fs.calls(Op::RewriteChecked) + machine.fs.calls(Op::WriteInPlace)
                          + machine.fs.calls(Op::WriteAtomically),
                  writesBefore);
        EXPECT_EQ(machine.fs.file(Machine::kPlayerFile).bytes, before);
    }
}

TEST_F(MainWindowTest, AFailuresSystemWordsGoToStandardErrorNotIntoTheBox)
{
    FakeFileSystem::Failure refused;
    refused.operation = Op::WriteAtomically;
    // The system's wording carries a marker, "EACCES", that can be searched for both in the
    // message box and in the captured error output.
    refused.error = Error { ErrorCode::AccessDenied, "EACCES on C:\\Programmes" };
    machine.fs.inject(refused);
    ::testing::internal::CaptureStderr();
    button("Command8")->click();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Must hold before shown[0] is read below, as an empty list has no first element.
    ASSERT_EQ(machine.messages.shown.size(), 1);
    // Only the beginning is compared, which leaves room for further words after the fixed text.
    EXPECT_TRUE(machine.messages.shown[0].startsWith(toQString(text::kSaveBackupFailed)));
    EXPECT_FALSE(machine.messages.shown[0].contains(QStringLiteral("EACCES")));
    EXPECT_NE(printed.find("EACCES on C:\\Programmes"), std::string::npos) << printed;
}

TEST_F(MainWindowTest, AFailedLoadSaysSoAndLeavesTheControls)
{
    machine.fs.removeFile(Machine::kPlayerFile);
    button("Command1")->click();
    EXPECT_EQ(machine.messages.shown, QStringList { toQString(text::kLoadFailed) });
    // With no settings successfully reloaded, writing is barred.
    EXPECT_FALSE(button("enreg_orvex")->isEnabled());
    // The level loaded at start-up is still displayed: a failed load neither resets nor empties
    // the controls.
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window(), "VScroll2")->shownValue(), 7);
    // The status line also keeps its text from the start-up load; the failure is told only by the
    // message.
    EXPECT_EQ(statusLine(window()), toQString(text::kLoaded));
}

} // namespace
} // namespace orvex::windowtest
