// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the pointer can do, the keyboard does too: Tab visits every
// control in reading order and enters an option group on its chosen option,
// Enter presses a button, the hint line follows the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/Messages.h"
#include "ui/TimeMachine.h"
#include "ui/TopMaxScrollBar.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
        machine.window().show();
        machine.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&machine.window()));
    }

    QWidget *control(const char *name)
    {
        auto *found = child<QWidget>(machine.window(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString focused()
    {
        QWidget *widget = QApplication::focusWidget();
        // An editable chooser's focus sits in its text.
        while (widget && widget->objectName().isEmpty())
            widget = widget->parentWidget();
        return widget ? widget->objectName() : QStringLiteral("(none)");
    }
    // The names Tab visits from `start`, until it comes back to it.
    QStringList tabCycle(const char *start)
    {
        control(start)->setFocus(Qt::OtherFocusReason);
        QStringList visited { focused() };
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (focused() == visited.first())
                break;
            visited << focused();
        }
        return visited;
    }
    QString hint() { return child<QLabel>(machine.window(), "Label13")->text(); }

    Machine machine;
};

const QStringList kButtons { QStringLiteral("Command5"),    QStringLiteral("Command6"),
                             QStringLiteral("Command3"),    QStringLiteral("show_egal"),
                             QStringLiteral("Command9"),    QStringLiteral("Command1"),
                             QStringLiteral("enreg_orvex"), QStringLiteral("Command8"),
                             QStringLiteral("fin") };

QStringList split(const char *names)
{
    return QString::fromUtf8(names).split(u' ');
}

// The loaded file holds every option field at its last code, so each group is
// entered on its last option; "Lire sauvegarde" is off without a backup.
TEST_F(KeyboardTest, TabVisitsEachPageInReadingOrderAndEntersGroupsOnTheirChosenOption)
{
    const struct
    {
        ui::MainWindow::Page page;
        const char *controls;
    } pages[] = {
        { ui::MainWindow::Page::General, "Option11_5 VScroll2 historique" },
        { ui::MainWindow::Page::FmPresets,
          "Text1_0 Text1_1 Text1_2 Text1_3 Text1_4 Text1_5 Text1_6 Text1_7 Text1_8 Text1_9 "
          "Text1_10 Text1_11 "
          "Text1_12 Text1_13 Text1_14 Text1_15 Text1_16 Text1_17 Text1_18 Text1_19 Option2_19 "
          "enreg_f_fm Combo2 List1" },
        { ui::MainWindow::Page::Parameters,
          "Option3_5 Option4_6 Option5_5 Option6_4 Option7_5 Option8_1" },
        { ui::MainWindow::Page::Equalizer,
          "Combo1 VScroll1_0 VScroll1_1 VScroll1_2 VScroll1_3 VScroll1_4 def_egal raz_egali "
          "Option1_11" },
        { ui::MainWindow::Page::SoundEffects, "VScroll3 VScroll4 Option9_5 Option10_1" },
    };
    for (const auto &p : pages) {
        machine.window().showPage(p.page);
        EXPECT_EQ(tabCycle("Command5").join(u' '), (kButtons + split(p.controls)).join(u' '));
    }
}

TEST_F(KeyboardTest, TabEntersAGroupOnTheOptionALoadChoseNotTheOneLastFocused)
{
    machine.window().showPage(ui::MainWindow::Page::Parameters);
    // The user visits option 1 of the power-off group, then a load chooses option 3.
    control("Option6_1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(child<QRadioButton>(machine.window(), "Option6_1")->isChecked());
    auto bytes = validSettings();
    bytes[layout::entry(layout::Field::PowerOff).offset] = 3;
    machine.plugPlayer(bytes);
    static_cast<QPushButton *>(control("Command1"))->click();
    ASSERT_TRUE(child<QRadioButton>(machine.window(), "Option6_3")->isChecked());

    control("Option5_5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Option6_3"));
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOnceAndNotADisabledOne)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        machine.window().showPage(ui::MainWindow::Page::General);
        auto *toEqualizer = static_cast<QPushButton *>(control("show_egal"));
        int presses = 0;
        const auto counted =
                QObject::connect(toEqualizer, &QPushButton::clicked, [&] { ++presses; });
        toEqualizer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toEqualizer, key,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(presses, 1) << key;
        EXPECT_TRUE(control("egaliseur")->isVisible()) << key;
        QObject::disconnect(counted);
    }

    auto *loadBackup = static_cast<QPushButton *>(control("Command2"));
    ASSERT_FALSE(loadBackup->isEnabled());
    int presses = 0;
    QObject::connect(loadBackup, &QPushButton::clicked, [&] { ++presses; });
    QTest::keyClick(loadBackup, Qt::Key_Return);
    EXPECT_EQ(presses, 0);
}

