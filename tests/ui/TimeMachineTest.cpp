// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's ways back in time, on real files: undo and its keys, the
// menu and its ways in, the earlier states, profiles saved, loaded and
// dropped, and what "Ecrire orvex" will change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBrowser>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "core/Codecs.h"
#include "core/History.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/TimeMachineTexts.h"
#include "core/UnwrittenEdits.h"
#include "tests/TempFolder.h"
#include "ui/HelpDialog.h"
#include "ui/TimeMachine.h"
#include "ui/TimeMachineDialogs.h"
#include "WindowHarness.h"

using namespace orvex;
using namespace orvex::windowtest;
namespace tmt = orvex::text::timeMachine;
namespace w = orvex::text::window;
using ui::TimeMachine;

namespace {

// Exercises the real window on real files in a temporary folder, through the same keys, clicks and
// drops a user would make. SetUp brings each test to the same point: a player with a good settings
// file, loaded, with a history attached and the window active. Prompts are replaced by functions
// that read the fixture's members, so a test first sets saveAs, openFrom, groups or inspect and
// only then triggers the action. The outcome is read from the model, from the status line and from
// the bytes on disk, which shows whether a state was merely loaded or also written.
const bindings::Binding &row(const char *key)
{
    // The result is dereferenced at once, so the key must be one that bindings::find knows.
    return *bindings::find(key);
}

std::string textOf(const std::vector<std::uint8_t> &bytes)
{
    return { bytes.begin(), bytes.end() };
}

// The reverse of textOf, for writing profiles, which are text, through the folder's write, which
// is given bytes here. Nothing is decoded or converted on the way.
std::vector<std::uint8_t> bytesOf(const std::string &text)
{
    return { text.begin(), text.end() };
}

// Under Wine the player's folder is on the mapped drive E:, as a player
// would be; elsewhere in the temporary folder.
std::filesystem::path playerDrive()
{
#ifdef _WIN32
    // getenv gives null when the variable is not set, hence the test before a string_view is made
    // of it. When the variable does not mention E:, the empty path below is returned on Windows as
    // well.
    const char *drives = std::getenv("ORVEX_WINE_DRIVES");
    if (drives && std::string_view(drives).find("E:") != std::string_view::npos)
        return "E:\\";
#endif
    return {};
}

// A player folder, the program's files and the history in a folder of
// their own; the window started on the player, shown and active.
class TimeMachineTest : public ::testing::Test
{
protected:
    // The order matters: the files must exist before start-up reads them, the editor before the
    // window that shows its model, and the history must be attached before a test writes. A failed
    // ASSERT in here keeps the test's body from running.
    void SetUp() override
    {
        player = folder.file("orvex");
        std::filesystem::create_directories(testfiles::fromUtf8(player));
        folder.write("orvex/settings.dat", validSettings());
        folder.write("station_fm2.csv", Machine::stationList());
        std::filesystem::create_directories(testfiles::fromUtf8(folder.file("sauvegarde")));
        // The backup folder is handed over with its closing separator, asked of the file system
        // because it differs between Windows and Linux.
        editor = std::make_unique<ui::Editor>(
                *fs, messages,
                ui::FileLocations { folder.file("station_fm2.csv"),
                                    folder.file("sauvegarde") + std::string(1, fs->separator()) });
        window = std::make_unique<ui::MainWindow>(editor->model(), messages);
        model().transfers().setHistory(&history);
        ui::StartUp startUp(*fs, player);
        ASSERT_TRUE(startUp.run(*window));
        // The lambdas read the fixture's members at the moment a prompt opens, not now, so a test
        // can change the answers at any time before it triggers the prompt.
        machine().setPrompts({ [this](QWidget *) { return saveAs; },
                               [this](QWidget *) { return openFrom; },
                               [this](QWidget *) { return groups; },
                               [this](QDialog &dialog) { inspect(dialog); } });
        window->show();
        window->activateWindow();
        // Qt gives a window's shortcuts their keys only while that window is active, so key
        // presses sent earlier could go unanswered.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    EditorModel &model() { return window->model(); }
    TimeMachine &machine() { return window->timeMachine(); }
    QWidget *control(const char *name) { return child<QWidget>(*window, name); }
    // Focuses the widget and then sends it the key, so that the widget has its chance to use the
    // key before the window does. Ctrl is held unless the caller says otherwise.
    void press(QWidget *at, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        at->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(at, static_cast<Qt::Key>(key), modifiers);
    }

    // Members are destroyed in the reverse of this order. The file system comes first because the
    // folder and the history are built from it, and the history's path in turn needs the folder.
    std::unique_ptr<FileSystem> fs = makeSystemFileSystem();
    testfiles::TempFolder folder { *fs, "orvex-time", playerDrive() };
    std::string player;
    SettingsHistory history { *fs, folder.file("history") };
    RecordedMessages messages;
    std::unique_ptr<ui::Editor> editor; // outlives its window
    std::unique_ptr<ui::MainWindow> window;
    // What the prompts answer.
    QString saveAs, openFrom;
    // No value stands for a cancelled prompt, which is not the same as a set naming the groups
    // that were ticked.
    std::optional<std::set<bindings::Group>> groups;
    std::function<void(QDialog &)> inspect = [](QDialog &) {};
};

TEST_F(TimeMachineTest, KeysUndoAndRedoTheWindowUnlessABoxHoldsTyping)
{
    const int contrast = model().slider(row("contrast")).position;
    // The target is 2, or 3 if the slider is already at 2, so the move is a real change and leaves
    // a step to undo.
    model().moveSlider(row("contrast"), contrast == 2 ? 3 : 2);
    QWidget *end = control("fin");
    press(end, Qt::Key_Z);
    EXPECT_EQ(model().slider(row("contrast")).position, contrast);
    // Undo brings back the status line along with the value.
    EXPECT_EQ(model().status(), text::kLoaded);
    press(end, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(model().slider(row("contrast")).position, contrast);
    press(end, Qt::Key_Z);
    press(end, Qt::Key_Y);
    EXPECT_NE(model().slider(row("contrast")).position, contrast);

    // A box holding typing undoes it itself; the window's undo stays.
    window->showPage(ui::MainWindow::Page::FmPresets);
    auto *box = child<QLineEdit>(*window, "Text1_2");
    box->setFocus(Qt::OtherFocusReason);
    const QString loaded = box->text();
    box->selectAll();
    // The text is typed with key events because QLineEdit::setText() clears the box's own undo
    // history, and that history is what is tested here.
    QTest::keyClicks(box, QStringLiteral("99.9"));
    ASSERT_EQ(box->text(), QStringLiteral("99.9"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), loaded);
    // The contrast step redone above is still waiting: the box used up the key for its own typing.
    EXPECT_TRUE(model().canUndo());

    // Validated, the same keys are the window's, and Qt's history is gone:
    // the validation is undone, the typing comes back unvalidated.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("101.1"));
    model().validateFrequencies();
    EXPECT_FALSE(box->isUndoAvailable());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("101.1"));
    EXPECT_TRUE(model().snapshot().unvalidated.test(2));
    // Box and image now differ on purpose. The slot is back at the loaded frequency, 89500 for
    // 89.5, while the box shows 101.1 and is marked as not validated.
    EXPECT_EQ(codec::readFmSlot(model().image(), 2), 89500u);

    // A station picked into a box leaves it nothing of its own to undo: the
    // keys undo the pick.
    model().selectBox(4);
    // selectBox() decides where the pick goes, so it comes first. Station 0 then puts 98.2 into
    // box 4.
    model().pickStation(0);
    auto *picked = child<QLineEdit>(*window, "Text1_4");
    ASSERT_EQ(picked->text(), QStringLiteral("98.2"));
    picked->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(picked, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(picked->text(), QStringLiteral("98.2"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Typing that a box's own Ctrl+Z took back comes back with either redo key,
// in an FM box and in both choosers' boxes.
TEST_F(TimeMachineTest, RedoKeysBringBackTypingTheBoxItselfTookBack)
{
    struct Case
    {
        ui::MainWindow::Page page;
        const char *name;
        Qt::KeyboardModifiers redo;
        Qt::Key redoKey;
    };
    const Case cases[] = {
        { ui::MainWindow::Page::FmPresets, "Text1_2", Qt::ControlModifier, Qt::Key_Y },
        { ui::MainWindow::Page::FmPresets, "Text1_3", Qt::ControlModifier | Qt::ShiftModifier,
          Qt::Key_Z },
        { ui::MainWindow::Page::FmPresets, "Combo2", Qt::ControlModifier, Qt::Key_Y },
        { ui::MainWindow::Page::Equalizer, "Combo1", Qt::ControlModifier, Qt::Key_Y },
        { ui::MainWindow::Page::Equalizer, "Combo1", Qt::ControlModifier | Qt::ShiftModifier,
          Qt::Key_Z },
    };
    // The window has a step to redo as well.
    model().moveSlider(row("contrast"), model().slider(row("contrast")).position == 2 ? 3 : 2);
    // Taken between the two moves, so it records the position the undo below returns to.
    const EditorSnapshot edited = model().snapshot();
    // After the undo, a redo of the window would bring the slider to 9. If a redo key slipped past
    // the box, the slider would therefore move and the comparison in the loop would fail.
    model().moveSlider(row("contrast"), 9);
    model().undo();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->showPage(c.page);
        QWidget *widget = control(c.name);
        // For a chooser this cast gives null, and the line edit inside the combo box is used
        // instead. Keys still go to the chooser, which passes them on to its line edit.
        QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
        if (auto *chooser = qobject_cast<QComboBox *>(widget))
            edit = chooser->lineEdit();
        ASSERT_NE(edit, nullptr);
        widget->setFocus(Qt::OtherFocusReason);
        const QString before = edit->text();
        edit->selectAll();
        QTest::keyClicks(widget, QStringLiteral("9x9"));
        ASSERT_EQ(edit->text(), QStringLiteral("9x9"));
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(edit->text(), before);
        QTest::keyClick(widget, c.redoKey, c.redo);
        EXPECT_EQ(edit->text(), QStringLiteral("9x9"));
        // The window's own steps are left as they were.
        EXPECT_EQ(model().slider(row("contrast")).position,
                  edited.sliders[bindings::rowOf(row("contrast"))].position);
        // Typing in the box has neither used up the window's redo step nor thrown it away.
        EXPECT_TRUE(model().canRedo());
        // Takes the typing back once more, so that the next case starts from unchanged text;
        // Combo1 appears twice in the table.
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(edit->text(), before);
    }
}

TEST_F(TimeMachineTest, TheMenuOpensFromTheBackgroundTheKeysAndTheButtonButNotFromABox)
{
    // Eight actions are expected beyond kEntries: four separators, the login profile's entry, the
    // two that change and eject the player, and the help.
    QMenu *menu = machine().menu();
    // Its entries and a separator, the entry of the profile applied at every
    // login after another, then « Changer d'orvex… » and « Éjecter l'orvex »
    // after a third, then the help after a fourth.
    ASSERT_EQ(menu->actions().size(), TimeMachine::kEntries + 8);
    // Sends a context menu event and tells whether the menu is open as soon as the event has been
    // handled. Hiding the menu before and after keeps one widget's answer from passing for the
    // next one's.
    const auto opensOn = [&](QWidget *widget, QContextMenuEvent::Reason reason) {
        menu->hide();
        QContextMenuEvent event(reason, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        // A context menu event that a widget ignores travels up to its parents, which is how a
        // request made on a label or a frame can reach the window.
        QApplication::sendEvent(widget, &event);
        const bool open = menu->isVisible();
        menu->hide();
        return open;
    };
    // Form1 is the window itself, while control() searches among the window's children, so it is
    // picked out by name in the loop.
    for (const char *name : { "Form1", "Label14", "Frame8", "fin", "Option11_1" })
        EXPECT_TRUE(opensOn(name == std::string("Form1") ? window.get() : control(name),
                            QContextMenuEvent::Mouse))
                << name;
    window->showPage(ui::MainWindow::Page::FmPresets);
    EXPECT_TRUE(opensOn(control("List1"), QContextMenuEvent::Mouse));
    EXPECT_FALSE(opensOn(control("Text1_0"), QContextMenuEvent::Mouse)); // its own menu
    window->showPage(ui::MainWindow::Page::General);

    // Maj+F10 on a control without a menu of its own, and the button.
    for (const auto &[key, modifiers] : { std::pair { Qt::Key_Menu, Qt::NoModifier },
                                          std::pair { Qt::Key_F10, Qt::ShiftModifier } }) {
        menu->hide();
        press(control("fin"), key, modifiers);
        EXPECT_TRUE(menu->isVisible()) << key;
    }
    EXPECT_FALSE(machine().action(TimeMachine::Undo)->isEnabled());
    // With nothing to undo, the entry highlighted after opening by key is EarlierStates and not
    // the disabled Undo.
    EXPECT_EQ(menu->activeAction(), machine().action(TimeMachine::EarlierStates));
    menu->hide();
    QTest::mouseClick(machine().button(), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    model().moveSlider(row("contrast"), 1);
    EXPECT_TRUE(machine().action(TimeMachine::Undo)->isEnabled());
    EXPECT_FALSE(machine().action(TimeMachine::Redo)->isEnabled());
    // The two shortcuts are Ctrl+Y and Ctrl+Shift+Z.
    EXPECT_EQ(machine().action(TimeMachine::Redo)->shortcuts().size(), 2);
}

TEST_F(TimeMachineTest, EarlierStatesListTheHistoryAndTheBackupAndLoadOneAsAStep)
{
    // Two writes keep two earlier states; a file of the history's form that
    // is no settings file is listed as one that no longer reads.
    model().choose(row("repeat"), 0);
    // A write keeps the file it replaces. The first therefore keeps the loaded settings, with
    // contrast 7 and the old repeat; the second keeps contrast 7 with repeat 0. Against the
    // window's final contrast 9 and repeat 0 these differ by two settings and by one.
    ASSERT_TRUE(model().writeDevice());
    model().moveSlider(row("contrast"), 2);
    ASSERT_TRUE(model().writeDevice());
    // (A name of the first versions' form, which every version lists.)
    folder.write("history/settings-20010101T000000Z.dat", { 1, 2, 3 });
    // The backup is saved with contrast 2, before the slider goes to 9, so it too differs from the
    // window by one setting.
    ASSERT_TRUE(model().saveBackup());
    model().moveSlider(row("contrast"), 9);
    const auto playerBytes = folder.read("orvex/settings.dat");

    QString loadedDate;
    inspect = [&](QDialog &dialog) {
        // The cast is to a reference, so a dialog of another type would throw std::bad_cast here
        // instead of being read as the wrong one.
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        QTreeWidget *list = states.states();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        EXPECT_EQ(list->accessibleName(), toQString(tmt::kStatesListName));
        // Newest first: before the second write, contrast was 7 and is 9 now.
        EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                        .match(list->topLevelItem(0)->text(0))
                        .hasMatch());
        EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("1 réglage diffère"));
        EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("2 réglages diffèrent"));
        EXPECT_EQ(list->topLevelItem(2)->text(2),
                  QStringLiteral("cet état ne se lit plus : 3 octets au lieu de 621"));
        EXPECT_EQ(list->topLevelItem(3)->text(0), toQString(tmt::kBackupEntry));
        EXPECT_EQ(list->topLevelItem(3)->text(2), QStringLiteral("1 réglage diffère"));
        // No row has been selected yet, so the dialog must open with the newest state's
        // differences on show: 9 in the window, 7 in the kept file.
        ASSERT_EQ(states.differences()->topLevelItemCount(), 1);
        EXPECT_EQ(states.differences()->topLevelItem(0)->text(0), toQString(w::kContrastFrame));
        EXPECT_EQ(states.differences()->topLevelItem(0)->text(1), QStringLiteral("9"));
        EXPECT_EQ(states.differences()->topLevelItem(0)->text(2), QStringLiteral("7"));

        // The unreadable one says so and changes nothing; the others load.
        list->setCurrentItem(list->topLevelItem(2));
        EXPECT_EQ(states.differences()->topLevelItemCount(), 0);
        EXPECT_TRUE(states.loadButton()->isEnabled());
        // The button stays enabled for a state that cannot be read. The refusal is a false result
        // with the reason in the message, and the dialog stays open for another choice.
        EXPECT_FALSE(states.loadSelected());
        EXPECT_EQ(states.message()->text(),
                  QStringLiteral("cet état ne se lit plus : 3 octets au lieu de 621"));
        list->setCurrentItem(list->topLevelItem(1));
        // The date is noted before the click because the status line is expected to repeat it.
        loadedDate = list->topLevelItem(1)->text(0);
        QTest::mouseClick(states.loadButton(), Qt::LeftButton);
        EXPECT_EQ(states.result(), QDialog::Accepted);
    };
    QWidget *end = control("fin");
    press(end, Qt::Key_H);
    EXPECT_EQ(model().slider(row("contrast")).position, 7);
    // Loaded, not written: the status line says both.
    EXPECT_EQ(QString::fromStdString(model().status()),
              QStringLiteral("état du %1 chargé : « Ecrire orvex » le met sur l'orvex")
                      .arg(loadedDate));
    EXPECT_EQ(folder.read("orvex/settings.dat"), playerBytes); // nothing written
    // Loading an earlier state must not redirect later writes: the current path is still the
    // player's file and not the history entry.
    EXPECT_EQ(model().transfers().currentPath(), model().transfers().devicePath());
    model().undo();
    // One undo is enough, although the state that was loaded changed two settings: the load is a
    // single step.
    EXPECT_EQ(model().slider(row("contrast")).position, 9);
}

// The player in the window known by its serial: its own states first, by its
// label and serial, then those that name no player, then another player's.
TEST_F(TimeMachineTest, EarlierStatesShowThisPlayersFirstThenTheOthersUnderTheirSerial)
{
    // Set before the writes, so that the states they keep carry this serial. The list shows
    // 0x1234ABCD as 1234-ABCD after the label.
    model().transfers().setPlayerVolume({ 0x1234ABCD, "ORVEX" });
    model().moveSlider(row("contrast"), 2);
    ASSERT_TRUE(model().writeDevice());
    const auto other = validSettings();
    // A high number and a moment in 2030 would place this entry well up in a list sorted on age
    // alone. Its serial, 5678EF01, is another player's, and that must send it to the end.
    folder.write("history/settings-000090-20300101T000000Z-5678EF01.dat", other);
    folder.write("history/settings-20010101T000000Z.dat", other);
    model().moveSlider(row("contrast"), 3);
    ASSERT_TRUE(model().writeDevice());

    inspect = [&](QDialog &dialog) {
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        QTreeWidget *list = states.states();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        EXPECT_EQ(list->headerItem()->text(1), toQString(tmt::kPlayer));
        for (int i : { 0, 1 })
            EXPECT_EQ(list->topLevelItem(i)->text(1), QStringLiteral("ORVEX (1234-ABCD)")) << i;
        EXPECT_EQ(list->topLevelItem(2)->text(1), toQString(tmt::kUnknownPlayer));
        EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("5678-EF01"));
        // Newest first within the player's own: before the second write, 2.
        list->setCurrentItem(list->topLevelItem(0));
        ASSERT_EQ(states.differences()->topLevelItemCount(), 1);
        EXPECT_EQ(states.differences()->topLevelItem(0)->text(2), QStringLiteral("2"));
        // Saves a picture of the dialog when the variable names a file. It checks nothing and is
        // skipped otherwise.
        if (const char *shot = std::getenv("ORVEX_SCREENSHOT_STATES"))
            dialog.grab().save(QString::fromLocal8Bit(shot));
    };
    machine().showEarlierStates();
}

// Edits kept unwritten come first, with the moment they were kept; loaded,
// they are shown as edits still to write, and the file stays till written.
TEST_F(TimeMachineTest, UnwrittenEditsAreListedFirstAndLoadLikeAnyState)
{
    UnwrittenEdits unwritten(*fs, folder.file("data"));
    // The key is derived from the player's path, and the same key must be used to keep the edits
    // and to look them up.
    const std::string key = UnwrittenEdits::playerKey(player);
    machine().setUnwritten(&unwritten, [&] { return key; });
    // The edit is made on a copy of the image, so the window still shows the player's own settings
    // when the dialog opens and the two differ by exactly one setting.
    SettingsImage edited = model().image();
    codec::writeContrast(edited, 1);
    // A fixed moment, 5 January 2027 at 01:02 UTC, so that the date in the list can be compared
    // with a known one.
    const auto moment = std::chrono::sys_days { std::chrono::year { 2027 } / 1 / 5 }
            + std::chrono::hours { 1 } + std::chrono::minutes { 2 };
    // Only the first kFileSize cells are kept, which is the length of a settings file.
    ASSERT_TRUE(unwritten.keep(
            key, { edited.cells().begin(), edited.cells().begin() + layout::kFileSize }, moment));
    ASSERT_TRUE(model().saveBackup());
    const auto playerBytes = folder.read("orvex/settings.dat");

    inspect = [&](QDialog &dialog) {
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        QTreeWidget *list = states.states();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0),
                  QStringLiteral("modifications non écrites (%1)")
                          .arg(ui::historyEntryDate("2027-01-05 01:02:00 UTC")));
        EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("1 réglage diffère"));
        EXPECT_EQ(list->topLevelItem(1)->text(0), toQString(tmt::kBackupEntry));
        list->setCurrentItem(list->topLevelItem(0));
        QTest::mouseClick(states.loadButton(), Qt::LeftButton);
    };
    machine().showEarlierStates();
    EXPECT_EQ(model().slider(row("contrast")).position, 1);
    EXPECT_EQ(model().status(), tmt::kUnwrittenLoaded);
    EXPECT_EQ(folder.read("orvex/settings.dat"), playerBytes);
    // Loading does not use up the kept edits. They have not reached the player yet, so they must
    // still be there if the program ends now.
    EXPECT_TRUE(unwritten.kept(key));
    model().undo();
    EXPECT_NE(model().slider(row("contrast")).position, 1);
}

