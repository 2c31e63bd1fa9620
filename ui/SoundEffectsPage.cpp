// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SoundEffectsPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/SliderRanges.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/TopMaxScrollBar.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

const QColor kPageColour(255, 192, 192);

struct Rect
{
    int left, top, width, height;
    QRect pixels() const { return twipsRect(left, top, width, height); }
};

// A level slider in its frame, over the label that shows its value
// (rectangles in twips: the frame's in the page, the others' in the frame).
struct LevelPlace
{
    const char *key;
    const char *frame;
    Rect frameRect;
    const char *slider;
    Rect sliderRect;
    const char *sliderName; // heard by a screen reader
    const char *label;
    Rect labelRect;
    const char *labelText; // before a value is shown
    const char *labelName;
};

// clang-format off
const LevelPlace kLevels[] = {
    { "sound.bass", "Frame11", { 120, 240, 2055, 3615 }, "VScroll3", { 120, 480, 735, 2655 }, windowText::kBassSliderName, "Label15", { 240, 3240, 375, 255 }, " ", windowText::kBassLevelName },
    { "sound.3d", "Frame12", { 2160, 240, 2295, 3615 }, "VScroll4", { 240, 480, 735, 2655 }, windowText::k3DSliderName, "Label17", { 480, 3240, 375, 255 }, "", windowText::k3DLevelName },
};
// clang-format on

using OptionPlace = QRect (*)(int index);

QRect outputOption(int i)
{
    return twipsRect(120, 360 + 360 * i, i == 5 ? 1935 : 1575, 255);
}

QRect focusOption(int i)
{
    return i == 0 ? twipsRect(240, 360, 1335, 255) : twipsRect(1800, 360, 1935, 255);
}

struct GroupPlace
{
    const char *key;
    const char *frame;
    Rect frameRect;
    const char *options;
    OptionPlace place;
};

// clang-format off
const GroupPlace kGroups[] = {
    { "sound.output", "Frame7", { 4440, 240, 2295, 3615 }, "Option9", outputOption },
    { "sound.focus", "Frame10", { 120, 3960, 6495, 975 }, "Option10", focusOption },
};
// clang-format on

} // namespace

SoundEffectsPage::SoundEffectsPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("srs"), toQString(windowText::kSoundPage), kPageColour,
                model)
{
    for (const LevelPlace &place : kLevels) {
        const bindings::Binding &row = *bindings::find(place.key);
        QGroupBox *frame = makeFrame(this, QString::fromLatin1(place.frame), captionOf(row),
                                     place.frameRect.pixels());
        fillBackground(frame, kPageColour);
        const SliderRange range { row.range.high, row.range.low, *row.initial };
        auto *slider = new TopMaxScrollBar(frame, QString::fromLatin1(place.slider), range);
        slider->setGeometry(place.sliderRect.pixels());
        slider->setAccessibleName(toQString(place.sliderName));
        QLabel *label = makeLabel(frame, QString::fromLatin1(place.label),
                                  toQString(place.labelText), place.labelRect.pixels());
        readAsShown(label, toQString(place.labelName));
        slider->onChange([this, &row](int level) { m_model.moveSlider(row, level); });
        m_levels.append({ &row, slider, label });
    }
    for (const GroupPlace &place : kGroups) {
        const bindings::Binding &row = *bindings::find(place.key);
        QGroupBox *frame = makeFrame(this, QString::fromLatin1(place.frame), captionOf(row),
                                     place.frameRect.pixels());
        fillBackground(frame, kPageColour);
        auto *group = new OptionGroup(frame, QString::fromLatin1(place.options), row, model);
        for (int i = 0; i < group->count(); ++i)
            group->option(i)->setGeometry(place.place(i));
        m_groups.append(group);
    }
    showModel();
}

void SoundEffectsPage::showModel()
{
    for (const LevelControl &control : m_levels)
        showLevel(control);
    for (OptionGroup *group : m_groups)
        group->showModel();
}

void SoundEffectsPage::changed(const ModelChange &change)
{
    if (change.what != ModelChange::What::Control)
        return;
    for (const LevelControl &control : m_levels)
        if (bindings::rowOf(*control.row) == change.index)
            showLevel(control);
    for (OptionGroup *group : m_groups)
        if (bindings::rowOf(group->row()) == change.index)
            group->showModel();
}

void SoundEffectsPage::showLevel(const LevelControl &control)
{
    const EditorModel::Slider &shown = m_model.slider(*control.row);
    const QSignalBlocker quiet(control.slider);
    control.slider->setShownValue(shown.position);
    control.label->setText(QString::fromStdString(shown.label));
}

} // namespace orvex::ui
