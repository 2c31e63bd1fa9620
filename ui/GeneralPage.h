// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "core/EditorModel.h"
#include "ui/BoundViews.h"

class QLabel;

namespace orvex::ui {

// The General page, what the window shows at start-up. It has no frame of
// its own: the four information labels and the two frames "A<>B-Rec" and
// "Contraste" lie on the window's background in the page area. It shows the
// model's settings of its frames and forwards its user's edits.
class GeneralPage : public QWidget, public ModelObserver
{
    Q_OBJECT
public:
    GeneralPage(QWidget *parent, EditorModel &model);
    ~GeneralPage() override;

    QLabel *contactLabel() const { return m_contact; } // Label14

    // The player's root as Label11 shows it: a path too long for the label
    // keeps its end, the full text is in the tooltip.
    void showFoundPath(const QString &path);

    void changed(const ModelChange &change) override;

private:
    EditorModel &m_model;
    BoundViews m_views;
    QLabel *m_contact;
    QLabel *m_foundPath;
};

} // namespace orvex::ui
