// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and orvexctl are two views of one file: what orvexctl sets, the
// window's load shows; an edit in the window and the same set write the
// same bytes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <sstream>

#include "orvexctl/Control.h"
#include "ui/TopMaxScrollBar.h"
#include "WindowHarness.h"

namespace orvex {
namespace {

using windowtest::child;
using windowtest::Machine;

// The arguments as main() would get them, program name first; "power_off=2 mn" is one argument
// despite its space. The tests below repeat these values as widget states and edits: fm.c is box
// Text1_2, 62hz is bar VScroll1_0. A change here must be made there too.
const std::vector<std::string> kSet {
    "orvexctl",   "set",         "contrast=8", "power_off=2 mn", "equalizer.normal.62hz=5",
    "fm.c=101.7", "sound.bass=9"
};

int setOn(Machine &machine)
{
    machine.fs.setUserDataFolder("C:\\Users\\anne\\AppData\\Local\\orvex-settings");
    std::ostringstream out, err;
    const int status = control::run(kSet, machine.fs, out, err);
    // Standard error names the player the scan found, and says nothing more.
    EXPECT_EQ(err.str().rfind("orvexctl : orvex trouvé : ", 0), 0u) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    return status;
}

TEST(WindowAndControl, WhatOrvexctlSetsTheWindowsLoadShows)
{
    Machine machine;
    machine.plugPlayer();
    // The set comes before start(), because the load during start-up is what brings the file's
    // values into the window.
    ASSERT_EQ(setOn(machine), 0);
    ASSERT_TRUE(machine.start());
    machine.makeEveryPage();
    ui::MainWindow &window = machine.window();
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window, "VScroll2")->shownValue(), 8);
    EXPECT_TRUE(child<QAbstractButton>(window, "Option6_2")->isChecked());
    // Entry 0 is the "normal" preset that kSet changes, so the first band's bar shows that
    // preset's gain of 5.
    EXPECT_EQ(child<QComboBox>(window, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window, "VScroll1_0")->shownValue(), 5);
    EXPECT_EQ(child<QLineEdit>(window, "Text1_2")->text(), QStringLiteral("101.7"));
    EXPECT_EQ(child<ui::TopMaxScrollBar>(window, "VScroll3")->shownValue(), 9);
}

// Two machines start from the same valid file, one changed through widgets and the other by the
// command.
TEST(WindowAndControl, AWindowEditAndTheSameSetWriteTheSameBytes)
{
    Machine edited;
    edited.plugPlayer();
    ASSERT_TRUE(edited.start());
    edited.makeEveryPage();
    ui::MainWindow &window = edited.window();
    child<ui::TopMaxScrollBar>(window, "VScroll2")->setShownValue(8);
    child<QAbstractButton>(window, "Option6_2")->click();
    child<ui::TopMaxScrollBar>(window, "VScroll1_0")->setShownValue(5);
    child<QLineEdit>(window, "Text1_2")->setText(QStringLiteral("101.7"));
    child<QAbstractButton>(window, "enreg_f_fm")->click();
    child<ui::TopMaxScrollBar>(window, "VScroll3")->setShownValue(9);
    // Pressed last, once all the edits are made, since the file is compared next.
    child<QAbstractButton>(window, "enreg_orvex")->click();

    Machine set;
    set.plugPlayer();
    ASSERT_EQ(setOn(set), 0);
    EXPECT_EQ(set.fs.file(Machine::kPlayerFile).bytes, edited.fs.file(Machine::kPlayerFile).bytes);
    // Without this, two files that nobody had written would also be equal and the test would pass.
    EXPECT_NE(set.fs.file(Machine::kPlayerFile).bytes, windowtest::validSettings());
}

} // namespace
} // namespace orvex
