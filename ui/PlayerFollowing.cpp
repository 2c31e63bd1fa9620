// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PlayerFollowing.h"

namespace orvex::ui {

PlayerFollowing::PlayerFollowing(EditorModel &model, DriveWatcher::Scan scan,
                                 std::unique_ptr<DriveChangeSignal> signal,
                                 std::shared_ptr<FileSystem> fileSignals, QObject *parent)
    : QObject(parent), m_model(model)
{
    m_fileSignal = new PlayerFileSignal(std::move(fileSignals), this);
    m_watcher = new DriveWatcher(
            m_fileSignal->around(std::move(scan)),
            [this](const DriveWatcher::Players &players) {
                m_model.follower().scanned(players);
                m_fileSignal->follow(m_model.follower().followedRoot());
                lookOftenWhilePlayerAway();
            },
            this);
    m_watcher->watch(std::move(signal));
    connect(m_fileSignal, &PlayerFileSignal::changed, m_watcher, &DriveWatcher::drivesChanged);
    m_fileSignal->follow(m_model.follower().followedRoot());
    m_model.observe(this);
}

PlayerFollowing::~PlayerFollowing()
{
    m_model.forget(this);
}

void PlayerFollowing::changed(const ModelChange &change)
{
    if (change.what == ModelChange::What::Status || change.what == ModelChange::What::Buttons)
        lookOftenWhilePlayerAway();
}

void PlayerFollowing::lookNow()
{
    m_watcher->lookNow();
}

// The system may not tell of every return (a file put back, a drive letter
// mapped again under Wine): while the player is away, a look every two
// seconds too.
void PlayerFollowing::lookOftenWhilePlayerAway()
{
    m_watcher->setLookingOften(m_model.follower().awaiting());
}

} // namespace orvex::ui
