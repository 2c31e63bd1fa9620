// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MessageBoxes.h"

#include <iostream>

#include <QApplication>
#include <QMessageBox>

namespace orvex::ui {

void MessageBoxes::show(const QString &text, const std::string &detail)
{
    if (!detail.empty())
        std::cerr << QApplication::applicationName().toStdString() << ": " << text.toStdString()
                  << " (" << detail << ")" << std::endl;
    display(text, {});
}

void MessageBoxes::show(const std::string &text, const std::string &detail)
{
    show(QString::fromStdString(text), detail);
}

void MessageBoxes::showWithDetails(const QString &text, const QString &details)
{
    display(text, details);
}

bool MessageBoxes::showUntil(const QString &text, const QString &details,
                             const std::function<void(Closer close)> &arm)
{
    return displayUntil(text, details, arm);
}

// The box shown is the modal widget while it is up: closing it is pressing OK.
bool ModalMessageBoxes::displayUntil(const QString &text, const QString &details,
                                     const std::function<void(Closer close)> &arm)
{
    bool closedByCall = false;
    arm([&closedByCall] {
        closedByCall = true;
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    display(text, details);
    return closedByCall;
}

void ModalMessageBoxes::display(const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    // Return answers OK, wherever the details button would take the focus.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace orvex::ui
