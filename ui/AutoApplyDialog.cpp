// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AutoApplyDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/AutoApplyTexts.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/TextFill.h"
#include "core/TimeMachineTexts.h"
#include "core/WatchLog.h"
#include "core/WindowTexts.h"
#include "platform/LoginEntry.h"
#include "platform/Processes.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"

namespace orvex::ui {

namespace {

namespace t = text::autoApply;

const QColor kWindowColour(192, 255, 192);
// The log's lines the dialog shows.
constexpr std::size_t kLogLinesShown = 8;
// 1 << 20 is 1,048,576 bytes. This limit goes to readFile for a profile file the user picked; text
// taken from the window's settings never passes through it.
constexpr std::size_t kProfileLimit = 1 << 20;

} // namespace

// Builds the widgets from top to bottom, then fills them through refresh(). The dialog keeps only
// references to `setup` and `fileSystem`, so both must outlive it. `windowProfile` is stored, not
// called: activate() runs it on the click, so the text reflects the window's settings at that
// moment.
AutoApplyDialog::AutoApplyDialog(QWidget *parent, autoapply::AutoApplySetup &setup,
                                 FileSystem &fileSystem, std::string program,
                                 std::function<std::string()> windowProfile)
    : QDialog(parent),
      m_setup(setup),
      m_fileSystem(fileSystem),
      m_program(std::move(program)),
      m_windowProfile(std::move(windowProfile))
{
    setObjectName(QStringLiteral("autoApply"));
    setWindowTitle(toQString(t::kTitle));
    setFont(designFont());
    fillBackground(this, kWindowColour);
    auto *layout = new QVBoxLayout(this);

    // Both radio buttons have the dialog as parent, so Qt makes them exclusive: checking one
    // unchecks the other. That is why activate() needs to test only this one.
    m_windowSettings = new QRadioButton(toQString(t::kWindowSettings), this);
    m_windowSettings->setChecked(true);
    layout->addWidget(m_windowSettings);
    auto *fileRow = new QHBoxLayout;
    m_profileFile = new QRadioButton(toQString(t::kProfileFile), this);
    m_path = new QLineEdit(this);
    m_path->setAccessibleName(toQString(t::kProfileFile));
    m_path->setMinimumWidth(260);
    auto *choose = new QPushButton(toQString(t::kChooseProfile), this);
    fileRow->addWidget(m_profileFile);
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(choose);
    layout->addLayout(fileRow);
    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // leaves the choice of source alone. The file chooser below therefore has to check the radio
    // button itself.
    connect(m_path, &QLineEdit::textEdited, this, [this] { m_profileFile->setChecked(true); });
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(
                this, toQString(text::timeMachine::kLoadProfileTitle), m_path->text(),
                toQString(text::timeMachine::kProfileFilter), nullptr,
                QFileDialog::DontUseNativeDialog);
        // Cancelling the file dialog gives an empty string; the path and the selected source then
        // stay as they were.
        if (chosen.isEmpty())
            return;
        m_path->setText(QDir::toNativeSeparators(chosen));
        m_profileFile->setChecked(true);
    });

    layout->addWidget(new QLabel(toQString(t::kGroups), this));
    // The groups of « Charger un profil », captioned as the page buttons are.
    const char *captions[] = { windowText::kGeneralButton, windowText::kFmButton,
                               windowText::kParametersButton, windowText::kEqualizerButton,
                               windowText::kSoundButton };
    auto *groupRow = new QHBoxLayout;
    for (const char *caption : captions) {
        auto *box = new QCheckBox(toQString(caption), this);
        box->setChecked(true);
        groupRow->addWidget(box);
        // A box's position here is the numeric value of its bindings::Group: group() indexes with
        // the enum and activate() casts the index back. The captions must keep the enum's order,
        // or a box would select another group than its caption says.
        m_groups.push_back(box);
    }
    layout->addLayout(groupRow);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("autoApplyState"));
    m_state->setWordWrap(true);
    m_copy = new QLabel(this);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    layout->addWidget(m_state);
    layout->addWidget(m_copy);
    layout->addWidget(new QLabel(toQString(t::kLastEvents), this));
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_log->setAccessibleName(toQString(t::kLastEvents));
    // Room for about five lines plus 12 pixels for the edges: a line spacing of 15 gives 15 * 5 +
    // 12 = 87 pixels. refresh() loads up to eight lines, so the view scrolls for the rest.
    m_log->setFixedHeight(m_log->fontMetrics().lineSpacing() * 5 + 12);
    layout->addWidget(m_log);
    layout->addWidget(m_message);

    auto *buttons = new QDialogButtonBox(this);
    // A button with ActionRole does not end the dialog, so the result of either action stays
    // readable in the state, message and log. Only the RejectRole button reaches reject().
    m_activate = buttons->addButton(toQString(t::kActivate), QDialogButtonBox::ActionRole);
    m_deactivate = buttons->addButton(toQString(t::kDeactivate), QDialogButtonBox::ActionRole);
    QPushButton *close =
            buttons->addButton(toQString(text::timeMachine::kClose), QDialogButtonBox::RejectRole);
    // Enter in the path field goes to the default button, so it closes the dialog and does not
    // change the login setup.
    close->setDefault(true);
    connect(m_activate, &QPushButton::clicked, this, [this] { activate(); });
    connect(m_deactivate, &QPushButton::clicked, this, [this] { deactivate(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Must come last: refresh() writes to the state, copy and log widgets and to the deactivate
    // button, which all have to exist by then.
    refresh();
}

QCheckBox *AutoApplyDialog::group(bindings::Group group) const
{
    // at() throws std::out_of_range for a group that has no box.
    return m_groups.at(static_cast<std::size_t>(group));
}

void AutoApplyDialog::refresh()
{
    // state() gives either an error text or the state itself. After an error the text takes the
    // place of the state line and the copy line is emptied, while the deactivate button keeps its
    // last enabled setting. The log is read in both cases.
    const auto read = m_setup.state();
    if (const auto *failed = std::get_if<std::string>(&read)) {
        m_state->setText(toQString(*failed));
        m_copy->clear();
    } else {
        const auto &state = std::get<autoapply::AutoApplyState>(read);
        m_state->setText(toQString(autoapply::stateLine(state)));
        m_copy->setText(state.command ? toQString(filled(t::kCopyUsed, { state.command->profile }))
                                      : QString());
        // Hidden without a command, so that the empty label takes no space in the layout.
        m_copy->setVisible(state.command.has_value());
        // Stays enabled when the kind is Off but something is still running, so the user can still
        // ask for it to be stopped.
        m_deactivate->setEnabled(state.kind != autoapply::AutoApplyState::Kind::Off
                                 || state.running.has_value());
    }
    QStringList lines;
    for (const std::string &line :
         autoapply::WatchLog(m_fileSystem, m_setup.dataFolder()).last(kLogLinesShown))
        lines.append(toQString(line));
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
}

void AutoApplyDialog::activate()
{
    std::set<bindings::Group> groups;
    // Collects the checked boxes as groups. With only box 1 unchecked, for example, the set holds
    // groups 0, 2, 3 and 4 and is passed on as it is.
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i]->isChecked())
            groups.insert(static_cast<bindings::Group>(i));
    // All five: no --only, so a group added later is applied too.
    if (groups.size() == m_groups.size())
        groups.clear();
    std::string profile;
    std::string source;
    if (m_windowSettings->isChecked()) {
        profile = m_windowProfile();
        source = t::kWindowSettings;
    } else {
        source = m_path->text().toStdString();
        // An unreadable file ends the method before m_setup.activate() is called, so the existing
        // setup is left alone and only the message changes.
        auto bytes = m_fileSystem.readFile(source, kProfileLimit);
        if (!bytes) {
            m_message->setText(toQString(
                    filled(t::kProfileUnreadable, { source, text::reason(bytes.error()) })));
            return;
        }
        profile.assign(bytes.value().begin(), bytes.value().end());
    }
    // The bytes are a view into `profile`, which lives until the end of this method. The result
    // holds an error text on failure and nothing on success.
    const auto failed = m_setup.activate(
            m_program, { reinterpret_cast<const std::uint8_t *>(profile.data()), profile.size() },
            source, groups);
    // Success clears the line, so an error from an earlier attempt does not linger. The refresh
    // that follows runs after a failure too, showing what the system reports rather than what was
    // asked for.
    m_message->setText(failed ? toQString(*failed) : QString());
    refresh();
}

