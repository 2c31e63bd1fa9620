// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <Qt>
#include <QString>

#include "core/Bindings.h"
#include "core/WindowTexts.h"
#include "ui/QtText.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace orvex::ui {

// The window's French texts (core/WindowTexts.h); the messages are orvex::text.
namespace windowText = orvex::text::window;
// A bound control's caption: its frame's, or its own name.
inline QString captionOf(const bindings::Binding &row)
{
    return toQString(row.caption);
}

// Small builders for the controls of the window design: each takes the
// control's object name, its caption and its rectangle in pixels.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &rect);
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &rect);

// Paints the widget with its own colour instead of letting its parent's
// background show through; labels and option buttons on it show the same
// colour through their transparent backgrounds.
void fillBackground(QWidget *widget, const QColor &colour);
// The system's colour for frames and labels, whatever the window's own is.
QColor defaultControlColour();
// A one-pixel sunken border, as the design's bordered labels have.
void giveBorder(QLabel *label);
// A label that shows a value (a level, a gain, the status line) is heard as
// that value: it is read by what it shows, each new text announced, and its
// description says what the value is.
void readAsShown(QLabel *label, const QString &what);

} // namespace orvex::ui
