// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/EditorSnapshot.h"
#include "core/Equalizer.h"
#include "core/Layout.h"
#include "core/OutsideWriters.h"
#include "core/PlayerFollower.h"
#include "core/Profile.h"
#include "core/Transfers.h"
#include "stations/StationList.h"

namespace orvex {

// Where message boxes go. A box is modal: show() returns once the user has
// closed it, and the rule that raised it goes on only then.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // `detail`, the system's own words for a failure, is not for the box.
    virtual void show(const std::string &text, const std::string &detail) = 0;
};

// What changed in the model; a view reads the new state from the model.
struct ModelChange
{
    enum class What {
        Control, // the bound control of row `index` of the binding table
        Band, // the equalizer's band slider `index` (its position, label or enabled state)
        PresetChooser, // the equalizer chooser's entries or text, and its two buttons
        FmBox, // the text of FM box `index`
        FmColours, // the boxes' colours and the selected box
        Cities, // the city chooser's entries and the city chosen
        Stations, // the station list emptied
        StationAdded, // station `index` added at the end of the list
        Status, // the status line
        Buttons, // the enabled state of "Ecrire orvex" and "Lire sauvegarde"
        FoundDrive, // the found-drive label: the player followed moved
        Steps, // what undo and redo can do
        BoxesSettled, // a load or a validation: the boxes' own typing is behind them
    };
    What what;
    std::size_t index = 0;
};

class ModelObserver
{
public:
    virtual ~ModelObserver() = default;
    virtual void changed(const ModelChange &change) = 0;
};

// The state of every control bound to the file and every rule that edits
// it, once. A control's edit behaviour runs whenever its value changes, set
// by the user or by a load; a control whose value does not change runs
// nothing. The window's pages show this state and forward their user's
// events; they hold none of it.
class EditorModel : private TransferView
{
public:
    using BoxColour = orvex::BoxColour;
    using Slider = SliderState;
    static constexpr const char *kInitialBoxText = "Text1";

    // `stations` may be absent: the station picker then stays empty.
    EditorModel(FileSystem &fileSystem, MessageSink &messages, StationList *stations = nullptr);
    EditorModel(const EditorModel &) = delete;
    EditorModel &operator=(const EditorModel &) = delete;

    void observe(ModelObserver *observer);
    void forget(ModelObserver *observer);

    SettingsTransfers &transfers() { return m_transfers; }
    // The player as it comes and goes while the window is open.
    PlayerFollower &follower() { return m_follower; }
    // The root of the player followed, once it moved since start-up.
    const std::string &foundDrive() const { return m_foundDrive; }
    const SettingsImage &image() const { return m_transfers.image(); }

    // The transfers' buttons. Before writing, the FM boxes edited since they
    // were last validated or loaded are validated; one the validation cannot
    // read, or reports out of the band, stops the write.
    bool reload();
    bool writeDevice();
    bool saveBackup() { return !heldOff() && m_transfers.saveBackup(); }
    // Whether "Ecrire orvex" is waiting on the player's drive: every edit
    // and transfer is refused meanwhile.
    bool writing() const { return m_transfers.writing(); }
    bool loadBackup();
    // The player chosen among those plugged in, read as "lire orvex" reads
    // another player; the status line names it once it is loaded.
    bool choosePlayer(const PlayerSeen &player);
    // Which player the window's edits are for (PlayerSeen::key).
    const std::string &playerKey() const { return m_playerKey; }
    // Start-up's load of the player's file from what the look at its drive
    // read: the player as found is what an undo compares with.
    bool loadLooked(const std::optional<FileIdentity> &identity,
                    const std::optional<std::vector<std::uint8_t>> &bytes,
                    const std::optional<std::uint64_t> &length);

    const std::string &status() const { return m_status; }
    // A text of the window's own on the status line (a profile saved).
    void showStatusText(const std::string &text) { setStatus(text); }
    // Every shown value and state at once.
    EditorSnapshot snapshot() const;