// F1 and the menu's "Aide (F1)" open the help; every section reads whole
// without scrolling.
TEST_F(TimeMachineTest, F1AndTheMenuOpenTheHelpEachSectionAScreenful)
{
    QAction *entry = window->findChild<QAction *>(QStringLiteral("helpEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Aide (F1)"));
    EXPECT_TRUE(machine().menu()->actions().contains(entry));
    // The dialog is looked up anew at each call, because it is deleted when closed and a stored
    // pointer would dangle.
    const auto help = [&] { return window->findChild<ui::HelpDialog *>(); };
    for (const bool byKey : { true, false }) {
        SCOPED_TRACE(byKey ? "F1" : "the menu");
        if (byKey)
            press(control("fin"), Qt::Key_F1, Qt::NoModifier);
        else
            entry->trigger();
        ASSERT_NE(help(), nullptr);
        // The size of the text area is settled only once the dialog is on screen, and the scroll
        // bar's range depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help()));
        EXPECT_EQ(help()->windowTitle(), QStringLiteral("Aide"));
        QListWidget *sections = help()->sections();
        EXPECT_GE(sections->count(), 5);
        for (int s = 0; s < sections->count(); ++s) {
            sections->setCurrentRow(s);
            // Lets the newly chosen section be laid out before its scroll range is read. A maximum
            // of 0 means that there is nothing to scroll.
            QCoreApplication::processEvents();
            EXPECT_EQ(help()->text()->verticalScrollBar()->maximum(), 0)
                    << sections->item(s)->text().toStdString();
            EXPECT_FALSE(help()->text()->toPlainText().trimmed().isEmpty());
        }
        help()->close();
        // A deletion asked for with deleteLater() waits for control to return to an event loop,
        // which does not happen inside a test. Sending the deferred deletions by hand makes it
        // take place now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(help(), nullptr);
    }
}

