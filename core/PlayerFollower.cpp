// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/PlayerFollower.h"

#include <algorithm>
#include <utility>

#include "core/Layout.h"
#include "core/Messages.h"

namespace orvex {

namespace {

bool contains(const std::vector<std::string> &roots, const std::string &root)
{
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

} // namespace

PlayerFollower::PlayerFollower(FileSystem &fileSystem, SettingsTransfers &transfers,
                               TransferView &view,
                               std::function<void(const std::string &)> showDrive)
    : m_fs(fileSystem), m_transfers(transfers), m_view(view), m_showDrive(std::move(showDrive))
{
    // The next load points at the player again, once it is back.
    m_transfers.whenDeviceFileGone([this] {
        if (m_state == State::Present)
            wentAway();
    });
}

void PlayerFollower::follow(const std::string &root, const std::vector<std::string> &listed,
                            std::vector<PlayerSeen> seen)
{
    m_root = root;
    m_listed = listed;
    m_seen = std::move(seen);
    m_state = State::Present;
}

void PlayerFollower::choose(const PlayerSeen &player, bool another)
{
    m_root = player.root;
    m_showDrive(player.root);
    m_transfers.setPlayerVolume(player.volume);
    m_transfers.followDevice(player.path, std::nullopt);
    m_transfers.disableWriting();
    m_state = State::Unread;
    m_another = another;
}

void PlayerFollower::wentAway()
{
    if (m_state == State::Present)
        m_writeWhenLeft = m_transfers.writeEnabled();
    m_state = State::Away;
    // Its file put back, or its drive mounted again, it is plugged in anew.
    std::erase(m_listed, m_root);
    // The found-drive label keeps the path it showed; the edits stay.
    m_transfers.disableWriting();
    m_view.showStatus(text::kUnplugged);
}

void PlayerFollower::arrived(const PlayerSeen &player)
{
    m_root = player.root;
    m_showDrive(player.root);
    const auto &left = m_transfers.playerVolume().serial;
    const bool sameSerial = left && player.volume.serial == left;
    const bool otherSerial = left && player.volume.serial && player.volume.serial != left;
    m_transfers.setPlayerVolume(player.volume);
    // The same bytes on a drive of another serial are another player's.
    const bool same = !otherSerial && player.bytes && !m_transfers.deviceBytes().empty()
            && *player.bytes == m_transfers.deviceBytes();
    m_another = !sameSerial;
    if (same) {
        m_transfers.followDevice(player.path, player.identity);
        m_state = State::Present;
        m_view.showStatus(text::kPluggedBack);
        if (m_writeWhenLeft)
            m_transfers.enableWriting();
        return;
    }
    m_transfers.followDevice(player.path, std::nullopt);
    m_state = State::Unread;
    m_transfers.disableWriting();
    m_view.showStatus(text::kOtherPlayer);
}

void PlayerFollower::scanned(const std::vector<PlayerSeen> &players)
{
    if (m_busy)
        m_waiting = players;
    else
        judge(players);
}

template<class Transfer>
bool PlayerFollower::busyWith(Transfer transfer)
{
    m_busy = true;
    const bool done = transfer();
    m_busy = false;
    if (auto waiting = std::exchange(m_waiting, std::nullopt))
        judge(*waiting);
    return done;
}

void PlayerFollower::judge(const std::vector<PlayerSeen> &players)
{
    m_seen = players;
    std::vector<std::string> roots;
    for (const PlayerSeen &player : players)
        roots.push_back(player.root);
    std::vector<const PlayerSeen *> arrivals;
    for (const PlayerSeen &player : players)
        if (!contains(m_listed, player.root))
            arrivals.push_back(&player);
    m_listed = roots;

    const bool targetListed = contains(roots, m_root);
    if (m_state == State::Present) {
        // While the loaded player is there, other drives are ignored. One
        // swapped for another at the same place between two scans (its file
        // another file now) left and came back.
        const auto target = std::find_if(players.begin(), players.end(),
                                         [&](const PlayerSeen &p) { return p.root == m_root; });
        const auto &loaded = m_transfers.deviceIdentity();
        const auto &serial = m_transfers.playerVolume().serial;
        const bool swapped = target != players.end()
                && ((target->identity && loaded && *target->identity != *loaded)
                    || (serial && target->volume.serial && *target->volume.serial != *serial));
        if (targetListed && !swapped) {
            if (target != players.end())
                lookForChange(*target);
            return;
        }
        wentAway();
        if (swapped) {
            arrived(*target);
            m_listed = roots; // seen now: not new at the next scan
            return;
        }
    } else if (m_state == State::Unread && !targetListed) {
        wentAway();
    }
    // As at start-up, the last of several new players wins.
    if (!arrivals.empty())
        arrived(*arrivals.back());
}

void PlayerFollower::lookForChange(const PlayerSeen &player)
{
    const std::vector<std::uint8_t> held = m_transfers.deviceBytes();
    if (!m_changedElsewhere || !player.bytes || held.empty())
        return;
    // Told once: the scans that follow see the same bytes while the edits stay.
    if (*player.bytes == m_told) {
        m_changedElsewhere(player, true);
        return;
    }
    if (*player.bytes == held || *player.bytes == m_replaced)
        return;
    m_told = *player.bytes;
    m_changedElsewhere(player, false);
    if (m_transfers.deviceBytes() != held)
        m_replaced = held;
}

bool PlayerFollower::reload()
{
    return busyWith([this] {
        const std::vector<std::uint8_t> before = m_transfers.deviceBytes();
        const bool loaded = load();
        if (m_transfers.deviceBytes() != before)
            m_replaced = before;
        return loaded;
    });
}

bool PlayerFollower::load()
{
    // A player known to be unplugged has no file to read: the edits stay,
    // and the box for a file that does not load would give a wrong reason.
    if (m_state == State::Away && m_transfers.currentPath() == m_transfers.devicePath()) {
        m_view.showStatus(text::kUnplugged);
        return false;
    }
    if (m_transfers.currentPath() != m_transfers.devicePath())
        return m_transfers.reload();

    // Every load of the player's file judges its length as start-up does: a
    // file another program shortened or lengthened since is no player file
    // to write over. A length that cannot be read counts as 0 for a player
    // not read yet, as at start-up; for the loaded one, the load says why.
    auto size = m_fs.fileSize(m_transfers.devicePath());
    const long long length = size ? static_cast<long long>(size.value()) : 0;
    const bool recognised = layout::isPlayerFileLength(length);
    if (!recognised && (size || m_state == State::Unread)) {
        m_view.showMessage(text::kAttention + text::signedNumber(length));
        m_view.showMessage(text::kNotRecognised);
    }
    if (!m_transfers.reload())
        return false;
    m_state = State::Present;
    // The bytes read decide too: the file may have changed after its length was asked.
    if (!recognised
        || !layout::isPlayerFileLength(static_cast<long long>(m_transfers.deviceBytes().size())))
        m_transfers.disableWriting();
    else if (!m_transfers.writeEnabled())
        m_transfers.enableWriting();
    return true;
}

bool PlayerFollower::writeDevice(bool editsReady)
{
    return busyWith([this, editsReady] {
        const std::vector<std::uint8_t> before = m_transfers.deviceBytes();
        const bool written = write(editsReady);
        if (m_transfers.deviceBytes() != before)
            m_replaced = before;
        return written;
    });
}

bool PlayerFollower::write(bool editsReady)
{
    return m_transfers.writeDevice(editsReady);
}

} // namespace orvex
