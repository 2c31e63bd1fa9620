#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QGroupBox>

#include "core/Layout.h"
#include "ui/EditorContext.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex::ui {

class OptionGroup;
class TopMaxScrollBar;

// The "Egaliseur" page: the frame `egaliseur`, hidden until its page button
// shows it. The active mode is an option group; the chooser picks one of the
// eleven stored curves, whose five band gains the sliders edit in place.
class EqualizerPage : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kGainTop = 20;
    static constexpr int kGainBottom = -12;

    EqualizerPage(QWidget* window, EditorContext& context);

    // Start-up share: fills the preset chooser and chooses its first entry.
    void startUp();

    // maj_fen_aa: shows the five gains of the chosen preset.
    void showChosenPreset();
    // The preset whose name the chooser shows; none while the user's typed
    // text names no preset.
    std::optional<std::size_t> chosenPreset() const;

    // The built-in curve of a preset, known only once a load has succeeded.
    int defaultCurve(std::size_t band, std::size_t preset) const { return m_defaultCurves.at(band).at(preset); }

    QComboBox* presetChooser() const { return m_chooser; }                    // Combo1
    TopMaxScrollBar* bandSlider(std::size_t band) const { return m_bands.at(band).slider; } // VScroll1(b)
    QLabel* bandLabel(std::size_t band) const { return m_bands.at(band).label; } // Label2(b)
    QPushButton* defaultsButton() const { return m_defaults; }                // def_egal
    QPushButton* flatButton() const { return m_flat; }                        // raz_egali
    OptionGroup* modeGroup() const { return m_mode; }                         // Option1

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Band {
        TopMaxScrollBar* slider = nullptr;
        QLabel* label = nullptr;
        // The label shows a loaded gain the slider cannot take; the slider
        // then does not show what the image holds.
        bool beyondSlider = false;
    };

    void bandChanged(std::size_t band, int gain);
    void moveBand(std::size_t band, int gain); // as a program would set the slider
    void setDefaults();
    void setFlat();
    void fillDefaultCurves();
    void chooserTextEdited();

    EditorContext& m_context;
    QComboBox* m_chooser = nullptr;
    std::array<Band, layout::kEqualizerBands> m_bands{};
    QPushButton* m_defaults = nullptr;
    QPushButton* m_flat = nullptr;
    OptionGroup* m_mode = nullptr;
    // Indexed [band][preset], with room for six bands and sixteen presets;
    // all 0 until the first successful load fills the used cells.
    std::array<std::array<int, 16>, 6> m_defaultCurves{};
};

} // namespace orvex::ui
