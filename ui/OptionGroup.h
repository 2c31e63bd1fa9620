// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QVector>

#include "core/Layout.h"
#include "ui/EditorContext.h"

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace orvex::ui {

// A group of option buttons bound to a one-byte code: choosing option i
// stores i; a load selects the option of the stored code (none when the code
// has no option) without rewriting a code it cannot show. The options carry
// the field's captions from the layout table, one per code. The keyboard
// reaches the group as one stop, on its chosen option.
class OptionGroup : public QObject
{
    Q_OBJECT
public:
    enum class StatusRule {
        Before, // the unsaved warning is shown before the code is stored
        After, // ... after it is stored
        Unchanged, // the status line is left alone
    };

    // Creates one option button per code as children of `parent`, named
    // `arrayName`_i ("Option6_3").
    OptionGroup(QWidget *parent, const QString &arrayName, layout::Field field, StatusRule rule,
                EditorContext &context, int initiallySelected = -1);

    int count() const { return m_buttons.size(); }
    QRadioButton *option(int index) const { return m_buttons.at(index); }
    int selected() const; // -1 when none
    void select(int index); // as a click would; -1 clears the group

    void load();

    // Tells a screen reader what the options choose, where no frame says it
    // (the options sit on the page beside a label of their own).
    void describeAs(const QString &what);

private:
    void choose(int index);
    // Tab enters the group on its chosen option (the first when none is):
    // only that one is a tab stop; the arrow keys move within the group.
    void keepTabStopOnChosen();

    layout::Field m_field;
    StatusRule m_rule;
    EditorContext &m_context;
    QButtonGroup *m_group;
    QVector<QRadioButton *> m_buttons;
};

} // namespace orvex::ui
