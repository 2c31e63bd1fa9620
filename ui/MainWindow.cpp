// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "core/Messages.h"
#include "platform/FileSystem.h"
#include "ui/Accessibility.h"
#include "ui/AppIcon.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/DesignFont.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/Page.h"
#include "ui/ParametersPage.h"
#include "ui/SoundEffectsPage.h"
#include "ui/Twips.h"

namespace orvex::ui {

const QString MainWindow::kTitle = QString::fromUtf8(text::window::kTitle);
// Wide and tall enough for every control: the rows end at 6855 twips, the hint
// line at 7455.
const QSize MainWindow::kClientSize { twips(6855), twips(7455) };

namespace {

const QColor kWindowColour(192, 255, 192);

struct CommandButton
{
    const char *name;
    const char *caption;
    int left, top, width;
    const char *hint;
};

constexpr int kButtonHeight = 375;

// The two rows of buttons, in the order the keyboard visits them.
const CommandButton kPageButtons[] = {
    { "Command5", windowText::kGeneralButton, 0, 0, 1335, windowText::kGeneralHint },
    { "Command6", windowText::kFmButton, 1320, 0, 1335, windowText::kFmHint },
    { "Command3", windowText::kParametersButton, 2640, 0, 1335, windowText::kParametersHint },
    { "show_egal", windowText::kEqualizerButton, 3960, 0, 1455, windowText::kEqualizerHint },
    { "Command9", windowText::kSoundButton, 5400, 0, 1455, windowText::kSoundHint },
};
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

MainWindow::MainWindow(FileSystem &fileSystem)
    : MainWindow(fileSystem, nullptr, filesBesideProgram(fileSystem))
{
}

MainWindow::MainWindow(FileSystem &fileSystem, const FileLocations &files)
    : MainWindow(fileSystem, nullptr, files)
{
}

MainWindow::MainWindow(FileSystem &fileSystem, MessageBoxes &messages)
    : MainWindow(fileSystem, &messages, filesBesideProgram(fileSystem))
{
}

MainWindow::MainWindow(FileSystem &fileSystem, MessageBoxes &messages, const FileLocations &files)
    : MainWindow(fileSystem, &messages, files)
{
}

MainWindow::MainWindow(FileSystem &fileSystem, MessageBoxes *messages, const FileLocations &files)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint),
      m_ownMessages(messages ? nullptr : std::make_unique<ModalMessageBoxes>(this)),
      m_messages(messages ? *messages : *m_ownMessages),
      m_transfers(fileSystem, *this),
      m_stations(fileSystem, files.stationList, [] { QCoreApplication::processEvents(); }),
      m_context { m_transfers.image(),
                  [this](const QString &text) {
                      if (!m_makingPage)
                          setStatus(text);
                  },
                  m_messages, &m_stations }
{
    m_transfers.setBackupFolder(files.backupFolder);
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
    m_general = new GeneralPage(m_pages, m_context);
    m_pages->addWidget(m_general);
    m_hints->addBackground(m_pages);
    m_hints->addBackground(m_general);
    HintLine::giveHint(m_general->contactLabel(), toQString(windowText::kContactHint));
    m_hintLabel->raise();
    setReadingOrder(this);
    pressButtonsOnEnter();
}

// The pages refer to the image, the station list and the message boxes:
// they go first.
MainWindow::~MainWindow()
{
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
    m_reload = file[0];
    m_write = file[1];
    m_loadBackup = file[2];
    m_saveBackup = file[3];
    m_end = file[4];
    connect(m_reload, &QPushButton::clicked, this, [this] { m_transfers.reload(); });
    connect(m_write, &QPushButton::clicked, this, [this] { writeDevice(); });
    connect(m_loadBackup, &QPushButton::clicked, this, [this] { m_transfers.loadBackup(); });
    connect(m_saveBackup, &QPushButton::clicked, this, [this] { m_transfers.saveBackup(); });
    // Ends at once: nothing is asked and nothing is written.
    connect(m_end, &QPushButton::clicked, this, &QWidget::close);
}

// FM boxes typed into but never validated would otherwise be lost: they are
// validated first, and a box the validation cannot read stops the write.
void MainWindow::writeDevice()
{
    // An FM page not made yet has no box typed into. Refused or not, the
    // press points the next load at the player's file.
    m_transfers.writeDevice(!m_fmPresets || m_fmPresets->validateEditedBoxes());
}

void MainWindow::showPage(Page page)
{
    QWidget *shown = nullptr;
    switch (page) {
    case Page::General:
        shown = m_general;
        break;
    case Page::FmPresets:
        shown = &fmPresets();
        break;
    case Page::Parameters:
        shown = &parameters();
        break;
    case Page::Equalizer:
        shown = &equalizer();
        break;
    case Page::SoundEffects:
        shown = &soundEffects();
        break;
    }
    m_pages->setCurrentWidget(shown);
}

ParametersPage &MainWindow::parameters()
{
    return madePage(m_parameters);
}
EqualizerPage &MainWindow::equalizer()
{
    return madePage(m_equalizer);
}
FmPresetsPage &MainWindow::fmPresets()
{
    return madePage(m_fmPresets);
}
SoundEffectsPage &MainWindow::soundEffects()
{
    return madePage(m_soundEffects);
}

// A page made late shows what it would show had it been made with the
// window: it takes what the window kept for it, then the image, which its
// sliders already stand for, so it stores nothing; the status line is left
// as it is, as showing a page leaves it.
template<class PageWidget>
PageWidget &MainWindow::madePage(PageWidget *&page)
{
    if (!page) {
        m_makingPage = true;
        page = new PageWidget(m_pages, m_context);
        m_pages->addWidget(page);
        prepare(*page);
        if (m_loaded)
            page->load();
        m_makingPage = false;
        // Tab reaches the new page's controls in reading order too.
        setReadingOrder(this);
    }
    return *page;
}

void MainWindow::prepare(FmPresetsPage &page)
{
    if (m_stationChoices)
        page.showStationChoices(*m_stationChoices);
    m_stationChoices.reset();
}

void MainWindow::prepare(ParametersPage &) { }

void MainWindow::prepare(EqualizerPage &page)
{
    page.placeSliders(m_bandSliders);
    if (m_bandSliders.preset)
        page.fillPresetChooser();
}

void MainWindow::prepare(SoundEffectsPage &page)
{
    page.placeSliders(m_levelSliders);
}

void MainWindow::fillPresetChooser()
{
    if (m_equalizer)
        m_equalizer->fillPresetChooser();
    else
        m_bandSliders.fillChooser(m_transfers.image());
}

StationReadResult MainWindow::fillCityChooser()
{
    if (m_fmPresets)
        return m_fmPresets->fillCityChooser();
    StationChoices choices;
    const StationReadResult read = choices.read(&m_stations);
    m_stationChoices = std::move(choices);
    return read;
}

QString MainWindow::status() const
{
    return m_status->text();
}

void MainWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void MainWindow::showStatus(const std::string &text)
{
    setStatus(QString::fromStdString(text));
}

void MainWindow::showMessage(const std::string &text)
{
    m_messages.show(QString::fromStdString(text));
}

void MainWindow::showFailure(const std::string &text, const Error &cause)
{
    m_messages.show(QString::fromStdString(text), cause.detail);
}

// Each page shows only its own fields and rewrites only its own bytes, so the
// pages load one after another, in the file's order of their first field:
// the FM presets (the twenty frequencies, then the preset in use), the
// equalizer (its built-in curves become known before any gain is shown, then
// the active mode, then the chosen preset's five gains), the parameters' six
// groups, the General page (the A<>B-Rec key, then the contrast slider, then
// its label) and the sound effects (focus and headphone type, then bass and
// 3D sound, each slider before its label). A value that moves a control runs
// that control's edit behaviour, as a user's change would.
void MainWindow::refreshFromImage()
{
    m_loaded = true;
    SettingsImage &image = m_transfers.image();
    // The FM and parameters pages' loads store only codes they read back:
    // unmade, they have nothing to do.
    if (m_fmPresets)
        m_fmPresets->load();
    if (m_equalizer)
        m_equalizer->load();
    else
        m_bandSliders.showPresetGains(image);
    if (m_parameters)
        m_parameters->load();
    m_general->load();
    if (m_soundEffects)
        m_soundEffects->load();
    else
        m_levelSliders.load(image);
}

void MainWindow::setWriteEnabled(bool enabled)
{
    m_write->setEnabled(enabled);
}

void MainWindow::setBackupAvailable(bool available)
{
    m_loadBackup->setEnabled(available);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_end->setFocus();
    }
}

} // namespace orvex::ui
