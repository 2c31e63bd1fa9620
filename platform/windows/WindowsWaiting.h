// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace orvex::windows {

// ReadDirectoryChangesW on the folder, for the changes to one file in it.
std::unique_ptr<ChangeSignal> watchFileInFolder(const std::string &folder,
                                                const std::string &fileName);

// Raises an end request as the console's control handler does (another
// program of ours asked this one to end).
void raiseConsoleEndRequest(int number);

} // namespace orvex::windows
