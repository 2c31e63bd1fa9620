// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

#include "core/PlayerFollower.h"
#include "device/BackgroundScan.h"
#include "device/RescanSchedule.h"
#include "platform/FileSystem.h"

class QSocketNotifier;

namespace orvex::ui {

// Looks at the drives again whenever the system says they changed, one scan
// at a time on a thread of its own, and hands each scan's players to the
// window. Linux tells of every mount and unmount through the mount table;
// Windows sends the window a message for every volume that comes or goes.
// Where neither can be had, it looks every two seconds. Nothing runs while
// nothing changes.
class DriveWatcher : public QObject
{
    Q_OBJECT
public:
    using Players = std::vector<PlayerSeen>;
    using Scan = std::function<Players()>;
    static constexpr int kLookInterval = 2000; // ms

    // `scan` runs on the scan's thread and must own what it uses; `found`
    // receives its result on this thread.
    DriveWatcher(Scan scan, std::function<void(const Players &)> found, QObject *parent = nullptr);
    ~DriveWatcher() override;

    // Waits on `signal`; without one, looks every two seconds.
    void watch(std::unique_ptr<DriveChangeSignal> signal);
#ifdef Q_OS_WIN
    // Listens to Windows' messages for every volume that comes or goes.
    void watchVolumeMessages();
#endif
    // Looks every two seconds as well while `often` (the loaded player is
    // missing and the system may not tell of its return).
    void setLookingOften(bool often);
    // The system told of a change of the drives.
    void drivesChanged();

private:
    void startScan();
    void scanEnded();
    void waitForDeadline();

    Scan m_scan;
    std::function<void(const Players &)> m_found;
    RescanSchedule m_schedule;
    BackgroundScan<Players> m_running;
    std::unique_ptr<DriveChangeSignal> m_signal;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_deadline; // the schedule's next scan
    QTimer m_periodic;
    bool m_noSignal = false;
    bool m_often = false;
};

} // namespace orvex::ui
