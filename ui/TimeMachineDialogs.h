// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QDialog>

#include "core/Bindings.h"
#include "core/EditorModel.h"
#include "core/SettingsImage.h"
#include "core/UnwrittenEdits.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

// "États précédents de l'orvex": the edits kept unwritten, then the states
// the history kept before each write, newest first, those of the player in
// the window first, then those that name no player, then the other
// players'; then the backup; for the one selected, the settings in which it
// differs from the window. "Charger" takes its settings into the window as
// one step; nothing is written.
class EarlierStatesDialog : public QDialog
{
    Q_OBJECT
public:
    struct State
    {
        QString date; // local time, or "sauvegarde"
        QString player; // which player it came from; empty for the backup
        std::string path;
        std::optional<SettingsImage> image; // none: it no longer reads
        QString reason; // why it does not read
        bool backup = false; // the backup rather than an entry of the history
        bool unwritten = false; // edits kept unwritten, read once, listed first
    };

    // `unwritten`: the edits kept unwritten for the player shown, if any.
    EarlierStatesDialog(QWidget *parent, FileSystem &fileSystem, EditorModel &model,
                        const std::optional<UnwrittenEdits::Kept> &unwritten = std::nullopt);

    const std::vector<State> &stateList() const { return m_list; }
    QTreeWidget *states() const { return m_states; }
    QTreeWidget *differences() const { return m_differences; }
    QPushButton *loadButton() const { return m_load; }
    QLabel *message() const { return m_message; }
    // "Charger" on the selected state, as read when the list was made (what
    // the tables show); false when it did not read.
    bool loadSelected();

private:
    void showDifferences();

    FileSystem &m_fs;
    EditorModel &m_model;
    std::vector<State> m_list;
    QTreeWidget *m_states;
    QTreeWidget *m_differences;
    QLabel *m_message;
    QPushButton *m_load;
};

// "Charger un profil": which of the five groups of settings to take.
class ProfileGroupsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ProfileGroupsDialog(QWidget *parent);

    QCheckBox *group(bindings::Group group) const;
    std::set<bindings::Group> groups() const;

private:
    std::vector<QCheckBox *> m_groups;
};

// "Ce qui sera écrit": the settings "Ecrire orvex" would change on the
// player, against its file as last read or written.
class PendingWriteDialog : public QDialog
{
    Q_OBJECT
public:
    PendingWriteDialog(QWidget *parent, EditorModel &model);

    QTreeWidget *differences() const { return m_differences; }
    QLabel *summary() const { return m_summary; }

private:
    QTreeWidget *m_differences;
    QLabel *m_summary;
};

// The date of a history entry in local time ("20/12/2026 17:12:00"), from
// its time in UTC as the history reads it from the name; empty without one.
QString historyEntryDate(const std::string &time);

} // namespace orvex::ui
