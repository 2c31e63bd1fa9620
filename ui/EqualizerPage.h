// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/Equalizer.h"
#include "core/Layout.h"
#include "core/SliderLoads.h"
#include "ui/Page.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// The "Egaliseur" page: the frame `egaliseur`, hidden until its page button
// shows it. The active mode is an option group; the chooser picks one of the
// eleven stored curves, whose five band gains the sliders edit in place.
class EqualizerPage : public FramePage
{
    Q_OBJECT
public:
    EqualizerPage(QWidget *parent, EditorContext &context);

    // Fills the preset chooser and chooses its first entry, before any load.
    void fillPresetChooser();

    // The built-in curves become known, then the active mode and the chosen
    // preset's gains are shown.
    void load() override;

    // The sliders stand where `sliders` do, as if the page had shown every
    // load they stood in for; nothing is stored. The labels and which bands
    // are beyond their slider follow from the next gains shown.
    void placeSliders(const sliderload::BandSliders &sliders);

    // Shows the five gains of the chosen preset.
    void showPresetGains();
    // The preset whose name the chooser shows; none while the user's typed
    // text names no preset.
    std::optional<std::size_t> chosenPreset() const;

    QComboBox *presetChooser() const { return m_chooser; } // Combo1
    TopMaxScrollBar *bandSlider(std::size_t band) const
    {
        return m_bands.at(band).slider;
    } // VScroll1(b)
    QLabel *bandLabel(std::size_t band) const { return m_bands.at(band).label; } // Label2(b)
    QPushButton *defaultsButton() const { return m_defaults; } // def_egal
    QPushButton *flatButton() const { return m_flat; } // raz_egali
    OptionGroup *modeGroup() const { return m_mode; } // Option1

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Band
    {
        TopMaxScrollBar *slider = nullptr;
        QLabel *label = nullptr;
        // The label shows a loaded gain the slider cannot take; the slider
        // then does not show what the image holds.
        bool beyondSlider = false;
    };

    void bandChanged(std::size_t band, int gain);
    void moveBand(std::size_t band, int gain); // as a program would set the slider
    void setDefaults();
    void setFlat();
    QComboBox *m_chooser = nullptr;
    std::array<Band, layout::kEqualizerBands> m_bands {};
    QPushButton *m_defaults = nullptr;
    QPushButton *m_flat = nullptr;
    OptionGroup *m_mode = nullptr;
    equalizer::DefaultCurves m_defaultCurves;
};

} // namespace orvex::ui
