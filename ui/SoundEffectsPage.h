// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/Layout.h"
#include "core/SliderLoads.h"
#include "ui/Page.h"

class QLabel;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// The "WOW-SRS" page: the frame `srs`, hidden until its page button shows it.
// Two level sliders (bass and 3D sound) stored as level codes, and the
// headphone type and focus option groups.
class SoundEffectsPage : public FramePage
{
    Q_OBJECT
public:
    SoundEffectsPage(QWidget *parent, EditorContext &context);

    // Focus and headphone type, then bass, then 3D sound: each slider is set
    // before its label shows the level.
    void load() override;

    // The sliders stand where `sliders` do, as if the page had shown every
    // load they stood in for; nothing is stored.
    void placeSliders(const sliderload::LevelSliders &sliders);

    TopMaxScrollBar *bassSlider() const { return m_bass.slider; } // VScroll3
    QLabel *bassLabel() const { return m_bass.label; } // Label15
    TopMaxScrollBar *sound3DSlider() const { return m_sound3D.slider; } // VScroll4
    QLabel *sound3DLabel() const { return m_sound3D.label; } // Label17
    OptionGroup *outputTypeGroup() const { return m_outputType; } // Option9
    OptionGroup *focusGroup() const { return m_focus; } // Option10

private:
    struct LevelControl
    {
        layout::Field field;
        TopMaxScrollBar *slider = nullptr;
        QLabel *label = nullptr;
    };

    void levelChanged(const LevelControl &control, int level);
    void loadLevel(const LevelControl &control);

    LevelControl m_bass { layout::Field::Bass };
    LevelControl m_sound3D { layout::Field::Sound3D };
    OptionGroup *m_outputType = nullptr;
    OptionGroup *m_focus = nullptr;
};

} // namespace orvex::ui
