#include "ui/HintLine.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace orvex::ui {

namespace {

// Only focus the keyboard moved: the window giving its focus back on
// activation, or the program placing it, is nobody's request for a hint.
bool movedByKeyboard(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

HintLine::HintLine(QWidget* window, QLabel* line) : QObject(window), m_window(window), m_line(line)
{
    // Pointer moves over the bare background reach the window only when it tracks them.
    m_window->setMouseTracking(true);
    m_window->installEventFilter(this);
}

void HintLine::addHint(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    control->installEventFilter(this);
}

void HintLine::addClearing(QWidget* control) { addHint(control, QString()); }

QString HintLine::text() const { return m_line->text(); }

// setText, never QLabel::clear(): only setText tells a screen reader the line changed.
void HintLine::clear() { m_line->setText(QString()); }

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // A move that reaches the window over one of its controls was passed
        // up by that control; only the bare background clears the line.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            const QPoint at = event->type() == QEvent::MouseMove
                                  ? static_cast<QMouseEvent*>(event)->position().toPoint()
                                  : static_cast<QEnterEvent*>(event)->position().toPoint();
            if (m_window->childAt(at) == nullptr)
                clear();
        }
        return false;
    }
    if (event->type() == QEvent::Enter || movedByKeyboard(event)) {
        auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd())
            m_line->setText(hint.value());
    }
    return false;
}

} // namespace orvex::ui
