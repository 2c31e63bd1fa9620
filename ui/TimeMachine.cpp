// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TimeMachine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include "core/Messages.h"
#include "core/Profile.h"
#include "core/StateFiles.h"
#include "core/TimeMachineTexts.h"
#include "device/PlayerSource.h"
#include "platform/FileSystem.h"
#include "ui/AutoApplyDialog.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/ProfileFolder.h"
#include "ui/TimeMachineDialogs.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

namespace tmt = text::timeMachine;

// Builds one menu of history and profile commands, gives its entries window-wide shortcuts, and
// watches the application's events to steer keys, context menus and dropped files. Undo and redo
// reach the model through the menu's actions, unless the focused text box claims the keys for its
// own typing: the filter settles that at the shortcut stage and carries it out at the key press.
// The model reports back through changed, which refreshes the entries and ends the boxes' claims
// on redo. Profiles go out once the typed boxes validate, and come in through reading, parsing and
// a choice of groups before the model is touched.
constexpr std::size_t kProfileLimit = 1 << 20; // far more than any profile

// These three match the widgets' object names in keysAreBoxOwn. A box renamed without them would
// fall through to that method's last return and keep the undo keys whatever the model holds.
const QString kFmBoxPrefix = QStringLiteral("Text1_");
const QString kPresetChooser = QStringLiteral("Combo1");
const QString kCityChooser = QStringLiteral("Combo2");

// The first key of an entry counts for more than the menu: isRedo tells the two commands apart by
// Undo's first one.
struct EntrySpec
{
    const char *caption;
    QList<QKeySequence> keys;
};

// The rows must stay in the order of TimeMachine::Entry, since the entry itself is the index;
// kEntries is a count and has no row. The table is built on the first call.
const EntrySpec &specOf(TimeMachine::Entry entry)
{
    static const EntrySpec specs[] = {
        { tmt::kUndo, { QKeySequence(Qt::CTRL | Qt::Key_Z) } },
        { tmt::kRedo,
          { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) } },
        { tmt::kEarlierStates, { QKeySequence(Qt::CTRL | Qt::Key_H) } },
        { tmt::kSaveProfile, { QKeySequence(Qt::CTRL | Qt::Key_S) } },
        { tmt::kLoadProfile, { QKeySequence(Qt::CTRL | Qt::Key_O) } },
        { tmt::kPendingWrite, { QKeySequence(Qt::CTRL | Qt::Key_D) } },
    };
    return specs[entry];
}

// Compares the key with its modifiers as a whole, so Ctrl+Shift+Z matches Redo's first sequence
// and not Undo's Ctrl+Z.
bool isUndoOrRedo(const QKeyEvent *key)
{
    const QKeySequence pressed(key->keyCombination());
    for (TimeMachine::Entry entry : { TimeMachine::Undo, TimeMachine::Redo })
        for (const QKeySequence &keys : specOf(entry).keys)
            if (keys == pressed)
                return true;
    return false;
}

// Valid just for a key that isUndoOrRedo has accepted: whatever is not Ctrl+Z counts as redo, so
// Ctrl+Y gives true, but so would an unrelated key.
bool isRedo(const QKeyEvent *key)
{
    return QKeySequence(key->keyCombination()) != specOf(TimeMachine::Undo).keys.constFirst();
}

// Controls that answer a right click or the Menu key with a menu of their
// own. A slider's scroll-bar menu is not one: its entries would set it to an
// end.
bool hasOwnMenu(const QWidget *widget)
{
    // A chooser that cannot be typed in has no text menu, so the window's menu opens over it.
    if (const auto *chooser = qobject_cast<const QComboBox *>(widget))
        return chooser->isEditable();
    return qobject_cast<const QLineEdit *>(widget);
}

// Each arg call fills the lowest-numbered marker left in the text, so the values must be listed in
// the order of the pattern's markers.
QString fill(const char *pattern, const QStringList &values)
{
    QString out = toQString(pattern);
    for (const QString &value : values)
        out = out.arg(value);
    return out;
}

