// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TopMaxScrollBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orvex::ui {

namespace {

// What assistive technology reads and sets: the value as the user sees it.
class TopMaxScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TopMaxScrollBarAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base class, so the cast shifts the pointer to that part;
        // a plain this returned as void would point at the wrong one.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(bar()->shownValue());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return bar()->shownValue(); }
    // Ends in setValue like other changes: a new value runs the change behaviour, and one beyond
    // the ends is clamped.
    void setCurrentValue(const QVariant &value) override { bar()->setShownValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->top(); }
    QVariant minimumValue() const override { return bar()->bottom(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TopMaxScrollBar *bar() const { return static_cast<TopMaxScrollBar *>(widget()); }
};

// Qt asks with the object's class name and then those of its base classes, so a subclass is served
// too; null lets other factories answer.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(TopMaxScrollBar::staticMetaObject.className())
        && object->isWidgetType())
        return new TopMaxScrollBarAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

TopMaxScrollBar::TopMaxScrollBar(QWidget *parent, const QString &name, const SliderRange &range)
    : QScrollBar(Qt::Vertical, parent)
{
    // A static local is initialised once, so the first bar installs the factory and later ones do
    // not install it again.
    static const bool accessibleInstalled = (QAccessible::installFactory(accessibleFor), true);
    (void)accessibleInstalled;
    setObjectName(name);
    // A range of 0 to 10 is held as -10 to 0, which puts 10 at the upper end.
    setRange(-range.top, -range.bottom);
    setSingleStep(1);
    setPageStep(1);
    setTracking(false);
    setValue(-range.initial);
    // Qt's scroll bars take no focus by default, and without it keyPressEvent would get no keys
    // from the user.
    setFocusPolicy(Qt::StrongFocus);
}

void TopMaxScrollBar::keyPressEvent(QKeyEvent *event)
{
    // The internal value grows downwards: stepping up subtracts. Qt's own
    // keys would step the wrong way, and inverting the controls would also
    // invert the mouse wheel.
    SliderAction action = SliderNoAction;
    // From a shown 5, held as -5, Up steps to -6 and so shows 6. Home goes to the internal
    // minimum, which is the largest shown value.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    // Arrows on the numeric pad carry KeypadModifier, so that one is let through.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore(); // a shortcut of the window, perhaps; never a step the wrong way
        return;
    }
    // Changes the value at once although tracking is off, and stops at the ends of the range.
    triggerAction(action);
    event->accept();
}

// Each call adds a further behaviour rather than replacing an earlier one.
void TopMaxScrollBar::onChange(std::function<void(int)> behaviour)
{
    connect(this, &QAbstractSlider::valueChanged, this,
            [behaviour = std::move(behaviour)](int value) { behaviour(-value); });
}

void TopMaxScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Shown however the focus came, as the style shows it after a Tab.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = rect().adjusted(1, 1, -1, -1);
    frame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

// A scroll bar does not repaint when the focus comes or goes.
void TopMaxScrollBar::focusInEvent(QFocusEvent *event)
{
    QScrollBar::focusInEvent(event);
    update();
}

void TopMaxScrollBar::focusOutEvent(QFocusEvent *event)
{
    QScrollBar::focusOutEvent(event);
    update();
}

} // namespace orvex::ui