    // Undo and redo. A step is one user edit as the model sees it (an option
    // chosen, a slider or band moved, the equalizer chooser, its two buttons,
    // a city, a station, a validation of the boxes) or one load (the player,
    // the backup, an earlier state, a profile); typing, a failed load and a
    // write are none. Undo puts back what the window showed before the step;
    // the bytes the editor does not interpret keep what the last load put
    // there, and the buttons, the paths and the player followed are left as
    // they are.
    static constexpr std::size_t kUndoSteps = 200;
    // A load from another player (PlayerFollower::anotherWaiting) starts
    // a new history: no undo ever puts one player's settings on another.
    // What the window showed for the player left stays, by its key
    // (PlayerSeen::key, or its folder), as that player's unwritten state.
    const std::map<std::string, EditorSnapshot> &leftPlayers() const { return m_leftPlayers; }
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();
    // The settings of a profile or of an earlier state, each as its control
    // stores it, as one step; the others stay. Returns whether any changed.
    bool applySettings(const std::vector<profile::Setting> &settings);
    // The image as "Ecrire orvex" would write it: the typed boxes as their
    // validation would store them.
    SettingsImage pendingImage() const;
    // The typed boxes validated as "Ecrire orvex" does first; false when one
    // was refused (the user was told).
    bool validateTypedBoxes() { return validateEditedBoxes(); }
    // Whether "Ecrire orvex" would change the player's file as last read or
    // written (true before any load).
    bool differsFromPlayer() const { return !m_reference || differsFromReference(); }
    bool writeEnabled() const { return m_writeEnabled; }
    bool backupAvailable() const { return m_backupAvailable; }

    // Option groups and the General and sound effects sliders, by their row.
    std::optional<int> chosen(const bindings::Binding &group) const;
    void choose(const bindings::Binding &group, int option); // as a click does
    const Slider &slider(const bindings::Binding &row) const;
    void moveSlider(const bindings::Binding &row, int position); // the user's move

    // The equalizer: the preset chooser over the five band sliders.
    bool presetChooserFilled() const { return m_presetChooserFilled; }
    const std::string &presetText() const { return m_presetText; }
    // The preset whose name the chooser's text is; none while it names none.
    std::optional<std::size_t> chosenPreset() const;
    // The chooser filled and its first entry chosen, as start-up does.
    void fillPresetChooser();
    void choosePreset(std::size_t preset); // an entry chosen from the list
    void typePresetText(const std::string &text); // the user's typing
    // The bands, "Valeurs par défaut" and "Mise à normal" are locked while
    // the chooser's text names no preset.
    bool bandsEnabled() const { return m_bandsEnabled; }
    const Slider &band(std::size_t band) const { return m_bands.at(band); }
    void moveBand(std::size_t band, int gain);
    void setDefaultCurve();
    void setFlat();
    void clickBandLabel();

    // The FM presets page.
    const std::string &boxText(std::size_t slot) const { return m_boxTexts.at(slot); }
    void editBox(std::size_t slot, const std::string &text); // the user's typing
    BoxColour boxColour(std::size_t slot) const { return m_boxColours.at(slot); }
    void selectBox(std::size_t slot); // a click or double-click on the box
    // "valide les fréquences FM": every box, in order.
    void validateFrequencies();
    // The decimal separator of the user's locale as it is at each load, for
    // the boxes the load fills ("." when none is given).
    void setDecimalSeparator(std::function<std::string()> separator)
    {
        m_separator = std::move(separator);
    }

    // The station picker. The city list is read once, at start-up.
    StationReadResult fillCityChooser();
    const std::vector<std::string> &cities() const { return m_cities; }
    std::optional<std::size_t> listedCity() const { return m_listedCity; }
    const std::vector<std::string> &stations() const { return m_stations; }
    void chooseCity(std::size_t city); // an entry chosen from the list
    void chooseTypedCity(std::optional<std::size_t> city); // a name typed, matching `city`
    void pickStation(std::size_t entry); // a double-click on station `entry`

private:
    class Step;
    void stepEnded(EditorSnapshot before);
    void restore(const EditorSnapshot &shot);
    void keepReference(bool fromPlayer);
    void changedElsewhere(const PlayerSeen &player, bool again);
    bool differsFromReference() const;

