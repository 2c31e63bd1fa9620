// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DriveWatcher.h"

#include <chrono>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>

#include <windows.h>

#include <dbt.h>
#endif

namespace orvex::ui {

namespace {

RescanSchedule::Clock::time_point now()
{
    return RescanSchedule::Clock::now();
}

} // namespace

DriveWatcher::DriveWatcher(Scan scan, std::function<void(const Players &)> found, QObject *parent)
    : QObject(parent),
      m_scan(std::move(scan)),
      m_found(std::move(found)),
      // Called on the scan's thread while this watcher is alive: it only
      // queues the result's handling on this one.
      m_running([this] {
          QMetaObject::invokeMethod(
                  this, [this] { scanEnded(); }, Qt::QueuedConnection);
      })
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_schedule.due(now()))
            startScan();
        else
            waitForDeadline();
    });
    m_periodic.setInterval(kLookInterval);
    connect(&m_periodic, &QTimer::timeout, this, [this] {
        if (m_schedule.poll(now()))
            startScan();
    });
}

// A scan still running is left behind; its result goes nowhere.
DriveWatcher::~DriveWatcher() = default;

void DriveWatcher::watch(std::unique_ptr<DriveChangeSignal> signal)
{
    m_signal = std::move(signal);
    m_noSignal = !m_signal;
    if (m_signal) {
        m_notifier = new QSocketNotifier(m_signal->handle(), QSocketNotifier::Exception, this);
        // Mounts come in bursts and each one signals: only the schedule is
        // told here.
        connect(m_notifier, &QSocketNotifier::activated, this, &DriveWatcher::drivesChanged);
    }
    setLookingOften(m_often);
}

void DriveWatcher::setLookingOften(bool often)
{
    m_often = often;
    const bool periodic = m_noSignal || m_often;
    if (periodic && !m_periodic.isActive())
        m_periodic.start();
    else if (!periodic)
        m_periodic.stop();
}

void DriveWatcher::drivesChanged()
{
    if (m_schedule.changed(now()))
        startScan();
    else
        waitForDeadline();
}

void DriveWatcher::startScan()
{
    m_deadline.stop();
    if (!m_running.start(m_scan)) {
        // No thread to be had: try again at the next change or look.
        m_schedule.finished(now());
        return;
    }
}

void DriveWatcher::scanEnded()
{
    std::optional<Players> players = m_running.take();
    const bool again = m_schedule.finished(now());
    if (players)
        m_found(*players);
    if (again)
        startScan();
    else
        waitForDeadline();
}

void DriveWatcher::waitForDeadline()
{
    const auto deadline = m_schedule.nextDeadline();
    if (!deadline) {
        m_deadline.stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
    m_deadline.start(std::max<int>(0, static_cast<int>(wait.count())));
}

#ifdef Q_OS_WIN
namespace {

class VolumeMessages : public QAbstractNativeEventFilter
{
public:
    explicit VolumeMessages(DriveWatcher &watcher) : m_watcher(&watcher) { }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_watcher || eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_DEVICECHANGE
            || (msg->wParam != DBT_DEVICEARRIVAL && msg->wParam != DBT_DEVICEREMOVECOMPLETE))
            return false;
        const auto *header = reinterpret_cast<const DEV_BROADCAST_HDR *>(msg->lParam);
        if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME)
            m_watcher->drivesChanged();
        return false;
    }

private:
    QPointer<DriveWatcher> m_watcher;
};

} // namespace

void DriveWatcher::watchVolumeMessages()
{
    auto *filter = new VolumeMessages(*this);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    connect(this, &QObject::destroyed, [filter] {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(filter);
        delete filter;
    });
    m_noSignal = false;
    setLookingOften(m_often);
}
#endif

} // namespace orvex::ui
