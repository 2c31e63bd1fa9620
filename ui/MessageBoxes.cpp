// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MessageBoxes.h"

#include <iostream>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvex::ui {

namespace {

// Keys pressed while a box is on the screen are meant for it. Under Wine a
// closed box can stay drawn for a moment (it waits for a window manager
// that may not come), and the keys pressed meanwhile would reach the
// window's focused button once it is gone: Enter aimed at an "erreur" box
// would press "Ecrire orvex" again and bring another. Their key-down and
// character messages are dropped; their releases stay, so that Qt's record
// of the keys held down stays true.
void dropKeysMeantForTheBox()
{
#ifdef Q_OS_WIN
    MSG message;
    for (const UINT kind : { WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR })
        while (PeekMessageW(&message, nullptr, kind, kind, PM_REMOVE)) { }
#endif
}

} // namespace

// The caption's icon and its buttons (Windows 10 and 11 draw the close
// button alone 46 pixels wide), with their margins, at 96 dpi.
constexpr int kCaptionRoom = 140;

void makeRoomForTitle(QMessageBox &box)
{
    // Qt's own rule leaves 50 pixels beside the title: too few for a short
    // text such as a version, where the box is narrow.
    const QFontMetrics caption(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = caption.horizontalAdvance(box.windowTitle()) + kCaptionRoom;
    if (auto *layout = qobject_cast<QGridLayout *>(box.layout()))
        layout->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                        layout->rowCount(), 0, 1, layout->columnCount());
}

// The detail is written before the box opens, since a modal box holds up the caller until it is
// answered. With an empty detail nothing is logged.
void MessageBoxes::show(const QString &text, const std::string &detail)
{
    if (!detail.empty())
        std::cerr << QApplication::applicationName().toStdString() << ": " << text.toStdString()
                  << " (" << detail << ")" << std::endl;
    display(text, {});
}

// Entry point for the model's messages; fromStdString reads the text as UTF-8.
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
    makeRoomForTitle(box);
    box.exec();
    dropKeysMeantForTheBox();
}

} // namespace orvex::ui
