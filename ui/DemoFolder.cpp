// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DemoFolder.h"

#include <iostream>

#include <QCoreApplication>
#include <QDir>

#include "core/DemoSettings.h"
#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"
#include "ui/CommandLineTexts.h"

namespace orvex::ui {

namespace {

namespace cli = text::commandLine;

// The demo's temporary folder is named after its process, so that one left
// by a run that was killed can be told from one in use.
const QString kDemoPrefix = QStringLiteral("orvex-demo-");

QString demoFolderPattern()
{
    // QTemporaryDir replaces the six X's with random characters, so process 4242 gets a name such
    // as orvex-demo-4242-aB3dE9. The number must directly follow the prefix, because
    // removeAbandonedDemoFolders() reads it back from there.
    return QDir::tempPath() + QLatin1Char('/') + kDemoPrefix
            + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

// Removes the demo folders of runs whose process is gone.
void removeAbandonedDemoFolders()
{
    QDir temporary(QDir::tempPath());
    const QStringList folders = temporary.entryList({ kDemoPrefix + QLatin1Char('*') },
                                                    QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        bool isNumber = false;
        // Reads what lies between the prefix and the next dash: "orvex-demo-4242-aB3dE9" gives
        // 4242. A folder with no number there is left alone, since its owner cannot be known.
        const qulonglong owner =
                name.mid(kDemoPrefix.size()).section(QLatin1Char('-'), 0, 0).toULongLong(&isNumber);
        if (isNumber && !processRunning(owner))
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

} // namespace

// Creates the folder at once; a failure shows only in isValid(), which make() checks.
DemoFolder::DemoFolder() : m_folder(demoFolderPattern()) { }

std::unique_ptr<DemoFolder> DemoFolder::make(FileSystem &fileSystem)
{
    removeAbandonedDemoFolders();
    // The constructor is private, so std::make_unique cannot reach it. Each early return below
    // destroys the object, and its QTemporaryDir then removes the folder with whatever was already
    // put in it.
    std::unique_ptr<DemoFolder> demo(new DemoFolder());
    if (!demo->m_folder.isValid()) {
        std::cerr << cli::kPrefix << cli::kNoTemporaryFolder
                  << demo->m_folder.errorString().toStdString() << '\n';
        return nullptr;
    }
    const std::string player = demo->playerFolder();
    if (Status made = fileSystem.createFolder(player); !made) {
        std::cerr << cli::kPrefix << player << " : " << text::reason(made.error()) << '\n';
        return nullptr;
    }
    const SettingsImage image = demoSettings();
    const std::string path = fileSystem.join(player, SettingsTransfers::kFileName);
    if (Status written =
                fileSystem.writeAtomically(path, { image.cells().data(), layout::kFileSize });
        !written) {
        std::cerr << cli::kPrefix << path << " : " << text::reason(written.error()) << '\n';
        return nullptr;
    }
    return demo;
}

std::string DemoFolder::playerFolder() const
{
    return QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("orvex"))).toStdString();
}

// Only names the folder: make() creates the player's folder, but neither this one nor the
// history's.
std::string DemoFolder::backupFolder() const
{
    return QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("sauvegarde"))).toStdString();
}

std::string DemoFolder::historyFolder(FileSystem &fileSystem) const
{
    return fileSystem.join(QDir::toNativeSeparators(m_folder.path()).toStdString(),
                           SettingsHistory::kFolderName);
}

} // namespace orvex::ui
