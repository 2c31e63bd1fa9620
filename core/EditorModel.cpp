// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/EditorModel.h"

#include <algorithm>

#include "core/Codecs.h"
#include "core/FmFrequency.h"
#include "core/ChangedElsewhereTexts.h"
#include "core/Messages.h"
#include "core/PlayerChoiceTexts.h"
#include "core/SettingValues.h"

namespace orvex {

namespace {

using bindings::Binding;
using bindings::Control;
using bindings::StatusRule;
using layout::kEqualizerBands;
using layout::kFmSlots;
using What = ModelChange::What;

// What a step changes: the status line, the buttons and the player followed
// are the transfers' and the follower's, not the edit's.
bool sameEdit(EditorSnapshot a, EditorSnapshot b)
{
    for (EditorSnapshot *shot : { &a, &b }) {
        shot->status.clear();
        shot->writeEnabled = shot->backupAvailable = true;
        shot->foundDrive.clear();
    }
    return a == b;
}

// A text with its one argument in place of "%1".
std::string fillText(std::string pattern, const std::string &value)
{
    if (const auto at = pattern.find("%1"); at != std::string::npos)
        pattern.replace(at, 2, value);
    return pattern;
}

// The follower's own texts: the player came or went.
bool isFollowerText(const std::string &status)
{
    return status == text::kUnplugged || status == text::kPluggedBack
            || status == text::kPluggedBackUnwritten || status == text::kOtherPlayer;
}

bool isPluggedBackText(const std::string &status)
{
    return status == text::kPluggedBack || status == text::kPluggedBackUnwritten;
}

} // namespace

// One step: the outermost edit a user's action runs, once something has
// been loaded (start-up's load is no step).
class EditorModel::Step
{
public:
    explicit Step(EditorModel &model) : m_model(model)
    {
        if (m_model.m_stepDepth++ == 0 && m_model.m_transfers.loaded())
            m_before = m_model.snapshot();
    }
    ~Step()
    {
        if (--m_model.m_stepDepth == 0 && m_before)
            m_model.stepEnded(std::move(*m_before));
    }
    Step(const Step &) = delete;
    Step &operator=(const Step &) = delete;

private:
    EditorModel &m_model;
    std::optional<EditorSnapshot> m_before;
};

void EditorModel::stepEnded(EditorSnapshot before)
{
    if (sameEdit(before, snapshot()))
        return; // nothing changed: no step
    m_undo.push_back(std::move(before));
    while (m_undo.size() > kUndoSteps)
        m_undo.pop_front();
    m_redo.clear();
    notify(What::Steps);
}

void EditorModel::undo()
{
    if (heldOff())
        return;
    if (m_undo.empty())
        return;
    EditorSnapshot back = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(snapshot());
    restore(back);
    notify(What::Steps);
}

void EditorModel::redo()
{
    if (heldOff())
        return;
    if (m_redo.empty())
        return;
    EditorSnapshot forward = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(snapshot());
    restore(forward);
    notify(What::Steps);
}

// Every shown value as it was; the bytes no control shows stay as the last
// load left them. The status line says whether the window now differs from
// the player as last read or written, unless the follower spoke since.
void EditorModel::restore(const EditorSnapshot &shot)
{
    ++m_stepDepth; // choosing the city again is part of this, not a step
    SettingsImage &image = m_transfers.image();
    for (const Binding &row : bindings::kBindings)
        for (std::size_t byte : values::bytesOf(row))
            image.set(byte, shot.image.at(byte));
    m_chosen = shot.chosen;
    m_sliders = shot.sliders;
    m_presetChooserFilled = shot.presetChooserFilled;
    m_presetText = shot.presetText;
    m_bandsEnabled = shot.bandsEnabled;
    m_bands = shot.bands;
    m_boxTexts = shot.boxTexts;
    m_boxColours = shot.boxColours;
    m_selectedSlot = shot.selectedBox;
    m_edited = shot.unvalidated;
    m_typed = shot.typed;
    for (std::size_t row = 0; row < bindings::kBindings.size(); ++row)
        notify(What::Control, row);
    notify(What::PresetChooser);
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        notify(What::Band, b);
    for (std::size_t k = 0; k < kFmSlots; ++k)
        notify(What::FmBox, k);
    notify(What::FmColours);
    if (shot.listedCity != m_listedCity) {
        if (shot.listedCity && *shot.listedCity < m_cities.size()) {
            chooseCity(*shot.listedCity);
        } else {
            m_listedCity.reset();
            m_stations.clear();
            notify(What::Cities);
            notify(What::Stations);
        }
    }
    --m_stepDepth;
    if (isPluggedBackText(m_status))
        showStatus(text::kPluggedBack);
    else if (!isFollowerText(m_status))
        setStatus(!m_reference || differsFromReference() ? std::string(text::kUnsavedWarning)
                                                         : m_reference->status);
}

void EditorModel::keepReference(bool fromPlayer)
{
    if (fromPlayer)
        m_outsideWriters.taken(OutsideWriters::Clock::now());
    if (fromPlayer || !m_reference)
        m_reference = snapshot();
}

// Another program wrote the player's file. Without unwritten edits its
// content is loaded from what the scan read (one step, as "lire orvex"
// is); with them the edits stay, and the write the window would make next
// is refused until "lire orvex", the file having changed since it was read.
// Our watch logs its write just after making it: a scan soon after that
// finds its line names it after all.
void EditorModel::changedElsewhere(const PlayerSeen &player, bool again)
{
    constexpr std::chrono::seconds kLateLogLine { 5 };
    const auto now = std::chrono::steady_clock::now();
    if (again) {
        if (!m_unnamedChangeAt || now - *m_unnamedChangeAt > kLateLogLine
            || !m_outsideWriters.byOurWatch(player.root))
            return;
        m_unnamedChangeAt.reset();
        if (m_status == text::kReloadedAfterOtherProgram)
            setStatus(text::kReloadedAfterAutoApply);
        else if (m_status == text::kEditsKeptAfterOtherProgram)
            setStatus(text::kEditsKeptAfterAutoApply);
        return;
    }
    const bool byWatch = m_outsideWriters.byOurWatch(player.root);
    m_unnamedChangeAt = byWatch ? std::nullopt : std::optional(now);
    const bool playerLength = player.bytes
            && layout::isPlayerFileLength(static_cast<long long>(player.bytes->size()));
    if (differsFromPlayer() || !playerLength) {
        setStatus(byWatch ? text::kEditsKeptAfterAutoApply : text::kEditsKeptAfterOtherProgram);
        return;
    }
    Step step(*this);
    if (!m_transfers.loadLooked(player.identity, player.bytes, player.length))
        return;
    setStatus(byWatch ? text::kReloadedAfterAutoApply : text::kReloadedAfterOtherProgram);
    // The reference only: the watch's lines since the last load or write
    // still count for a line that comes late.
    m_reference = snapshot();
}

bool EditorModel::differsFromReference() const
{
    if (m_boxTexts != m_reference->boxTexts)
        return true;
    // Bytes too: a band rewritten in canonical form shows the same gain.
    for (const Binding &row : bindings::kBindings)
        for (std::size_t byte : values::bytesOf(row))
            if (image().at(byte) != m_reference->image.at(byte))
                return true;
    return false;
}

bool EditorModel::reload()
{
    if (heldOff())
        return false;
    const bool fromPlayer = m_transfers.currentPath() == m_transfers.devicePath();
    const bool another = fromPlayer && m_follower.anotherWaiting();
    const std::string leftKey = m_playerKey;
    std::optional<EditorSnapshot> left;
    if (another)
        left = snapshot();
    bool loaded = false;
    {
        Step step(*this);
        loaded = m_follower.reload();
        if (loaded)
            keepReference(fromPlayer);
    }
    if (loaded && fromPlayer)
        m_playerKey = currentPlayerKey();
    if (loaded && another) {
        // The steps were the other player's: none crosses over.
        m_leftPlayers.insert_or_assign(leftKey, std::move(*left));
        m_undo.clear();
        m_redo.clear();
        notify(What::Steps);
    }
    return loaded;
}

bool EditorModel::choosePlayer(const PlayerSeen &player)
{
    if (heldOff())
        return false;
    m_follower.choose(player, player.key() != m_playerKey);
    const bool loaded = reload();
    if (loaded)
        setStatus(fillText(text::players::kPlayerChosen, player.root));
    return loaded;
}

std::string EditorModel::currentPlayerKey() const
{
    const auto &serial = m_transfers.playerVolume().serial;
    if (serial)
        return serialText(*serial);
    // Known by its folder, as PlayerSeen::key names it.
    const std::string &path = m_transfers.devicePath();
    return path.substr(0, path.find_last_of("/\\") + 1);
}

bool EditorModel::loadLooked(const std::optional<FileIdentity> &identity,
                             const std::optional<std::vector<std::uint8_t>> &bytes,
                             const std::optional<std::uint64_t> &length)
{
    const bool loaded = m_transfers.loadLooked(identity, bytes, length);
    if (loaded)
        keepReference(true);
    m_playerKey = currentPlayerKey();
    return loaded;
}

bool EditorModel::loadBackup()
{
    if (heldOff())
        return false;
    Step step(*this);
    const bool loaded = m_transfers.loadBackup();
    if (loaded)
        keepReference(false);
    return loaded;
}

bool EditorModel::applySettings(const std::vector<profile::Setting> &settings)
{
    if (heldOff())
        return false;
    Step step(*this);
    const EditorSnapshot before = snapshot();
    SettingsImage &image = m_transfers.image();
    for (const profile::Setting &setting : settings)
        values::store(*setting.binding, setting.value, image);
    const std::string separator = m_separator ? m_separator() : std::string(".");
    bool bands = false;
    for (const profile::Setting &setting : settings) {
        const Binding &row = *setting.binding;
        switch (row.control) {
        case Control::Options:
            select(row, codec::readCode(image, row.field));
            break;
        case Control::Slider:
            if (row.field == layout::Field::BandGain)
                bands = true; // the chosen preset's bands are shown once, below
            else
                loadSlider(row);
            break;
        case Control::FmBox:
            m_loadingBoxes = true;
            setBoxText(row.index, fm::boxText(codec::readFmSlot(image, row.index), separator));
            m_loadingBoxes = false;
            m_edited.reset(row.index);
            m_typed.reset(row.index);
            break;
        }
    }
    if (bands)
        showPresetGains();
    const bool changed = !sameEdit(before, snapshot());
    if (changed)
        setStatus(text::kUnsavedWarning);
    return changed;
}

SettingsImage EditorModel::pendingImage() const
{
    SettingsImage pending = image();
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        if (!m_edited.test(k))
            continue;
        const fm::BoxReading reading = fm::readBox(m_boxTexts[k]);
        if (reading.outcome == fm::BoxReading::Outcome::InBand)
            codec::writeFmSlot(pending, k, static_cast<std::uint32_t>(reading.kHz));
    }
    return pending;
}

