// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/AutoApplySetup.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orvex::ui {

class MainWindow;

// "Application automatique d'un profil": a profile (a file, or the window's
// settings) put on every player plugged in, from each login on. Shows the
// state as the system has it, read again whenever it opens or changes.
class AutoApplyDialog : public QDialog
{
    Q_OBJECT
public:
    // `windowProfile` gives the window's settings as a profile's text;
    // `program` is what the login entry runs (orvexctl, or the starter).
    AutoApplyDialog(QWidget *parent, autoapply::AutoApplySetup &setup, FileSystem &fileSystem,
                    std::string program, std::function<std::string()> windowProfile);

    QRadioButton *windowSettings() const { return m_windowSettings; }
    QRadioButton *profileFile() const { return m_profileFile; }
    QLineEdit *profilePath() const { return m_path; }
    QCheckBox *group(bindings::Group group) const;
    QPushButton *activateButton() const { return m_activate; }
    QPushButton *deactivateButton() const { return m_deactivate; }
    QLabel *state() const { return m_state; }
    QLabel *copy() const { return m_copy; }
    QLabel *message() const { return m_message; }
    QPlainTextEdit *log() const { return m_log; }

    // Reads the state back from the system.
    void refresh();
    void activate();
    void deactivate();

private:
    autoapply::AutoApplySetup &m_setup;
    FileSystem &m_fileSystem;
    std::string m_program;
    std::function<std::string()> m_windowProfile;
    QRadioButton *m_windowSettings;
    QRadioButton *m_profileFile;
    QLineEdit *m_path;
    std::vector<QCheckBox *> m_groups;
    QPushButton *m_activate;
    QPushButton *m_deactivate;
    QLabel *m_state;
    QLabel *m_copy;
    QLabel *m_message;
    QPlainTextEdit *m_log;
};

// The window's menu entry « Appliquer un profil à chaque orvex branché… »,
// added to `menu`; it opens the dialog with the system's login entry.
QAction *addAutoApplyEntry(QMenu *menu, MainWindow &window, FileSystem &fileSystem);

} // namespace orvex::ui
