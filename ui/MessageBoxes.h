// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

#include <QString>

#include "core/EditorModel.h"

class QMessageBox;
class QWidget;

namespace orvex::ui {

// Every message box of the editor goes through here, so tests can read them
// instead of blocking on a modal box.
class MessageBoxes : public MessageSink
{
public:
    // `detail`, the system's own words for a failure, is not for the box: it
    // goes to standard error, where a bug report can pick it up.
    void show(const QString &text, const std::string &detail = {});
    void show(const std::string &text, const std::string &detail) override;
    // A box with a details button, behind which `details` is shown.
    void showWithDetails(const QString &text, const QString &details);
    // The same box, which also closes by itself once `arm` has been given
    // the way to close it and uses it. Returns whether it closed so, rather
    // than by the user.
    using Closer = std::function<void()>;
    bool showUntil(const QString &text, const QString &details,
                   const std::function<void(Closer close)> &arm);

protected:
    virtual void display(const QString &text, const QString &details) = 0;
    // Without a box that waits, the user closes it at once.
    virtual bool displayUntil(const QString &text, const QString &details,
                              const std::function<void(Closer close)> &arm)
    {
        (void)arm;
        display(text, details);
        return false;
    }
};

// Widens `box` so that the system's caption shows its whole title beside
// the caption's icon and buttons, however short the box's text.
void makeRoomForTitle(QMessageBox &box);

// Modal, OK only (and Qt's details button where a box has details), no icon,
// the application's title as caption, centred on the window.
class ModalMessageBoxes : public MessageBoxes
{
public:
    explicit ModalMessageBoxes(QWidget *parent = nullptr) : m_parent(parent) { }
    // The window the boxes are centred on.
    void centreOn(QWidget *parent) { m_parent = parent; }

protected:
    void display(const QString &text, const QString &details) override;
    bool displayUntil(const QString &text, const QString &details,
                      const std::function<void(Closer close)> &arm) override;

private:
    QWidget *m_parent;
};

} // namespace orvex::ui
