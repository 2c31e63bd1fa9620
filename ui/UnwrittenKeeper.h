// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

#include "core/EditorModel.h"
#include "core/UnwrittenEdits.h"

namespace orvex::ui {

// Keeps the window's unwritten edits for the player they are for: after
// each change, at most once a second (the last change of a burst is kept a
// second after the one before), and at the end. Nothing is kept while the
// window shows what the player holds; what was kept goes once written.
class UnwrittenKeeper : public QObject, public ModelObserver
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval { 1000 };

    UnwrittenKeeper(EditorModel &model, UnwrittenEdits &edits);
    ~UnwrittenKeeper() override;

    // The key of the player the window is for.
    std::string playerKey() const;
    // Kept now, whatever the interval: the program ends.
    void keepNow();

    void changed(const ModelChange &change) override;

private:
    void schedule();

    EditorModel &m_model;
    UnwrittenEdits &m_edits;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_lastKept {};
    std::vector<std::uint8_t> m_keptBytes; // what was kept last, for this run
};

} // namespace orvex::ui
