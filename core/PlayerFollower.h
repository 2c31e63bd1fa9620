// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Transfers.h"
#include "core/PlayerSeen.h"
#include "platform/FileSystem.h"

namespace orvex {

// Follows the player while the window is open. The loaded player unplugged
// (its drive gone from the scan, or its file gone at a write): writing stops,
// the edits stay. A player plugged in while the loaded one is away becomes
// the one to write to when its file holds the very bytes last loaded from or
// written to the player; another one must be read first, and that load
// checks it as start-up does.
class PlayerFollower
{
public:
    enum class State {
        Present, // the loaded player is there: the write target
        Away, // it went away and no other player has come
        Unread, // another player (or this one changed elsewhere) waits for "lire orvex"
    };

    // `showDrive` shows a player's root in the found-drive label.
    PlayerFollower(FileSystem &fileSystem, SettingsTransfers &transfers, TransferView &view,
                   std::function<void(const std::string &)> showDrive);

    // Start-up loaded the player at `root`; `listed` is every player it saw,
    // `seen` what it saw of each.
    void follow(const std::string &root, const std::vector<std::string> &listed,
                std::vector<PlayerSeen> seen = {});
    // Every player the last scan (or start-up) saw, in drive-list order.
    const std::vector<PlayerSeen> &players() const { return m_seen; }
    // The user chose `player` among those plugged in: it is the one to read,
    // then to write to, as another player plugged in would be.
    void choose(const PlayerSeen &player, bool another);

    // A scan's players, in drive-list order.
    void scanned(const std::vector<PlayerSeen> &players);

    // "lire orvex". A player not read yet gets start-up's checks first: its
    // length announced when it is not a player's, and writing given once it
    // is loaded and recognised. While the player is away, nothing is read.
    bool reload();
    // "Ecrire orvex". A player whose file is gone is taken as unplugged.
    // `editsReady` false (an edited box the window could not store) refuses
    // the write, as the transfers do.
    bool writeDevice(bool editsReady = true);

    // Told when a scan finds the loaded player's file holding other bytes
    // than the window last loaded or wrote, while it is the write target:
    // another program wrote it. The window's own writes are never told.
    // `again`: a later scan found the bytes of the change last told.
    using ChangedElsewhere = std::function<void(const PlayerSeen &, bool again)>;
    void onChangedElsewhere(ChangedElsewhere changed) { m_changedElsewhere = std::move(changed); }
    // The player whose file is worth a signal of its changes: the write
    // target; none while it is away or another waits to be read.
    std::string followedRoot() const { return m_state == State::Present ? m_root : std::string(); }

    State state() const { return m_state; }
    // Whether the player waiting for "lire orvex" is another player than the
    // one whose edits the window holds: another serial, or for a player
    // without one, any that is not the same bytes plugged back.
    bool anotherWaiting() const { return m_state == State::Unread && m_another; }
    // Whether the loaded player is missing (a periodic look is then worth it).
    bool awaiting() const { return m_state != State::Present; }

private:
    void wentAway();
    void arrived(const PlayerSeen &player);
    void judge(const std::vector<PlayerSeen> &players);
    void lookForChange(const PlayerSeen &player);
    bool load();
    bool write(bool editsReady);
    template<class Transfer>
    bool busyWith(Transfer transfer);

    FileSystem &m_fs;
    SettingsTransfers &m_transfers;
    TransferView &m_view;
    std::function<void(const std::string &)> m_showDrive;
    State m_state = State::Present;
    std::string m_root; // the player written to, or waiting to be read
    std::vector<std::string> m_listed; // the roots the last scan saw
    bool m_writeWhenLeft = true; // "Ecrire orvex" was enabled when the player went away
    bool m_another = false; // the player waiting to be read is another one
    // A scan that ended while a load or write was showing a modal box waits
    // for it to finish.
    bool m_busy = false;
    std::optional<std::vector<PlayerSeen>> m_waiting;
    std::vector<PlayerSeen> m_seen;
    ChangedElsewhere m_changedElsewhere;
    // The bytes the last load or write replaced: a scan that began before it
    // still reads them, and is no change by anyone.
    std::vector<std::uint8_t> m_replaced;
    std::vector<std::uint8_t> m_told; // the bytes of the last change told
};

} // namespace orvex
