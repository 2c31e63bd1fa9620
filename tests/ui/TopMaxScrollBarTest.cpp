// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include "ui/TopMaxScrollBar.h"
#include "QtPrinters.h"

using orvex::ui::TopMaxScrollBar;

// Screen readers must hear the level the user sees, not the reversed value the
// bar keeps inside.
TEST(TopMaxScrollBar, AssistiveTechnologyReadsAndSetsTheShownValue)
{
    QWidget window;
    // The window is the bar's parent and deletes it, so the test does not.
    auto *bar = new TopMaxScrollBar(&window, QStringLiteral("VScroll1_0"), orvex::kGainRange);
    // 99 lies outside the range of -12 to 20, so it cannot be mistaken for a reported level.
    int changedTo = 99;
    bar->onChange([&](int shown) { changedTo = shown; });
    bar->setShownValue(-4);

    // Qt keeps and frees this interface; the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), -4);
    EXPECT_EQ(value->maximumValue().toInt(), 20);
    EXPECT_EQ(value->minimumValue().toInt(), -12);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("-4"));

    // A value set by assistive technology takes the same route as one set by the user: it is read
    // on the shown scale and runs the change callback.
    value->setCurrentValue(15);
    EXPECT_EQ(bar->shownValue(), 15);
    EXPECT_EQ(changedTo, 15);
}

// Each key press moves the shown value one way, as the matching arrow or the
// track would, and runs the change behaviour exactly once (never at an end).
TEST(TopMaxScrollBar, KeysMoveTheShownValueAndRunTheChangeOncePerPress)
{
    // The range is 0 to 10. Arrow and page keys both move by one, so 7 becomes 8 or 6, while Home
    // goes to the top value 10 and End to 0. The last rows cover the two ends and Ctrl+Up, none of
    // which may change anything.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int to;
    } cases[] = {
        { Qt::Key_Up, Qt::NoModifier, 7, 8 },     { Qt::Key_Right, Qt::NoModifier, 7, 8 },
        { Qt::Key_PageUp, Qt::NoModifier, 7, 8 }, { Qt::Key_Down, Qt::NoModifier, 7, 6 },
        { Qt::Key_Left, Qt::NoModifier, 7, 6 },   { Qt::Key_PageDown, Qt::NoModifier, 7, 6 },
        { Qt::Key_Home, Qt::NoModifier, 7, 10 },  { Qt::Key_End, Qt::NoModifier, 7, 0 },
        { Qt::Key_Up, Qt::KeypadModifier, 7, 8 }, { Qt::Key_Up, Qt::NoModifier, 10, 10 },
        { Qt::Key_Down, Qt::NoModifier, 0, 0 },   { Qt::Key_Up, Qt::ControlModifier, 7, 7 },
    };
    for (const auto &c : cases) {
        // Each case gets its own window and bar, so the starting value and the recorded changes
        // belong to one key press.
        QWidget window;
        auto *bar = new TopMaxScrollBar(&window, QStringLiteral("VScroll2"),
                                        orvex::SliderRange { 10, 0, c.from });
        std::vector<int> changes;
        bar->onChange([&](int shown) { changes.push_back(shown); });
        QTest::keyClick(bar, c.key, c.modifiers);
        EXPECT_EQ(bar->shownValue(), c.to) << c.key << " from " << c.from;
        // A press that moves nothing must leave the list empty. One that moves, even Home from 7
        // to 10, must report the final value once, with no steps in between.
        EXPECT_EQ(changes, c.to == c.from ? std::vector<int> {} : std::vector<int> { c.to })
                << c.key << " from " << c.from;
    }
}

TEST(TopMaxScrollBar, TakesFocusAndIsHeardAsASlider)
{
    QWidget window;
    auto *bar = new TopMaxScrollBar(&window, QStringLiteral("VScroll3"), orvex::kLevelRange);
    // The policy is a set of flags, so the tab bit is tested alone and other ways to take focus
    // stay allowed.
    EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    // Qt gives a plain scroll bar the role ScrollBar; this one has to announce itself as a control
    // that sets a level.
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_TRUE(accessible->state().focusable);
}
