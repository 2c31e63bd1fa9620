// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QGroupBox>

#include "core/EditorModel.h"
#include "ui/BoundViews.h"

namespace orvex::ui {

// A page drawn as a frame over the whole page area: its caption, its design
// name, its background, hidden until its page button shows it. A page is a
// view of the editor model: it forwards its user's edits to the model and
// shows what the model reports; made late, it shows the model as it stands.
class FramePage : public QGroupBox, public ModelObserver
{
    Q_OBJECT
public:
    // The page area, in window coordinates.
    static QRect area();

    FramePage(QWidget *parent, const QString &name, const QString &caption,
              const QColor &background, EditorModel &model);
    ~FramePage() override;

    // Every control shows the model's state.
    virtual void showModel() = 0;

protected:
    EditorModel &m_model;
    // The page's controls bound to one binding row each, by their row.
    BoundViews m_views;
};

} // namespace orvex::ui
