// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QGroupBox>

#include "ui/EditorContext.h"

namespace orvex::ui {

// A page drawn as a frame over the whole page area: its caption, its design
// name, its background, hidden until its page button shows it. Each page
// shows the image in load() and stores every edit the moment it is made.
class FramePage : public QGroupBox
{
    Q_OBJECT
public:
    // The page area, in window coordinates.
    static QRect area();

    FramePage(QWidget *parent, const QString &name, const QString &caption,
              const QColor &background, EditorContext &context);

    // Shows the fields of a freshly loaded image.
    virtual void load() = 0;

protected:
    void warnUnsaved() const;

    EditorContext &m_context;
};

} // namespace orvex::ui
