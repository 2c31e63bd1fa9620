// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/OptionGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

namespace orvex::ui {

// The buttons are children of the parent widget, which places and draws them; the QButtonGroup
// only makes them exclusive.
OptionGroup::OptionGroup(QWidget *parent, const QString &arrayName, const bindings::Binding &row,
                         EditorModel &model)
    : QObject(parent), m_row(row), m_model(model), m_group(new QButtonGroup(this))
{
    const layout::Captions captions = layout::captionsOf(row.field);
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        const auto &caption = captions[static_cast<std::size_t>(i)];
        auto *button = new QRadioButton(
                QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(i));
        // A blank caption would leave a screen reader nothing to say, so the option is called, for
        // example, "Option11 3".
        if (button->text().trimmed().isEmpty())
            button->setAccessibleName(QStringLiteral("%1 %2").arg(arrayName).arg(i));
        // The id equals the option's index, so checkedId() can be compared directly with the
        // model's choice.
        m_group->addButton(button, i);
        m_buttons.append(button);
        // Moving from option 2 to 5 toggles both buttons; only the one switched on reports, so the
        // model gets a single choose() with 5.
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model.choose(m_row, i);
        });
    }
    connect(m_group, &QButtonGroup::buttonToggled, this, [this] { keepTabStopOnChosen(); });
    showModel();
}

void OptionGroup::showModel()
{
    const std::optional<int> chosen = m_model.chosen(m_row);
    // checkedId() is -1 when nothing is checked, which matches a model without a choice.
    if (m_group->checkedId() != chosen.value_or(-1)) {
        // Both the group and the buttons are silenced, or setChecked() would send the choice back
        // to the model as if the user had clicked.
        const QSignalBlocker quiet(m_group);
        std::vector<std::unique_ptr<QSignalBlocker>> quietButtons;
        for (auto *button : m_buttons)
            quietButtons.push_back(std::make_unique<QSignalBlocker>(button));
        if (chosen) {
            m_buttons.at(*chosen)->setChecked(true);
        } else {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted while all are cleared.
            m_group->setExclusive(false);
            for (auto *button : m_buttons)
                button->setChecked(false);
            m_group->setExclusive(true);
        }
    }
    // Called directly because the blocked group signal cannot trigger it.
    keepTabStopOnChosen();
}

void OptionGroup::describeAs(const QString &what)
{
    for (auto *button : m_buttons)
        button->setAccessibleDescription(what);
}

void OptionGroup::keepTabStopOnChosen()
{
    // Qt moves the tab stop only to the option that last had focus, so a
    // choice made by loading a file would leave Tab on a stale option.
    const int chosen = std::max(m_group->checkedId(), 0);
    // With nothing checked, -1 becomes 0 and the first option is the tab stop. Only the Tab bit of
    // each policy changes, so focus by click stays as it was.
    for (int i = 0; i < m_buttons.size(); ++i) {
        QRadioButton *button = m_buttons.at(i);
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(i == chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                           : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace orvex::ui
