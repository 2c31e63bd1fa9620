// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TimeMachineDialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ChangeTexts.h"
#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/SettingsDiff.h"
#include "core/TimeMachineTexts.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"

namespace orvex::ui {

namespace {

namespace tmt = text::timeMachine;

const QColor kWindowColour(192, 255, 192);
// Well above a valid length, so a file of, say, 700 bytes can still be read and then reported by
// readState with its own length.
constexpr std::size_t kReadLimit = 64 * 1024; // a settings file is 621 bytes

// The pattern must hold a %1 marker, which arg replaces; without one the value would not appear in
// the text.
QString filled(const char *pattern, const QString &value)
{
    return toQString(pattern).arg(value);
}

// The entries of the player of that serial first, then those that name no
// player, then the others', each part newest first.
std::vector<SettingsHistory::Entry> playerFirst(std::vector<SettingsHistory::Entry> entries,
                                                std::optional<std::uint32_t> serial)
{
    // Rank 0 needs a known serial. When the window's player has none, entries without a player get
    // 1 and the others 2, so the unnamed ones lead the list.
    const auto rank = [&](const SettingsHistory::Entry &entry) {
        return serial && entry.serial == serial ? 0 : !entry.serial ? 1 : 2;
    };
    // The sort has to be stable: it compares ranks only, so entries of equal rank keep the order
    // in which they came, which is what keeps each part newest first. For serial A, the entries A,
    // none, B, A come out as A, A, none, B.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto &a, const auto &b) { return rank(a) < rank(b); });
    return entries;
}

// The player an entry came from: the one in the window by its label and
// serial, another by its serial (its name carries no label).
QString playerOf(const SettingsHistory::Entry &entry, const VolumeIdentity &player)
{
    if (!entry.serial)
        return toQString(tmt::kUnknownPlayer);
    const QString serial = QString::fromStdString(serialText(*entry.serial));
    // The label belongs to the volume now in the window, so it is used only when the serials
    // match. A matching player with an empty label falls through to the bare serial.
    if (entry.serial == player.serial && !player.label.empty())
        return toQString(tmt::kPlayerNamed).arg(QString::fromStdString(player.label), serial);
    return serial;
}

// The window's font and colours.
void dressAsWindow(QDialog *dialog, const char *title)
{
    dialog->setWindowTitle(toQString(title));
    dialog->setFont(designFont());
    fillBackground(dialog, kWindowColour);
}

// Builds the flat table the dialogs share. At most one row is selected, so that a row can stand
// for one state of the list behind it.
QTreeWidget *makeTable(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *table = new QTreeWidget(parent);
    table->setAccessibleName(name);
    table->setHeaderLabels(columns);
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last column takes the remaining width, which is why fillDifferences and the list of
    // states fit only the first two columns to their contents.
    table->header()->setStretchLastSection(true);
    return table;
}

// Replaces all the rows, so it can run again at each selection. The caller decides which side is
// left, and this must agree with the headings it gave to makeTable: EarlierStatesDialog passes the
// window as left, PendingWriteDialog the player's file.
void fillDifferences(QTreeWidget *table, const std::vector<diff::Difference> &found)
{
    table->clear();
    for (const diff::Difference &difference : found)
        table->addTopLevelItem(new QTreeWidgetItem({ toQString(difference.binding->caption),
                                                     toQString(difference.leftCaption),
                                                     toQString(difference.rightCaption) }));
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
}

// None and one have sentences of their own; from two on, the number goes into the plural pattern.
QString differingCount(std::size_t count)
{
    if (count == 0)
        return toQString(text::changes::kNoSettingDiffers);
    if (count == 1)
        return toQString(text::changes::kSettingDiffers);
    return filled(text::changes::kSettingsDiffer, QString::number(count));
}

// An earlier state's image: a whole settings file, or why it is not one.
void readState(FileSystem &fileSystem, EarlierStatesDialog::State &state)
{
    // The image is emptied first and assigned only once every byte is copied. A state without an
    // image therefore means a failed read, with the cause in its reason, and the dialog relies on
    // this wherever it tests the image.
    state.image.reset();
    auto bytes = fileSystem.readFile(state.path, kReadLimit);
    if (!bytes) {
        state.reason = toQString(text::reason(bytes.error()));
        return;
    }
    // Must come before the copy below, which indexes kFileSize bytes without looking at how many
    // were read.
    if (!layout::isPlayerFileLength(static_cast<long long>(bytes.value().size()))) {
        state.reason = filled(tmt::kWrongLength, QString::number(bytes.value().size()));
        return;
    }
    SettingsImage image;
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        image.set(i, bytes.value()[i]);
    state.image = image;
}

} // namespace

QString historyEntryDate(const std::string &time)
{
    // The history reads the moment from the entry's name, in UTC.
    const QDateTime moment = QDateTime::fromString(QString::fromStdString(time),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    // Text that does not fit the pattern, an empty one included, gives an empty date. For history
    // entries the dialog tests for an empty time beforehand, to show a wording of its own.
    if (!moment.isValid())
        return {};
    // The quoted UTC in the format is matched as plain text and sets no zone, so the parsed moment
    // counts as local time. Its date and time are taken again as UTC; otherwise the conversion
    // would shift nothing. Where local time is one hour ahead, 2026-12-20 16:12:00 UTC becomes
    // 20/12/2026 17:12:00.
    const QDateTime utc(moment.date(), moment.time(), QTimeZone::utc());
    return utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Creates the widgets, fills m_list, then adds one row to m_states for each state in the same
// order. The row number is the only link between the two: showDifferences and loadSelected use it
// as an index into m_list, so neither may be sorted or filtered alone. The file system and the
// model are held by reference and must outlive the dialog.
EarlierStatesDialog::EarlierStatesDialog(QWidget *parent, FileSystem &fileSystem,
                                         EditorModel &model,
                                         const std::optional<UnwrittenEdits::Kept> &unwritten)
    : QDialog(parent), m_fs(fileSystem), m_model(model)
{
    setObjectName(QStringLiteral("earlierStates"));
    dressAsWindow(this, tmt::kEarlierStatesTitle);
    auto *layout = new QVBoxLayout(this);
    auto *line = new QLabel(toQString(tmt::kEarlierStatesLine), this);
    line->setWordWrap(true);
    layout->addWidget(line);

    m_states = makeTable(
            this, toQString(tmt::kStatesListName),
            { toQString(tmt::kDate), toQString(tmt::kPlayer), toQString(tmt::kSettings) });
    layout->addWidget(m_states, 1);
    m_differences = makeTable(
            this, toQString(tmt::kDifferencesName),
            { toQString(tmt::kSetting), toQString(tmt::kInWindow), toQString(tmt::kInState) });
    layout->addWidget(m_differences, 2);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    readAsShown(m_message, toQString(tmt::kEarlierStatesTitle));
    layout->addWidget(m_message);

    auto *buttons = new QDialogButtonBox(this);
    m_load = buttons->addButton(toQString(tmt::kLoad), QDialogButtonBox::AcceptRole);
    QPushButton *close = buttons->addButton(toQString(tmt::kClose), QDialogButtonBox::RejectRole);
    m_load->setDefault(true);
    // The dialog closes only after a successful load. Otherwise it stays open with the reason in
    // the message line, and another state can be chosen.
    connect(m_load, &QPushButton::clicked, this, [this] {
        if (loadSelected())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The edits kept unwritten, the history's entries, then the backup.
    if (unwritten && unwritten->bytes.size() == layout::kFileSize) {
        // The image is created here because the loop writes through it. The path stays empty, as
        // this state never goes through readState.
        State edits { filled(tmt::kUnwrittenEntry, historyEntryDate(unwritten->time)),
                      {},
                      {},
                      SettingsImage(),
                      {} };
        edits.unwritten = true;
        for (std::size_t i = 0; i < layout::kFileSize; ++i)
            edits.image->set(i, unwritten->bytes[i]);
        m_list.push_back(std::move(edits));
    }
    SettingsTransfers &transfers = m_model.transfers();
    const VolumeIdentity &player = transfers.playerVolume();
    // Stays true without a history, with an unreadable one and with an empty one; the message text
    // tells the unreadable case apart further down.
    bool historyEmpty = true;
    QStringList ignored;
    if (SettingsHistory *history = transfers.history()) {
        auto entries = history->entries();
        if (!entries)
            m_message->setText(
                    filled(tmt::kHistoryUnreadable, toQString(text::reason(entries.error()))));
        else
            for (const SettingsHistory::Entry &entry : playerFirst(entries.value(), player.serial))
                m_list.push_back({ entry.time.empty() ? toQString(tmt::kImpossibleDate)
                                                      : historyEntryDate(entry.time),
                                   playerOf(entry, player),
                                   entry.path,
                                   std::nullopt,
                                   {} });
        // Collected even when the entries could not be read, so both facts can reach the message
        // line.
        for (const std::string &number : history->impossibleNumbers())
            ignored.push_back(
                    filled(text::kHistoryImpossibleNumber, QString::fromStdString(number)));
        historyEmpty = !entries || entries.value().empty();
    }
    // A message set by now says that the history could not be read, and then nobody can tell
    // whether an earlier state exists.
    if (historyEmpty && m_message->text().isEmpty())
        m_message->setText(toQString(tmt::kNoEarlierState));
    // The message already there, if any, stays on top, followed by one line for each impossible
    // number.
    if (!ignored.isEmpty()) {
        if (!m_message->text().isEmpty())
            ignored.prepend(m_message->text());
        m_message->setText(ignored.join(QLatin1Char('\n')));
    }
    // The path uses the name findName returned rather than kFileName itself. When nothing is
    // found, the list has no backup row. The closing true sets the backup flag, which selects the
    // wording in loadSelected.
    if (auto name = m_fs.findName(transfers.backupFolder(), SettingsTransfers::kFileName))
        m_list.push_back({ toQString(tmt::kBackupEntry),
                           {},
                           m_fs.join(transfers.backupFolder(), name.value()),
                           std::nullopt,
                           {},
                           true });

    // Taken once, so that every count in the list is made against the same window settings.
    const diff::ShownSettings window = diff::shownIn(m_model.pendingImage());
    for (State &state : m_list) {
        // Kept edits already carry their image; readState would begin by discarding it and then
        // try an empty path.
        if (!state.unwritten)
            readState(m_fs, state);
        // A state that did not read keeps its row, with the reason in place of the count.
        const QString settings = state.image
                ? differingCount(diff::differences(window, diff::shownIn(*state.image)).size())
                : filled(tmt::kStateUnreadable, state.reason);
        m_states->addTopLevelItem(new QTreeWidgetItem({ state.date, state.player, settings }));
    }
    m_states->resizeColumnToContents(0);
    m_states->resizeColumnToContents(1);
    // Connected before the first row is made current, so that this first selection already fills
    // the table of differences.
    connect(m_states, &QTreeWidget::currentItemChanged, this, [this] { showDifferences(); });
    if (!m_list.empty())
        m_states->setCurrentItem(m_states->topLevelItem(0));
    // Also enabled when the selected state did not read: loadSelected then shows the reason and
    // loads nothing.
    m_load->setEnabled(!m_list.empty());
    m_states->setFocus();
    resize(560, 460);
}

// Compares the stored image of the current row with the model's pending settings, read afresh at
// each call. Without a row or an image the table is emptied, so it does not go on showing the
// previous state's differences.
void EarlierStatesDialog::showDifferences()
{
    // The index is -1 when no row is current. It has to be rejected before the cast to an unsigned
    // type, which would turn it into a huge number.
    const int row = m_states->indexOfTopLevelItem(m_states->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= m_list.size()) {
        m_differences->clear();
        return;
    }
    const State &state = m_list[static_cast<std::size_t>(row)];
    if (!state.image) {
        m_differences->clear();
        return;
    }
    fillDifferences(
            m_differences,
            diff::differences(diff::shownIn(m_model.pendingImage()), diff::shownIn(*state.image)));
}

bool EarlierStatesDialog::loadSelected()
{
    const int row = m_states->indexOfTopLevelItem(m_states->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= m_list.size())
        return false;
    const State &state = m_list[static_cast<std::size_t>(row)];
    // The bytes the list was made from, whose differences the table shows:
    // the file may have changed since, and what is loaded is what was shown.
    if (!state.image) {
        m_message->setText(filled(tmt::kStateUnreadable, state.reason));
        m_states->currentItem()->setText(2, m_message->text());
        return false;
    }
    m_model.applySettings(diff::restorableSettings(*state.image));
    // Asked only after applySettings, since the answer has to describe the window with the loaded
    // state in it. It chooses between two wordings for the backup and for a history entry; kept
    // edits have a single one.
    const bool unwritten = m_model.differsFromPlayer();
    const QString said = state.unwritten ? toQString(tmt::kUnwrittenLoaded)
            : state.backup
            ? toQString(unwritten ? tmt::kBackupLoadedUnwritten : tmt::kBackupLoaded)
            : filled(unwritten ? tmt::kStateLoadedUnwritten : tmt::kStateLoaded, state.date);
    m_model.showStatusText(said.toStdString());
    return true;
}

ProfileGroupsDialog::ProfileGroupsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("profileGroups"));
    dressAsWindow(this, tmt::kLoadProfileTitle);
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(toQString(tmt::kGroupsQuestion), this);
    layout->addWidget(question);
    // The groups of --only, captioned as the page buttons are.
    const char *captions[] = { windowText::kGeneralButton, windowText::kFmButton,
                               windowText::kParametersButton, windowText::kEqualizerButton,
                               windowText::kSoundButton };
    for (const char *caption : captions) {
        auto *box = new QCheckBox(toQString(caption), this);
        // Every box starts ticked, so accepting at once takes all the groups.
        box->setChecked(true);
        layout->addWidget(box);
        m_groups.push_back(box);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *load = buttons->addButton(toQString(tmt::kLoad), QDialogButtonBox::AcceptRole);
    buttons->addButton(toQString(tmt::kCancel), QDialogButtonBox::RejectRole);
    load->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// A group with no box makes at() throw instead of reading past the end of the vector.
QCheckBox *ProfileGroupsDialog::group(bindings::Group group) const
{
    return m_groups.at(static_cast<std::size_t>(group));
}

// Reads the boxes as they stand at the call. The set can be empty, because the dialog can be
// accepted with no box ticked.
std::set<bindings::Group> ProfileGroupsDialog::groups() const
{
    std::set<bindings::Group> ticked;
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i]->isChecked())
            ticked.insert(static_cast<bindings::Group>(i));
    return ticked;
}

// Compares once, while it is being built, and keeps no reference to the model: later edits do not
// reach an open dialog. Its only button closes it, so nothing can be written from here.
PendingWriteDialog::PendingWriteDialog(QWidget *parent, EditorModel &model) : QDialog(parent)
{
    setObjectName(QStringLiteral("pendingWrite"));
    dressAsWindow(this, tmt::kPendingWriteTitle);
    auto *layout = new QVBoxLayout(this);
    m_differences = makeTable(
            this, toQString(tmt::kPendingWriteTitle),
            { toQString(tmt::kSetting), toQString(tmt::kOnPlayer), toQString(tmt::kInWindow) });
    layout->addWidget(m_differences, 1);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    readAsShown(m_summary, toQString(tmt::kPendingWriteTitle));
    layout->addWidget(m_summary);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(toQString(tmt::kClose), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The player's file as last read or written; a short one leaves the rest blank.
    SettingsImage player;
    const auto &bytes = model.transfers().deviceBytes();
    // Bounded on both sides: a short file ends the copy early, and bytes beyond kFileSize are
    // ignored.
    for (std::size_t i = 0; i < bytes.size() && i < layout::kFileSize; ++i)
        player.set(i, bytes[i]);
    const SettingsImage window = model.pendingImage();
    const auto found = diff::differences(diff::shownIn(player), diff::shownIn(window));
    fillDifferences(m_differences, found);
    // Counted apart from the table, because the two images can differ in bytes that no row
    // accounts for. An empty table alone does not mean that nothing would change.
    const std::size_t others = diff::otherBytesDiffering(player, window);
    QStringList summary;
    if (others == 1)
        summary << toQString(text::changes::kOtherByte);
    else if (others > 1)
        summary << filled(text::changes::kOtherBytes, QString::number(others));
    // Disabled writing comes first: the text that nothing changes needs writing enabled, no row
    // and no other byte. With two other bytes and writing disabled, the summary has two lines, the
    // count and then the notice.
    if (!model.writeEnabled())
        summary << toQString(tmt::kWriteDisabled);
    else if (found.empty() && others == 0)
        summary << toQString(tmt::kNothingChanges);
    m_summary->setText(summary.join(QLatin1Char('\n')));
    m_differences->setFocus();
    resize(560, 420);
}

} // namespace orvex::ui
