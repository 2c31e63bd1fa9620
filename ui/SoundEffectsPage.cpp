#include "ui/SoundEffectsPage.h"

#include <QLabel>
#include <QRadioButton>

#include "core/Codecs.h"
#include "ui/OptionGroup.h"
#include "ui/Controls.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

const QColor kPageColour(255, 192, 192);
constexpr int kLevelTop = 10;
constexpr int kLevelBottom = 0;
constexpr int kLevelInitial = 5;

QStringList outputTypeCaptions()
{
    return {QStringLiteral("Mini écouteurs"), QStringLiteral("Ecouteurs"),  QStringLiteral("Casque"),
            QStringLiteral("Baffles"),        QStringLiteral("Enceintes"), QStringLiteral("Grandes enceintes")};
}

QStringList focusCaptions() { return {QStringLiteral("graves"), QStringLiteral("Aigües")}; }

} // namespace

SoundEffectsPage::SoundEffectsPage(QWidget* window, EditorContext& context)
    : QGroupBox(QStringLiteral("WOW-SRS"), window), m_context(context)
{
    setObjectName(QStringLiteral("srs"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    fillBackground(this, kPageColour);

    auto* bassFrame = makeFrame(this, QStringLiteral("Frame11"), QStringLiteral("True bass"),
                                    twipsRect(120, 240, 2055, 3615));
    m_bass.slider = new TopMaxScrollBar(bassFrame, QStringLiteral("VScroll3"), kLevelTop, kLevelBottom, kLevelInitial);
    m_bass.slider->setGeometry(twipsRect(120, 480, 735, 2655));
    m_bass.slider->setAccessibleName(QStringLiteral("True bass"));
    m_bass.label = makeLabel(bassFrame, QStringLiteral("Label15"), QStringLiteral(" "),
                                 twipsRect(240, 3240, 375, 255));
    readAsShown(m_bass.label, QStringLiteral("niveau True bass"));

    auto* sound3DFrame = makeFrame(this, QStringLiteral("Frame12"), QStringLiteral("Son 3D"),
                                       twipsRect(2160, 240, 2295, 3615));
    m_sound3D.slider =
        new TopMaxScrollBar(sound3DFrame, QStringLiteral("VScroll4"), kLevelTop, kLevelBottom, kLevelInitial);
    m_sound3D.slider->setGeometry(twipsRect(240, 480, 735, 2655));
    m_sound3D.slider->setAccessibleName(QStringLiteral("Son 3D"));
    m_sound3D.label = makeLabel(sound3DFrame, QStringLiteral("Label17"), QString(),
                                    twipsRect(480, 3240, 375, 255));
    readAsShown(m_sound3D.label, QStringLiteral("niveau Son 3D"));

    auto* outputFrame = makeFrame(this, QStringLiteral("Frame7"), QStringLiteral("Type d'écouteurs"),
                                      twipsRect(4440, 240, 2295, 3615));
    m_outputType = new OptionGroup(outputFrame, QStringLiteral("Option9"), layout::CodeField::OutputType,
                                   outputTypeCaptions(), OptionGroup::StatusRule::Before, context);
    for (int i = 0; i < m_outputType->count(); ++i)
        m_outputType->option(i)->setGeometry(twipsRect(120, 360 + 360 * i, i == 5 ? 1935 : 1575, 255));

    auto* focusFrame =
        makeFrame(this, QStringLiteral("Frame10"), QStringLiteral("Focus"), twipsRect(120, 3960, 6495, 975));
    m_focus = new OptionGroup(focusFrame, QStringLiteral("Option10"), layout::CodeField::Focus, focusCaptions(),
                              OptionGroup::StatusRule::Unchanged, context);
    m_focus->option(0)->setGeometry(twipsRect(240, 360, 1335, 255));
    m_focus->option(1)->setGeometry(twipsRect(1800, 360, 1935, 255));

    for (auto* frame : {bassFrame, sound3DFrame, outputFrame, focusFrame})
        fillBackground(frame, kPageColour);

    for (LevelControl* control : {&m_bass, &m_sound3D})
        control->slider->onChange([this, control](int level) { levelChanged(*control, level); });
    context.refresh.add(refresh::kBassLevel, [this] { refreshLevel(m_bass); });
    context.refresh.add(refresh::kSound3DLevel, [this] { refreshLevel(m_sound3D); });

    hide();
}

// The status line is left alone: moving a sound effect is not announced.
void SoundEffectsPage::levelChanged(const LevelControl& control, int level)
{
    control.label->setText(QString::number(level));
    codec::writeLevel(m_context.image, control.field, level);
}

void SoundEffectsPage::refreshLevel(const LevelControl& control)
{
    // Every decoded level (0..10, or 5 for an unknown high byte) fits the slider.
    control.slider->setShownValue(codec::readLevel(m_context.image, control.field));
    control.label->setText(QString::number(control.slider->shownValue()));
}

} // namespace orvex::ui