TEST_F(KeyboardTest, TheHintLineShowsTheHintOfTheControlTabReaches)
{
    control("Command5")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(hint(), QString()); // the program placing focus asks for no hint
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(hint(),
              toQString("En appuyant sur ce bouton, vous avez accès aux modifications des "
                        "fréquences FM"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(
            hint(),
            toQString(
                    "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"));

    // A control without a hint leaves the line, as the pointer does.
    control("fin")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // on to the A<>B-Rec group
    EXPECT_EQ(focused(), QStringLiteral("Option11_5"));
    EXPECT_EQ(
            hint(),
            toQString(
                    "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"));
}

TEST_F(KeyboardTest, ASliderMovedByKeyStoresAndWarnsLikeAClickOnItsArrow)
{
    auto *contrast = child<ui::TopMaxScrollBar>(machine.window(), "VScroll2");
    contrast->setFocus(Qt::TabFocusReason);
    QTest::keyClick(contrast, Qt::Key_Up);
    EXPECT_EQ(child<QLabel>(machine.window(), "Label1")->text(), QStringLiteral("8"));
    EXPECT_EQ(statusLine(machine.window()), toQString(text::kUnsavedWarning));
}

// A slider's own scroll-bar menu would set it to an end: the Menu key and
// Maj+F10 on any slider open the window's menu instead, the slider untouched.
TEST_F(KeyboardTest, TheMenuKeysOnASliderOpenTheWindowsMenu)
{
    using Page = ui::MainWindow::Page;
    const std::pair<Page, const char *> sliders[] = {
        { Page::General, "VScroll2" },
        { Page::Equalizer, "VScroll1_0" },
        { Page::SoundEffects, "VScroll3" },
    };
    QMenu *menu = machine.window().timeMachine().menu();
    for (const auto &[page, name] : sliders) {
        for (const auto &[key, modifiers] : { std::pair { Qt::Key_Menu, Qt::NoModifier },
                                              std::pair { Qt::Key_F10, Qt::ShiftModifier } }) {
            SCOPED_TRACE(std::string(name) + (key == Qt::Key_Menu ? " Menu" : " Maj+F10"));
            machine.window().showPage(page);
            auto *slider = child<ui::TopMaxScrollBar>(machine.window(), name);
            const int before = slider->shownValue();
            slider->setFocus(Qt::TabFocusReason);
            // Whatever menu opens, modal or not, is seen and closed.
            QPointer<QWidget> opened;
            bool looked = false;
            QTimer::singleShot(50, [&] {
                opened = QApplication::activePopupWidget();
                if (opened)
                    opened->close();
                looked = true;
            });
            QTest::keyClick(slider, key, modifiers);
            ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }));
            EXPECT_EQ(opened.data(), menu);
            EXPECT_EQ(slider->shownValue(), before);
        }
    }
}

// A focused slider shows that it has the focus, on every system.
TEST_F(KeyboardTest, AFocusedSliderShowsAFocusMark)
{
    auto *contrast = child<ui::TopMaxScrollBar>(machine.window(), "VScroll2");
    control("fin")->setFocus(Qt::TabFocusReason);
    const QImage unfocused = contrast->grab().toImage();
    contrast->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(contrast->hasFocus());
    const QImage focusedImage = contrast->grab().toImage();
    EXPECT_NE(focusedImage, unfocused);
}

// "Ecrire orvex" pressed by key after the player's file went away: the
// button is disabled under the focus, and the next keys must not reach a
// button that replaces the edits ("Lire sauvegarde" comes next in the tab
// order) or ends the program. The page button of the page shown takes it.
TEST(KeyboardFocus, AFocusedButtonDisabledHandsTheFocusToThePageShown)
{
    using Page = ui::MainWindow::Page;
    const std::pair<Page, const char *> pages[] = {
        { Page::General, "Command5" },
        { Page::FmPresets, "Command6" },
        { Page::Equalizer, "show_egal" },
    };
    for (const auto &[page, pageButton] : pages) {
        Machine machine;
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
        machine.window().show();
        machine.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&machine.window()));
        ASSERT_TRUE(machine.window().model().saveBackup());
        machine.window().showPage(page);
        machine.window().model().moveSlider(*bindings::find("contrast"), 3);
        const SettingsImage edited = machine.window().model().image();
        const QStringList boxes = machine.messages.shown;

        auto *write = child<QPushButton>(machine.window(), "enreg_orvex");
        write->setFocus(Qt::TabFocusReason);
        machine.fs.removeFile(Machine::kPlayerFile);
        QTest::keyClick(write, Qt::Key_Space);
        ASSERT_FALSE(write->isEnabled());
        ASSERT_TRUE(child<QPushButton>(machine.window(), "Command2")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(machine.window(), pageButton))
                << pageButton;

        for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return })
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(machine.window().model().image(), edited) << pageButton;
        EXPECT_EQ(windowtest::statusLine(machine.window()), toQString(text::kUnplugged))
                << pageButton;
        EXPECT_TRUE(machine.window().isVisible());
        EXPECT_EQ(machine.messages.shown, boxes) << pageButton;
    }
}

} // namespace
} // namespace orvex::windowtest
