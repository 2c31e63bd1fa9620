// SPDX-FileCopyrightText: 2027 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orvex::ui {

namespace {

// Watches the application's events for the first paint of a window; one
// shot, then gone.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget &window, std::function<void()> then, std::chrono::milliseconds latest)
        : QObject(&window), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { fire(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget's paint event is sent while its window's picture is
        // drawn; the picture reaches the display once that drawing returns
        // to the event loop, which is when a zero timer runs.
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()) {
            m_painted = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

private:
    void fire()
    {
        if (!m_then)
            return;
        qApp->removeEventFilter(this);
        auto then = std::move(m_then);
        m_then = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> m_then;
    bool m_painted = false;
};

} // namespace

void afterFirstPaint(QWidget &window, std::function<void()> then, std::chrono::milliseconds latest)
{
    new FirstPaintWatch(window, std::move(then), latest);
}

} // namespace orvex::ui
