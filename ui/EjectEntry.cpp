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
#include "ui/UdisksEjector.h"

namespace orvex::ui {

// Puts one eject action in the window and in its time machine's menu, and carries out the ejection
// when it is triggered. eject() works out the player's folder from the path the model writes to,
// hands it to ejectPlayer() with a newly made ejector, and shows the report's message through the
// model.
EjectEntry::EjectEntry(MainWindow &window, EditorModel &model, FileSystem &fileSystem)
    : QObject(&window), m_window(window), m_model(model), m_fs(fileSystem), m_makeEjector([] {
          return makeSystemEjector();
      })
{
    m_action = new QAction(toQString(text::players::kEject), &m_window);
    m_action->setObjectName(QStringLiteral("ejectPlayer"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_action->setShortcutContext(Qt::WindowShortcut);
    // Added to the window itself so that the shortcut works without opening the menu.
    m_window.addAction(m_action);
    m_window.timeMachine().menu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { eject(); });
}

void EjectEntry::eject()
{
    // The player the window edits: the file it writes to, and its folder.
    std::optional<PlayerSeen> player;
    const std::string &path = m_model.transfers().devicePath();
    // The root keeps its last separator: "/media/orvex/settings.dat" gives "/media/orvex/". A path
    // with no separator, such as an empty one, leaves player unset.
    if (const std::size_t end = path.find_last_of("/\\"); end != std::string::npos) {
        player.emplace();
        player->root = path.substr(0, end + 1);
        player->path = path;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EjectReport report = ejectPlayer(m_fs, *m_makeEjector(), player);
    QApplication::restoreOverrideCursor();
    m_model.showStatusText(report.message);
}

} // namespace orvex::ui