EditorModel::EditorModel(FileSystem &fileSystem, MessageSink &messages, StationList *stations)
    : m_messages(messages),
      m_stationList(stations),
      m_transfers(fileSystem, *this),
      m_follower(fileSystem, m_transfers, *this,
                 [this](const std::string &root) {
                     m_foundDrive = root;
                     notify(ModelChange::What::FoundDrive);
                 }),
      m_outsideWriters(fileSystem)
{
    m_follower.onChangedElsewhere(
            [this](const PlayerSeen &player, bool again) { changedElsewhere(player, again); });
    for (const Binding &row : bindings::kBindings) {
        if (row.control == Control::Options)
            m_chosen[bindings::rowOf(row)] = row.initial;
        else if (row.control == Control::Slider)
            m_sliders[bindings::rowOf(row)].position = *row.initial;
    }
    // Labels show nothing until a value is shown; the design gives these their own blanks.
    // (Built as strings of one character: GCC 12 warns wrongly of an overlap
    // when a literal is assigned here.)
    m_sliders[bindings::rowOf(*bindings::find(layout::Field::Bass))].label = std::string(1, ' ');
    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        m_bands[b].position = *bindings::bandGain(0, b).initial;
        m_bands[b].label = std::string(1, '_');
    }
    m_boxTexts.fill(kInitialBoxText);
    m_boxColours.fill(BoxColour::Ordinary);
    m_writeEnabled = m_transfers.writeEnabled();
    m_backupAvailable = m_transfers.backupAvailable();
}

