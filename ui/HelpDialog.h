// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QListWidget;
class QTextBrowser;

namespace orvex::ui {

// "Aide": the sections' titles on the left, the one chosen on the right,
// each read whole without scrolling; the keyboard moves through the titles.
class HelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget *parent);

    QListWidget *sections() const { return m_sections; }
    QTextBrowser *text() const { return m_text; }

private:
    void showSection(int section);

    QListWidget *m_sections;
    QTextBrowser *m_text;
};

} // namespace orvex::ui
