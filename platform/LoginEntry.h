// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Result.h"

namespace orvex {

// What a login entry holds, as the system has it now.
struct StoredLoginEntry
{
    // Linux: the autostart file's text; Windows: the Run value's command line.
    std::string text;
    // Turned off by the owner outside our text (Windows' start-up list);
    // on Linux that is Hidden=true inside the text.
    bool disabledByOwner = false;
};

// The one program this user's login starts for us: the XDG autostart file
// orvex-settings-watch.desktop on Linux, the Run value orvex-settings-watch
// under HKCU\Software\Microsoft\Windows\CurrentVersion\Run on Windows.
class LoginEntry
{
public:
    virtual ~LoginEntry() = default;
    // None when there is no entry.
    virtual Result<std::optional<StoredLoginEntry>> read() = 0;
    // Creates or replaces it, turned on.
    virtual Status write(const std::string &text) = 0;
    // No entry afterwards; none before is a success.
    virtual Status remove() = 0;
    // Where it is, for the user: a path, or the registry key and value.
    virtual std::string where() const = 0;
};

// The Linux entry in $XDG_CONFIG_HOME/autostart (~/.config without it, or
// with a relative one), through `fileSystem`; empty path: no such folder.
std::string autostartFilePath();
std::unique_ptr<LoginEntry> makeFileLoginEntry(FileSystem &fileSystem, std::string path);

// The system's own entry (the file above on Linux, the Run value on Windows).
std::unique_ptr<LoginEntry> makeSystemLoginEntry(FileSystem &fileSystem);

} // namespace orvex
