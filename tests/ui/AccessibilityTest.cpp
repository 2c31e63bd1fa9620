// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears: labels that show a value are read as that
// value, kept current, and say what the value is. (The offscreen platform has
// no assistive technology, so Qt sends no events here; the end-to-end check on
// a real accessibility bus listens for them.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/Messages.h"
#include "ui/GeneralPage.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

class AccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
        machine.makeEveryPage(); // the pages behind the General page are made when first shown
    }

    QLabel *label(const char *name)
    {
        auto *found = child<QLabel>(machine.window(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString heard(QWidget *widget, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(text) : QStringLiteral("(no accessible interface)");
    }

    Machine machine;
};

TEST_F(AccessibilityTest, ValueLabelsAreHeardAsTheValueTheyShowAndSayWhatItIs)
{
    // validSettings: contrast 7, bass 4, 3D 6, band gains -2..2.
    const struct
    {
        const char *label;
        const char *heard;
        const char *description;
    } cases[] = {
        { "Label10", text::kLoaded, "ligne d'état" },
        { "Label11", "E:\\", "Disque orvex trouvé" },
        { "Label1", "7", "niveau de contraste" },
        { "Label15", "4", "niveau True bass" },
        { "Label17", "6", "niveau Son 3D" },
        { "Label2_0", "-2", "gain 62 Hz" },
        { "Label2_2", "0", "gain 1 kHz" },
        { "Label2_4", "2", "gain 16 kHz" },
    };
    for (const auto &c : cases) {
        QLabel *shown = label(c.label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(heard(shown), toQString(c.heard)) << c.label;
        EXPECT_EQ(heard(shown, QAccessible::Description), toQString(c.description)) << c.label;
    }
}

TEST_F(AccessibilityTest, AnEditIsHeardOnTheLevelAndTheStatusLine)
{
    auto *slider = child<ui::TopMaxScrollBar>(machine.window(), "VScroll2");
    ASSERT_NE(slider, nullptr);
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub); // the arrow at the top: 7 -> 8

    EXPECT_EQ(heard(label("Label1")), QStringLiteral("8"));
    EXPECT_EQ(heard(label("Label10")), toQString(text::kUnsavedWarning));
}

TEST_F(AccessibilityTest, TheHintLineIsHeardAsItsHintUntilCleared)
{
    QLabel *hintLine = label("Label13");
    pointerEnters(child<QWidget>(machine.window(), "Command5"));
    EXPECT_EQ(
            heard(hintLine),
            toQString(
                    "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"));

    const QPoint background = ui::twipsRect(6000, 3000, 1, 1).topLeft();
    // The bare background: the General page shows the window's own there.
    ASSERT_EQ(machine.window().childAt(background),
              static_cast<QWidget *>(&machine.window().general()));
    pointerMoves(&machine.window(), background);
    EXPECT_EQ(heard(hintLine), QString());
}

TEST_F(AccessibilityTest, TheFoundDriveIsHeardWholeWhereTheLabelShortensIt)
{
    const QString longPath = QStringLiteral("/media/utilisateur/ORVEX-LECTEUR-AUDIO/");
    machine.window().general().showFoundPath(longPath);
    QLabel *found = label("Label11");
    EXPECT_NE(found->text(), longPath); // shortened on screen
    EXPECT_EQ(heard(found), longPath);
}

// Every control a screen reader reaches, after a load and after keyboard
// edits: its role, its name (what it is or sets) and its value (what it shows).
TEST_F(AccessibilityTest, EveryControlIsHeardByRoleNameAndValueAfterALoadAndAfterEdits)
{
    using A = QAccessible;
    struct Heard
    {
        const char *control;
        A::Role role;
        const char *name;
        const char *loaded; // nullptr: not checked
        const char *edited; // nullptr: as loaded
        const char *description = "";
    };
    const Heard cases[] = {
        { "Command5", A::Button, "Général", "", nullptr },
        { "Command8", A::Button, "Sauvegarde ", "", nullptr },
        { "enreg_f_fm", A::Button, "valide les fréquences FM", "", nullptr },
        { "def_egal", A::Button, "Valeurs par défaut", "", nullptr },
        { "Frame13", A::Grouping, "A<>B-Rec", "", nullptr },
        { "Frame8", A::Grouping, "Contraste", "", nullptr },
        { "Frame2", A::Grouping, "Modes répétition", "", nullptr },
        { "Frame3", A::Grouping, "Qualité d'enregistrement", "", nullptr },
        { "Frame4", A::Grouping, "Vitesse défilement des titres", "", nullptr },
        { "Frame5", A::Grouping, "extinction automatique", "", nullptr },
        { "Frame1", A::Grouping, "Extinction rétroéclairage", "", nullptr },
        { "Frame6", A::Grouping, "USB", "", nullptr },
        { "Frame11", A::Grouping, "True bass", "", nullptr },
        { "Frame12", A::Grouping, "Son 3D", "", nullptr },
        { "Frame7", A::Grouping, "Type d'écouteurs", "", nullptr },
        { "Frame10", A::Grouping, "Focus", "", nullptr },
        { "VScroll2", A::Slider, "Contraste", "7", "8" },
        { "VScroll3", A::Slider, "True bass", "4", "10" },
        { "VScroll4", A::Slider, "Son 3D", "6", "5" },
        { "VScroll1_0", A::Slider, "62 Hz", "-2",
          "12" }, // jazz's built-in curve once its defaults are set
        { "VScroll1_4", A::Slider, "16 kHz", "2", "8" },
        { "Label4", A::StaticText, "62 Hz", "", nullptr },
        { "Label6", A::StaticText, "1 kHz", "", nullptr },
        { "Combo2", A::ComboBox, "Ville", "Lyon (69)", "Paris (75)" },
        { "Combo1", A::ComboBox, "Préréglage de l'égaliseur", "normal", "jazz" },
        { "List1", A::List, "Stations", nullptr, nullptr },
        { "Text1_0", A::EditableText, "Fréquence A", "87.5", nullptr },
        { "Option2_3", A::RadioButton, "Préréglage en cours D", "", nullptr },
        { "Option6_3", A::RadioButton, "5 mn", "", nullptr },
        { "Option1_0", A::RadioButton, "Normal", "", nullptr, "Egaliseur actif" },
        { "Option1_11", A::RadioButton, "Auto", "", nullptr, "Egaliseur actif" },
    };
    const auto check = [&](bool edited) {
        for (const Heard &c : cases) {
            auto *widget = child<QWidget>(machine.window(), c.control);
            ASSERT_NE(widget, nullptr) << c.control;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(face, nullptr) << c.control;
            EXPECT_EQ(face->role(), c.role) << c.control;
            EXPECT_EQ(face->text(A::Name), toQString(c.name)) << c.control;
            if (c.loaded) { // a list's value is Qt's business
                EXPECT_EQ(face->text(A::Value), toQString(edited && c.edited ? c.edited : c.loaded))
                        << c.control << edited;
            }
            EXPECT_EQ(face->text(A::Description), toQString(c.description)) << c.control;
        }
    };
    check(false);

    const auto keys = [&](const char *control, std::initializer_list<Qt::Key> pressed) {
        auto *widget = child<QWidget>(machine.window(), control);
        for (Qt::Key key : pressed)
            QTest::keyClick(widget, key);
    };
    keys("VScroll2", { Qt::Key_Up });
    keys("VScroll3", { Qt::Key_Home });
    keys("VScroll4", { Qt::Key_Down });
    auto *cities = child<QComboBox>(machine.window(), "Combo2");
    cities->setCurrentIndex(1);
    emit cities->activated(1);
    child<QComboBox>(machine.window(), "Combo1")->setCurrentIndex(1);
    auto *defaults = child<QPushButton>(machine.window(), "def_egal");
    QTest::keyClick(defaults, Qt::Key_Return);
    check(true);
}

// No control the keyboard reaches is silent or named with stray spaces.
TEST_F(AccessibilityTest, EveryControlTheKeyboardReachesHasATrimmedName)
{
    for (QWidget *widget : machine.window().findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->window() != &machine.window()
            || widget->parentWidget()->focusPolicy() != Qt::NoFocus) // a control's own parts
            continue;
        const QString name = heard(widget);
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
        if (widget->objectName()
            != QLatin1String("Command8")) { // "Sauvegarde " is the design's own caption
            EXPECT_EQ(name, name.trimmed()) << widget->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace orvex::windowtest
