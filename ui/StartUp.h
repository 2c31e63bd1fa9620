#pragma once

#include <optional>
#include <string>

#include <QPoint>
#include <QSize>

#include "device/DeviceLocator.h"

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

class MainWindow;
class MessageBoxes;

// Where a window of `window` size sits at the centre of a `screen`: each
// difference halved, any remainder dropped (a difference of 1545 gives 772).
QPoint centredPosition(const QSize& screen, const QSize& window);

// The folder given by "--device DIR" or "--device=DIR" (the last one wins),
// as the bytes of the command line: a name that is not valid UTF-8 still
// names its folder. Nothing after "--" is an option.
std::optional<std::string> deviceArgument(int argc, const char* const* argv);

// Everything that happens before the window is first shown: centre it, find
// the player, check its file, fill the choosers and load the image.
class StartUp {
public:
    // With `deviceFolder` the player's root is taken exactly as given
    // instead of scanning the drives.
    StartUp(FileSystem& fileSystem, MessageBoxes& messages, std::optional<std::string> deviceFolder = std::nullopt);

    // Returns whether the program goes on and shows the window; false when no
    // player was found (the user has been told).
    bool run(MainWindow& window);

private:
    LocatedDevice locate(MainWindow& window);
    void loadStations(MainWindow& window);

    FileSystem& m_fs;
    MessageBoxes& m_messages;
    std::optional<std::string> m_deviceFolder;
};

} // namespace orvex::ui