// While a write waits on the player's drive the window stays drawn, and
// nothing it is asked changes the model: the view that asked is told to
// show the model's state again.
bool EditorModel::heldOff(std::optional<What> shownAgain, std::size_t index)
{
    if (!m_transfers.writing())
        return false;
    if (shownAgain)
        notify(*shownAgain, index);
    return true;
}

void EditorModel::observe(ModelObserver *observer)
{
    m_observers.push_back(observer);
}

void EditorModel::forget(ModelObserver *observer)
{
    std::erase(m_observers, observer);
}

void EditorModel::notify(What what, std::size_t index)
{
    const ModelChange change { what, index };
    for (ModelObserver *observer : m_observers)
        observer->changed(change);
}

// The player back with edits still unwritten: the status line says both.
void EditorModel::showStatus(const std::string &text)
{
    setStatus(text == text::kPluggedBack && differsFromPlayer() ? text::kPluggedBackUnwritten
                                                                : text);
}

void EditorModel::setStatus(const std::string &text)
{
    m_status = text;
    notify(What::Status);
}

void EditorModel::applyStatus(StatusRule rule, StatusRule when)
{
    if (rule == when)
        setStatus(text::kUnsavedWarning);
}

void EditorModel::showFailure(const std::string &text, const Error &cause)
{
    m_messages.show(text, cause.detail);
}

