// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QVector>

#include "core/Bindings.h"
#include "core/EditorModel.h"
#include "ui/BoundViews.h"

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace orvex::ui {

// The option buttons of one option group of the model: one button per code,
// captioned from the field table; a click chooses in the model, and the
// buttons show the model's choice (none when the stored code has no
// option). The keyboard reaches the group as one stop, on its chosen option.
class OptionGroup : public QObject, public BoundView
{
    Q_OBJECT
public:
    // Creates one option button per code as children of `parent`, named
    // `arrayName`_i ("Option6_3").
    OptionGroup(QWidget *parent, const QString &arrayName, const bindings::Binding &row,
                EditorModel &model);

    const bindings::Binding &row() const override { return m_row; }
    int count() const { return m_buttons.size(); }
    QRadioButton *option(int index) const { return m_buttons.at(index); }

    // The buttons show the model's choice.
    void showModel() override;

    // Tells a screen reader what the options choose, where no frame says it
    // (the options sit on the page beside a label of their own).
    void describeAs(const QString &what);

private:
    // Tab enters the group on its chosen option (the first when none is):
    // only that one is a tab stop; the arrow keys move within the group.
    void keepTabStopOnChosen();

    const bindings::Binding &m_row;
    EditorModel &m_model;
    QButtonGroup *m_group;
    QVector<QRadioButton *> m_buttons;
};

} // namespace orvex::ui
