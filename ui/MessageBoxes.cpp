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
    display(text);
}

void MessageBoxes::show(const std::string &text, const std::string &detail)
{
    show(QString::fromStdString(text), detail);
}

void ModalMessageBoxes::display(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace orvex::ui
