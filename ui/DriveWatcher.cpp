// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DriveWatcher.h"

#include <algorithm>
#include <chrono>

#include <QMetaObject>

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace orvex::ui {

namespace {

// Runs orvex::DriveWatcher from Qt's event loop by giving it the current time with each event and
// then setting a timer for the moment it next wants to be called. Drive notifications, requests
// for a look, timeouts and the end of a scan each pass through a small method that finishes with
// waitForNext(); a new entry point must do the same, or the timer keeps an outdated moment.
orvex::DriveWatcher::Clock::time_point now()
{
    return orvex::DriveWatcher::Clock::now();
}

} // namespace

DriveWatcher::DriveWatcher(Scan scan, std::function<void(const Players &)> found, QObject *parent)
    : QObject(parent),
      // Called on the scan's thread while this watcher is alive: it only
      // queues the result's handling on this one.
      m_watcher(std::move(scan), std::move(found), [this] {
          QMetaObject::invokeMethod(
                  this, [this] { update(); }, Qt::QueuedConnection);
      })
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &DriveWatcher::update);
}

DriveWatcher::~DriveWatcher() = default;

void DriveWatcher::watch(std::unique_ptr<DriveChangeSignal> signal)
{
    m_watcher.watch(std::move(signal), now());
    // The signal now belongs to the watcher; the notifier borrows its handle.
    if (const DriveChangeSignal *watched = m_watcher.signal()) {
#ifdef Q_OS_WIN
        auto *notifier = new QWinEventNotifier(reinterpret_cast<void *>(watched->handle()), this);
        connect(notifier, &QWinEventNotifier::activated, this, &DriveWatcher::drivesChanged);
#else
        auto *notifier = new QSocketNotifier(static_cast<qintptr>(watched->handle()),
                                             QSocketNotifier::Exception, this);
        connect(notifier, &QSocketNotifier::activated, this, &DriveWatcher::drivesChanged);
#endif
    }
    waitForNext();
}

void DriveWatcher::setLookingOften(bool often)
{
    m_watcher.setLookingOften(often, now());
    waitForNext();
}

void DriveWatcher::drivesChanged()
{
    m_watcher.drivesChanged(now());
    waitForNext();
}

void DriveWatcher::lookNow()
{
    m_watcher.lookNow(now());
    waitForNext();
}

void DriveWatcher::update()
{
    m_watcher.update(now());
    waitForNext();
}

void DriveWatcher::waitForNext()
{
    const auto at = m_watcher.wakeAt(now());
    if (!at) {
        m_next.stop();
        return;
    }
    // Rounded up so that the conversion does not shorten the wait: 1.2 ms becomes 2 ms. A moment
    // already past gives a negative wait, raised to 0 so that the timer fires as soon as the event
    // loop runs.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*at - now());
    m_next.start(std::max<int>(0, static_cast<int>(wait.count())));
}

} // namespace orvex::ui
