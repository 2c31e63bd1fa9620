// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PlayerChooser.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Layout.h"
#include "core/PlayerChoiceTexts.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/MainWindow.h"
#include "ui/TimeMachine.h"

namespace orvex::ui {

namespace {

namespace t = text::players;

// Shows the players of the last scan in a modal dialog and has the model load the one picked. The
// action is enabled while the follower lists more than one player; update() works this out again
// on the model's FoundDrive and Status changes and whenever the menu is about to show. choose()
// copies the list, runs the dialog through m_run and uses the accepted row as an index into that
// copy, so the rows must keep the vector's order. The constructor registers with the model and the
// destructor unregisters, so the model must outlive this object.
QString stateOf(const PlayerSeen &player, bool current)
{
    // Comes first because the length is dereferenced below; a length without bytes counts as
    // unreadable too.
    if (!player.length || !player.bytes)
        return toQString(t::kUnreadable);
    // Judged before the current player is, so a file of the wrong length shows that length even on
    // the row of the player in the window.
    if (!layout::isPlayerFileLength(static_cast<long long>(*player.length)))
        return toQString(t::kWrongLength).arg(*player.length);
    return toQString(current ? t::kInWindow : t::kRecognised);
}

QString orNone(const std::string &text)
{
    return text.empty() ? toQString(t::kNone) : QString::fromStdString(text);
}

} // namespace

PlayerChooserDialog::PlayerChooserDialog(QWidget *parent, const std::vector<PlayerSeen> &players,
                                         const std::string &currentKey)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("playerChooser"));
    setWindowTitle(toQString(t::kChooserTitle));
    setFont(designFont());
    fillBackground(this, QColor(192, 255, 192)); // the window's own colour
    auto *layout = new QVBoxLayout(this);
    auto *line = new QLabel(toQString(t::kChooserLine), this);
    line->setWordWrap(true);
    layout->addWidget(line);

    m_players = new QTreeWidget(this);
    m_players->setAccessibleName(toQString(t::kPlayersListName));
    m_players->setHeaderLabels({ toQString(t::kFolder), toQString(t::kLabel), toQString(t::kSerial),
                                 toQString(t::kState) });
    m_players->setRootIsDecorated(false);
    m_players->setUniformRowHeights(true);
    m_players->setSelectionMode(QAbstractItemView::SingleSelection);
    m_players->header()->setStretchLastSection(true);
    // Stays -1 when no listed player has the current key; if several had it, the last would win.
    int current = -1;
    for (const PlayerSeen &player : players) {
        const bool isCurrent = player.key() == currentKey;
        if (isCurrent)
            current = m_players->topLevelItemCount();
        m_players->addTopLevelItem(new QTreeWidgetItem(
                { QString::fromStdString(player.root), orNone(player.volume.label),
                  player.volume.serial ? QString::fromStdString(serialText(*player.volume.serial))
                                       : toQString(t::kNone),
                  stateOf(player, isCurrent) }));
    }
    // Columns 0 to 2 fit their contents; column 3, the state, stretches over the width that is
    // left.
    for (int column = 0; column < 3; ++column)
        m_players->resizeColumnToContents(column);
    layout->addWidget(m_players, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_choose = buttons->addButton(toQString(t::kChoose), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(toQString(t::kCancel), QDialogButtonBox::RejectRole);
    m_choose->setDefault(true);
    connect(m_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_players, &QTreeWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The keyboard starts on another player than the one in the window.
    const int first = current == 0 && m_players->topLevelItemCount() > 1 ? 1 : 0;
    // With the window's player in row 0 of 3, row 1 is selected; with it in row 2, or not listed,
    // row 0 is. A lone player is selected even when it is the window's own. An empty list leaves
    // no current item, and chosen() then gives nothing.
    if (m_players->topLevelItemCount() > 0)
        m_players->setCurrentItem(m_players->topLevelItem(first));
    m_players->setFocus();
    resize(560, 260);
}

std::optional<std::size_t> PlayerChooserDialog::chosen() const
{
    // The index is -1 without a current item. Accepting is tested as well, because a row stays
    // current in a dialog that was cancelled.
    const int row = m_players->indexOfTopLevelItem(m_players->currentItem());
    if (result() != QDialog::Accepted || row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

PlayerChooser::PlayerChooser(MainWindow &window, EditorModel &model)
    : QObject(&window), m_window(window), m_model(model), m_run([](QDialog &d) { d.exec(); })
{
    m_action = new QAction(toQString(t::kChangePlayer), &m_window);
    m_action->setObjectName(QStringLiteral("changePlayer"));
    // The same action sits on the window and in the menu, so one setEnabled() call governs both.
    m_window.addAction(m_action);
    QMenu *menu = m_window.timeMachine().menu();
    menu->addSeparator();
    menu->addAction(m_action);
    connect(menu, &QMenu::aboutToShow, this, [this] { update(); });
    connect(m_action, &QAction::triggered, this, [this] { choose(); });
    m_model.observe(this);
    update();
}

PlayerChooser::~PlayerChooser()
{
    m_model.forget(this);
}

void PlayerChooser::changed(const ModelChange &change)
{
    if (change.what == ModelChange::What::FoundDrive || change.what == ModelChange::What::Status)
        update();
}

void PlayerChooser::update()
{
    m_action->setEnabled(m_model.follower().players().size() > 1);
}

void PlayerChooser::choose()
{
    // What the last scan saw: the dialog asks no drive anything.
    const std::vector<PlayerSeen> players = m_model.follower().players();
    // choose() can also be called directly, without the action's enabled state to guard it, so the
    // count is tested again.
    if (players.size() < 2)
        return;
    PlayerChooserDialog dialog(&m_window, players, m_model.playerKey());
    m_run(dialog);
    // The row belongs to the copy taken above. The follower's own list may change while the dialog
    // runs its event loop, so it must not be indexed here.
    if (const auto row = dialog.chosen(); row && *row < players.size())
        m_model.choosePlayer(players[*row]);
}

} // namespace orvex::ui
