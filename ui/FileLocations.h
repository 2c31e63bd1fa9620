// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <QString>

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

// Where the editor finds the station list and keeps the backup.
struct FileLocations
{
    std::string stationList; // full path of station_fm2.csv
    std::string backupFolder; // where settings.dat is saved and read back
};

// The uninstaller the Windows installer leaves beside the program: a folder
// holding it is an installed program's.
inline constexpr const char *kUninstallerName = "uninstall.exe";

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

// The editor's folder in the user's data folder: $XDG_DATA_HOME/orvex-settings,
// ~/.local/share/orvex-settings without it; %LOCALAPPDATA%\orvex-settings on
// Windows. In the system's own form, without a trailing separator.
QString userDataFolder();

// The data folder of an installed program: `relativeToProgram` taken from
// `programFolder` ("/usr/bin" and "../share/orvex-settings" give
// "/usr/share/orvex-settings"). In the system's own form.
QString installedDataFolder(const QString &programFolder, const QString &relativeToProgram);

} // namespace orvex::ui