TEST_F(TimeMachineTest, WithoutEarlierStatesTheDialogSaysSo)
{
    inspect = [](QDialog &dialog) {
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        EXPECT_EQ(states.states()->topLevelItemCount(), 0);
        EXPECT_EQ(states.message()->text(), toQString(tmt::kNoEarlierState));
        EXPECT_FALSE(states.loadButton()->isEnabled());
    };
    machine().showEarlierStates();
}

// An entry numbered past any the history reaches is not listed, and the
// dialog says so; one whose name carries a moment that does not exist is
// listed without a time.
TEST_F(TimeMachineTest, EarlierStatesIgnoreImpossibleNumbersAndShowNoImpossibleDate)
{
    // Both entries get the bytes of a good settings file, so only their names can be the reason
    // for what the dialog does with them.
    const std::vector<std::uint8_t> bytes = folder.read("orvex/settings.dat");
    // Nothing has been written to the player in this test, so the history's folder is made by
    // hand.
    std::filesystem::create_directories(testfiles::fromUtf8(folder.file("history")));
    // The number is 2 to the power 64, less 1: the largest that 64 bits hold, with none left to
    // follow it.
    folder.write("history/settings-18446744073709551615-20270101T000000Z.dat", bytes);
    // Month 13, day 99, hour 25, minute 61 and second 99 do not exist. The entry's number is an
    // ordinary one, so the state is still listed.
    folder.write("history/settings-000001-20271399T256199Z.dat", bytes);
    inspect = [](QDialog &dialog) {
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        ASSERT_EQ(states.states()->topLevelItemCount(), 1);
        EXPECT_EQ(states.states()->topLevelItem(0)->text(0), toQString(tmt::kImpossibleDate));
        EXPECT_EQ(states.message()->text(),
                  QStringLiteral("l'historique contient un numéro impossible "
                                 "(18446744073709551615) : cette entrée est ignorée"));
    };
    machine().showEarlierStates();
}

