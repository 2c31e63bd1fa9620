// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EjectEntry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "core/Ejection.h"
#include "core/PlayerChoiceTexts.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/TimeMachine.h"

namespace orvex::ui {

EjectEntry::EjectEntry(MainWindow &window, EditorModel &model, FileSystem &fileSystem)
    : QObject(&window), m_window(window), m_model(model), m_fs(fileSystem), m_makeEjector([] {
          return makeSystemEjector();
      })
{
    m_action = new QAction(toQString(text::players::kEject), &m_window);
    m_action->setObjectName(QStringLiteral("ejectPlayer"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_action->setShortcutContext(Qt::WindowShortcut);
    m_window.addAction(m_action);
    m_window.timeMachine().menu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { eject(); });
}

void EjectEntry::eject()
{
    // The player the window edits, as the last scan saw it.
    std::optional<PlayerSeen> player;
    if (!m_model.foundDrive().empty())
        for (const PlayerSeen &seen : m_model.follower().players())
            if (seen.key() == m_model.playerKey())
                player = seen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EjectReport report = ejectPlayer(m_fs, *m_makeEjector(), player);
    QApplication::restoreOverrideCursor();
    m_model.showStatusText(report.message);
}

} // namespace orvex::ui
