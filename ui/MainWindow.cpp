// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include <iterator>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "core/HelpTexts.h"
#include "core/Messages.h"
#include "ui/Accessibility.h"
#include "ui/AppIcon.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/HelpDialog.h"
#include "ui/HintLine.h"
#include "ui/Page.h"
#include "ui/ParametersPage.h"
#include "ui/SoundEffectsPage.h"
#include "ui/EjectEntry.h"
#include "ui/PlayerChooser.h"
#include "ui/TimeMachine.h"
#include "ui/Twips.h"

namespace orvex::ui {

const QString MainWindow::kTitle = QString::fromUtf8(text::window::kTitle);
// Wide and tall enough for every control: the rows end at 6855 twips, the hint
// line at 7455.
const QSize MainWindow::kClientSize { twips(6855), twips(7455) };

namespace {

const QColor kWindowColour(192, 255, 192);

// One button of the two rows, with position and width in twips. The strings are UTF-8 and are
// converted when the button is made.
struct CommandButton
{
    const char *name;
    const char *caption;
    int left, top, width;
    const char *hint;
};

// Shared by both rows. The second row starts at 360, so the rows overlap by 15 twips; neighbours
// in a row do too, as the first button ends at 1335 and the next starts at 1320. Adjoining edges
// thus coincide instead of doubling.
constexpr int kButtonHeight = 375;

// The two rows of buttons, in the order the keyboard visits them.
const CommandButton kPageButtons[] = {
    { "Command5", windowText::kGeneralButton, 0, 0, 1335, windowText::kGeneralHint },
    { "Command6", windowText::kFmButton, 1320, 0, 1335, windowText::kFmHint },
    { "Command3", windowText::kParametersButton, 2640, 0, 1335, windowText::kParametersHint },
    { "show_egal", windowText::kEqualizerButton, 3960, 0, 1455, windowText::kEqualizerHint },
    { "Command9", windowText::kSoundButton, 5400, 0, 1455, windowText::kSoundHint },
};
// The order is also relied on by buildButtons(), which picks buttons out by position: 0 reloads, 1
// writes, 2 loads a backup, 3 saves one, 4 ends. Moving or inserting a row means changing those
// indexes and the size of the array there.
const CommandButton kFileButtons[] = {
    { "Command1", windowText::kReloadButton, 0, 360, 1335, windowText::kReloadHint },
    { "enreg_orvex", windowText::kWriteButton, 1320, 360, 1335, windowText::kWriteHint },
    { "Command2", windowText::kLoadBackupButton, 2640, 360, 1335, windowText::kLoadBackupHint },
    { "Command8", windowText::kSaveBackupButton, 3960, 360, 1455, windowText::kSaveBackupHint },
    { "fin", windowText::kEndButton, 5400, 360, 1455, windowText::kEndHint },
};

// What each page button shows, in the order of kPageButtons.
constexpr MainWindow::Page kPageOfButton[] = {
    MainWindow::Page::General,   MainWindow::Page::FmPresets,    MainWindow::Page::Parameters,
    MainWindow::Page::Equalizer, MainWindow::Page::SoundEffects,
};

} // namespace

MainWindow::MainWindow(EditorModel &model, MessageBoxes &messages)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages),
      m_model(model)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitle);
    setWindowIcon(appIcon());
    setFixedSize(kClientSize);
    fillBackground(this, kWindowColour);
    setFont(designFont());

    m_status = makeLabel(this, QStringLiteral("Label10"), QString(), twipsRect(0, 720, 6855, 375));
    readAsShown(m_status, toQString(windowText::kStatusLineName));
    m_status->setWordWrap(true);

    m_hintLabel =
            makeLabel(this, QStringLiteral("Label13"), QString(), twipsRect(0, 6840, 6855, 615));
    readAsShown(m_hintLabel, toQString(windowText::kHintLineName));
    m_hintLabel->setWordWrap(true);
    m_hints = new HintLine(this, m_hintLabel);
    m_hints->addClearing(m_status);

    buildButtons();

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pageArea"));
    m_pages->setGeometry(FramePage::area());
    m_general = new GeneralPage(m_pages, m_model);
    m_pages->addWidget(m_general);
    m_hints->addBackground(m_pages);
    m_hints->addBackground(m_general);
    HintLine::giveHint(m_general->contactLabel(), toQString(windowText::kContactHint));
    m_hintLabel->raise();
    setReadingOrder(this);
    pressButtonsOnEnter();
    m_model.observe(this);
    m_timeMachine = new TimeMachine(*this, m_model.transfers().fileSystem());
    m_playerChooser = new PlayerChooser(*this, m_model);
    m_model.transfers().fileSystem().setRewriteWaiting([this] { return drawWhileWriting(); });
    m_ejectEntry = new EjectEntry(*this, m_model, m_model.transfers().fileSystem());
    addHelp();
}

// F1 and the menu's last entry open the help, window-modal.
void MainWindow::addHelp()
{
    auto *entry = new QAction(toQString(text::help::kMenuEntry), this);
    entry->setObjectName(QStringLiteral("helpEntry"));
    connect(entry, &QAction::triggered, this, &MainWindow::showHelp);
    m_timeMachine->menu()->addSeparator();
    m_timeMachine->menu()->addAction(entry);
    // The key apart from the entry, whose caption names it already.
    auto *key = new QAction(this);
    key->setShortcut(QKeySequence(Qt::Key_F1));
    key->setShortcutContext(Qt::WindowShortcut);
    connect(key, &QAction::triggered, this, &MainWindow::showHelp);
    addAction(key);
}

void MainWindow::showHelp()
{
    auto *help = new HelpDialog(this);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->open();
}

