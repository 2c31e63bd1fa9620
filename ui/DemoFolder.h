// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include <QTemporaryDir>

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

// The demo's temporary folder: a sample player's settings.dat, its backup
// and its history, each in a folder of its own, so that nothing the demo
// writes reaches the user's real files. Removed with everything in it when
// the program ends.
class DemoFolder
{
public:
    // Removes the folders of earlier runs whose process is gone, then makes
    // a fresh one; none when it cannot be made (the user has been told on
    // standard error).
    static std::unique_ptr<DemoFolder> make(FileSystem &fileSystem);

    std::string playerFolder() const;
    std::string backupFolder() const;
    std::string historyFolder(FileSystem &fileSystem) const;

private:
    DemoFolder();

    QTemporaryDir m_folder;
};

} // namespace orvex::ui
