// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileDialog>
#include <QString>

namespace orvex::ui {

// Where the profiles' file dialogs open: the folder last used, kept in the
// data folder's own settings, while it exists; else Documents when it
// exists, else the home folder.
class ProfileFolder
{
public:
    ProfileFolder(QString settingsFile, QString documents, QString home);
    // The user's own: the data folder, Documents and home of this system.
    static ProfileFolder ofUser();

    QString start() const;
    // The folder of a file chosen in a profile dialog.
    void remember(const QString &chosenFile);

private:
    QString m_settingsFile;
    QString m_documents;
    QString m_home;
};

// Qt's own dialog (French, and heard by screen readers, on every system)
// for a profile, opened at `folder`; no column of English file types.
QFileDialog *makeProfileDialog(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode,
                               const QString &folder);

} // namespace orvex::ui