// « Oui » to « Voulez-vous l'écraser ? » does not let a profile replace the
// player's file, the backup or a history entry: the box says so and each
// stays as it was.
TEST_F(TimeMachineTest, AProfileNeverReplacesThePlayersFileTheBackupOrAHistoryEntry)
{
    model().moveSlider(row("contrast"), 2);
    ASSERT_TRUE(model().writeDevice());
    ASSERT_TRUE(model().saveBackup());
    // The write and the backup above must come first: they create the history entry and the backup
    // file that are used as targets here.
    const std::vector<std::string> targets = { folder.file("orvex/settings.dat"),
                                               folder.file("sauvegarde/settings.dat"),
                                               history.entries().value().at(0).path };
    for (const std::string &target : targets) {
        // The bytes are read before the attempt and again after it. The limit of 65536 is far
        // above the 621 bytes of a settings file.
        const std::vector<std::uint8_t> before = fs->readFile(target, 1 << 16).value();
        messages.shown.clear();
        saveAs = toQString(target);
        // The path in saveAs stands for a prompt already confirmed, so the refusal has to come
        // from the saving itself.
        press(control("fin"), Qt::Key_S);
        ASSERT_EQ(messages.shown.size(), 1) << target;
        EXPECT_EQ(messages.shown[0],
                  QDir::toNativeSeparators(QString::fromStdString(target))
                          + QStringLiteral(" est le fichier d'un orvex : un profil ne le "
                                           "remplace pas"));
        EXPECT_EQ(fs->readFile(target, 1 << 16).value(), before) << target;
    }
}

