#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/Messages.h"
#include "platform/FileSystem.h"
#include "ui/AppIcon.h"
#include "ui/Controls.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/ParametersPage.h"
#include "ui/SoundEffectsPage.h"
#include "ui/Twips.h"

namespace orvex::ui {

const QString MainWindow::kTitle = QStringLiteral("Paramètrage ORVEX firm. 3.296 (V2.0.)");
// Wide and tall enough for every control: the rows end at 6855 twips, the hint
// line at 7455.
const QSize MainWindow::kClientSize{twips(6855), twips(7455)};

namespace {

const QColor kWindowColour(192, 255, 192);

struct ButtonSpec {
    const char* name;
    const char* caption;
    int left, top, width;
    const char* hint;
};

constexpr int kButtonHeight = 375;

// The two rows of buttons, in the order the keyboard visits them.
const ButtonSpec kPageButtons[] = {
    {"Command5", "Général", 0, 0, 1335,
     "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"},
    {"Command6", "Fréquences FM", 1320, 0, 1335,
     "En appuyant sur ce bouton, vous avez accès aux modifications des fréquences FM"},
    {"Command3", "Paramètres", 2640, 0, 1335,
     "En appuyant sur ce bouton, vous avez accès aux modifications de différents paramètres"},
    {"show_egal", "Egaliseur", 3960, 0, 1455,
     "En appuyant sur ce bouton, vous avez accès aux modifications de l'égaliseur"},
    {"Command9", "WOW-SRS-3D", 5400, 0, 1455,
     "En appuyant sur ce bouton, vous avez accès aux modifications des paramêtres son 3D"},
};
const ButtonSpec kFileButtons[] = {
    {"Command1", "lire orvex", 0, 360, 1335,
     "En appuyant sur ce bouton, vous rechargez les infos qui sont stockées sur l'ORVEX"},
    {"enreg_orvex", "Ecrire orvex", 1320, 360, 1335,
     "en appuyant sur ce bouton, vous enregistrez vos modifications sur l'ORVEX"},
    {"Command2", "Lire sauvegarde", 2640, 360, 1335,
     "En appuyant sur ce bouton, vous chargez les informations que vous aviez sauvegardée sur votre disque dur"},
    {"Command8", "Sauvegarde ", 3960, 360, 1455,
     "En appuyant sur ce bouton, vous sauvegardez les informations courantes sur votre disque dur"},
    {"fin", "Fin", 5400, 360, 1455,
     "En appuyant sur ce bouton, vous mettez fin au programme de paramétrage de votre ORVEX"},
};
const char* const kContactHint = "Vous pouvez envoyer toutes remarques ou suggestions à cette adresse";

constexpr MainWindow::Page kPageOrder[] = {
    MainWindow::Page::General, MainWindow::Page::FmPresets, MainWindow::Page::Parameters,
    MainWindow::Page::Equalizer, MainWindow::Page::SoundEffects,
};

// The design's 8-point MS Sans Serif: the captions were laid out for its
// narrow letters, so where it is missing a sans serif of the same widths
// stands in, the first of these that is installed.
const QStringList kStandIns{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                            QStringLiteral("DejaVu Sans Condensed")};

QFont designFont()
{
    const QString designFamily = QStringLiteral("MS Sans Serif");
    static const bool substituted = [&designFamily] {
        QFont::insertSubstitutions(designFamily, kStandIns);
        return true;
    }();
    (void)substituted;
    QFont font(designFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    // The font Qt's substitution would end on, named at once: a missing family
    // makes every font load ask the system for its nearest fonts first.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : QStringList{designFamily} + kStandIns) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    return font;
}

} // namespace

MainWindow::MainWindow(FileSystem& fileSystem, MessageBoxes& messages)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages), m_transfers(fileSystem, *this),
      m_stations(fileSystem, m_transfers.programFolder() + StationList::kFileName,
                 [] { QCoreApplication::processEvents(); }),
      m_context{m_transfers.image(), [this](const QString& text) { setStatus(text); }, messages, m_refresh,
                &m_stations}
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitle);
    setWindowIcon(appIcon());
    setFixedSize(kClientSize);
    fillBackground(this, kWindowColour);
    setFont(designFont());

    m_status = makeLabel(this, QStringLiteral("Label10"), QString(), twipsRect(0, 720, 6855, 375));
    m_status->setAccessibleName(QStringLiteral("ligne d'état"));
    m_status->setWordWrap(true);

    m_hintLabel = makeLabel(this, QStringLiteral("Label13"), QString(), twipsRect(0, 6840, 6855, 615));
    m_hintLabel->setAccessibleName(QStringLiteral("ligne d'aide"));
    m_hintLabel->setWordWrap(true);
    m_hints = new HintLine(this, m_hintLabel);
    m_hints->addClearing(m_status);

    buildButtons();

    m_general = new GeneralPage(this, m_context);
    m_hints->addHint(m_general->contactLabel(), QString::fromUtf8(kContactHint));
    // Created after the General page's controls, so they cover them.
    m_fmPresets = new FmPresetsPage(this, m_context);
    m_parameters = new ParametersPage(this, m_context);
    m_equalizer = new EqualizerPage(this, m_context);
    m_soundEffects = new SoundEffectsPage(this, m_context);
    m_hintLabel->raise();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildButtons()
{
    int page = 0;
    for (const auto& spec : kPageButtons) {
        auto* button = makeButton(this, QString::fromUtf8(spec.name), QString::fromUtf8(spec.caption),
                                  twipsRect(spec.left, spec.top, spec.width, kButtonHeight));
        m_hints->addHint(button, QString::fromUtf8(spec.hint));
        const Page shown = kPageOrder[page++];
        connect(button, &QPushButton::clicked, this, [this, shown] { showPage(shown); });
    }
    QPushButton* file[5];
    int i = 0;
    for (const auto& spec : kFileButtons) {
        file[i] = makeButton(this, QString::fromUtf8(spec.name), QString::fromUtf8(spec.caption),
                             twipsRect(spec.left, spec.top, spec.width, kButtonHeight));
        m_hints->addHint(file[i], QString::fromUtf8(spec.hint));
        ++i;
    }
    m_reload = file[0];
    m_write = file[1];
    m_loadBackup = file[2];
    m_saveBackup = file[3];
    m_end = file[4];
    connect(m_reload, &QPushButton::clicked, this, [this] { m_transfers.finInit(); });
    connect(m_write, &QPushButton::clicked, this, [this] { m_transfers.writeDevice(); });
    connect(m_loadBackup, &QPushButton::clicked, this, [this] { m_transfers.loadBackup(); });
    connect(m_saveBackup, &QPushButton::clicked, this, [this] { m_transfers.saveBackup(); });
    // Ends at once: nothing is asked and nothing is written.
    connect(m_end, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::showPage(Page page)
{
    m_general->contrastFrame()->setVisible(page == Page::General);
    m_general->abRecFrame()->setVisible(page == Page::General);
    m_fmPresets->setVisible(page == Page::FmPresets);
    m_parameters->setVisible(page == Page::Parameters);
    m_equalizer->setVisible(page == Page::Equalizer);
    m_soundEffects->setVisible(page == Page::SoundEffects);
}

QString MainWindow::status() const { return m_status->text(); }

void MainWindow::setStatus(const QString& text) { m_status->setText(text); }

void MainWindow::showStatus(const std::string& text) { setStatus(QString::fromStdString(text)); }

void MainWindow::showMessage(const std::string& text) { m_messages.show(QString::fromStdString(text)); }

void MainWindow::refreshFromImage() { m_refresh.run(); }

void MainWindow::setWriteEnabled(bool enabled) { m_write->setEnabled(enabled); }

void MainWindow::setBackupAvailable(bool available) { m_loadBackup->setEnabled(available); }

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_end->setFocus();
    }
}

} // namespace orvex::ui
