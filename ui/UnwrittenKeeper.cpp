// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UnwrittenKeeper.h"

#include <iostream>

#include "core/Layout.h"
#include "core/Messages.h"

namespace orvex::ui {

namespace {

// The separator stays on the result: "/media/p/settings.dat" gives "/media/p/", and a path without
// one gives an empty string.
std::string folderOf(const std::string &path)
{
    const std::size_t end = path.find_last_of("/\\");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

bool saysWritten(const std::string &status)
{
    // The second text is matched as a prefix only, since more may follow it in the status.
    return status == text::kWritten || status.starts_with(text::kWrittenNotProtected);
}

} // namespace

UnwrittenKeeper::UnwrittenKeeper(EditorModel &model, UnwrittenEdits &edits)
    : m_model(model), m_edits(edits)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { keepNow(); });
    m_model.observe(this);
}

UnwrittenKeeper::~UnwrittenKeeper()
{
    // The model and the edits are held by reference, so both must outlive the keeper.
    m_model.forget(this);
}

std::string UnwrittenKeeper::playerKey() const
{
    // A player is known by its drive's serial wherever it is mounted; one
    // without a serial by its folder.
    if (const auto &serial = m_model.transfers().playerVolume().serial)
        return serialText(*serial);
    return UnwrittenEdits::playerKey(folderOf(m_model.transfers().devicePath()));
}

void UnwrittenKeeper::changed(const ModelChange &change)
{
    switch (change.what) {
    case ModelChange::What::Status:
        if (saysWritten(m_model.status())) {
            m_timer.stop();
            // Without this, making the same edits again after a write would look already kept, and
            // keepNow() would skip them.
            m_keptBytes.clear();
            if (Status gone = m_edits.forget(playerKey()); !gone)
                std::cerr << "orvex-settings : " << gone.error().detail << '\n';
        }
        break;
    case ModelChange::What::Buttons:
    case ModelChange::What::FoundDrive:
    case ModelChange::What::BoxesSettled:
        break;
    default:
        schedule();
        break;
    }
}

void UnwrittenKeeper::schedule()
{
    const auto since = std::chrono::steady_clock::now() - m_lastKept;
    // After a keep at 0 ms, a change at 300 ms starts the timer for 700 ms; one at 500 ms finds it
    // running and leaves it, so a steady stream of changes cannot put the keep off.
    if (since >= kInterval)
        keepNow();
    else if (!m_timer.isActive())
        m_timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(kInterval - since));
}

// What was kept stays while the window shows the player's own settings:
// only a write or newer edits replace it.
void UnwrittenKeeper::keepNow()
{
    m_timer.stop();
    if (!m_model.transfers().loaded() || !m_model.differsFromPlayer()
        || m_model.transfers().devicePath().empty())
        return;
    const SettingsImage pending = m_model.pendingImage();
    std::vector<std::uint8_t> bytes(pending.cells().begin(),
                                    pending.cells().begin() + layout::kFileSize);
    if (bytes == m_keptBytes)
        return;
    // Set before the attempt, so a failing store is also tried at most once per interval by
    // schedule().
    m_lastKept = std::chrono::steady_clock::now();
    if (Status kept = m_edits.keep(playerKey(), bytes, std::chrono::system_clock::now()); !kept) {
        std::cerr << "orvex-settings : " << kept.error().detail << '\n';
        return;
    }
    // Remembered only on success: after a failure the same bytes are tried again at the next keep.
    m_keptBytes = std::move(bytes);
}

} // namespace orvex::ui