// « Charger » takes the state the table showed, even when its file changed
// after the list was made.
TEST_F(TimeMachineTest, EarlierStatesLoadTheBytesShownNotTheFileReadAgain)
{
    // Chosen to differ from the loaded position, and the next move goes on to 6 or 7, so both
    // writes carry a change.
    const int shown = model().slider(row("contrast")).position == 3 ? 4 : 3;
    model().moveSlider(row("contrast"), shown);
    ASSERT_TRUE(model().writeDevice());
    model().moveSlider(row("contrast"), shown == 3 ? 6 : 7);
    ASSERT_TRUE(model().writeDevice());
    const std::string entry = history.entries().value().at(0).path;
    inspect = [&](QDialog &dialog) {
        auto &states = dynamic_cast<ui::EarlierStatesDialog &>(dialog);
        states.states()->setCurrentItem(states.states()->topLevelItem(0));
        ASSERT_EQ(states.differences()->topLevelItemCount(), 1);
        EXPECT_EQ(states.differences()->topLevelItem(0)->text(2), QString::number(shown));
        // Another write, or another program, changes the entry meanwhile.
        std::vector<std::uint8_t> other = fs->readFile(entry, 1 << 16).value();
        other[615] = 90;
        // The history gives a full path while the folder's write takes one relative to the folder,
        // hence the conversion.
        folder.write(std::filesystem::relative(testfiles::fromUtf8(entry),
                                               testfiles::fromUtf8(folder.path()))
                             .string(),
                     other);
        EXPECT_TRUE(states.loadSelected());
    };
    machine().showEarlierStates();
    // The slider must show the value listed before the file was altered, which holds only if the
    // dialog kept the bytes it had read.
    EXPECT_EQ(model().slider(row("contrast")).position, shown);
}

