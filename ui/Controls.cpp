// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Controls.h"

#include <QApplication>
#include <QStringList>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace orvex::ui {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &rect)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(alignment);
    return label;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &rect)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(rect);
    // Qt would name a frame inside a page after the page; its options need their own frame's
    // caption.
    frame->setAccessibleName(caption);
    return frame;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor defaultControlColour()
{
    return QApplication::palette().color(QPalette::Window);
}

void giveBorder(QLabel *label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void readAsShown(QLabel *label, const QString &what)
{
    // Without an accessible name of its own, Qt names a label by its text
    // and tells assistive technology of every new one.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

} // namespace orvex::ui
