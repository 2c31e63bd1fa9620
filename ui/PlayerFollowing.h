// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include <QObject>

#include "core/EditorModel.h"
#include "ui/DriveWatcher.h"
#include "ui/PlayerFileSignal.h"

namespace orvex::ui {

// Follows the player while the window is open: `scan` looks at the drives
// on a thread of its own whenever `signal` (on Windows, the system's volume
// messages; without either, a two-second timer) says they may have changed,
// or the followed player's file changed, and the model's follower judges
// what it found. The players' file signals are made through `fileSignals`.
class PlayerFollowing : public QObject, public ModelObserver
{
    Q_OBJECT
public:
    PlayerFollowing(EditorModel &model, DriveWatcher::Scan scan,
                    std::unique_ptr<DriveChangeSignal> signal,
                    std::shared_ptr<FileSystem> fileSignals, QObject *parent = nullptr);
    ~PlayerFollowing() override;

    void changed(const ModelChange &change) override;
    // One look at the drives now: a player plugged in or pulled before the
    // watching began is seen too.
    void lookNow();

private:
    void lookOftenWhilePlayerAway();

    EditorModel &m_model;
    PlayerFileSignal *m_fileSignal;
    DriveWatcher *m_watcher;
};

} // namespace orvex::ui
