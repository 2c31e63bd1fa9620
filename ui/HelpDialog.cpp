// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HelpDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/HelpTexts.h"
#include "ui/DesignFont.h"
#include "ui/QtText.h"

namespace orvex::ui {

namespace help = text::help;

// Pairs a list of section titles with a text browser for the chosen section. A change of row calls
// showSection() with the row as index into help::kSections, so the titles must be added in that
// array's order. The connection is made before row 0 is selected, which is what fills the text at
// the start.
HelpDialog::HelpDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(toQString(help::kTitle));
    setFont(designFont());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_sections = new QListWidget(this);
    m_sections->setObjectName(QStringLiteral("helpSections"));
    m_sections->setAccessibleName(toQString(help::kSectionsName));
    for (const help::Section &section : help::kSections)
        m_sections->addItem(toQString(section.title));
    m_sections->setFixedWidth(170);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("helpText"));
    m_text->setAccessibleName(toQString(help::kTextName));
    row->addWidget(m_sections);
    // The text takes all extra width, as the list's width is fixed.
    row->addWidget(m_text, 1);
    layout->addLayout(row, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(toQString(help::kClose), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_sections, &QListWidget::currentRowChanged, this, [this](int s) { showSection(s); });
    m_sections->setCurrentRow(0);
    m_sections->setFocus();
    resize(620, 430);
}

void HelpDialog::showSection(int section)
{
    // The row is -1 when the list has no current one; the sign is tested before the cast, which
    // would make it a huge index.
    if (section < 0 || static_cast<std::size_t>(section) >= help::kSections.size())
        return;
    const help::Section &shown = help::kSections[static_cast<std::size_t>(section)];
    QString html = QStringLiteral("<h3>%1</h3>").arg(toQString(shown.title).toHtmlEscaped());
    // A blank line separates paragraphs and a single newline breaks a line: "a\nb\n\nc" gives two
    // paragraphs, the first with a break. Escaping comes first, so the tags and fixed spaces added
    // afterwards survive.
    for (const QString &paragraph : toQString(shown.text).split(QStringLiteral("\n\n"))) {
        // French quotes keep to their words at the end of a line.
        QString shownText = paragraph.toHtmlEscaped()
                                    .replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                                    .replace(QStringLiteral("« "), QStringLiteral("«&nbsp;"))
                                    .replace(QStringLiteral(" »"), QStringLiteral("&nbsp;»"));
        html += QStringLiteral("<p>%1</p>").arg(shownText);
    }
    m_text->setHtml(html);
}

} // namespace orvex::ui
