// What a screen reader hears: labels that show a value are read as that
// value, kept current, and say what the value is. (The offscreen platform has
// no assistive technology, so Qt sends no events here; the end-to-end check on
// a real accessibility bus listens for them.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

#include "core/Messages.h"
#include "ui/GeneralPage.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
    }

    QLabel* label(const char* name)
    {
        auto* found = child<QLabel>(machine.window(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString heard(QWidget* widget, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(text) : QStringLiteral("(no accessible interface)");
    }

    Machine machine;
};

TEST_F(AccessibilityTest, ValueLabelsAreHeardAsTheValueTheyShowAndSayWhatItIs)
{
    // validSettings: contrast 7, bass 4, 3D 6, band gains -2..2.
    const struct {
        const char* label;
        const char* heard;
        const char* description;
    } cases[] = {
        {"Label10", text::kLoaded, "ligne d'état"},
        {"Label11", "E:\\", "Disque orvex trouvé"},
        {"Label1", "7", "niveau de contraste"},
        {"Label15", "4", "niveau True bass"},
        {"Label17", "6", "niveau Son 3D"},
        {"Label2_0", "-2", "gain 62 Hz"},
        {"Label2_2", "0", "gain 1 kHz"},
        {"Label2_4", "2", "gain 16 kHz"},
    };
    for (const auto& c : cases) {
        QLabel* shown = label(c.label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(heard(shown), utf8(c.heard)) << c.label;
        EXPECT_EQ(heard(shown, QAccessible::Description), utf8(c.description)) << c.label;
    }
}

TEST_F(AccessibilityTest, AnEditIsHeardOnTheLevelAndTheStatusLine)
{
    auto* slider = child<ui::TopMaxScrollBar>(machine.window(), "VScroll2");
    ASSERT_NE(slider, nullptr);
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub); // the arrow at the top: 7 -> 8

    EXPECT_EQ(heard(label("Label1")), QStringLiteral("8"));
    EXPECT_EQ(heard(label("Label10")), utf8(text::kUnsavedWarning));
}

TEST_F(AccessibilityTest, TheHintLineIsHeardAsItsHintUntilCleared)
{
    QLabel* hintLine = label("Label13");
    pointerEnters(child<QWidget>(machine.window(), "Command5"));
    EXPECT_EQ(heard(hintLine), utf8("En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"));

    const QPoint background = ui::twipsRect(6000, 3000, 1, 1).topLeft();
    ASSERT_EQ(machine.window().childAt(background), nullptr);
    pointerMoves(&machine.window(), background);
    EXPECT_EQ(heard(hintLine), QString());
}

TEST_F(AccessibilityTest, TheFoundDriveIsHeardWholeWhereTheLabelShortensIt)
{
    const QString longPath = QStringLiteral("/media/utilisateur/ORVEX-LECTEUR-AUDIO/");
    machine.window().general().showFoundPath(longPath);
    QLabel* found = label("Label11");
    EXPECT_NE(found->text(), longPath); // shortened on screen
    EXPECT_EQ(heard(found), longPath);
}

} // namespace
} // namespace orvex::windowtest
