// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include <QString>
#include <QStringList>

#include "core/Layout.h"
#include "stations/StationList.h"
#include "ui/Page.h"

class QColor;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orvex::ui {

class OptionGroup;

// What the city chooser offers and the station list shows at first: every
// city entry and the first city's stations, as read at start-up.
struct StationChoices
{
    QStringList cities;
    QStringList firstCityStations;

    // Reads them from `stations`; the result says how the city list read went.
    StationReadResult read(StationList *stations);
};

// The "Fréquences FM" page: the frame `Freq_FM`, hidden until its page button
// shows it. Twenty preset boxes that reach the image only when validated, the
// preset in use, and a station picker over the station list.
class FmPresetsPage : public FramePage
{
    Q_OBJECT
public:
    static const QColor kOrdinaryBox; // white
    static const QColor kClickedBox; // cyan
    static const QColor kPickedBox; // pale cyan, the next box after a pick

    FmPresetsPage(QWidget *parent, EditorContext &context);
    ~FmPresetsPage() override;

    // Fills the city chooser from the station list and chooses its first
    // entry. The window reports a failed or empty reading.
    StationReadResult fillCityChooser();
    // The same from choices already read.
    void showStationChoices(const StationChoices &choices);

    // The twenty frequencies, then the preset in use. Boxes shown by a load
    // count as validated.
    void load() override;

    // A city chosen from the chooser's list: lists its stations.
    void chooseCity();
    // A box clicked: it receives the next station picked.
    void selectBox(std::size_t slot);
    // A station double-clicked: its frequency goes into the selected box and
    // the selection moves on to the next box (T wraps to A).
    void pickStation(const QListWidgetItem *station);
    // enreg_f_fm: checks and stores every box in order.
    void validateFrequencies();
    // The same for the boxes edited since they were last validated or
    // loaded, as a write to the player does first; false when a box was
    // reported or stopped the validation, and the write must not go out.
    bool validateEditedBoxes();

    std::size_t selectedSlot() const { return m_selectedSlot; }
    QColor boxColour(std::size_t slot) const;

    QLineEdit *box(std::size_t slot) const { return m_boxes.at(slot); } // Text1(k)
    QComboBox *cityChooser() const { return m_cities; } // Combo2
    QListWidget *stationList() const { return m_stations; } // List1
    QPushButton *validateButton() const { return m_validate; } // enreg_f_fm
    OptionGroup *currentPresetGroup() const { return m_current; } // Option2

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Slots = std::bitset<layout::kFmSlots>;
    enum class BoxOutcome {
        Stored,
        Reported, // "erreur": nothing stored, the validation goes on
        Stops, // unreadable: the validation stops here
    };
    bool validate(const Slots &boxes); // false: a box was reported or stopped the validation
    BoxOutcome encodeFrequency(std::size_t slot);
    void chooseTypedCity();
    void paintBox(std::size_t slot, const QColor &colour);
    void setBoxText(std::size_t slot, const QString &text);

    std::array<QLineEdit *, layout::kFmSlots> m_boxes {};
    Slots m_edited; // boxes whose text has not reached the image
    bool m_loading = false;
    int m_listedCity = -1; // the chooser entry whose stations the list shows
    OptionGroup *m_current = nullptr;
    QComboBox *m_cities = nullptr;
    QListWidget *m_stations = nullptr;
    QPushButton *m_validate = nullptr;
    std::size_t m_selectedSlot = 0;
};

} // namespace orvex::ui
