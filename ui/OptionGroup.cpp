// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/OptionGroup.h"

#include <algorithm>

#include <QButtonGroup>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Messages.h"

namespace orvex::ui {

OptionGroup::OptionGroup(QWidget *parent, const QString &arrayName, layout::Field field,
                         StatusRule rule, EditorContext &context, int initiallySelected)
    : QObject(parent),
      m_field(field),
      m_rule(rule),
      m_context(context),
      m_group(new QButtonGroup(this))
{
    const layout::Captions captions = layout::captionsOf(field);
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        const auto &caption = captions[static_cast<std::size_t>(i)];
        auto *button = new QRadioButton(
                QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(i));
        if (button->text().trimmed().isEmpty())
            button->setAccessibleName(QStringLiteral("%1 %2").arg(arrayName).arg(i));
        m_group->addButton(button, i);
        m_buttons.append(button);
    }
    if (initiallySelected >= 0)
        m_buttons.at(initiallySelected)->setChecked(true);
    // Connected after the initial choice: creating the window stores nothing.
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                choose(i);
        });
    connect(m_group, &QButtonGroup::buttonToggled, this, [this] { keepTabStopOnChosen(); });
    keepTabStopOnChosen();
}

int OptionGroup::selected() const
{
    return m_group->checkedId();
}

void OptionGroup::select(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // No option shows this code: clear the group rather than show a wrong one.
    m_group->setExclusive(false);
    for (auto *button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

void OptionGroup::load()
{
    select(codec::readCode(m_context.image, m_field));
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
    const int chosen = std::max(selected(), 0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        QRadioButton *button = m_buttons.at(i);
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(i == chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                           : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void OptionGroup::choose(int index)
{
    if (m_rule == StatusRule::Before)
        m_context.setStatus(QString::fromUtf8(text::kUnsavedWarning));
    codec::writeCode(m_context.image, m_field, index);
    if (m_rule == StatusRule::After)
        m_context.setStatus(QString::fromUtf8(text::kUnsavedWarning));
}

} // namespace orvex::ui