// Returns an empty string when the dialog is cancelled, which saveProfile and loadProfile take as
// the sign to stop.
QString askName(QWidget *parent, bool save)
{
    ProfileFolder folder = ProfileFolder::ofUser();
    std::unique_ptr<QFileDialog> dialog(makeProfileDialog(
            parent, toQString(save ? tmt::kSaveProfileTitle : tmt::kLoadProfileTitle),
            save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen, folder.start()));
    if (save)
        dialog->selectFile(toQString(tmt::kProfileName));
    else
        dialog->setFileMode(QFileDialog::ExistingFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    // Reached for an accepted file alone, so a cancelled dialog does not change the remembered
    // folder.
    folder.remember(dialog->selectedFiles().constFirst());
    return dialog->selectedFiles().constFirst();
}

// No value means cancelled, which is not the same as an empty set: loadProfileFrom stops at the
// first, but would go on with the second and take no setting.
std::optional<std::set<bindings::Group>> askGroups(QWidget *parent)
{
    ProfileGroupsDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.groups();
}

} // namespace

TimeMachine::TimeMachine(MainWindow &window, FileSystem &fileSystem)
    : QObject(&window), m_window(window), m_fs(fileSystem), m_model(window.model())
{
    m_prompts = { [](QWidget *parent) { return askName(parent, true); },
                  [](QWidget *parent) { return askName(parent, false); }, askGroups,
                  [](QDialog &dialog) { dialog.exec(); } };

    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("timeMachine"));
    m_menu->setTitle(toQString(tmt::kMenuName));
    m_menu->setAccessibleName(toQString(tmt::kMenuName));
    m_menu->setFont(designFont());
    fillBackground(m_menu, QColor(192, 255, 192)); // the window's own colour
    for (int entry = 0; entry < kEntries; ++entry) {
        const EntrySpec &spec = specOf(static_cast<Entry>(entry));
        auto *action = new QAction(toQString(spec.caption), &m_window);
        action->setShortcuts(spec.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The action belongs to the window as well as to the menu; in the menu alone, its shortcut
        // would depend on the menu instead of working throughout the window.
        m_window.addAction(action);
        m_menu->addAction(action);
        if (entry == Redo)
            m_menu->addSeparator();
        m_actions[static_cast<std::size_t>(entry)] = action;
    }
    connect(m_actions[Undo], &QAction::triggered, this, [this] { m_model.undo(); });
    connect(m_actions[Redo], &QAction::triggered, this, [this] { m_model.redo(); });
    connect(m_actions[EarlierStates], &QAction::triggered, this, [this] { showEarlierStates(); });
    connect(m_actions[SaveProfile], &QAction::triggered, this, [this] { saveProfile(); });
    connect(m_actions[LoadProfile], &QAction::triggered, this, [this] { loadProfile(); });
    connect(m_actions[PendingWrite], &QAction::triggered, this, [this] { showPendingWrite(); });
    // This entry is not kept in m_actions, so updateEntries does not touch it.
    addAutoApplyEntry(m_menu, m_window, m_fs);

    // The one visible way in, on the General page right of the contrast frame.
    m_button = makeButton(&m_window.general(), QStringLiteral("historique"),
                          toQString(tmt::kMenuButton), twipsRect(4560, 3960 - 1200, 2175, 375));
    HintLine::giveHint(m_button, toQString(tmt::kMenuButtonHint));
    // The point (0, height) is the button's lower left corner, so the menu opens just beneath it.
    connect(m_button, &QPushButton::clicked, this,
            [this] { popUp(m_button->mapToGlobal(QPoint(0, m_button->height()))); });
    setReadingOrder(&m_window);

    m_window.setAcceptDrops(true);
    // Installed on the application, the filter sees the events of dialogs and other windows too;
    // hence the inWindow and m_window tests in eventFilter.
    qApp->installEventFilter(this);
    m_model.observe(this);
    // No change has been reported yet, so the first enabled states are read from the model here.
    updateEntries();
}

