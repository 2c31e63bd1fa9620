#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "ui/TopMaxScrollBar.h"

using orvex::ui::TopMaxScrollBar;

// Screen readers must hear the level the user sees, not the reversed value the
// bar keeps inside.
TEST(TopMaxScrollBar, AssistiveTechnologyReadsAndSetsTheShownValue)
{
    QWidget window;
    auto* bar = new TopMaxScrollBar(&window, QStringLiteral("VScroll1_0"), orvex::kGainRange);
    int changedTo = 99;
    bar->onChange([&](int shown) { changedTo = shown; });
    bar->setShownValue(-4);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), -4);
    EXPECT_EQ(value->maximumValue().toInt(), 20);
    EXPECT_EQ(value->minimumValue().toInt(), -12);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("-4"));

    value->setCurrentValue(15);
    EXPECT_EQ(bar->shownValue(), 15);
    EXPECT_EQ(changedTo, 15);
}