TEST_F(TimeMachineTest, AProfileRoundTripTakesOnlyTheGroupsTicked)
{
    model().moveSlider(row("contrast"), 3);
    model().moveSlider(row("sound.bass"), 2);
    window->showPage(ui::MainWindow::Page::FmPresets);
    child<QLineEdit>(*window, "Text1_0")->setText(QStringLiteral("104.5")); // typed, not validated
    saveAs = toQString(folder.file("mon-orvex.txt"));
    press(control("fin"), Qt::Key_S);
    EXPECT_EQ(model().status(), tmt::kProfileSaved);
    const std::string saved = textOf(folder.read("mon-orvex.txt"));
    EXPECT_TRUE(saved.starts_with(profile::kFirstLine));
    EXPECT_NE(saved.find("contrast = 3\n"), std::string::npos);
    EXPECT_NE(saved.find("fm.a = 104.5\n"), std::string::npos); // validated first

    // Three settings are moved away from their saved values, contrast from 3 to 8, bass from 2 to
    // 5 and the first frequency from 104.5 to 90.0, so that what the load takes can be told from
    // what it leaves.
    model().moveSlider(row("contrast"), 8);
    model().moveSlider(row("sound.bass"), 5);
    model().editBox(0, "90.0");
    model().validateFrequencies();
    openFrom = saveAs;
    // Only General is ticked. Contrast belongs to it and returns to 3, while bass stays at 5 and
    // the frequency at 90.0.
    groups = std::set<bindings::Group> { bindings::Group::General };
    press(control("fin"), Qt::Key_O);
    EXPECT_EQ(model().slider(row("contrast")).position, 3);
    EXPECT_EQ(model().slider(row("sound.bass")).position, 5); // not ticked
    EXPECT_EQ(model().boxText(0), "90.0");
    EXPECT_EQ(model().status(), tmt::kProfileLoadedUnwritten);
    // The load is one step, so a single undo returns contrast to the 8 it had just before.
    model().undo();
    EXPECT_EQ(model().slider(row("contrast")).position, 8);

    // Cancelled, nothing changes; a profile that cannot be written says why.
    groups.reset();
    machine().loadProfileFrom(saveAs);
    EXPECT_EQ(model().slider(row("contrast")).position, 8);
    // The folder named nowhere does not exist, so the file cannot be created. The failure is told
    // in the status line.
    saveAs = toQString(folder.file("nowhere/mon-orvex.txt"));
    machine().saveProfile();
    EXPECT_TRUE(QString::fromStdString(model().status())
                        .startsWith(QStringLiteral("l'enregistrement du profil a échoué : ")));

    // A profile of the player's own settings leaves nothing to write.
    ASSERT_TRUE(model().reload());
    // After the reload the image equals the player's file, so a profile made from it changes
    // nothing and the status must not speak of something left to write.
    folder.write("player.txt", bytesOf(profile::write(model().image())));
    // Puts another text in the status line first, so that kProfileLoaded below can only come from
    // the load.
    model().showStatusText(tmt::kProfileSaved);
    groups = std::set<bindings::Group> { bindings::Group::General };
    machine().loadProfileFrom(toQString(folder.file("player.txt")));
    EXPECT_EQ(model().status(), tmt::kProfileLoaded);
}

