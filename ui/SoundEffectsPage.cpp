// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SoundEffectsPage.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/Codecs.h"
#include "core/SliderRanges.h"
#include "ui/OptionGroup.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

// Passed to FramePage for the page and used again for its four frames, so both change together.
const QColor kPageColour(255, 192, 192);

} // namespace

SoundEffectsPage::SoundEffectsPage(QWidget *parent, EditorContext &context)
    : FramePage(parent, QStringLiteral("srs"), toQString(windowText::kSoundPage), kPageColour,
                context)
{
    auto *bassFrame = makeFrame(this, QStringLiteral("Frame11"), toQString(windowText::kBassFrame),
                                twipsRect(120, 240, 2055, 3615));
    m_bass.slider = new TopMaxScrollBar(bassFrame, QStringLiteral("VScroll3"), kLevelRange);
    m_bass.slider->setGeometry(twipsRect(120, 480, 735, 2655));
    m_bass.slider->setAccessibleName(toQString(windowText::kBassSliderName));
    m_bass.label = makeLabel(bassFrame, QStringLiteral("Label15"), QStringLiteral(" "),
                             twipsRect(240, 3240, 375, 255));
    readAsShown(m_bass.label, toQString(windowText::kBassLevelName));

    auto *sound3DFrame = makeFrame(this, QStringLiteral("Frame12"), toQString(windowText::k3DFrame),
                                   twipsRect(2160, 240, 2295, 3615));
    m_sound3D.slider = new TopMaxScrollBar(sound3DFrame, QStringLiteral("VScroll4"), kLevelRange);
    m_sound3D.slider->setGeometry(twipsRect(240, 480, 735, 2655));
    m_sound3D.slider->setAccessibleName(toQString(windowText::k3DSliderName));
    m_sound3D.label = makeLabel(sound3DFrame, QStringLiteral("Label17"), QString(),
                                twipsRect(480, 3240, 375, 255));
    readAsShown(m_sound3D.label, toQString(windowText::k3DLevelName));

    auto *outputFrame =
            makeFrame(this, QStringLiteral("Frame7"), toQString(windowText::kOutputFrame),
                      twipsRect(4440, 240, 2295, 3615));
    m_outputType =
            new OptionGroup(outputFrame, QStringLiteral("Option9"), layout::Field::OutputType,
                            OptionGroup::StatusRule::Before, context);
    // Option 5 alone gets the wider box; its top is 360 + 5 * 360 = 2160, inside the 3615-twip
    // frame.
    for (int i = 0; i < m_outputType->count(); ++i)
        m_outputType->option(i)->setGeometry(
                twipsRect(120, 360 + 360 * i, i == 5 ? 1935 : 1575, 255));

    auto *focusFrame =
            makeFrame(this, QStringLiteral("Frame10"), toQString(windowText::kFocusFrame),
                      twipsRect(120, 3960, 6495, 975));
    m_focus = new OptionGroup(focusFrame, QStringLiteral("Option10"), layout::Field::Focus,
                              OptionGroup::StatusRule::Unchanged, context);
    // The two options sit side by side and are placed one by one; a further option would get no
    // position here.
    m_focus->option(0)->setGeometry(twipsRect(240, 360, 1335, 255));
    m_focus->option(1)->setGeometry(twipsRect(1800, 360, 1935, 255));

    for (auto *frame : { bassFrame, sound3DFrame, outputFrame, focusFrame })
        fillBackground(frame, kPageColour);

    // Connected after the sliders took their starting values, so building the page does not run
    // levelChanged. The lambda copies the pointer, which stays valid because m_bass and m_sound3D
    // are members of the page; capturing the loop variable by reference would leave it dangling.
    for (LevelControl *control : { &m_bass, &m_sound3D })
        control->slider->onChange([this, control](int level) { levelChanged(*control, level); });
}

// loadLevel sets both slider and label, so unlike placeSliders this leaves the two in agreement.
void SoundEffectsPage::load()
{
    m_focus->load();
    m_outputType->load();
    loadLevel(m_bass);
    loadLevel(m_sound3D);
}

void SoundEffectsPage::placeSliders(const sliderload::LevelSliders &sliders)
{
    // Setting a value that differs emits valueChanged, which would run levelChanged and write the
    // level into the image. Both sliders stay blocked until the function returns, so the thumbs
    // move while the image and the labels keep their contents.
    const QSignalBlocker quietBass(m_bass.slider);
    const QSignalBlocker quiet3D(m_sound3D.slider);
    m_bass.slider->setShownValue(sliders.bass);
    m_sound3D.slider->setShownValue(sliders.sound3D);
}

// The status line is left alone: moving a sound effect is not announced.
void SoundEffectsPage::levelChanged(const LevelControl &control, int level)
{
    // Runs for each change of the slider's value, by the user or by setShownValue, unless signals
    // are blocked; a drag counts once, on release.
    control.label->setText(QString::number(level));
    codec::writeLevel(m_context.image, control.field, level);
}

void SoundEffectsPage::loadLevel(const LevelControl &control)
{
    // Every decoded level (0..10, or 5 for an unknown high byte) fits the slider.
    control.slider->setShownValue(codec::readLevel(m_context.image, control.field));
    // Needed even though levelChanged also sets the label: a slider already showing 5 that is
    // given 5 emits nothing, and the label would keep its old text.
    control.label->setText(QString::number(control.slider->shownValue()));
}

} // namespace orvex::ui
