#include "ui/HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QWidget>

namespace orvex::ui {

namespace {
const char* const kClearsHint = "clearsHint";
const char* const kIsBackground = "hintBackground";
} // namespace

HintLine::HintLine(QWidget* window, QLabel* line) : QObject(window), m_window(window), m_line(line)
{
    // Pointer moves over the bare background reach the window only when it tracks them.
    m_window->setMouseTracking(true);
    m_window->installEventFilter(this);
}

void HintLine::giveHint(QWidget* control, const QString& hint) { control->setStatusTip(hint); }

void HintLine::addClearing(QWidget* control)
{
    control->setProperty(kClearsHint, true);
    control->installEventFilter(this);
}

void HintLine::addBackground(QWidget* area) { area->setProperty(kIsBackground, true); }

void HintLine::clear() { m_line->clear(); }

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) {
        if (event->type() == QEvent::Enter && watched->property(kClearsHint).toBool())
            m_line->clear();
        return false;
    }
    switch (event->type()) {
    case QEvent::StatusTip: {
        // Qt sends an empty tip when the pointer leaves a control with a
        // hint; the line keeps that hint until something else replaces it.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty())
            m_line->setText(tip);
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::Enter: {
        // A move that reaches the window over one of its controls was passed
        // up by that control; only the bare background clears the line.
        const QPoint at = event->type() == QEvent::MouseMove
                              ? static_cast<QMouseEvent*>(event)->position().toPoint()
                              : static_cast<QEnterEvent*>(event)->position().toPoint();
        const QWidget* under = m_window->childAt(at);
        if (under == nullptr || under->property(kIsBackground).toBool())
            m_line->clear();
        return false;
    }
    default:
        return false;
    }
}

} // namespace orvex::ui