void AutoApplyDialog::deactivate()
{
    const auto failed = m_setup.deactivate();
    m_message->setText(failed ? toQString(*failed) : QString());
    refresh();
}

QAction *addAutoApplyEntry(QMenu *menu, MainWindow &window, FileSystem &fileSystem)
{
    auto *action = new QAction(toQString(t::kMenuEntry), menu);
    menu->addSeparator();
    menu->addAction(action);
    // `window` is also the connection's context object, so the connection ends with it.
    // `fileSystem` is captured by reference and must live as long as the action can be triggered.
    QObject::connect(action, &QAction::triggered, &window, [&window, &fileSystem] {
        // The setup refers to the entry and the processes, and the dialog refers to the setup.
        // Declared in this order, they are destroyed in reverse, the dialog first. exec() returns
        // only once the dialog is closed, so these locals outlast its use.
        std::unique_ptr<LoginEntry> entry = makeSystemLoginEntry(fileSystem);
        std::unique_ptr<Processes> processes = makeSystemProcesses();
        autoapply::AutoApplySetup setup(fileSystem, *entry, *processes);
        AutoApplyDialog dialog(&window, setup, fileSystem,
                               fileSystem.join(fileSystem.programFolder(), autoapply::kStarterName),
                               [&window] { return profile::write(window.model().image()); });
        dialog.exec();
    });
    return action;
}

} // namespace orvex::ui