void EditorModel::setWriteEnabled(bool enabled)
{
    m_writeEnabled = enabled;
    notify(What::Buttons);
}

void EditorModel::setBackupAvailable(bool available)
{
    m_backupAvailable = available;
    notify(What::Buttons);
}

// The success of an earlier write must not stand beside a refusal: the
// edits are not on the player.
void EditorModel::writeRefused()
{
    if (m_status == text::kWritten)
        setStatus(text::kUnsavedWarning);
}

// Refused or not, a press points the next load at the player's file.
bool EditorModel::writeDevice()
{
    if (heldOff())
        return false;
    const bool written = m_follower.writeDevice(validateEditedBoxes());
    if (written)
        keepReference(true);
    return written;
}

EditorSnapshot EditorModel::snapshot() const
{
    EditorSnapshot shot;
    shot.image = image();
    shot.chosen = m_chosen;
    shot.sliders = m_sliders;
    shot.presetChooserFilled = m_presetChooserFilled;
    shot.presetText = m_presetText;
    shot.bandsEnabled = m_bandsEnabled;
    shot.bands = m_bands;
    shot.boxTexts = m_boxTexts;
    shot.boxColours = m_boxColours;
    shot.selectedBox = m_selectedSlot;
    shot.unvalidated = m_edited;
    shot.typed = m_typed;
    shot.listedCity = m_listedCity;
    shot.status = m_status;
    shot.writeEnabled = m_writeEnabled;
    shot.backupAvailable = m_backupAvailable;
    shot.foundDrive = m_foundDrive;
    return shot;
}

// A load shows the fields in a fixed order: the built-in curves become known
// first, then the twenty frequencies, the one-byte option fields in file
// order, the single sliders (contrast, bass, 3D sound: from the end of the
// file), each followed at once by its label, and last the chosen preset's
// five gains. A value that moves a control runs its edit behaviour, as a
// user's change would, and so stores the field in its canonical form.
void EditorModel::refreshFromImage()
{
    m_defaultCurves.fill();

    const std::string separator = m_separator ? m_separator() : std::string(".");
    m_loadingBoxes = true;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        setBoxText(k, fm::boxText(codec::readFmSlot(image(), k), separator));
    m_loadingBoxes = false;
    m_edited.reset(); // boxes shown by a load count as validated
    m_typed.reset();

    for (const layout::FieldEntry &field : layout::kFields)
        if (field.encoding == layout::Encoding::OptionCode)
            select(*bindings::find(field.field), codec::readCode(image(), field.field));

    for (auto field = layout::kFields.rbegin(); field != layout::kFields.rend(); ++field)
        if (bindings::controlFor(field->encoding) == Control::Slider && field->repeats == 1)
            loadSlider(*bindings::find(field->field));

    showPresetGains();
    notify(What::BoxesSettled);
}

