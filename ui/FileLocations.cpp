// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FileLocations.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/FileSystem.h"
#include "stations/StationList.h"

namespace orvex::ui {

namespace {

const QString kDataFolderName = QStringLiteral("orvex-settings");

} // namespace

FileLocations filesBesideProgram(FileSystem &fileSystem)
{
    const std::string folder = fileSystem.programFolder();
    return { fileSystem.join(folder, StationList::kFileName), folder };
}

FileLocations chooseFileLocations(FileSystem &fileSystem, const std::string &installedDataFolder,
                                  const std::string &userDataFolder)
{
    FileLocations files = filesBesideProgram(fileSystem);
    const std::string programFolder = fileSystem.programFolder();
    // Spelt as the folder stores it: a copy may hold STATION_FM2.CSV.
    bool installed = false;
    if (auto beside = fileSystem.findName(programFolder, StationList::kFileName)) {
        files.stationList = fileSystem.join(programFolder, beside.value());
    } else if (!installedDataFolder.empty()) {
        files.stationList = fileSystem.join(installedDataFolder, StationList::kFileName);
        installed = fileSystem.findName(installedDataFolder, StationList::kFileName).ok();
    }
    // The Windows installer puts the program and its station list in a folder
    // the user can write; the uninstaller beside them tells it apart from a
    // copied folder.
    if (fileSystem.findName(programFolder, kUninstallerName).ok())
        installed = true;
    // An installed program's folder is the system's (/usr/bin), even for an
    // administrator who could write there: its backup is the user's.
    if (!userDataFolder.empty() && (installed || !fileSystem.folderWritable(programFolder)))
        files.backupFolder = userDataFolder;
    return files;
}

QString userDataFolder()
{
    // GenericDataLocation is $XDG_DATA_HOME or ~/.local/share, and
    // %LOCALAPPDATA% on Windows; AppDataLocation would add the organisation.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir::cleanPath(base + QLatin1Char('/') + kDataFolderName));
}

QString installedDataFolder(const QString &programFolder, const QString &relativeToProgram)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)
                                                    + QLatin1Char('/') + relativeToProgram));
}

} // namespace orvex::ui