TEST_F(TimeMachineTest, TheGroupsDialogOffersTheFiveGroupsTicked)
{
    // The dialog is built directly and never run: its boxes can be read and changed without being
    // shown, and groups() follows them.
    ui::ProfileGroupsDialog dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), toQString(tmt::kLoadProfileTitle));
    EXPECT_EQ(dialog.groups().size(), 5u);
    EXPECT_EQ(dialog.group(bindings::Group::Sound)->text(), QStringLiteral("WOW-SRS-3D"));
    dialog.group(bindings::Group::Fm)->setChecked(false);
    EXPECT_EQ(dialog.groups().count(bindings::Group::Fm), 0u);
}

TEST_F(TimeMachineTest, AMalformedProfileAndADroppedFileThatIsNoneChangeNothing)
{
    folder.write("bad.txt",
                 bytesOf(std::string(profile::kFirstLine) + "\ncontrast = 3\nrepeat = 99\n"));
    folder.write("notes.txt", bytesOf("courses : pain, lait\n"));
    const EditorSnapshot before = model().snapshot();
    groups = std::set<bindings::Group> { bindings::Group::General };
    machine().loadProfileFrom(toQString(folder.file("bad.txt")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(
            messages.shown.back().startsWith(toQString(folder.file("bad.txt")) + ", ligne 3 : "));
    EXPECT_TRUE(messages.shown.back().endsWith(QStringLiteral(" ; aucun réglage n'a été changé")));

    // Plays a whole drop: the drag enters, is accepted, and the file is let go at the same point.
    // The same data object serves both events, which hold only a pointer to it, so it must outlive
    // them.
    const auto drop = [&](const std::string &name) {
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(toQString(folder.file(name))) });
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // A file that proves to be no profile is accepted at this stage too; it is refused after
        // the drop, with a message.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
    };
    drop("notes.txt");
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(
            messages.shown.back(),
            toQString(folder.file("notes.txt"))
                    + QStringLiteral(
                            " n'est pas un profil orvex-settings ; aucun réglage n'a été changé"));
    EXPECT_EQ(model().snapshot(), before);
    // The refused files must not leave an empty undo step behind either.
    EXPECT_FALSE(model().canUndo());

    // A dropped profile loads as one from the menu does.
    folder.write("good.txt", bytesOf(std::string(profile::kFirstLine) + "\ncontrast = 1\n"));
    // The groups prompt still answers General, set earlier in this test, and that is the group
    // contrast belongs to.
    drop("good.txt");
    EXPECT_EQ(model().slider(row("contrast")).position, 1);
    EXPECT_TRUE(model().canUndo());
}

