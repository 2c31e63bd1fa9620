// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include <QString>

#include "core/SettingsImage.h"
#include "ui/MessageBoxes.h"

namespace orvex {
class StationList;
}

namespace orvex::ui {

// What every page shares with the window: the image it edits in place, the
// status line, the message boxes and the station list. The window keeps all
// of them alive longer than any page.
struct EditorContext
{
    SettingsImage &image;
    std::function<void(const QString &)> setStatus;
    MessageBoxes &messages;
    StationList *stations = nullptr; // absent in tests that need none
};

} // namespace orvex::ui