// The pages observe the model: they go first.
MainWindow::~MainWindow()
{
    m_model.transfers().fileSystem().setRewriteWaiting({});
    m_model.forget(this);
    delete m_ejectEntry;
    delete m_playerChooser;
    delete m_timeMachine;
    delete m_pages;
}

void MainWindow::buildButtons()
{
    int page = 0;
    for (const auto &spec : kPageButtons) {
        auto *button =
                makeButton(this, QString::fromUtf8(spec.name), QString::fromUtf8(spec.caption),
                           twipsRect(spec.left, spec.top, spec.width, kButtonHeight));
        HintLine::giveHint(button, QString::fromUtf8(spec.hint));
        // Walks kPageOfButton in step with the button table, so the two must have the same length
        // and order: "show_egal" is at index 3 and gets Page::Equalizer. The value is captured by
        // copy, which gives each button its own page.
        const Page shown = kPageOfButton[page++];
        connect(button, &QPushButton::clicked, this, [this, shown] { showPage(shown); });
    }
    QPushButton *file[5];
    int i = 0;
    for (const auto &spec : kFileButtons) {
        file[i] = makeButton(this, QString::fromUtf8(spec.name), QString::fromUtf8(spec.caption),
                             twipsRect(spec.left, spec.top, spec.width, kButtonHeight));
        HintLine::giveHint(file[i], QString::fromUtf8(spec.hint));
        ++i;
    }
    // Kept as members because changed() enables and disables these two, and showEvent() gives the
    // End button the focus.
    m_write = file[1];
    m_loadBackup = file[2];
    m_end = file[4];
    connect(file[0], &QPushButton::clicked, this, [this] { m_model.reload(); });
    connect(m_write, &QPushButton::clicked, this, [this] { m_model.writeDevice(); });
    connect(m_loadBackup, &QPushButton::clicked, this, [this] { m_model.loadBackup(); });
    connect(file[3], &QPushButton::clicked, this, [this] { m_model.saveBackup(); });
    // Ends at once: nothing is asked and nothing is written to the player
    // (main() keeps edits not written in our data folder).
    connect(m_end, &QPushButton::clicked, this, &QWidget::close);
}

// Brings a page to the front, creating it on the first request. madePage() takes the member
// pointer by reference and fills it in, so a later request finds the same page with its state
// intact.
void MainWindow::showPage(Page page)
{
    QWidget *shown = nullptr;
    switch (page) {
    case Page::General:
        shown = m_general;
        break;
    case Page::FmPresets:
        shown = &madePage(m_fmPresets);
        break;
    case Page::Parameters:
        shown = &madePage(m_parameters);
        break;
    case Page::Equalizer:
        shown = &madePage(m_equalizer);
        break;
    case Page::SoundEffects:
        shown = &madePage(m_soundEffects);
        break;
    }
    m_pages->setCurrentWidget(shown);
}

// A page made late reads the model as it stands; showing it changes nothing.
template<class PageWidget>
PageWidget &MainWindow::madePage(PageWidget *&page)
{
    if (!page) {
        page = new PageWidget(m_pages, m_model);
        m_pages->addWidget(page);
        // Tab reaches the new page's controls in reading order too.
        setReadingOrder(this);
    }
    return *page;
}

void MainWindow::changed(const ModelChange &change)
{
    switch (change.what) {
    case ModelChange::What::Status:
        m_status->setText(QString::fromStdString(m_model.status()));
        break;
    case ModelChange::What::Buttons:
        setButtonEnabled(m_write, m_model.writeEnabled());
        setButtonEnabled(m_loadBackup, m_model.backupAvailable());
        break;
    case ModelChange::What::FoundDrive:
        m_general->showFoundPath(QString::fromStdString(m_model.foundDrive()));
        break;
    default:
        break;
    }
}

// A focused button that is disabled would hand the focus on to the next
// control, and the next key would press it: after "Ecrire orvex" that is
// "Lire sauvegarde", which loads the backup over the edits. The focus goes to
// the button of the page shown instead, whose press changes nothing.
void MainWindow::setButtonEnabled(QPushButton *button, bool enabled)
{
    if (!enabled && focusWidget() == button)
        shownPageButton()->setFocus(Qt::OtherFocusReason);
    button->setEnabled(enabled);
}

QPushButton *MainWindow::shownPageButton() const
{
    const QWidget *shown = m_pages->currentWidget();
    const QWidget *pages[] = { m_general, m_fmPresets, m_parameters, m_equalizer, m_soundEffects };
    for (std::size_t i = 0; i < std::size(kPageButtons); ++i)
        if (pages[static_cast<int>(kPageOfButton[i])] == shown)
            return findChild<QPushButton *>(QString::fromUtf8(kPageButtons[i].name));
    return findChild<QPushButton *>(QString::fromUtf8(kPageButtons[0].name));
}

// While "Ecrire orvex" waits on the player's drive the window is drawn and
// answers "Fin" and its close button, which end the program at once; the
// user's other input is dropped (the model refuses the rest). Returns
// whether to go on waiting.
bool MainWindow::drawWhileWriting()
{
    // Not a code QCoreApplication::exit is given: any other one, or -1
    // from a loop started after the program was asked to end, stops the wait.
    constexpr int kGoOn = 0x4f52;
    qApp->installEventFilter(this);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(kGoOn); });
    const int ended = loop.exec();
    qApp->removeEventFilter(this);
    return ended == kGoOn && isVisible();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // The native window hands its input on to the widget under it.
        return !watched->isWindowType() && watched != m_end;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown again, for instance after being minimised. The End button takes the
    // focus only the first time, so later the focus stays where the user left it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_end->setFocus();
    }
}

} // namespace orvex::ui
