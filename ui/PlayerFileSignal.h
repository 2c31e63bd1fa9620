// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <QObject>

#include "ui/DriveWatcher.h"

namespace orvex::ui {

// The system's signal of changes to the followed player's file (inotify on
// Linux, ReadDirectoryChangesW on Windows), as `orvexctl watch` waits on:
// another program's write is seen at once, without reading the player now
// and then. The signal is made on the scan's thread, where a drive that
// hangs holds up only that scan, and handed over to this one.
class PlayerFileSignal : public QObject
{
    Q_OBJECT
public:
    explicit PlayerFileSignal(std::shared_ptr<FileSystem> fileSystem, QObject *parent = nullptr);
    ~PlayerFileSignal() override;

    // `scan`, then the followed player's signal made when it has none.
    DriveWatcher::Scan around(DriveWatcher::Scan scan) const;
    // Follows the player at `root` (none: empty), on this thread after each
    // scan: takes the signal a scan made for it, or asks for a look that
    // makes one.
    void follow(const std::string &root);

Q_SIGNALS:
    // The player's file changed (or its folder went): worth a look.
    void changed();

private:
    struct Shared
    {
        std::mutex mutex;
        std::string wanted; // the root a scan makes a signal for
        std::string made; // the root of the signal made, here or handed over
        std::unique_ptr<ChangeSignal> signal; // made, not yet handed over
    };

    void take(std::unique_ptr<ChangeSignal> signal);
    void drop();
    void signalled();

    std::shared_ptr<FileSystem> m_fileSystem;
    std::shared_ptr<Shared> m_shared;
    std::string m_root;
    std::unique_ptr<ChangeSignal> m_signal;
    QObject *m_notifier = nullptr;
};

} // namespace orvex::ui
