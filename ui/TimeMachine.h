// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "core/Bindings.h"
#include "core/EditorModel.h"
#include "core/UnwrittenEdits.h"

class QAction;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

class MainWindow;

// The window's ways back in time: undo and redo, the player's earlier
// states, profiles saved and loaded (or dropped on the window), and what
// "Ecrire orvex" will change. One menu holds them, with their shortcuts; a
// right click on the window, the Menu key, Maj+F10 and the button
// "Historique, profils…" on the General page open it.
class TimeMachine : public QObject, public ModelObserver
{
    Q_OBJECT
public:
    enum Entry { Undo, Redo, EarlierStates, SaveProfile, LoadProfile, PendingWrite, kEntries };

    // What asks the user: Qt's own file dialogs and the dialogs run modally,
    // unless a test answers instead.
    struct Prompts
    {
        std::function<QString(QWidget *parent)> saveName; // empty: cancelled
        std::function<QString(QWidget *parent)> openName;
        std::function<std::optional<std::set<bindings::Group>>(QWidget *parent)> groups;
        std::function<void(QDialog &dialog)> run;
    };

    TimeMachine(MainWindow &window, FileSystem &fileSystem);
    ~TimeMachine() override;

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    // Where the window's unwritten edits are kept, and the player's key.
    void setUnwritten(UnwrittenEdits *edits, std::function<std::string()> playerKey)
    {
        m_unwritten = edits;
        m_playerKey = std::move(playerKey);
    }
    QAction *action(Entry entry) const { return m_actions[entry]; }
    QMenu *menu() const { return m_menu; }
    QPushButton *button() const { return m_button; }

    void showEarlierStates();
    void saveProfile();
    void loadProfile();
    // A profile read from `path`; `dropped`: one dropped on the window,
    // which must be a profile.
    void loadProfileFrom(const QString &path, bool dropped = false);
    void showPendingWrite();
    // The menu at a point of the screen, its entries enabled as they apply.
    void popUp(const QPoint &global);

    void changed(const ModelChange &change) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateEntries();
    bool inWindow(QObject *object) const;
    bool keysAreBoxOwn(QWidget *focus) const;
    static QLineEdit *textEditOf(QWidget *widget);
    bool boxTakes(QWidget *widget, const QKeyEvent *key) const;
    void clearBoxHistories();

    MainWindow &m_window;
    FileSystem &m_fs;
    EditorModel &m_model;
    Prompts m_prompts;
    std::array<QAction *, kEntries> m_actions {};
    QMenu *m_menu = nullptr;
    QPushButton *m_button = nullptr;
    // The box whose own undo took the last Ctrl+Z: its redo keys are its own.
    QPointer<QWidget> m_ownUndone;
    UnwrittenEdits *m_unwritten = nullptr;
    std::function<std::string()> m_playerKey;
};

} // namespace orvex::ui