TimeMachine::~TimeMachine()
{
    // The model would otherwise go on reporting changes to an observer that no longer exists.
    m_model.forget(this);
}

void TimeMachine::changed(const ModelChange &change)
{
    switch (change.what) {
    case ModelChange::What::Steps:
        m_ownUndone = nullptr; // a step of the window's: the boxes' redo is behind it
        updateEntries();
        break;
    case ModelChange::What::Status:
    case ModelChange::What::Buttons:
        updateEntries();
        break;
    case ModelChange::What::BoxesSettled:
        // The histories go on the next line, so no box has an undone text left to bring back.
        m_ownUndone = nullptr;
        clearBoxHistories();
        break;
    default:
        break;
    }
}

// The other entries do not depend on the model and stay enabled. A disabled action's shortcut does
// not fire either, so menu and keys agree.
void TimeMachine::updateEntries()
{
    m_actions[Undo]->setEnabled(m_model.canUndo());
    m_actions[Redo]->setEnabled(m_model.canRedo());
    m_actions[SaveProfile]->setEnabled(m_model.transfers().loaded());
}

void TimeMachine::popUp(const QPoint &global)
{
    updateEntries();
    m_menu->popup(global);
    // The keyboard starts on the first entry that applies.
    for (QAction *action : m_menu->actions())
        if (action->isEnabled() && !action->isSeparator()) {
            // popup returns at once with the menu on screen, so the entry can be made active after
            // it.
            m_menu->setActiveAction(action);
            break;
        }
}

// False for null, for an object that is no widget, and for a widget in a dialog, whose window is
// the dialog. Once it is true, a cast of the same object to QWidget cannot give null.
bool TimeMachine::inWindow(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && widget->window() == &m_window;
}

// A box's or chooser's own undo takes the keys while its text is not what
// the model holds for it.
bool TimeMachine::keysAreBoxOwn(QWidget *focus) const
{
    // The slot is what follows the prefix: "Text1_3" leaves "3", and the model's unvalidated mark
    // for slot 3 decides. A rest that is no number, or a slot outside the range, gives false
    // before the mark is read.
    const QString name = focus->objectName();
    if (name.startsWith(kFmBoxPrefix)) {
        bool number = false;
        const int slot = name.mid(kFmBoxPrefix.size()).toInt(&number);
        return number && slot >= 0 && static_cast<std::size_t>(slot) < layout::kFmSlots
                && m_model.snapshot().unvalidated.test(static_cast<std::size_t>(slot));
    }
    if (name == kPresetChooser)
        return !m_model.chosenPreset();
    if (name == kCityChooser) {
        // With no listed city there is no model text to compare with, so the typing counts as the
        // box's own.
        const auto city = m_model.listedCity();
        const auto *chooser = qobject_cast<QComboBox *>(focus);
        return !city || !chooser
                || chooser->currentText().toStdString() != m_model.cities().at(*city);
    }
    // Any other text box has no model text to be compared with here and keeps its keys.
    return true;
}

// Null for a chooser that is not editable and for a widget without text; boxTakes and the filter
// then leave the key alone.
QLineEdit *TimeMachine::textEditOf(QWidget *widget)
{
    if (auto *chooser = qobject_cast<QComboBox *>(widget))
        return chooser->lineEdit();
    return qobject_cast<QLineEdit *>(widget);
}

// Whether the focused box undoes or redoes its own typing with this key.
// Its own history empty (a station picked into it), it has nothing of its
// own to undo: the window's undo goes on. Typing the box itself took back
// is its own to bring back, though its text is again the model's.
bool TimeMachine::boxTakes(QWidget *widget, const QKeyEvent *key) const
{
    const QLineEdit *edit = textEditOf(widget);
    if (!edit)
        return false;
    const bool redo = isRedo(key);
    const bool ownHistory = redo ? edit->isRedoAvailable() : edit->isUndoAvailable();
    // Say a box's typing is taken back with Ctrl+Z and its text equals the model's again.
    // keysAreBoxOwn may now be false, yet Ctrl+Y still belongs to the box because m_ownUndone
    // names it. Without this test the key would go to the window's redo.
    const bool ownUndone = redo && m_ownUndone == widget;
    return ownHistory && (ownUndone || keysAreBoxOwn(widget));
}

