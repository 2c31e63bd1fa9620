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
#include "device/PlayerSource.h"
#include "platform/FileSystem.h"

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

// Everything that happens before the window is first shown: centre it, find
// the player, check its file, fill the choosers and load the image.
class StartUp
{
public:
    // With `deviceFolder` the player's root is taken exactly as given
    // instead of scanning the drives. Every look runs on `fileSystem`, and
    // nothing is watched, until `lookWith`.
    explicit StartUp(FileSystem &fileSystem,
                     std::optional<std::string> deviceFolder = std::nullopt);

    // The program's looks: every look of start-up, of the not-found box's
    // watch and of the window's following goes through `looks`, a file
    // system of their own that a look left behind in a hung drive keeps
    // alive. With a folder given, the first look starts now on a thread of
    // its own, so that called before Qt starts it runs beside Qt's start.
    void lookWith(std::shared_ptr<FileSystem> looks);

    // While "l'orvex n'a pas été trouvé" is up, `scan` keeps looking at the
    // drives (whenever `signal`'s drives change, and every two seconds); a
    // player it sees closes the box and start-up goes on with it.
    void watchWhileNotFound(std::function<std::vector<PlayerSeen>()> scan,
                            std::function<std::unique_ptr<DriveChangeSignal>()> signal = {});

    // Returns whether the program goes on and shows the window; false when no
    // player was found and the user closed the box.
    bool run(MainWindow &window);

    // The program's start: run, then the window shown and, with `lookWith`,
    // the player followed from its first picture on. SIGTERM, SIGINT and
    // SIGHUP (caught by catchEndRequests) end the program between two
    // events from the first picture on, the not-found box's included. The
    // exit status when the program ends before the window shows: 1 with a
    // line on standard error when no player was found, 128 + the signal's
    // number when asked to end; none while the window is up.
    // `beforeShow`, once the player is loaded and before the window shows,
    // may end the program instead (its status).
    std::optional<int> open(MainWindow &window,
                            const std::function<std::optional<int>()> &beforeShow = {});

    // Where the last run looked for the player, for a line on standard error
    // when it found none: the folder given, or every drive's root.
    const std::string &lookedIn() const { return m_lookedIn; }

private:
    std::vector<PlayerSeen> locate(MainWindow &window);
    SourceLook takeFirstLook();
    void loadStations(MainWindow &window);
    void endOnRequest(MainWindow &window);
    void follow(MainWindow &window);

    bool waitForPlayer(MainWindow &window);

    FileSystem &m_fs;
    std::shared_ptr<FileSystem> m_looks; // none: every look on m_fs
    PlayerSource m_source;
    std::string m_lookedIn;
    std::future<SourceLook> m_firstLook;
    int m_endSignal = 0;
    std::function<std::vector<PlayerSeen>()> m_watchScan;
    std::function<std::unique_ptr<DriveChangeSignal>()> m_watchSignal;
};

} // namespace orvex::ui
