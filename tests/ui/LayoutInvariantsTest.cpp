// What the design promises of every control on the window: it lies inside
// its parent, so no part of it is cut off.
#include <gtest/gtest.h>


#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

class LayoutInvariants : public ::testing::Test {
protected:
    void SetUp() override
    {
        machine.plugPlayer();
        ASSERT_TRUE(machine.start());
    }

    QList<QWidget*> controls() { return machine.window().findChildren<QWidget*>(); }

    Machine machine;
};

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

TEST_F(LayoutInvariants, EveryControlLiesInsideItsParent)
{
    for (QWidget* control : controls()) {
        if (control->window() != &machine.window())
            continue; // a chooser's drop-down list is a window of its own
        const QWidget* parent = control->parentWidget();
        EXPECT_TRUE(parent->rect().contains(control->geometry()))
            << nameOf(control).toStdString() << " in " << nameOf(parent).toStdString();
    }
}

} // namespace
} // namespace orvex::windowtest