TEST_F(TimeMachineTest, WhatWillBeWrittenComparesWithThePlayersFile)
{
    QString summary;
    std::vector<QStringList> rows;
    // Copies the dialog's texts out, because the dialog is gone by the time the test compares
    // them. The rows are cleared first, so each opening reports only its own.
    inspect = [&](QDialog &dialog) {
        auto &pending = dynamic_cast<ui::PendingWriteDialog &>(dialog);
        summary = pending.summary()->text();
        rows.clear();
        for (int i = 0; i < pending.differences()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = pending.differences()->topLevelItem(i);
            rows.push_back({ item->text(0), item->text(1), item->text(2) });
        }
    };
    machine().showPendingWrite();
    EXPECT_EQ(summary, toQString(tmt::kNothingChanges));
    EXPECT_TRUE(rows.empty());

    model().moveSlider(row("contrast"), 2);
    model().editBox(1, "100.0"); // typed: counted as its validation would store it
    press(control("fin"), Qt::Key_D);
    ASSERT_EQ(rows.size(), 2u);
    // The columns are the setting's name, the player's value and the value that would replace it:
    // 7 on the player, 2 in the window.
    EXPECT_EQ(rows[0], (QStringList { toQString(w::kContrastFrame), "7", "2" }));
    EXPECT_EQ(rows[1][0], QStringLiteral("Fréquence B"));
    EXPECT_EQ(rows[1][2], QStringLiteral("100.0"));
    EXPECT_TRUE(summary.isEmpty());

    // With writing disabled, the summary must say so even though the two edits above are still
    // unwritten.
    model().transfers().disableWriting();
    machine().showPendingWrite();
    EXPECT_EQ(summary, toQString(tmt::kWriteDisabled));
}

} // namespace
