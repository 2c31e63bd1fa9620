// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QObject>

#include "core/EditorModel.h"
#include "core/PlayerSeen.h"

class QAction;
class QPushButton;
class QTreeWidget;

namespace orvex::ui {

class MainWindow;

// "Changer d'orvex": every player plugged in, with its folder, its drive's
// name and serial and whether it is a player's file; the one chosen is read.
class PlayerChooserDialog : public QDialog
{
    Q_OBJECT
public:
    PlayerChooserDialog(QWidget *parent, const std::vector<PlayerSeen> &players,
                        const std::string &currentKey);

    QTreeWidget *players() const { return m_players; }
    QPushButton *chooseButton() const { return m_choose; }
    // The row chosen, once accepted.
    std::optional<std::size_t> chosen() const;

private:
    QTreeWidget *m_players;
    QPushButton *m_choose;
};

// The menu entry « Changer d'orvex… », enabled while more than one player is
// plugged in; what the user chooses is loaded as "lire orvex" loads another
// player, and written to from then on.
class PlayerChooser : public QObject, public ModelObserver
{
    Q_OBJECT
public:
    PlayerChooser(MainWindow &window, EditorModel &model);
    ~PlayerChooser() override;

    QAction *action() const { return m_action; }
    // Runs the dialog modally, unless a test runs it instead.
    void setRun(std::function<void(QDialog &)> run) { m_run = std::move(run); }
    void choose();
    void update();

    void changed(const ModelChange &change) override;

private:
    MainWindow &m_window;
    EditorModel &m_model;
    QAction *m_action;
    std::function<void(QDialog &)> m_run;
};

} // namespace orvex::ui
