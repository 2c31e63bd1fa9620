/*
 * Builds the pages' basic widgets: labels, frames, coloured backgrounds and a scroll bar that
 * negates each value on its way in and out. The builders return plain pointers, and a parent
 * passed in owns the result.
 */
#include "ui/PageWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace orvex::ui {

TopMaxScrollBar::TopMaxScrollBar(QWidget* parent, const QString& name, int top, int bottom, int initial)
    : QScrollBar(Qt::Vertical, parent)
{
    setObjectName(name);
    setRange(-top, -bottom);
    setSingleStep(1);
    setPageStep(1);
    setTracking(false);
    // Has to follow setRange: under Qt's default range of 0 to 99 a negative value would be
    // clamped to 0.
    setValue(-initial);
}

void TopMaxScrollBar::onChange(std::function<void(int)> behaviour)
{
    connect(this, &QAbstractSlider::valueChanged, this, [behaviour = std::move(behaviour)](int value) {
        behaviour(-value);
    });
}

QLabel* makePageLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                      Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(alignment);
    return label;
}

QGroupBox* makePageFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& rect)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(rect);
    return frame;
}

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget would not paint its palette's Window colour.
    widget->setAutoFillBackground(true);
}

} // namespace orvex::ui
