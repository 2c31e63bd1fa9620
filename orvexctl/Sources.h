// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "core/SettingsImage.h"
#include "device/PlayerSeen.h"
#include "orvexctl/Commands.h"

namespace orvex::control {

// What a command reads: a 621-byte image, or a profile's settings.
struct Source
{
    std::string path;
    std::optional<SettingsImage> image;
    std::vector<profile::Setting> settings; // a profile's
};

// Where the commands read from: the player, files, profiles, the window's backup.
class Sources
{
public:
    explicit Sources(Context &context) : m_context(context) { }

    // The player's settings.dat: --device's, or the one the window would find.
    OrFailure<std::string> playerPath();
    OrFailure<Source> readImage(const std::string &path);
    // A player folder, a settings file or a profile, told by its first line.
    OrFailure<Source> readAny(const std::string &path);
    // A profile's settings.
    OrFailure<std::vector<profile::Setting>> readProfile(const std::string &path);
    OrFailure<Source> readBackup();
    OrFailure<Source> readPlayer();
    // The source show, get and export read: --file, --backup or the player.
    OrFailure<Source> readSelected();

    // The player the last look found (playerPath's, or a folder readAny read).
    const std::optional<PlayerSeen> &looked() const { return m_looked; }

    // The folder of the player's earlier states.
    std::string historyFolder();

private:
    Failure unreadable(const std::string &path, const Error &error);

    Context &m_context;
    // The player the last look found: its file is read by that look, never
    // again here (a drive that stops answering is asked once).
    std::optional<PlayerSeen> m_looked;
};

} // namespace orvex::control
