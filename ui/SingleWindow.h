// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QString>

class QSocketNotifier;
class QWidget;
class QWinEventNotifier;

namespace orvex {
class SingleInstance;
}

namespace orvex::ui {

// One window per player and user: the first program to open a player's
// window holds a name of the system's own made from the user and the player
// (an abstract local socket on Linux, a named mutex on Windows) and waits on
// its wake-ups; a later one for the same player asks it to come forward and
// opens none, so two windows never edit one player.
class SingleWindow : public QObject
{
    Q_OBJECT
public:
    explicit SingleWindow(QWidget &window);
    ~SingleWindow() override;

    // What tells this user and player apart, in letters and digits.
    static QString userAndPlayer(const std::string &playerKey);
    // Whether this program keeps its window for the player: false when
    // another window of this user has it already, and was brought forward.
    bool claim(const std::string &playerKey);

private:
    void bringForward();

    QWidget &m_window;
    // The notifier goes before the handle it waits on is closed.
    std::unique_ptr<SingleInstance> m_instance;
#ifdef Q_OS_WIN
    std::unique_ptr<QWinEventNotifier> m_notifier;
#else
    std::unique_ptr<QSocketNotifier> m_notifier;
#endif
};

} // namespace orvex::ui
