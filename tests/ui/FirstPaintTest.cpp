// SPDX-FileCopyrightText: 2027 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include "ui/FirstPaint.h"

using namespace std::chrono_literals;

namespace {

class CountedPaints : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

struct Calls
{
    int count = 0;
    int paintsSeen = -1; // the window's paints when the first call came
};

} // namespace

// What waits for the first picture comes once, after the window that shows
// first was painted: the main window, or a box shown before it.
TEST(FirstPaint, RunsOnceAfterTheFirstWindowShownIsPainted)
{
    for (const bool boxFirst : { false, true }) {
        SCOPED_TRACE(boxFirst ? "a box shown first" : "the window shown first");
        CountedPaints window;
        window.resize(200, 100);
        CountedPaints box;
        box.resize(100, 50);
        Calls calls;
        CountedPaints &first = boxFirst ? box : window;
        orvex::ui::afterFirstPaint(
                window,
                [&] {
                    ++calls.count;
                    calls.paintsSeen = first.paints;
                },
                60s);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls.count, 0) << "before anything was painted";
        first.show();
        QElapsedTimer waited;
        waited.start();
        QTRY_COMPARE_WITH_TIMEOUT(calls.count, 1, 10000);
        EXPECT_LT(waited.elapsed(), 10000);
        EXPECT_GE(calls.paintsSeen, 1) << "called before the paint";
        window.show();
        window.update();
        box.update();
        QTest::qWait(50);
        EXPECT_EQ(calls.count, 1);
    }
}

// A window that is never painted (started minimized) does not hold up what
// waits for it for longer than the latest time given.
TEST(FirstPaint, RunsAtTheLatestTimeWhenNothingIsPainted)
{
    CountedPaints window;
    int calls = 0;
    orvex::ui::afterFirstPaint(
            window, [&] { ++calls; }, 100ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0) << "long before the latest time";
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
    window.show();
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
}
