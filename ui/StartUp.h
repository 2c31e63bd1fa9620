// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/PlayerFollower.h"
#include "device/DeviceLocator.h"
#include "platform/FileSystem.h"

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

class MainWindow;

// Where a window of `window` size, frame included, sits at the centre of a
// screen's `area`: each difference halved, any remainder dropped (a
// difference of 1545 gives 772).
QPoint centredPosition(const QRect &area, const QSize &window);

// The folder given by "--device DIR" or "--device=DIR" (the last one wins),
// as the bytes of the command line: a name that is not valid UTF-8 still
// names its folder. Nothing after "--" is an option.
std::optional<std::string> deviceArgument(int argc, const char *const *argv);

// The scan the window runs whenever the drives may have changed, on a
// thread of its own: the locator's over every drive, or with `deviceFolder`
// a look at that folder only. It owns the file system it uses.
std::function<std::vector<PlayerSeen>()> playerScan(std::shared_ptr<FileSystem> fileSystem,
                                                    std::optional<std::string> deviceFolder);

// Looks for the player's file in `folder` on a thread of its own, with a
// file system of its own. Started before Qt is, the look runs beside Qt's
// start. No answer to wait for (an invalid future) when no thread could be
// had.
std::future<Result<PlayerSeen>> lookAheadIn(std::shared_ptr<FileSystem> fileSystem,
                                            std::string folder);

// Everything that happens before the window is first shown: centre it, find
// the player, check its file, fill the choosers and load the image.
class StartUp
{
public:
    // With `deviceFolder` the player's root is taken exactly as given
    // instead of scanning the drives.
    explicit StartUp(FileSystem &fileSystem,
                     std::optional<std::string> deviceFolder = std::nullopt);

    // While "l'orvex n'a pas été trouvé" is up, `scan` keeps looking at the
    // drives (whenever `signal`'s drives change, and every two seconds); a
    // player it sees closes the box and start-up goes on with it.
    void watchWhileNotFound(std::function<std::vector<PlayerSeen>()> scan,
                            std::function<std::unique_ptr<DriveChangeSignal>()> signal = {});

    // Returns whether the program goes on and shows the window; false when no
    // player was found and the user closed the box.
    bool run(MainWindow &window);

    // The folder's first look, started before the window was made
    // (lookAheadIn): the first run takes its answer instead of looking again.
    void takeFirstLook(std::future<Result<PlayerSeen>> look);

    // Where the last run looked for the player, for a line on standard error
    // when it found none: the folder given, or every drive's root.
    const std::string &lookedIn() const { return m_lookedIn; }

private:
    std::vector<PlayerSeen> locate(MainWindow &window);
    Result<PlayerSeen> lookInFolder();
    void loadStations(MainWindow &window);

    bool waitForPlayer(MainWindow &window);

    FileSystem &m_fs;
    std::optional<std::string> m_deviceFolder;
    std::string m_lookedIn;
    std::future<Result<PlayerSeen>> m_firstLook;
    std::function<std::vector<PlayerSeen>()> m_watchScan;
    std::function<std::unique_ptr<DriveChangeSignal>()> m_watchSignal;
};

} // namespace orvex::ui