// Option groups. A code with no option clears the group rather than show a
// wrong one, and is not rewritten.
std::optional<int> EditorModel::chosen(const Binding &group) const
{
    return m_chosen[bindings::rowOf(group)];
}

void EditorModel::choose(const Binding &group, int option)
{
    if (heldOff(What::Control, bindings::rowOf(group)))
        return;
    Step step(*this);
    if (group.range.holds(option))
        select(group, option);
}

void EditorModel::select(const Binding &group, std::optional<int> option)
{
    std::optional<int> &chosen = m_chosen[bindings::rowOf(group)];
    if (option && !group.range.holds(*option))
        option.reset();
    if (chosen == option)
        return;
    chosen = option;
    notify(What::Control, bindings::rowOf(group));
    if (!option)
        return;
    applyStatus(group.status, StatusRule::Before);
    codec::writeCode(m_transfers.image(), group.field, *option);
    applyStatus(group.status, StatusRule::After);
}

// Single sliders: contrast, bass and 3D sound.
const EditorModel::Slider &EditorModel::slider(const Binding &row) const
{
    return m_sliders[bindings::rowOf(row)];
}

void EditorModel::moveSlider(const Binding &row, int position)
{
    if (heldOff(What::Control, bindings::rowOf(row)))
        return;
    Step step(*this);
    if (row.range.holds(position))
        setSlider(row, position);
}

void EditorModel::setSlider(const Binding &row, int position)
{
    if (m_sliders[bindings::rowOf(row)].position == position)
        return;
    m_sliders[bindings::rowOf(row)].position = position;
    sliderChanged(row, position);
}

// The label shows the value, the status line follows the row's rule, the
// value is stored in its field's encoding.
void EditorModel::sliderChanged(const Binding &row, int position)
{
    Slider &slider = m_sliders[bindings::rowOf(row)];
    slider.beyondSlider = false;
    slider.label = std::to_string(position);
    notify(What::Control, bindings::rowOf(row));
    applyStatus(row.status, StatusRule::Before);
    codec::writeField(m_transfers.image(), row.field, row.index, position);
    applyStatus(row.status, StatusRule::After);
}

// A stored value the slider cannot take leaves the slider and the bytes as
// they are; the label shows the true value.
void EditorModel::loadSlider(const Binding &row)
{
    const int value = codec::readField(image(), row.field, row.index);
    Slider &slider = m_sliders[bindings::rowOf(row)];
    if (row.range.holds(value)) {
        slider.beyondSlider = false;
        setSlider(row, value);
        slider.label = std::to_string(slider.position);
    } else {
        slider.beyondSlider = true;
        slider.label = std::to_string(value);
    }
    notify(What::Control, bindings::rowOf(row));
}

// The equalizer.
std::optional<std::size_t> EditorModel::chosenPreset() const
{
    if (!m_presetChooserFilled)
        return std::nullopt;
    const auto &names = equalizer::kPresetNames;
    const auto found = std::find(names.begin(), names.end(), m_presetText);
    if (found == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - names.begin());
}

void EditorModel::fillPresetChooser()
{
    m_presetChooserFilled = true;
    m_presetText = equalizer::kPresetNames.front();
    notify(What::PresetChooser);
    showPresetGains();
}

void EditorModel::choosePreset(std::size_t preset)
{
    if (heldOff(What::PresetChooser))
        return;
    Step step(*this);
    if (!m_presetChooserFilled || preset >= equalizer::kPresetNames.size())
        return;
    m_presetText = equalizer::kPresetNames[preset];
    notify(What::PresetChooser);
    showPresetGains();
}

void EditorModel::typePresetText(const std::string &text)
{
    if (heldOff(What::PresetChooser))
        return;
    m_presetText = text;
    notify(What::PresetChooser);
    showPresetGains();
}

