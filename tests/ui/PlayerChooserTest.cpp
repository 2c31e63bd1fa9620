// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Changer d'orvex… » with several players plugged in: each listed with its
// folder, name, serial and state; the one chosen is read, named on the
// status line and in the found-drive label, and written to from then on,
// with an undo history of its own.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "core/PlayerChoiceTexts.h"
#include "device/PlayerSource.h"
#include "ui/PlayerChooser.h"
#include "ui/TimeMachine.h"
#include "WindowHarness.h"

using namespace orvex;
using namespace orvex::windowtest;
namespace t = orvex::text::players;

namespace {

constexpr const char *kOtherRoot = "F:\\";
constexpr const char *kOtherFile = "F:\\settings.dat";

std::vector<std::uint8_t> withContrast(int contrast)
{
    auto bytes = validSettings();
    bytes[615] = static_cast<std::uint8_t>(contrast * 10);
    return bytes;
}

} // namespace

TEST(PlayerChooser, DisabledWithOnePlayerAndListsEachOneWithItsIdentity)
{
    Machine machine;
    machine.plugPlayer(withContrast(3));
    machine.fs.setVolume(Machine::kPlayerRoot, { 0x1234ABCD, "ORVEX" });
    ASSERT_TRUE(machine.start());
    ui::PlayerChooser &chooser = machine.window().playerChooser();
    EXPECT_FALSE(chooser.action()->isEnabled());
    EXPECT_TRUE(machine.window().timeMachine().menu()->actions().contains(chooser.action()));
    EXPECT_EQ(chooser.action()->text(), toQString(t::kChangePlayer));

    // A second player, and a drive whose file is not a player's: once a scan
    // saw them, the menu opens with the entry enabled.
    machine.fs.addDrive(kOtherRoot);
    machine.fs.addFile(kOtherFile, withContrast(8), { true, true, true });
    machine.fs.setVolume(kOtherRoot, { 0x5678EF01, "" });
    machine.fs.addDrive("G:\\");
    machine.fs.addFile("G:\\settings.dat", validSettings(620));
    ui::MainWindow &window = machine.window();
    window.model().follower().scanned(PlayerSource().look(machine.fs).players);
    window.timeMachine().popUp(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(chooser.action()->isEnabled());
    window.timeMachine().menu()->hide();

    bool ran = false;
    chooser.setRun([&](QDialog &dialog) {
        ran = true;
        auto &shown = dynamic_cast<ui::PlayerChooserDialog &>(dialog);
        QTreeWidget *list = shown.players();
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->accessibleName(), toQString(t::kPlayersListName));
        const QStringList expected[] = {
            { "E:\\", "ORVEX", "1234-ABCD", toQString(t::kInWindow) },
            { "F:\\", "—", "5678-EF01", toQString(t::kRecognised) },
            { "G:\\", "—", "—", QStringLiteral("settings.dat de 620 octets au lieu de 621") },
        };
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(list->topLevelItem(row)->text(column), expected[row][column])
                        << row << "," << column;
        // The keyboard starts on another player than the one in the window.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
        if (const char *shot = std::getenv("ORVEX_SCREENSHOT_CHOOSER"))
            dialog.grab().save(QString::fromLocal8Bit(shot));
        dialog.reject();
    });
    chooser.choose();
    EXPECT_TRUE(ran);
    EXPECT_EQ(window.model().transfers().devicePath(), Machine::kPlayerFile);
}

TEST(PlayerChooser, TheChosenPlayerIsReadWrittenToAndHasItsOwnUndo)
{
    Machine machine;
    machine.plugPlayer(withContrast(3));
    machine.fs.setVolume(Machine::kPlayerRoot, { 0x1234ABCD, "ORVEX" });
    machine.fs.addDrive(kOtherRoot);
    machine.fs.addFile(kOtherFile, withContrast(8), { true, true, true });
    machine.fs.setVolume(kOtherRoot, { 0x5678EF01, "" });
    ASSERT_TRUE(machine.start());
    ui::MainWindow &window = machine.window();
    EditorModel &model = window.model();
    // Start-up takes the last: F:. An edit there, then E: chosen.
    ASSERT_EQ(model.transfers().devicePath(), kOtherFile);
    const bindings::Binding &contrast = *bindings::find("contrast");
    model.moveSlider(contrast, 5);
    ASSERT_TRUE(model.canUndo());
    ui::PlayerChooser &chooser = window.playerChooser();
    ASSERT_TRUE(chooser.action()->isEnabled());
    chooser.setRun([](QDialog &dialog) {
        auto &shown = dynamic_cast<ui::PlayerChooserDialog &>(dialog);
        shown.players()->setCurrentItem(shown.players()->topLevelItem(0));
        shown.chooseButton()->click();
    });
    chooser.choose();

    EXPECT_EQ(model.transfers().devicePath(), Machine::kPlayerFile);
    EXPECT_EQ(model.slider(contrast).position, 3);
    EXPECT_EQ(statusLine(window), QStringLiteral("orvex choisi : E:\\"));
    EXPECT_EQ(model.foundDrive(), "E:\\");
    EXPECT_FALSE(model.canUndo()) << "F:'s edits are no step on E:";
    EXPECT_EQ(model.leftPlayers().count("5678-EF01"), 1u);
    model.moveSlider(contrast, 6);
    ASSERT_TRUE(model.writeDevice());
    EXPECT_EQ(machine.fs.file(Machine::kPlayerFile).bytes[615], 60);
    EXPECT_EQ(machine.fs.file(kOtherFile).bytes, withContrast(8));
}
