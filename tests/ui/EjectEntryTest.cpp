// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Éjecter l'orvex » (Ctrl+E) in « Historique et profils »: the player the
// window edits is ejected, and the status line says what the system
// answered; with no player nothing is asked. The window's UDisks2 ejector
// runs against a mock daemon (udisks_mock_check.py starts it and this suite).

#include <gtest/gtest.h>

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "core/PlayerChoiceTexts.h"
#include "ui/EjectEntry.h"
#include "ui/TimeMachine.h"
#include "ui/UdisksEjector.h"
#include "WindowHarness.h"

using namespace orvex;
using namespace orvex::windowtest;

namespace {

// Drives the menu entry's action with a scripted ejector, then reads back the status line and the
// roots that were asked for. The list of roots lives in the test and every fake holds a reference
// to it, so requests made through successive ejectors gather in one place. The last suite leaves
// the window out, calls what makeWindowEjector() returns directly, and picks its expectations from
// ORVEX_UDISKS_MOCK.
class FakeEjector : public Ejector
{
public:
    FakeEjector(EjectResult answer, std::vector<std::string> &asked)
        : m_answer(std::move(answer)), m_asked(asked)
    {
    }
    EjectResult eject(const std::string &root) override
    {
        m_asked.push_back(root);
        return m_answer;
    }

private:
    EjectResult m_answer;
    // A reference, because the fake is handed over as a unique_ptr and the test reads the list
    // later: the vector has to outlive the fake.
    std::vector<std::string> &m_asked;
};

void answerWith(ui::EjectEntry &entry, EjectResult answer, std::vector<std::string> &asked)
{
    // The factory copies the answer but refers to the caller's vector, so it can run more than
    // once, and `asked` must live as long as the entry may call it.
    entry.setEjector([answer, &asked] { return std::make_unique<FakeEjector>(answer, asked); });
}

void screenshot(QWidget &widget, const char *name)
{
    if (const char *folder = std::getenv("ORVEX_SCREENSHOTS"))
        widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

TEST(EjectEntry, EjectsTheWindowsPlayerAndSaysWhatTheSystemAnswered)
{
    Machine machine;
    machine.plugPlayer();
    ASSERT_TRUE(machine.start());
    ui::MainWindow &window = machine.window();
    ui::EjectEntry &entry = window.ejectEntry();
    QMenu *menu = window.timeMachine().menu();
    ASSERT_TRUE(menu->actions().contains(entry.action()));
    EXPECT_EQ(entry.action()->text(), QStringLiteral("Éjecter l'orvex"));
    EXPECT_EQ(entry.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    // popup() returns at once, unlike exec(), so the pending events are processed by hand before
    // the picture is taken.
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    screenshot(*menu, "eject-menu.png");
    menu->hide();

    std::vector<std::string> asked;
    answerWith(entry, { EjectResult::Outcome::HeldBy, "lecteur.exe" }, asked);
    entry.action()->trigger();
    EXPECT_EQ(statusLine(window),
              QStringLiteral("lecteur.exe utilise l'orvex : rien n'a été éjecté"));
    // Replaces the first factory; the vector is the same, so the earlier request stays in it.
    answerWith(entry, { EjectResult::Outcome::Ejected, {} }, asked);
    entry.action()->trigger();
    EXPECT_EQ(statusLine(window), QStringLiteral("l'orvex peut être débranché"));
    // Two triggers, two requests for the same root: the refused attempt counts as well.
    EXPECT_EQ(asked, (std::vector<std::string> { Machine::kPlayerRoot, Machine::kPlayerRoot }));
}

TEST(EjectEntry, AsksNothingWithoutAPlayer)
{
    Machine machine;
    machine.start();
    std::vector<std::string> asked;
    ui::EjectEntry &entry = machine.window().ejectEntry();
    // This ejector would answer Ejected, so the empty list below shows that the entry stopped
    // before asking.
    answerWith(entry, { EjectResult::Outcome::Ejected, {} }, asked);
    entry.action()->trigger();
    EXPECT_EQ(statusLine(machine.window()), QStringLiteral("aucun orvex à éjecter"));
    EXPECT_TRUE(asked.empty());
}

#ifndef _WIN32
// The mock daemon's drives (see udisks_mock_check.py): one that powers off,
// one that cannot, one whose file system is busy.
TEST(UdisksEjector, UnmountsByMountPointAndPowersOffWhereTheDriveCan)
{
    const char *mock = std::getenv("ORVEX_UDISKS_MOCK");
    if (!mock)
        GTEST_SKIP() << "run by udisks_mock_check.py against a mock UDisks2";
    auto ejector = ui::makeWindowEjector();
    using Outcome = EjectResult::Outcome;
    // With "absent" a single call has to give NoTool, and the drive cases below are not reached.
    if (std::string(mock) == "absent") {
        EXPECT_EQ(ejector->eject("/media/anne/ORVEX").outcome, Outcome::NoTool);
        return;
    }
    struct Case
    {
        const char *root;
        Outcome outcome;
        const char *detail;
    };
    // The first root ends in a slash and the second does not, yet both have to find their drive.
    // The last is the parent folder of the other three and must give NotADisk, so matching by
    // prefix would fail here.
    const Case cases[] {
        { "/media/anne/ORVEX/", Outcome::Ejected, "" },
        { "/media/anne/NOPOWER", Outcome::Ejected, "" },
        { "/media/anne/BUSY", Outcome::Refused, "Error unmounting /dev/sdd1: target is busy" },
        { "/media/anne", Outcome::NotADisk, "/media/anne" },
    };
    for (const Case &each : cases) {
        const EjectResult result = ejector->eject(each.root);
        EXPECT_EQ(result.outcome, each.outcome) << each.root << ": " << result.detail;
        EXPECT_EQ(result.detail, each.detail) << each.root;
    }
}
#endif
