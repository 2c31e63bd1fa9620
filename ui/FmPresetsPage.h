#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <QGroupBox>
#include <QString>

#include "core/Layout.h"
#include "stations/StationList.h"
#include "ui/EditorContext.h"

class QColor;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orvex::ui {

class OptionGroup;

// The numeric value of a frequency box's text: leading blanks skipped, then
// an optional sign and the decimal digits that follow; no digits read as 0.
// Only plain decimals count: "1e2" is 1, "&H10" is 0. Empty when the number
// is too large for the arithmetic that follows it.
std::optional<std::int64_t> leadingNumber(const QString& text);

// Box text of a stored frequency: MHz with one decimal, rounded, in the
// locale's decimal separator and without a leading zero (87500 -> "87.5",
// 0 -> ".0").
QString frequencyText(std::uint32_t kHz, const QLocale& locale);

// The "Fréquences FM" page: the frame `Freq_FM`, hidden until its page button
// shows it. Twenty preset boxes that reach the image only when validated, the
// preset in use, and a station picker over the station list.
class FmPresetsPage : public QGroupBox {
    Q_OBJECT
public:
    static const QColor kOrdinaryBox;  // white
    static const QColor kClickedBox;   // cyan
    static const QColor kPickedBox;    // pale cyan, the next box after a pick

    FmPresetsPage(QWidget* window, EditorContext& context);

    // Start-up share: fills the city chooser from the station list and
    // chooses its first entry. The window reports a failed or empty reading.
    StationReadResult startUp();

    // A city chosen from the chooser's list: lists its stations.
    void chooseCity();
    // A box clicked: it receives the next station picked.
    void selectBox(std::size_t slot);
    // A station double-clicked: its frequency goes into the selected box and
    // the selection moves on to the next box (T wraps to A).
    void pickStation(const QListWidgetItem* station);
    // enreg_f_fm: checks and stores every box in order.
    void validateFrequencies();

    std::size_t selectedSlot() const { return m_selectedSlot; }
    QColor boxColour(std::size_t slot) const;

    QLineEdit* box(std::size_t slot) const { return m_boxes.at(slot); } // Text1(k)
    QComboBox* cityChooser() const { return m_cities; }                 // Combo2
    QListWidget* stationList() const { return m_stations; }             // List1
    QPushButton* validateButton() const { return m_validate; }          // enreg_f_fm
    OptionGroup* currentPresetGroup() const { return m_current; }       // Option2

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Outcome { Stored, OutOfRange, Stop };
    Outcome encodeFrequency(std::size_t slot);
    void paintBox(std::size_t slot, const QColor& colour);
    void setBoxText(std::size_t slot, const QString& text);
    void refreshFrequencies();

    EditorContext& m_context;
    std::array<QLineEdit*, layout::kFmSlots> m_boxes{};
    OptionGroup* m_current = nullptr;
    QComboBox* m_cities = nullptr;
    QListWidget* m_stations = nullptr;
    QPushButton* m_validate = nullptr;
    std::size_t m_selectedSlot = 0;
};

} // namespace orvex::ui
