// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ProfileFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include "core/TimeMachineTexts.h"
#include "ui/FileLocations.h"
#include "ui/QtText.h"

namespace orvex::ui {

namespace {

// Chooses the folder a profile dialog opens in, and builds that dialog. remember() stores a chosen
// file's folder in an INI file and start() reads it back, checking on each call that it still
// exists before falling back. An empty settings path turns this memory off on both sides: nothing
// is stored, and start() goes straight to Documents or home.
const QString kFolderKey = QStringLiteral("profiles/folder");
constexpr int kTypeColumn = 2; // name, size, type, date

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

ProfileFolder::ProfileFolder(QString settingsFile, QString documents, QString home)
    : m_settingsFile(std::move(settingsFile)),
      m_documents(std::move(documents)),
      m_home(std::move(home))
{
}

ProfileFolder ProfileFolder::ofUser()
{
    const QString data = userDataFolder();
    // Without a data folder the path stays empty; joining the name to an empty folder would give a
    // window.ini in the current directory.
    return { data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("window.ini")),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             QDir::homePath() };
}

QString ProfileFolder::start() const
{
    if (!m_settingsFile.isEmpty()) {
        const QSettings settings(m_settingsFile, QSettings::IniFormat);
        if (const QString last = settings.value(kFolderKey).toString(); isFolder(last))
            return last;
    }
    // Home is returned without a check, as the last resort.
    return isFolder(m_documents) ? m_documents : m_home;
}

void ProfileFolder::remember(const QString &chosenFile)
{
    if (m_settingsFile.isEmpty() || chosenFile.isEmpty())
        return;
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    // Choosing /music/rock.txt stores /music. The path is made absolute so that it does not depend
    // on a later run's current directory.
    settings.setValue(kFolderKey, QFileInfo(chosenFile).absolutePath());
}

QFileDialog *makeProfileDialog(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode,
                               const QString &folder)
{
    auto *dialog = new QFileDialog(parent, title, folder);
    // The tree view looked up below belongs to Qt's own dialog, so hiding its column depends on
    // this option.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters({ toQString(text::timeMachine::kProfileFilter),
                             toQString(text::timeMachine::kAllFilesFilter) });
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // Qt names the types in English whatever its translation.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
        details->hideColumn(kTypeColumn);
    return dialog;
}

} // namespace orvex::ui
