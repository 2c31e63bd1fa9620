// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PlayerFileSignal.h"

#include <algorithm>
#include <utility>

#include "core/Transfers.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace orvex::ui {

// Watches the followed player's file with a system signal that is made on the scan's thread and
// used on this object's. The two sides meet in m_shared, under its mutex: follow() sets the wanted
// root, the scan wrapped by around() leaves a signal there for it, and the next follow() takes
// that signal and attaches a Qt notifier. Each activation ends in changed(). When the folder goes,
// drop() forgets the root made, so that a later scan makes a new signal.
PlayerFileSignal::PlayerFileSignal(std::shared_ptr<FileSystem> fileSystem, QObject *parent)
    : QObject(parent), m_fileSystem(std::move(fileSystem)), m_shared(std::make_shared<Shared>())
{
}

PlayerFileSignal::~PlayerFileSignal()
{
    drop();
}

DriveWatcher::Scan PlayerFileSignal::around(DriveWatcher::Scan scan) const
{
    // Owns what it uses: a scan left behind in a hung drive outlives this.
    return [scan = std::move(scan), fileSystem = m_fileSystem, shared = m_shared] {
        DriveWatcher::Players players = scan();
        std::string wanted;
        {
            std::lock_guard lock(shared->mutex);
            // The root made stays set after the handover, so later scans make no second signal for
            // a root that has one.
            if (shared->wanted.empty() || shared->made == shared->wanted)
                return players;
            wanted = shared->wanted;
        }
        // Only a player this scan found: its drive answered just now.
        if (std::none_of(players.begin(), players.end(),
                         [&](const PlayerSeen &player) { return player.root == wanted; }))
            return players;
        std::unique_ptr<ChangeSignal> signal =
                fileSystem->watchFile(wanted, SettingsTransfers::kFileName);
        // The lock was released during watchFile(), so a slow drive does not block follow(). The
        // wanted root may have changed meanwhile; a signal for the old one is then discarded.
        std::lock_guard lock(shared->mutex);
        if (signal && shared->wanted == wanted) {
            shared->made = wanted;
            shared->signal = std::move(signal);
        }
        return players;
    };
}

void PlayerFileSignal::follow(const std::string &root)
{
    const bool moved = root != m_root;
    if (moved) {
        drop();
        m_root = root;
    }
    std::unique_ptr<ChangeSignal> made;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->wanted = root;
        // A signal waiting for another root is destroyed here, before it can be taken for this
        // one.
        if (m_shared->made != root)
            m_shared->signal.reset();
        else if (m_shared->signal)
            made = std::move(m_shared->signal);
    }
    if (made)
        take(std::move(made));
    else if (moved && !root.empty() && !m_signal)
        emit changed(); // the next scan makes its signal
}

void PlayerFileSignal::take(std::unique_ptr<ChangeSignal> signal)
{
    m_signal = std::move(signal);
#ifdef Q_OS_WIN
    auto *notifier = new QWinEventNotifier(reinterpret_cast<void *>(m_signal->handle()), this);
    connect(notifier, &QWinEventNotifier::activated, this, &PlayerFileSignal::signalled);
#else
    auto *notifier = new QSocketNotifier(static_cast<qintptr>(m_signal->handle()),
                                         QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &PlayerFileSignal::signalled);
#endif
    m_notifier = notifier;
}

void PlayerFileSignal::drop()
{
    // The notifier goes before the signal, since it waits on the signal's handle.
    delete m_notifier;
    m_notifier = nullptr;
    m_signal.reset();
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->made == m_root)
        m_shared->made.clear();
}

void PlayerFileSignal::signalled()
{
    if (!m_signal)
        return;
    (void)m_signal->takeChanges();
    // Its drive went: a drive mounted there again needs a signal of its own.
    if (m_signal->folderGone())
        drop();
    emit changed();
}

} // namespace orvex::ui
