#pragma once

#include <functional>

#include <QString>

#include "core/SettingsImage.h"
#include "ui/MessageBoxes.h"
#include "ui/RefreshSchedule.h"

namespace orvex {
class StationList;
}

namespace orvex::ui {

// What every page shares with the window: the image it edits in place, the
// status line, the message boxes, the refresh order and the station list.
struct EditorContext {
    SettingsImage& image;
    std::function<void(const QString&)> setStatus;
    MessageBoxes& messages;
    RefreshSchedule& refresh;
    StationList* stations = nullptr; // absent in tests that need none
};

} // namespace orvex::ui
