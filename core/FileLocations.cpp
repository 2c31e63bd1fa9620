// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/FileLocations.h"

#include "platform/FileSystem.h"

namespace orvex {

FileLocations filesBesideProgram(FileSystem &fileSystem)
{
    const std::string folder = fileSystem.programFolder();
    return { fileSystem.join(folder, FileLocations::kStationListName), folder };
}

FileLocations chooseFileLocations(FileSystem &fileSystem, const std::string &installedDataFolder,
                                  const std::string &userDataFolder)
{
    FileLocations files = filesBesideProgram(fileSystem);
    const std::string programFolder = fileSystem.programFolder();
    // Spelt as the folder stores it: a copy may hold STATION_FM2.CSV.
    bool installed = false;
    if (auto beside = fileSystem.findName(programFolder, FileLocations::kStationListName)) {
        files.stationList = fileSystem.join(programFolder, beside.value());
    } else if (!installedDataFolder.empty()) {
        files.stationList = fileSystem.join(installedDataFolder, FileLocations::kStationListName);
        installed = fileSystem.findName(installedDataFolder, FileLocations::kStationListName).ok();
    }
    // The Windows installers put the program and its station list in a folder
    // the user can write; the uninstaller or the MSI's marker beside them tells
    // it apart from a copied folder.
    if (fileSystem.findName(programFolder, kUninstallerName).ok()
        || fileSystem.findName(programFolder, kInstalledMarkerName).ok())
        installed = true;
    // An installed program's folder is the system's (/usr/bin), even for an
    // administrator who could write there: its backup is the user's.
    if (!userDataFolder.empty() && (installed || !fileSystem.folderWritable(programFolder)))
        files.backupFolder = userDataFolder;
    return files;
}

} // namespace orvex
