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

bool ModalMessageBoxes::displayUntil(const QString &text, const QString &details,
                                     const std::function<void(Closer close)> &arm)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setDefaultButton(QMessageBox::Ok);
    bool closedByCall = false;
    arm([&box, &closedByCall] {
        closedByCall = true;
        box.done(QMessageBox::Ok);
    });
    box.exec();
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