// Loads and validations put the boxes' typing behind them.
void TimeMachine::clearBoxHistories()
{
    for (QLineEdit *edit : m_window.findChildren<QLineEdit *>()) {
        // setText empties a line edit's undo history, even with the same text, but also moves the
        // cursor and signals a change. The blocker keeps that from passing for an edit, and the
        // cursor is put back afterwards.
        const QSignalBlocker quiet(edit);
        const int cursor = edit->cursorPosition();
        edit->setText(edit->text());
        edit->setCursorPosition(cursor);
    }
}

// Returning true ends the event here; a break passes it on to the widget as usual.
bool TimeMachine::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A box that takes the keys for its own undo claims them here, and
        // the key press undoes it below; one that does not leaves them to
        // the window's shortcuts.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!inWindow(watched) || !isUndoOrRedo(key) || !textEditOf(widget))
            break;
        // Accepted, the key comes back as an ordinary key press, handled below; ignored, it is
        // free to trigger the window's shortcut.
        if (boxTakes(widget, key))
            key->accept();
        else
            key->ignore();
        // The event is kept from the box in both cases: a line edit would accept its undo keys by
        // itself, and the window's undo would never get them.
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // The box's own undo and redo, whatever keys the platform gives its
        // text (X11's take no Ctrl+Y).
        if (inWindow(watched) && isUndoOrRedo(key) && widget == QApplication::focusWidget()
            && boxTakes(widget, key)) {
            QLineEdit *edit = textEditOf(widget);
            if (isRedo(key))
                edit->redo();
            else
                edit->undo();
            // Set after a redo as well as an undo, so that several steps can be brought back one
            // after the other.
            m_ownUndone = widget;
            return true;
        }
        const bool menuKey = (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)
                || (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier);
        // An unhandled key press travels up to the parent widgets and passes this filter at each;
        // the focus test lets it open one menu.
        if (!menuKey || !inWindow(watched) || widget != QApplication::focusWidget())
            break;
        const QPoint centre = widget->rect().center();
        if (hasOwnMenu(widget)) {
            // The event sent passes this filter again as ContextMenu, where hasOwnMenu lets it
            // through to the widget.
            QContextMenuEvent own(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
            QCoreApplication::sendEvent(widget, &own);
        } else {
            popUp(widget->mapToGlobal(centre));
        }
        return true;
    }
    case QEvent::ContextMenu: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!inWindow(watched) || hasOwnMenu(widget) || qobject_cast<QMenu *>(widget))
            break;
        popUp(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Both drag events derive from QDropEvent, so one cast serves the two.
        auto *drag = static_cast<QDropEvent *>(event);
        // The first URL alone decides. value(0) of an empty list is an empty URL, which is no
        // local file, so it is turned down too.
        if (watched != &m_window || !drag->mimeData()->hasUrls()
            || !drag->mimeData()->urls().value(0).isLocalFile())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (watched != &m_window || !drop->mimeData()->hasUrls())
            break;
        const QUrl url = drop->mimeData()->urls().value(0);
        if (!url.isLocalFile())
            break;
        drop->acceptProposedAction();
        // Marked as dropped, the file must pass isProfile before it is parsed.
        loadProfileFrom(url.toLocalFile(), true);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TimeMachine::showEarlierStates()
{
    // The unwritten edits are offered when both the store and the player's key have been set
    // through setUnwritten; calling an empty std::function would throw.
    EarlierStatesDialog dialog(&m_window, m_fs, m_model,
                               m_unwritten && m_playerKey ? m_unwritten->kept(m_playerKey())
                                                          : std::nullopt);
    m_prompts.run(dialog);
}

void TimeMachine::showPendingWrite()
{
    PendingWriteDialog dialog(&m_window, m_model);
    m_prompts.run(dialog);
}

// The typed boxes are validated first, as "Ecrire orvex" does: one refused
// stops here, with the same boxes.
void TimeMachine::saveProfile()
{
    if (!m_model.validateTypedBoxes())
        return;
    const QString chosen = m_prompts.saveName(&m_window);
    if (chosen.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(chosen);
    const std::string path = shown.toStdString();
    // The dialog's « Oui » to replacing a file is no « Oui » to replacing a
    // player's state: its file, the backup, the history's entries.
    SettingsTransfers &transfers = m_model.transfers();
    // The folder is an empty string when there is no history. The players are passed as a
    // function, so the drives are looked at when isStateFile calls it and not while this list is
    // built.
    const StateFiles stateFiles { { transfers.devicePath() },
                                  transfers.backupFolder(),
                                  transfers.history() ? transfers.history()->folder()
                                                      : std::string(),
                                  [this] { return PlayerSource().look(m_fs).players; } };
    if (isStateFile(m_fs, path, stateFiles)) {
        m_window.messages().show(fill(text::kProfileOverStateFile, { shown }));
        return;
    }
    // The text is made from the model's image after validation has succeeded, and after the path
    // has been checked.
    const std::string profile = profile::write(m_model.image());
    const Status written = m_fs.writeAtomically(
            path, { reinterpret_cast<const std::uint8_t *>(profile.data()), profile.size() });
    // A failed write is told in the status text with its reason, where a refused path gets a
    // message box.
    m_model.showStatusText(
            written ? std::string(tmt::kProfileSaved)
                    : fill(tmt::kProfileSaveFailed, { toQString(text::reason(written.error())) })
                              .toStdString());
}

void TimeMachine::loadProfile()
{
    const QString chosen = m_prompts.openName(&m_window);
    if (!chosen.isEmpty())
        loadProfileFrom(chosen);
}

// The model stays untouched until the file is read, parsed and its groups chosen; each earlier
// return leaves the settings as they were.
void TimeMachine::loadProfileFrom(const QString &chosen, bool dropped)
{
    const QString shown = QDir::toNativeSeparators(chosen);
    MessageBoxes &messages = m_window.messages();
    // The limit is 1 << 20, or 1,048,576 bytes. A read that fails ends in a message with the
    // reason and the error's detail.
    auto bytes = m_fs.readFile(shown.toStdString(), kProfileLimit);
    if (!bytes) {
        messages.show(
                fill(tmt::kProfileUnreadable, { shown, toQString(text::reason(bytes.error())) }),
                bytes.error().detail);
        return;
    }
    if (dropped && !profile::isProfile(bytes.value())) {
        messages.show(fill(tmt::kNotAProfile, { shown }));
        return;
    }
    const std::string_view text(reinterpret_cast<const char *>(bytes.value().data()),
                                bytes.value().size());
    auto read = profile::read(text);
    // One bad line refuses the whole profile, so no part of it is applied.
    if (const auto *bad = std::get_if<profile::LineError>(&read)) {
        messages.show(fill(tmt::kProfileLine,
                           { shown, QString::number(bad->line), toQString(bad->reason) }));
        return;
    }
    const auto groups = m_prompts.groups(&m_window);
    if (!groups)
        return;
    // Keeps the file's order and drops the settings whose group was not chosen: with groups A, B,
    // A in the file and A chosen, the first and third remain.
    std::vector<profile::Setting> taken;
    for (const profile::Setting &setting : std::get<std::vector<profile::Setting>>(read))
        if (groups->count(setting.binding->group))
            taken.push_back(setting);
    m_model.applySettings(taken);
    // Loading changes the model and writes nothing to the player here, so the status text depends
    // on whether the two now differ.
    m_model.showStatusText(m_model.differsFromPlayer() ? tmt::kProfileLoadedUnwritten
                                                       : tmt::kProfileLoaded);
}

} // namespace orvex::ui
