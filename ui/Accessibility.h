// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

class QAbstractItemView;
class QWidget;

namespace orvex::ui {

// A chooser (a combo box) that a screen reader names by what it chooses, its
// accessible name ("Ville"), with the current entry as its value. Qt's own
// combo box interface names it by its current entry on Linux.
class Chooser : public QComboBox
{
    Q_OBJECT
public:
    explicit Chooser(QWidget *parent);
};

// Enter on a focused push button presses it, as Space does (Qt's widgets
// outside dialogs answer Space only). Installed once for the application.
void pressButtonsOnEnter();

// Enter or Space on an item view acts on its selected item exactly as a
// double-click on it does.
void pickOnEnterOrSpace(QAbstractItemView *view);

// Tab visits the controls under `root` in reading order: rows from top to
// bottom, each row's columns from left to right, each frame's controls
// together. Rows and columns are found from the geometry by cutting along
// gaps (a shared border pixel still counts as a gap).
void setReadingOrder(QWidget *root);

} // namespace orvex::ui
