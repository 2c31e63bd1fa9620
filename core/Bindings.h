// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/FmFrequency.h"
#include "core/Layout.h"
#include "core/SliderRanges.h"
#include "core/WindowTexts.h"

namespace orvex::bindings {

// Every control bound to the file, one row each: which field (and which word
// of a repeated field) it edits, what kind of control it is, what its edit
// does to the status line, where it stands before anything is loaded, the
// values it can take, and the key the command line names it by. The window's
// pages and the command line both work from these rows; geometry and the
// design's control names stay with the window.

// The groups the command line selects with --only, in the order it lists them.
enum class Group { General, Fm, Parameters, Equalizer, Sound };
// Indexed by the value of `Group`, so the names must keep the enumerators' order:
// `Group::Equalizer` is 3 and gives "equalizer". A new group needs its name at the same place here
// and a larger array size.
inline constexpr std::array<std::string_view, 5> kGroupNames { "general", "fm", "parameters",
                                                               "equalizer", "sound" };

// The kind is not a free choice for a row: `controlFor` derives it from the field's encoding, and
// a check at the end of this header stops the build when the two differ.
enum class Control {
    // Codes run without a gap from 0 to the field's last code, as `codes` gives them. Such a row
    // may start with no option chosen.
    Options, // a group of option buttons: the value is the chosen option's code
    // A slider has a position from the outset, so its row must give an initial value, and one
    // within its range.
    Slider, // a vertical slider: the value is its position
    // The row's range is in kHz, while its initial value must be empty: the box starts on text
    // that is not a frequency.
    FmBox, // an FM preset box: text that reaches the image only when validated; kHz
};

// What an edit does to the status line.
enum class StatusRule {
    // The rule of most rows, `sound.output` among them although the other rows of its group leave
    // the status line alone.
    Before, // the unsaved warning is shown before the value is stored
    // Used by `ab_rec_key` alone.
    After, // ... after it is stored
    // Used by `sound.3d`, `sound.bass` and `sound.focus`.
    Unchanged, // the status line is left alone
};

// The values a control can take, both ends included: option codes, slider
// positions, or kHz for an FM box.
struct Range
{
    // Must not exceed `high`, or `holds` is false for every value.
    int low;
    int high;
    // Both comparisons include the end itself: a range of 0 to 3 holds 0 and 3, but not -1 or 4.
    constexpr bool holds(int value) const { return value >= low && value <= high; }
};

// One row of the table. The rows are written as positional initialisers, so the order of these
// members is part of the table's format: moving or inserting one means changing every row. The
// texts are views, which own nothing, so they must refer to literals or constants that live as
// long as the program.
struct Binding
{
    // Unique and never empty, both checked at compile time. The lookup by key compares it exactly,
    // case included.
    std::string_view key; // stable: scripts and profiles name settings by it
    // Rows must stand in ascending order of this value, so that each group forms one unbroken run
    // in the table.
    Group group;
    // Not unique by itself: twenty rows share `FmSlot` and fifty-five share `BandGain`. It is the
    // pair of field and index that identifies a row.
    layout::Field field;
    // Counted from 0. For `equalizer.rock.1khz`, rock is preset 3 and 1 kHz is band 2, so the
    // index is 3 x 5 + 2 = 17. For `fm.t`, the last of the twenty slots, it is 19.
    std::size_t index; // which word of a repeated field (FM slot; preset x 5 + band); else 0
    // Repeats what the field's encoding already implies, so that readers of a row need not look
    // the encoding up. The checks below keep the two in agreement.
    Control control;
    // Chosen row by row, not by kind of control: `contrast` and `sound.bass` are both sliders, yet
    // the first uses `Before` and the second `Unchanged`.
    StatusRule status;
    // Before anything is loaded: the chosen option (none: no option is
    // chosen), the slider's position; an FM box reads "Text1" and has none.
    std::optional<int> initial;
    // The unit depends on `control`, so ranges of different kinds cannot be compared with each
    // other. For options the range must match `codes(field)` exactly. For sliders it runs from the
    // bottom to the top of the shared slider range.
    Range range;
    // Never empty, which is checked below. Unlike the key it is a text for display and is not
    // checked for uniqueness, so it should not be used to look a row up.
    std::string_view caption; // French: the control's frame, else the control's own name
};

// The same empty value as `kNoValue`. The two names only let a row say whether an option group has
// nothing chosen or a box has no number.
inline constexpr std::optional<int> kNoOption = std::nullopt;
inline constexpr std::optional<int> kNoValue = std::nullopt;
// The limits are cast because `Range` holds plain ints, and braces would refuse a narrowing
// conversion of a value not known to fit. All twenty FM rows share this one range.
inline constexpr Range kBand { static_cast<int>(fm::kMinKilohertz),
                               static_cast<int>(fm::kMaxKilohertz) };

// The range of an options row, derived from the layout so that a change in the number of codes
// there reaches the table by itself. It is constexpr because the table and the checks below use it
// at compile time.
constexpr Range codes(layout::Field field)
{
    // `codesOf` gives a count and codes start at 0, so the last one is the count less one: four
    // codes give 0 to 3. The cast comes before the subtraction, so a count of zero would give a
    // high end of -1, an empty range, and not an unsigned wrap-around.
    return { 0, static_cast<int>(layout::codesOf(field)) - 1 };
}

namespace w = text::window;
using layout::Field;

// clang-format off
inline constexpr std::array kBindings{
    // general
    Binding{"contrast", Group::General, Field::Contrast, 0, Control::Slider, StatusRule::Before, kContrastRange.initial, {kContrastRange.bottom, kContrastRange.top}, w::kContrastFrame},
    Binding{"ab_rec_key", Group::General, Field::ABRecKey, 0, Control::Options, StatusRule::After, kNoOption, codes(Field::ABRecKey), w::kABRecFrame},
    // fm
    Binding{"fm.preset", Group::Fm, Field::CurrentFmPreset, 0, Control::Options, StatusRule::Before, 0, codes(Field::CurrentFmPreset), "Préréglage en cours"},
    Binding{"fm.a", Group::Fm, Field::FmSlot, 0, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence A"},
    Binding{"fm.b", Group::Fm, Field::FmSlot, 1, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence B"},
    Binding{"fm.c", Group::Fm, Field::FmSlot, 2, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence C"},
    Binding{"fm.d", Group::Fm, Field::FmSlot, 3, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence D"},
    Binding{"fm.e", Group::Fm, Field::FmSlot, 4, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence E"},
    Binding{"fm.f", Group::Fm, Field::FmSlot, 5, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence F"},
    Binding{"fm.g", Group::Fm, Field::FmSlot, 6, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence G"},
    Binding{"fm.h", Group::Fm, Field::FmSlot, 7, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence H"},
    Binding{"fm.i", Group::Fm, Field::FmSlot, 8, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence I"},
    Binding{"fm.j", Group::Fm, Field::FmSlot, 9, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence J"},
    Binding{"fm.k", Group::Fm, Field::FmSlot, 10, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence K"},
    Binding{"fm.l", Group::Fm, Field::FmSlot, 11, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence L"},
    Binding{"fm.m", Group::Fm, Field::FmSlot, 12, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence M"},
    Binding{"fm.n", Group::Fm, Field::FmSlot, 13, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence N"},
    Binding{"fm.o", Group::Fm, Field::FmSlot, 14, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence O"},
    Binding{"fm.p", Group::Fm, Field::FmSlot, 15, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence P"},
    Binding{"fm.q", Group::Fm, Field::FmSlot, 16, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence Q"},
    Binding{"fm.r", Group::Fm, Field::FmSlot, 17, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence R"},
    Binding{"fm.s", Group::Fm, Field::FmSlot, 18, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence S"},
    Binding{"fm.t", Group::Fm, Field::FmSlot, 19, Control::FmBox, StatusRule::Before, kNoValue, kBand, "Fréquence T"},
    // parameters
    Binding{"repeat", Group::Parameters, Field::RepeatMode, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::RepeatMode), w::kRepeatFrame},
    Binding{"recording_quality", Group::Parameters, Field::RecordingQuality, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::RecordingQuality), w::kRecordingFrame},
    Binding{"scroll_speed", Group::Parameters, Field::ScrollSpeed, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::ScrollSpeed), w::kScrollFrame},
    Binding{"power_off", Group::Parameters, Field::PowerOff, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::PowerOff), w::kPowerOffFrame},
    Binding{"backlight", Group::Parameters, Field::Backlight, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::Backlight), w::kBacklightFrame},
    Binding{"usb_mode", Group::Parameters, Field::UsbMode, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::UsbMode), w::kUsbFrame},
    // equalizer
    Binding{"equalizer.mode", Group::Equalizer, Field::EqualizerMode, 0, Control::Options, StatusRule::Before, 0, codes(Field::EqualizerMode), w::kActiveMode},
    Binding{"equalizer.normal.62hz", Group::Equalizer, Field::BandGain, 0, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "normal 62 Hz"},
    Binding{"equalizer.normal.250hz", Group::Equalizer, Field::BandGain, 1, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "normal 250 Hz"},
    Binding{"equalizer.normal.1khz", Group::Equalizer, Field::BandGain, 2, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "normal 1 kHz"},
    Binding{"equalizer.normal.4khz", Group::Equalizer, Field::BandGain, 3, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "normal 4 kHz"},
    Binding{"equalizer.normal.16khz", Group::Equalizer, Field::BandGain, 4, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "normal 16 kHz"},
    Binding{"equalizer.jazz.62hz", Group::Equalizer, Field::BandGain, 5, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "jazz 62 Hz"},
    Binding{"equalizer.jazz.250hz", Group::Equalizer, Field::BandGain, 6, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "jazz 250 Hz"},
    Binding{"equalizer.jazz.1khz", Group::Equalizer, Field::BandGain, 7, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "jazz 1 kHz"},
    Binding{"equalizer.jazz.4khz", Group::Equalizer, Field::BandGain, 8, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "jazz 4 kHz"},
    Binding{"equalizer.jazz.16khz", Group::Equalizer, Field::BandGain, 9, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "jazz 16 kHz"},
    Binding{"equalizer.pop.62hz", Group::Equalizer, Field::BandGain, 10, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "pop 62 Hz"},
    Binding{"equalizer.pop.250hz", Group::Equalizer, Field::BandGain, 11, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "pop 250 Hz"},
    Binding{"equalizer.pop.1khz", Group::Equalizer, Field::BandGain, 12, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "pop 1 kHz"},
    Binding{"equalizer.pop.4khz", Group::Equalizer, Field::BandGain, 13, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "pop 4 kHz"},
    Binding{"equalizer.pop.16khz", Group::Equalizer, Field::BandGain, 14, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "pop 16 kHz"},
    Binding{"equalizer.rock.62hz", Group::Equalizer, Field::BandGain, 15, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "rock 62 Hz"},
    Binding{"equalizer.rock.250hz", Group::Equalizer, Field::BandGain, 16, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "rock 250 Hz"},
    Binding{"equalizer.rock.1khz", Group::Equalizer, Field::BandGain, 17, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "rock 1 kHz"},
    Binding{"equalizer.rock.4khz", Group::Equalizer, Field::BandGain, 18, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "rock 4 kHz"},
    Binding{"equalizer.rock.16khz", Group::Equalizer, Field::BandGain, 19, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "rock 16 kHz"},
    Binding{"equalizer.classique.62hz", Group::Equalizer, Field::BandGain, 20, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "classique 62 Hz"},
    Binding{"equalizer.classique.250hz", Group::Equalizer, Field::BandGain, 21, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "classique 250 Hz"},
    Binding{"equalizer.classique.1khz", Group::Equalizer, Field::BandGain, 22, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "classique 1 kHz"},
    Binding{"equalizer.classique.4khz", Group::Equalizer, Field::BandGain, 23, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "classique 4 kHz"},
    Binding{"equalizer.classique.16khz", Group::Equalizer, Field::BandGain, 24, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "classique 16 kHz"},
    Binding{"equalizer.extreme_basses.62hz", Group::Equalizer, Field::BandGain, 25, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "extrème basses 62 Hz"},
    Binding{"equalizer.extreme_basses.250hz", Group::Equalizer, Field::BandGain, 26, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "extrème basses 250 Hz"},
    Binding{"equalizer.extreme_basses.1khz", Group::Equalizer, Field::BandGain, 27, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "extrème basses 1 kHz"},
    Binding{"equalizer.extreme_basses.4khz", Group::Equalizer, Field::BandGain, 28, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "extrème basses 4 kHz"},
    Binding{"equalizer.extreme_basses.16khz", Group::Equalizer, Field::BandGain, 29, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "extrème basses 16 kHz"},
    Binding{"equalizer.techno.62hz", Group::Equalizer, Field::BandGain, 30, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "techno 62 Hz"},
    Binding{"equalizer.techno.250hz", Group::Equalizer, Field::BandGain, 31, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "techno 250 Hz"},
    Binding{"equalizer.techno.1khz", Group::Equalizer, Field::BandGain, 32, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "techno 1 kHz"},
    Binding{"equalizer.techno.4khz", Group::Equalizer, Field::BandGain, 33, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "techno 4 kHz"},
    Binding{"equalizer.techno.16khz", Group::Equalizer, Field::BandGain, 34, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "techno 16 kHz"},
    Binding{"equalizer.danse.62hz", Group::Equalizer, Field::BandGain, 35, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "danse 62 Hz"},
    Binding{"equalizer.danse.250hz", Group::Equalizer, Field::BandGain, 36, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "danse 250 Hz"},
    Binding{"equalizer.danse.1khz", Group::Equalizer, Field::BandGain, 37, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "danse 1 kHz"},
    Binding{"equalizer.danse.4khz", Group::Equalizer, Field::BandGain, 38, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "danse 4 kHz"},
    Binding{"equalizer.danse.16khz", Group::Equalizer, Field::BandGain, 39, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "danse 16 kHz"},
    Binding{"equalizer.live.62hz", Group::Equalizer, Field::BandGain, 40, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "live 62 Hz"},
    Binding{"equalizer.live.250hz", Group::Equalizer, Field::BandGain, 41, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "live 250 Hz"},
    Binding{"equalizer.live.1khz", Group::Equalizer, Field::BandGain, 42, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "live 1 kHz"},
    Binding{"equalizer.live.4khz", Group::Equalizer, Field::BandGain, 43, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "live 4 kHz"},
    Binding{"equalizer.live.16khz", Group::Equalizer, Field::BandGain, 44, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "live 16 kHz"},
    Binding{"equalizer.reggae.62hz", Group::Equalizer, Field::BandGain, 45, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "Reggae 62 Hz"},
    Binding{"equalizer.reggae.250hz", Group::Equalizer, Field::BandGain, 46, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "Reggae 250 Hz"},
    Binding{"equalizer.reggae.1khz", Group::Equalizer, Field::BandGain, 47, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "Reggae 1 kHz"},
    Binding{"equalizer.reggae.4khz", Group::Equalizer, Field::BandGain, 48, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "Reggae 4 kHz"},
    Binding{"equalizer.reggae.16khz", Group::Equalizer, Field::BandGain, 49, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "Reggae 16 kHz"},
    Binding{"equalizer.perso.62hz", Group::Equalizer, Field::BandGain, 50, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "perso 62 Hz"},
    Binding{"equalizer.perso.250hz", Group::Equalizer, Field::BandGain, 51, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "perso 250 Hz"},
    Binding{"equalizer.perso.1khz", Group::Equalizer, Field::BandGain, 52, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "perso 1 kHz"},
    Binding{"equalizer.perso.4khz", Group::Equalizer, Field::BandGain, 53, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "perso 4 kHz"},
    Binding{"equalizer.perso.16khz", Group::Equalizer, Field::BandGain, 54, Control::Slider, StatusRule::Before, kGainRange.initial, {kGainRange.bottom, kGainRange.top}, "perso 16 kHz"},
    // sound
    Binding{"sound.3d", Group::Sound, Field::Sound3D, 0, Control::Slider, StatusRule::Unchanged, kLevelRange.initial, {kLevelRange.bottom, kLevelRange.top}, w::k3DFrame},
    Binding{"sound.bass", Group::Sound, Field::Bass, 0, Control::Slider, StatusRule::Unchanged, kLevelRange.initial, {kLevelRange.bottom, kLevelRange.top}, w::kBassFrame},
    Binding{"sound.focus", Group::Sound, Field::Focus, 0, Control::Options, StatusRule::Unchanged, kNoOption, codes(Field::Focus), w::kFocusFrame},
    Binding{"sound.output", Group::Sound, Field::OutputType, 0, Control::Options, StatusRule::Before, kNoOption, codes(Field::OutputType), w::kOutputFrame},
};
// clang-format on

constexpr std::string_view groupName(Group group)
{
    // The index is not checked, so the argument must be one of the five enumerators.
    // `Group::Sound`, the last, is 4 and gives "sound".
    return kGroupNames[static_cast<std::size_t>(group)];
}

// The row of `key`, or none.
constexpr const Binding *find(std::string_view key)
{
    // A plain walk through the table, which is short enough to need no index. Keys are unique, so
    // the first match is the only one. The loop variable must be a reference: the address returned
    // has to be that of the row in the table, not of a copy that ends with the loop.
    for (const Binding &b : kBindings)
        if (b.key == key)
            return &b;
    // An unknown key is an ordinary outcome, for instance when the key was typed by a user, so
    // callers must test the pointer before using it.
    return nullptr;
}

// The row of a field's word: the FM slot, the preset's band (preset x 5 + band), else 0.
constexpr const Binding *find(layout::Field field, std::size_t index = 0)
{
    // Both parts must match. With the index left out, a repeated field gives its first word:
    // `find(Field::FmSlot)` is the row of `fm.a`, and `find(Field::BandGain)` that of
    // `equalizer.normal.62hz`.
    for (const Binding &b : kBindings)
        if (b.field == field && b.index == index)
            return &b;
    // Every word the layout declares has a row, as checked below, so for a field listed there this
    // is reached only with an index past its last word, such as 20 for `FmSlot`.
    return nullptr;
}

// The row's place in the table.
constexpr std::size_t rowOf(const Binding &row)
{
    // Found by subtracting addresses, so `row` must be a reference into `kBindings` itself, as
    // `find` and `bandGain` give. A copy of a row has an address elsewhere, and the subtraction
    // would then be undefined. The row of `fm.preset`, for example, is at place 2, after the two
    // general rows.
    return static_cast<std::size_t>(&row - kBindings.data());
}

// Returns a reference and not a pointer, since each preset and band within the table has its row.
// The preset must be 0 to 10 and the band 0 to 4, and the caller has to see to that. The row lives
// as long as the program, so the reference may be kept.
constexpr const Binding &bandGain(std::size_t preset, std::size_t band)
{
    // Preset 2 and band 3 give 2 x 5 + 3 = 13, the row of `equalizer.pop.4khz`. A band out of
    // range is not noticed here: preset 0 with band 5 gives index 5, which is the first band of
    // jazz. A preset of 11 has no row, and there would be nothing to dereference.
    return *find(Field::BandGain, preset * layout::kEqualizerBands + band);
}

// The kind of control an encoding is edited with.
constexpr Control controlFor(layout::Encoding encoding)
{
    // There is no default label, so compilers that warn about unhandled enumerators can point here
    // when an encoding is added. Until it gets a case, such an encoding would count as a slider.
    switch (encoding) {
    case layout::Encoding::OptionCode:
        return Control::Options;
    case layout::Encoding::FmKilohertz:
        return Control::FmBox;
    // These three differ in how the value is stored, not in how it is edited, so they share the
    // return after the switch. That return also gives the function a result on every path.
    case layout::Encoding::BandGain:
    case layout::Encoding::LevelCode:
    case layout::Encoding::Contrast:
        break;
    }
    return Control::Slider;
}

// The checks from here on run while compiling and cost nothing in the program. A row that breaks a
// rule stops the build of every source that includes this header. This first one is what lets both
// forms of `find` stop at the first match.
static_assert(
        [] {
            // Each row is compared only with those after it, so every pair is seen once and no row
            // is compared with itself. Two rows clash when their keys are equal, or when field and
            // index are both equal. Sharing the field alone is allowed.
            for (std::size_t i = 0; i < kBindings.size(); ++i)
                for (std::size_t j = i + 1; j < kBindings.size(); ++j)
                    if (kBindings[i].key == kBindings[j].key
                        || (kBindings[i].field == kBindings[j].field
                            && kBindings[i].index == kBindings[j].index))
                        return false;
            return true;
        }(),
        "every key and every word of a field is bound once");
// The opposite direction to the uniqueness check: together they give each word of the layout
// exactly one row. Adding a field to `kFields`, or raising its number of repeats, therefore stops
// the build until the table has the matching rows.
static_assert(
        [] {
            // `repeats` is the number of words a field has, so the inner loop asks for indexes 0
            // to `repeats` - 1. For `FmSlot` that is 0 to 19, the rows `fm.a` to `fm.t`.
            for (const layout::FieldEntry &f : layout::kFields)
                for (std::size_t i = 0; i < f.repeats; ++i)
                    if (std::none_of(kBindings.begin(), kBindings.end(), [&](const Binding &b) {
                            // The index has to match as well as the field, or the row of one slot
                            // would pass for all the others.
                            return b.field == f.field && b.index == i;
                        }))
                        return false;
            return true;
        }(),
        "every word of every field has its control");
// Starts from the rows where the check above starts from the layout, and so catches a row for a
// word that does not exist, which that one would not notice.
static_assert(std::all_of(kBindings.begin(), kBindings.end(),
                          [](const Binding &b) {
                              // The comparison is strict because indexes start at 0: with 20
                              // repeats, 19 is the last that passes. The index is at fault if this
                              // half fails, and the kind of control if the next one does.
                              return b.index < layout::entry(b.field).repeats
                                      && b.control == controlFor(layout::entry(b.field).encoding);
                          }),
              "each row's word exists and its control fits the field's encoding");
// Equal neighbours pass, so the order inside a group is free as far as this check goes. A sound
// row placed among the equalizer rows would fail it. It compares the enumerators' values, so
// reordering `Group` means reordering the table and `kGroupNames` too.
static_assert(std::is_sorted(kBindings.begin(), kBindings.end(),
                             [](const Binding &a, const Binding &b) { return a.group < b.group; }),
              "the rows of a group stand together, groups in the order listed");
// What counts as a valid starting value depends on the kind of control, so each kind has its own
// rule here.
static_assert(std::all_of(kBindings.begin(), kBindings.end(),
                          [](const Binding &b) {
                              switch (b.control) {
                              case Control::Options:
                                  // The range must equal the codes exactly, not merely lie within
                                  // them, so that no option is left out and no code without an
                                  // option is accepted. A starting choice may be missing, but if
                                  // there is one it must be a valid code: `fm.preset` and
                                  // `equalizer.mode` start on 0, the other options rows on none.
                                  return b.range.low == codes(b.field).low
                                          && b.range.high == codes(b.field).high
                                          && (!b.initial || b.range.holds(*b.initial));
                              case Control::Slider:
                                  // The presence of a value is tested before it is read, so a
                                  // slider row given `kNoValue` fails the check with its message.
                                  // Passing also proves that the range is the right way round, as
                                  // no value lies within a range whose low end is above its high
                                  // end.
                                  return b.initial && b.range.holds(*b.initial);
                              case Control::FmBox:
                                  // Only the starting value is checked here. The range of these
                                  // rows is not compared with anything, so a row that did not use
                                  // `kBand` would still pass.
                                  return !b.initial;
                              }
                              // Reached only when `control` matches none of the cases. Returning
                              // false makes a new kind of control fail the build until its rule is
                              // written above.
                              return false;
                          }),
              "options range over their codes, sliders start within their range, boxes start on "
              "no value");
// An empty caption would leave a control without a name, and an empty key would leave a setting
// that cannot sensibly be named on the command line. Duplicate keys are caught by the first check,
// but a single empty one would pass it.
static_assert(std::none_of(kBindings.begin(), kBindings.end(),
                           [](const Binding &b) { return b.key.empty() || b.caption.empty(); }),
              "every row has its key and its caption");

} // namespace orvex::bindings
