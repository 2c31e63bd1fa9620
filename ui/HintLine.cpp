// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HintLine.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QWidget>

namespace orvex::ui {

namespace {

const char *const kClearsHint = "clearsHint";
const char *const kIsBackground = "hintBackground";

// Only focus the keyboard moved: the window giving its focus back on
// activation, or the program placing it, is nobody's request for a hint.
bool movedByKeyboard(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
}

} // namespace

HintLine::HintLine(QWidget *window, QLabel *line) : QObject(window), m_window(window), m_line(line)
{
    // Pointer moves over the bare background reach the window only when it tracks them.
    m_window->setMouseTracking(true);
    m_window->installEventFilter(this);
    // Focus arrives at the control itself and is not passed up to the window.
    qApp->installEventFilter(this);
}

void HintLine::giveHint(QWidget *control, const QString &hint)
{
    control->setStatusTip(hint);
}

void HintLine::addClearing(QWidget *control)
{
    control->setProperty(kClearsHint, true);
    control->installEventFilter(this);
}

void HintLine::addBackground(QWidget *area)
{
    area->setProperty(kIsBackground, true);
    // Moves over the bare parts of an area that covers the window reach the
    // area, not the window.
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

// setText, never QLabel::clear(): only setText tells a screen reader the line changed.
void HintLine::clear()
{
    m_line->setText(QString());
}

bool HintLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window) {
        if (event->type() == QEvent::Enter && watched->property(kClearsHint).toBool()) {
            clear();
        } else if (event->type() == QEvent::MouseMove
                   && watched->property(kIsBackground).toBool()) {
            const auto *area = static_cast<const QWidget *>(watched);
            const QPoint at =
                    area->mapTo(m_window, static_cast<QMouseEvent *>(event)->position().toPoint());
            const QWidget *under = m_window->childAt(at);
            if (under == nullptr || under->property(kIsBackground).toBool())
                clear();
        } else if (movedByKeyboard(event)) {
            // The keyboard's move follows the pointer's rules: a control's
            // hint shows, a clearing control empties the line.
            const auto *control = qobject_cast<const QWidget *>(watched);
            if (control && control->window() == m_window) {
                if (control->property(kClearsHint).toBool())
                    clear();
                else if (!control->statusTip().isEmpty())
                    m_line->setText(control->statusTip());
            }
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::StatusTip: {
        // Qt sends an empty tip when the pointer leaves a control with a
        // hint; the line keeps that hint until something else replaces it.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty())
            m_line->setText(tip);
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::Enter: {
        // A move that reaches the window over one of its controls was passed
        // up by that control; only the bare background clears the line.
        const QPoint at = event->type() == QEvent::MouseMove
                ? static_cast<QMouseEvent *>(event)->position().toPoint()
                : static_cast<QEnterEvent *>(event)->position().toPoint();
        const QWidget *under = m_window->childAt(at);
        if (under == nullptr || under->property(kIsBackground).toBool())
            clear();
        return false;
    }
    default:
        return false;
    }
}

} // namespace orvex::ui
