#include "ui/GeneralPage.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// Where users write to and where new versions are published.
const QString kContactLine = QStringLiteral("questions et bugs : orvex-settings@example.org");
const QString kUpdateLine = QStringLiteral("Mise à jour éventuelle : https://example.org/orvex-settings/");

constexpr int kContrastMax = 10;
constexpr int kContrastInitial = 5;

const QStringList kABRecCaptions{
    QStringLiteral("SRS-WOW"),         QStringLiteral("Enregistrement"),    QStringLiteral("Dossier suivant"),
    QStringLiteral("Saut 10 titres"),  QStringLiteral("recule 6 secondes"), QStringLiteral("avance 6 secondes"),
};

} // namespace

GeneralPage::GeneralPage(QWidget* window, EditorContext& context) : QObject(window), m_context(context)
{
    m_contact = makeLabel(window, QStringLiteral("Label14"), kContactLine, twipsRect(0, 1200, 4335, 375));
    m_update = makeLabel(window, QStringLiteral("Label18"), kUpdateLine, twipsRect(0, 1680, 4815, 495));
    m_update->setWordWrap(true);
    makeLabel(window, QStringLiteral("Label12"), QStringLiteral("Disque orvex trouvé :"),
              twipsRect(120, 2640, 1935, 255));

    m_foundPath = makeLabel(window, QStringLiteral("Label11"), QString(), twipsRect(2400, 2520, 1212, 372));
    m_foundPath->setAlignment(Qt::AlignCenter);
    giveBorder(m_foundPath);
    fillBackground(m_foundPath, defaultControlColour());
    readAsShown(m_foundPath, QStringLiteral("Disque orvex trouvé"));

    m_abRecFrame = makeFrame(window, QStringLiteral("Frame13"), QStringLiteral("A<>B-Rec"),
                             twipsRect(0, 3840, 2295, 2895));
    m_abRec = new OptionGroup(m_abRecFrame, QStringLiteral("Option11"), layout::CodeField::ABRecKey, kABRecCaptions,
                              OptionGroup::StatusRule::After, context);
    for (int i = 0; i < m_abRec->count(); ++i)
        m_abRec->option(i)->setGeometry(twipsRect(120, 360 + 240 * i, i >= 4 ? 1935 : 1455, 375));

    m_contrastFrame = makeFrame(window, QStringLiteral("Frame8"), QStringLiteral("Contraste"),
                                twipsRect(2280, 3840, 2175, 2895));
    // 10 at the top; a dragged thumb is taken once, when it is released.
    m_contrast = new TopMaxScrollBar(m_contrastFrame, QStringLiteral("VScroll2"), kContrastMax, 0, kContrastInitial);
    m_contrast->setGeometry(twipsRect(240, 360, 375, 2055));
    m_contrast->setAccessibleName(QStringLiteral("Contraste"));

    m_contrastLabel = makeLabel(m_contrastFrame, QStringLiteral("Label1"), QString(), twipsRect(240, 2520, 375, 255));
    m_contrastLabel->setAlignment(Qt::AlignCenter);
    giveBorder(m_contrastLabel);
    fillBackground(m_contrastLabel, defaultControlColour());
    readAsShown(m_contrastLabel, QStringLiteral("niveau de contraste"));

    // Connected after the initial value: creating the page stores nothing.
    m_contrast->onChange([this](int level) { contrastChanged(level); });
    context.refresh.add(refresh::kContrast, [this] { refreshContrast(); });
    context.refresh.add(refresh::kContrastLabel, [this] { refreshContrastLabel(); });
}

void GeneralPage::showFoundPath(const QString& path)
{
    m_foundPathText = path;
    const int room = m_foundPath->contentsRect().width() - 2;
    m_foundPath->setText(m_foundPath->fontMetrics().elidedText(path, Qt::ElideLeft, room));
    m_foundPath->setToolTip(path);
    m_foundPath->setAccessibleName(path); // heard whole, where the label may shorten it
}

void GeneralPage::contrastChanged(int level)
{
    m_levelBeyondSlider.reset();
    m_contrastLabel->setText(QString::number(level));
    m_context.setStatus(QString::fromUtf8(text::kUnsavedWarning));
    codec::writeContrast(m_context.image, level);
}

void GeneralPage::refreshContrast()
{
    const int level = codec::readContrast(m_context.image);
    if (level > kContrastMax) {
        // The slider cannot take it: leave the slider and the byte, show the level in the label.
        m_levelBeyondSlider = level;
        return;
    }
    m_levelBeyondSlider.reset();
    m_contrast->setShownValue(level);
}

void GeneralPage::refreshContrastLabel()
{
    m_contrastLabel->setText(QString::number(m_levelBeyondSlider.value_or(m_contrast->shownValue())));
}

} // namespace orvex::ui
