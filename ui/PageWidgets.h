#pragma once

#include <functional>

#include <QColor>
#include <QScrollBar>
#include <QString>

class QGroupBox;
class QLabel;
class QRect;
class QWidget;

namespace orvex::ui {

// A vertical scroll bar whose top end is the larger value, as the player's
// level and gain sliders read. Qt's arrows always step towards the bottom for
// a larger value, so the bar runs internally from -top to -bottom and this
// class speaks in the shown value only. Whole steps of 1 for arrows and track;
// a dragged thumb reports its value once, when it is released.
class TopMaxScrollBar : public QScrollBar {
public:
    TopMaxScrollBar(QWidget* parent, const QString& name, int top, int bottom, int initial);

    int top() const { return -minimum(); }
    int bottom() const { return -maximum(); }
    bool canShow(int shown) const { return shown >= bottom() && shown <= top(); }

    int shownValue() const { return -value(); }
    // Runs the change behaviour only when the value actually changes.
    void setShownValue(int shown) { setValue(-shown); }

    // `behaviour` runs with the new shown value each time the value changes.
    void onChange(std::function<void(int)> behaviour);
};

// Builders for the labelled controls of the pages, each with its object name
// and its rectangle in pixels.
QLabel* makePageLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
QGroupBox* makePageFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& rect);

// Gives the widget its own background colour; labels and option buttons on it
// show the same colour through their transparent backgrounds.
void paintBackground(QWidget* widget, const QColor& colour);

} // namespace orvex::ui
