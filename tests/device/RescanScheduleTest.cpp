// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the drives are looked at again: one scan at a time, one more after a
// scan that changes interrupted (after a short rest), and one a second after
// the last change, on a clock the test owns.

#include "device/RescanSchedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

using namespace std::chrono_literals;
using Clock = RescanSchedule::Clock;

// Checks the answers of a schedule that decides when a scan starts, and the search for drives
// holding the settings file. The schedule is told what happened and at which instant, and answers
// whether a scan starts now; no scan runs here, so the tests report its end through finished().
// RescanScript plays tables of timed steps, and a further test reads the deadlines offered between
// scans. The drive tests use a fake file system; the last one keeps one StuckDrives across several
// searches and measures real time.
enum class Call { Changed, Poll, Finished, Due };

struct Step
{
    int at; // ms
    Call call;
    bool starts; // whether a scan starts
};

struct Script
{
    // Becomes the last part of the test's name through the function that ends the suite below, so
    // it must be unique and hold only letters, digits or underscores, as GoogleTest requires.
    const char *name;
    std::vector<Step> steps;
};

class RescanScript : public ::testing::TestWithParam<Script>
{
};

TEST_P(RescanScript, StartsAScanOnlyWhereExpected)
{
    RescanSchedule schedule;
    const Clock::time_point origin {};
    int running = 0;
    for (const Step &step : GetParam().steps) {
        const Clock::time_point now = origin + std::chrono::milliseconds(step.at);
        bool started = false;
        switch (step.call) {
        case Call::Changed:
            started = schedule.changed(now);
            break;
        case Call::Poll:
            started = schedule.poll(now);
            break;
        case Call::Finished:
            --running;
            started = schedule.finished(now);
            break;
        case Call::Due:
            started = schedule.due(now);
            break;
        }
        running += started ? 1 : 0;
        EXPECT_EQ(started, step.starts) << "at " << step.at << " ms";
        ASSERT_LE(running, 1) << "two scans at once at " << step.at << " ms";
        EXPECT_EQ(schedule.scanning(), running == 1);
    }
}

// In BurstDuringAScan the scan ends at 100, so its rest lasts until 200, and the change at 150
// puts the settling scan at 1150: hence 199 and 1149 are refused and the next millisecond
// accepted. In SettleDuringAScan the change at 1001 settles at 2001 while the scan still runs, so
// finished() at 2600 starts another at once, without a rest, and that single scan serves both the
// waiting change and the settling.
INSTANTIATE_TEST_SUITE_P(
        Scripts, RescanScript,
        ::testing::Values(
                // A lone change: a scan at once, and one a second later.
                Script { "LoneChange",
                         { { 0, Call::Changed, true },
                           { 50, Call::Finished, false },
                           { 999, Call::Due, false },
                           { 1000, Call::Due, true },
                           { 1040, Call::Finished, false },
                           { 3000, Call::Due, false } } },
                // Changes during a scan: one more after it and a rest, however many came.
                Script { "BurstDuringAScan",
                         { { 0, Call::Changed, true },
                           { 10, Call::Changed, false },
                           { 20, Call::Changed, false },
                           { 30, Call::Changed, false },
                           { 100, Call::Finished, false },
                           { 150, Call::Changed, false },
                           { 199, Call::Due, false },
                           { 200, Call::Due, true },
                           { 250, Call::Finished, false },
                           { 1149, Call::Due, false },
                           { 1150, Call::Due, true },
                           { 1200, Call::Finished, false },
                           { 4000, Call::Due, false } } },
                // Quick scans: a change just after one waits for the end of its rest.
                Script { "ChangesBetweenQuickScans",
                         { { 0, Call::Changed, true },
                           { 1, Call::Finished, false },
                           { 5, Call::Changed, false },
                           { 100, Call::Due, false },
                           { 101, Call::Due, true },
                           { 102, Call::Finished, false },
                           { 300, Call::Changed, true },
                           { 301, Call::Finished, false } } },
                // The settling time passes while a scan runs: the scan after it settles.
                Script { "SettleDuringAScan",
                         { { 0, Call::Changed, true },
                           { 10, Call::Finished, false },
                           { 1000, Call::Due, true },
                           { 1001, Call::Changed, false },
                           { 2500, Call::Due, false },
                           { 2600, Call::Finished, true },
                           { 2700, Call::Finished, false },
                           { 5000, Call::Due, false } } },
                // A periodic look starts a scan only when none runs, and asks for no other.
                Script { "PeriodicLooks",
                         { { 0, Call::Poll, true },
                           { 1, Call::Poll, false },
                           { 30, Call::Finished, false },
                           { 2000, Call::Poll, true },
                           { 2030, Call::Finished, false },
                           { 9000, Call::Due, false } } }),
        [](const ::testing::TestParamInfo<Script> &info) { return std::string(info.param.name); });

TEST(RescanSchedule, TellsWhenToAskAgainOnlyWhileAScanWaits)
{
    RescanSchedule schedule;
    const Clock::time_point t0 {};
    EXPECT_FALSE(schedule.nextDeadline());
    ASSERT_TRUE(schedule.changed(t0));
    EXPECT_FALSE(schedule.nextDeadline()) << "nothing to wait for while scanning";
    schedule.changed(t0 + 300ms);
    EXPECT_FALSE(schedule.finished(t0 + 400ms));
    ASSERT_TRUE(schedule.nextDeadline());
    EXPECT_EQ(*schedule.nextDeadline(), t0 + 400ms + RescanSchedule::kRest);
    EXPECT_TRUE(schedule.due(t0 + 500ms));
    EXPECT_FALSE(schedule.finished(t0 + 600ms));
    ASSERT_TRUE(schedule.nextDeadline());
    EXPECT_EQ(*schedule.nextDeadline(), t0 + 300ms + RescanSchedule::kSettleDelay);
}

} // namespace
} // namespace orvex