// Text that names no preset leaves the sliders where they are and locks
// them, so no gain can be written to a preset nobody chose. A stored gain
// the slider cannot take is shown in the label, and its bytes are kept
// rather than clamped.
void EditorModel::showPresetGains()
{
    const auto preset = chosenPreset();
    if (m_bandsEnabled != preset.has_value()) {
        m_bandsEnabled = preset.has_value();
        notify(What::PresetChooser);
    }
    if (!preset)
        return;
    for (std::size_t b = 0; b < kEqualizerBands; ++b) {
        const Binding &row = bindings::bandGain(*preset, b);
        const int gain = codec::readBandGain(image(), *preset, b);
        Slider &band = m_bands[b];
        if (row.range.holds(gain)) {
            band.beyondSlider = false;
            setBand(b, gain);
        } else {
            band.beyondSlider = true;
        }
        band.label = std::to_string(gain);
        notify(What::Band, b);
    }
}

void EditorModel::moveBand(std::size_t band, int gain)
{
    if (heldOff(What::Band, band))
        return;
    Step step(*this);
    if (m_bandsEnabled && bindings::bandGain(0, band).range.holds(gain))
        setBand(band, gain);
}

void EditorModel::setBand(std::size_t band, int gain)
{
    if (m_bands[band].position == gain)
        return;
    m_bands[band].position = gain;
    bandChanged(band, gain);
}

void EditorModel::bandChanged(std::size_t band, int gain)
{
    m_bands[band].beyondSlider = false;
    m_bands[band].label = std::to_string(gain);
    notify(What::Band, band);
    const auto preset = chosenPreset();
    const Binding &row = bindings::bandGain(preset.value_or(0), band);
    applyStatus(row.status, StatusRule::Before);
    if (preset)
        codec::writeBandGain(m_transfers.image(), *preset, band, gain);
}

// As the program sets a slider; a band showing a gain beyond its slider
// must still be written, though the slider may already sit at the new
// position.
void EditorModel::placeBand(std::size_t band, int gain)
{
    if (m_bands[band].beyondSlider && m_bands[band].position == gain)
        bandChanged(band, gain);
    else
        setBand(band, gain);
}

void EditorModel::setDefaultCurve()
{
    if (heldOff())
        return;
    Step step(*this);
    const auto preset = chosenPreset();
    if (!preset)
        return;
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        placeBand(b, m_defaultCurves.gain(*preset, b));
}

void EditorModel::setFlat()
{
    if (heldOff())
        return;
    Step step(*this);
    if (!chosenPreset())
        return;
    for (std::size_t b = 0; b < kEqualizerBands; ++b)
        placeBand(b, 0);
}

void EditorModel::clickBandLabel()
{
    if (heldOff())
        return;
    setStatus(text::kUnsavedWarning);
}

// The FM presets page. A box's text reaches the image only when validated;
// until then the status line says the change is not on the player.
void EditorModel::editBox(std::size_t slot, const std::string &text)
{
    if (heldOff(What::FmBox, slot))
        return;
    if (slot < kFmSlots)
        setBoxText(slot, text);
}

void EditorModel::setBoxText(std::size_t slot, const std::string &text)
{
    if (m_boxTexts[slot] == text)
        return;
    m_boxTexts[slot] = text;
    notify(What::FmBox, slot);
    if (!m_loadingBoxes) {
        m_edited.set(slot);
        m_typed.set(slot);
    }
    applyStatus(bindings::find(layout::Field::FmSlot, slot)->status, StatusRule::Before);
}

void EditorModel::paintBox(std::size_t slot, BoxColour colour)
{
    m_boxColours[slot] = colour;
}

void EditorModel::selectBox(std::size_t slot)
{
    if (heldOff(What::FmColours))
        return;
    if (slot >= kFmSlots)
        return;
    m_selectedSlot = slot;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        paintBox(k, BoxColour::Ordinary);
    paintBox(slot, BoxColour::Clicked);
    notify(What::FmColours);
}

void EditorModel::validateFrequencies()
{
    if (heldOff())
        return;
    Step step(*this);
    validate(std::bitset<kFmSlots>().set());
    notify(What::BoxesSettled);
}

bool EditorModel::validateEditedBoxes()
{
    const bool stored = validate(m_edited);
    notify(What::BoxesSettled);
    return stored;
}

