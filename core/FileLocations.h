// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace orvex {

class FileSystem;

// Where the editor finds the station list and keeps the backup.
struct FileLocations
{
    static constexpr const char *kStationListName = "station_fm2.csv";

    std::string stationList; // full path of station_fm2.csv
    std::string backupFolder; // where settings.dat is saved and read back
};

// The uninstaller the Windows installer leaves beside the program: a folder
// holding it is an installed program's.
inline constexpr const char *kUninstallerName = "uninstall.exe";
// The MSI, which has no uninstaller of its own in the folder, puts this file
// there for the same reason.
inline constexpr const char *kInstalledMarkerName = "installation.txt";

// Both files beside the program, as in a folder the user copied anywhere.
FileLocations filesBesideProgram(FileSystem &fileSystem);

// The program's folder comes first for both files: a copied folder keeps
// working, with its own station list and its backup. A station list missing
// there is taken from `installedDataFolder`; a program folder this user cannot
// write, or that of an installed program (its station list is in the
// installed data folder, not beside it, or the folder holds the Windows
// installer's uninstaller), sends the backup to `userDataFolder`,
// created when the first backup is saved. An empty folder leaves its file
// beside the program.
FileLocations chooseFileLocations(FileSystem &fileSystem, const std::string &installedDataFolder,
                                  const std::string &userDataFolder);

} // namespace orvex
