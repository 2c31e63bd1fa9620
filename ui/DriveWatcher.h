// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QTimer>

#include "device/DriveWatcher.h"

namespace orvex::ui {

// The drive watcher driven from Qt's event loop: a notifier on the system's
// signal of drive changes, a timer for the watcher's next call, and a queued
// call when a scan ends.
class DriveWatcher : public QObject
{
    Q_OBJECT
public:
    using Players = orvex::DriveWatcher::Players;
    using Scan = orvex::DriveWatcher::Scan;

    // `scan` runs on the scan's thread and must own what it uses; `found`
    // receives its result on this thread.
    DriveWatcher(Scan scan, std::function<void(const Players &)> found, QObject *parent = nullptr);
    ~DriveWatcher() override;

    // Waits on `signal`; without one, looks every two seconds.
    void watch(std::unique_ptr<DriveChangeSignal> signal);
    // Looks every two seconds as well while `often` (the loaded player is
    // missing and the system may not tell of its return).
    void setLookingOften(bool often);
    // The system told of a change of the drives.
    void drivesChanged();
    // One look now, with no second one a second later.
    void lookNow();

private:
    void update();
    void waitForNext();

    orvex::DriveWatcher m_watcher;
    QTimer m_next; // the watcher's next call
};

} // namespace orvex::ui