// A typed box reported with "erreur" stays among the edited boxes until a
// validation stores it or a load replaces it, so a write never goes out
// while a box shows a frequency the user gave that is not in the image. A
// box that shows what the image holds (loaded out of the band, never typed)
// is reported once and then left as it is: the write carries its bytes back
// unchanged, as the player stored them.
bool EditorModel::validate(const std::bitset<kFmSlots> &boxes)
{
    bool allStored = true;
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        if (!boxes.test(k))
            continue;
        switch (encodeFrequency(k)) {
        case BoxOutcome::Stored:
            m_edited.reset(k);
            break;
        case BoxOutcome::Reported:
            m_edited.set(k, m_typed.test(k));
            allStored = false;
            break;
        case BoxOutcome::Stops:
            m_messages.show(text::kBadFrequency + text::signedNumber(static_cast<long long>(k) + 1),
                            {});
            return false;
        }
    }
    return allStored;
}

EditorModel::BoxOutcome EditorModel::encodeFrequency(std::size_t slot)
{
    const fm::BoxReading reading = fm::readBox(m_boxTexts[slot]);
    switch (reading.outcome) {
    case fm::BoxReading::Outcome::InBand:
        codec::writeFmSlot(m_transfers.image(), slot, static_cast<std::uint32_t>(reading.kHz));
        return BoxOutcome::Stored;
    case fm::BoxReading::Outcome::OutOfBand:
        // The box is modal: the kHz reach the status line once it is closed.
        m_messages.show(text::kFrequencyError, {});
        setStatus(std::to_string(reading.kHz));
        return BoxOutcome::Reported;
    case fm::BoxReading::Outcome::Unreadable:
        break;
    }
    return BoxOutcome::Stops;
}

// The station picker.
StationReadResult EditorModel::fillCityChooser()
{
    m_cities.clear();
    m_stations.clear();
    m_listedCity.reset();
    if (!m_stationList)
        return {};
    std::vector<std::string> cities;
    const StationReadResult result = m_stationList->buildCityList(
            [&cities](const std::string &entry) { cities.push_back(entry); });
    // A list that cannot be read now simply stays empty, as when a city is chosen.
    std::vector<std::string> stations;
    if (!cities.empty())
        m_stationList->listStations(cities.front(), [&stations](const std::string &entry) {
            stations.push_back(entry);
        });
    m_cities = std::move(cities);
    if (!m_cities.empty()) {
        m_listedCity = 0;
        m_stations = std::move(stations);
    }
    notify(What::Cities);
    notify(What::Stations);
    return result;
}

void EditorModel::chooseCity(std::size_t city)
{
    if (heldOff(What::Cities))
        return;
    Step step(*this);
    if (city >= m_cities.size())
        return;
    m_listedCity = city;
    m_stations.clear();
    notify(What::Cities);
    notify(What::Stations);
    if (!m_stationList)
        return;
    // A list that cannot be read now simply stays empty: the city list was
    // read at start-up and no message exists for a file gone since.
    m_stationList->listStations(m_cities[city], [this](const std::string &entry) {
        m_stations.push_back(entry);
        notify(What::StationAdded, m_stations.size() - 1);
    });
}

void EditorModel::chooseTypedCity(std::optional<std::size_t> city)
{
    if (heldOff(What::Cities))
        return;
    Step step(*this);
    if (!city || city == m_listedCity)
        return; // no city of that name, or its stations are already listed
    chooseCity(*city);
}

// The entry starts with its frequency, then a blank and the station's name;
// the selection moves on to the next box (T wraps to A).
void EditorModel::pickStation(std::size_t entry)
{
    if (heldOff())
        return;
    Step step(*this);
    if (entry >= m_stations.size())
        return;
    setBoxText(m_selectedSlot, firstWord(m_stations[entry]));
    const std::size_t previous = m_selectedSlot;
    m_selectedSlot = (m_selectedSlot + 1) % kFmSlots;
    paintBox(m_selectedSlot, BoxColour::Picked);
    paintBox(previous, BoxColour::Ordinary);
    notify(What::FmColours);
}

} // namespace orvex
