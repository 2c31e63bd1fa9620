// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/EditorModel.h"
#include "stations/StationList.h"
#include "ui/FileLocations.h"

namespace orvex {
class FileSystem;
class MessageSink;
} // namespace orvex

namespace orvex::ui {

// The editor model as the window uses it, over the station list and the
// backup where `files` says: the station list lets the window answer while
// it is read, and the boxes a load fills take the locale's decimal
// separator. Built before the window and destroyed after it.
class Editor
{
public:
    Editor(FileSystem &fileSystem, MessageSink &messages, const FileLocations &files);
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    EditorModel &model() { return m_model; }

private:
    StationList m_stations;
    EditorModel m_model;
};

} // namespace orvex::ui
