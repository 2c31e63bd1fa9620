// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include <QScrollBar>
#include <QString>

#include "core/SliderRanges.h"

namespace orvex::ui {

// A vertical scroll bar whose top end is the larger value, as the player's
// level and gain sliders read. Qt's arrows always step towards the bottom for
// a larger value, so the bar runs internally from -top to -bottom and this
// class speaks in the shown value only. Whole steps of 1 for arrows and track;
// a dragged thumb reports its value once, when it is released. It takes
// keyboard focus like a slider: Up/Right and Page Up step towards the top,
// Down/Left and Page Down towards the bottom, Home goes to the top end and End
// to the bottom, each press doing what a click on the matching arrow or the
// track does. Screen readers hear a slider with the shown value, never the
// internal one.
class TopMaxScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    TopMaxScrollBar(QWidget *parent, const QString &name, const SliderRange &range);

    int top() const { return -minimum(); }
    int bottom() const { return -maximum(); }
    bool canShow(int shown) const { return shown >= bottom() && shown <= top(); }

    int shownValue() const { return -value(); }
    // Runs the change behaviour only when the value actually changes.
    void setShownValue(int shown) { setValue(-shown); }

    // `behaviour` runs with the new shown value each time the value changes.
    void onChange(std::function<void(int)> behaviour);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Not every style marks a focused scroll bar (Windows' own draws nothing):
    // a slider reached by the keyboard shows the style's focus frame.
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace orvex::ui
