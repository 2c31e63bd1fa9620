// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "l'orvex n'a pas été trouvé" waits for the player: one plugged in while
// the box is up closes it, and start-up goes on with it; OK still ends.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/Messages.h"
#include "WindowHarness.h"

using namespace orvex;
using namespace orvex::windowtest;

namespace {

// A box that stays up until it is closed for the user, or `patience` runs out
// (the user pressed OK).
class WaitingBoxes : public RecordedMessages
{
public:
    std::function<void()> whileShown = [] {};
    int patience = 10000; // ms

protected:
    bool displayUntil(const QString &text, const QString &boxDetails,
                      const std::function<void(Closer)> &arm) override
    {
        shown << text;
        details << boxDetails;
        bool closed = false;
        arm([&closed] { closed = true; });
        whileShown();
        QElapsedTimer waited;
        waited.start();
        while (!closed && waited.elapsed() < patience)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return closed;
    }
};

struct NotFoundWait : ::testing::Test
{
    bool start()
    {
        editor =
                std::make_unique<ui::Editor>(machine.fs, boxes, ui::filesBesideProgram(machine.fs));
        window = std::make_unique<ui::MainWindow>(editor->model(), boxes);
        ui::StartUp startUp(machine.fs);
        startUp.watchWhileNotFound([this] {
            std::vector<PlayerSeen> seen;
            if (plugged)
                seen.push_back({ Machine::kPlayerRoot, Machine::kPlayerFile, {}, {}, {}, {} });
            return seen;
        });
        return startUp.run(*window);
    }

    Machine machine;
    WaitingBoxes boxes;
    std::atomic<bool> plugged = false;
    std::unique_ptr<ui::Editor> editor; // outlives its window
    std::unique_ptr<ui::MainWindow> window;
};

TEST_F(NotFoundWait, APlayerPluggedInWhileTheBoxIsUpClosesItAndIsLoaded)
{
    boxes.whileShown = [this] {
        machine.plugPlayer();
        plugged = true;
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(boxes.shown, QStringList { toQString(text::kNotFound) });
    EXPECT_EQ(window->model().transfers().devicePath(), Machine::kPlayerFile);
    EXPECT_EQ(window->model().status(), text::kLoaded);
    EXPECT_TRUE(window->model().writeEnabled());
}

TEST_F(NotFoundWait, OkStillEndsTheProgram)
{
    boxes.patience = 200;
    EXPECT_FALSE(start());
    EXPECT_EQ(boxes.shown, QStringList { toQString(text::kNotFound) });
}

} // namespace