    // TransferView.
    void showStatus(const std::string &text) override;
    void showMessage(const std::string &text) override { m_messages.show(text, {}); }
    void showFailure(const std::string &text, const Error &cause) override;
    void refreshFromImage() override;
    void setWriteEnabled(bool enabled) override;
    void setBackupAvailable(bool available) override;
    void writeRefused() override;

    void notify(ModelChange::What what, std::size_t index = 0);
    bool heldOff(std::optional<ModelChange::What> shownAgain = std::nullopt, std::size_t index = 0);
    void setStatus(const std::string &text);
    void applyStatus(bindings::StatusRule rule, bindings::StatusRule when);

    void select(const bindings::Binding &group, std::optional<int> option);
    void setSlider(const bindings::Binding &row, int position);
    void sliderChanged(const bindings::Binding &row, int position);
    void loadSlider(const bindings::Binding &row);

    void showPresetGains();
    void setBand(std::size_t band, int gain);
    void bandChanged(std::size_t band, int gain);
    void placeBand(std::size_t band, int gain);

    void setBoxText(std::size_t slot, const std::string &text);
    void paintBox(std::size_t slot, BoxColour colour);
    // The boxes edited since they were last validated or loaded; false when
    // a box was reported or stopped the validation: a write must not go out.
    bool validateEditedBoxes();
    enum class BoxOutcome {
        Stored,
        Reported, // "erreur": nothing stored, the validation goes on
        Stops, // unreadable: the validation stops here
    };
    bool validate(const std::bitset<layout::kFmSlots> &boxes); // false: a box was not stored
    BoxOutcome encodeFrequency(std::size_t slot);

    MessageSink &m_messages;
    StationList *m_stationList;
    SettingsTransfers m_transfers;
    PlayerFollower m_follower;
    OutsideWriters m_outsideWriters;
    // When the last change by another program was told without naming our
    // watch: its log line may come a moment after its write.
    std::optional<std::chrono::steady_clock::time_point> m_unnamedChangeAt;
    std::string m_foundDrive;
    std::vector<ModelObserver *> m_observers;

    std::string m_status;
    bool m_writeEnabled = true;
    bool m_backupAvailable = false;

    std::array<std::optional<int>, bindings::kBindings.size()> m_chosen {};
    std::array<Slider, bindings::kBindings.size()> m_sliders {};

    bool m_presetChooserFilled = false;
    std::string m_presetText;
    bool m_bandsEnabled = true;
    std::array<Slider, layout::kEqualizerBands> m_bands {};
    equalizer::DefaultCurves m_defaultCurves;

    std::array<std::string, layout::kFmSlots> m_boxTexts;
    std::array<BoxColour, layout::kFmSlots> m_boxColours {};
    std::bitset<layout::kFmSlots> m_edited; // boxes whose text has not reached the image
    std::bitset<layout::kFmSlots>
            m_typed; // typed into, or a station picked into, since the last load
    bool m_loadingBoxes = false;
    std::size_t m_selectedSlot = 0;
    std::function<std::string()> m_separator;

    std::vector<std::string> m_cities;
    std::optional<std::size_t> m_listedCity; // the city whose stations are listed
    std::vector<std::string> m_stations;

    int m_stepDepth = 0; // a step's edits call other edits: the outermost one counts
    std::deque<EditorSnapshot> m_undo; // newest last
    std::map<std::string, EditorSnapshot> m_leftPlayers;
    std::string m_playerKey; // the player whose edits the steps are
    std::string currentPlayerKey() const;
    std::vector<EditorSnapshot> m_redo; // newest last
    // The window as it stood after the last load from the player or the last
    // write, and the status line then: what undo's status line compares with.
    std::optional<EditorSnapshot> m_reference;
};

} // namespace orvex
