// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace orvex::layout {

// settings.dat as firmware 3.296 writes it: 621 bytes, 207 three-byte words,
// every field starting on a word boundary. Values spanning a word are stored
// least significant byte first. The field table below is the only place that
// knows an offset; everything else asks for a field by name.

inline constexpr std::size_t kFileSize = 621;
inline constexpr std::size_t kWordSize = 3;

enum class Encoding {
    OptionCode, // first byte: 0-based index of the chosen option
    FmKilohertz, // the whole word: unsigned 24-bit kHz
    BandGain, // the whole word written, signed 24-bit; read from the first byte alone
    LevelCode, // the whole word written as a row of the level table; read from the last byte alone
    Contrast, // first byte: level x 10
};

// Every field the editor reads or writes, in file order.
enum class Field {
    CurrentFmPreset,
    FmSlot,
    EqualizerMode,
    RepeatMode,
    PowerOff,
    Backlight,
    UsbMode,
    RecordingQuality,
    BandGain,
    ScrollSpeed,
    ABRecKey,
    Sound3D,
    Focus,
    Bass,
    OutputType,
    Contrast,
};

using Captions = std::span<const std::string_view>;
using ValueNames = std::span<const std::string_view>;

struct FieldEntry
{
    Field field; // the entry's own index, checked below
    std::size_t offset; // first byte (of the first word, for repeated fields)
    Encoding encoding;
    std::size_t codes = 0; // option fields: how many codes the player knows
    Captions captions = {}; // option fields: the caption of each code, in code order
    // Option fields: the stable name of each code, in code order, as profiles,
    // orvexctl, JSON and the history spell the value. A name is kept when its
    // caption changes or is translated, so that what users keep still reads.
    ValueNames values = {};
    std::size_t repeats = 1; // repeated fields: how many words
    std::size_t stride = 0; // repeated fields: bytes from one word to the next
};

// The captions of the option codes, as the window shows them. The current FM
// preset's options sit beside the boxes "A" to "T" and have none of their own.
namespace captions {
inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kCurrentFmPreset[] = { kBlank, kBlank, kBlank, kBlank, kBlank,
                                                         kBlank, kBlank, kBlank, kBlank, kBlank,
                                                         kBlank, kBlank, kBlank, kBlank, kBlank,
                                                         kBlank, kBlank, kBlank, kBlank, kBlank };
inline constexpr std::string_view kEqualizerMode[] = { "Normal", "Jazz",      "Pop",
                                                       "Rock",   "Classique", "Extrême basse",
                                                       "Techno", "Dance",     "Live (concert)",
                                                       "Reggae", "Personnel", "Auto" };
inline constexpr std::string_view kRepeatMode[] = {
    "Normal", "Répéter 1", "Répéter tout", "Shuffle", "Shuffle répété", "Aléatoire répété"
};
inline constexpr std::string_view kPowerOff[] = { "désactivé", "1 mn", "2 mn", "5 mn", "10 mn" };
inline constexpr std::string_view kBacklight[] = { "3 S",    "5 Sec.",          "10 Sec.",
                                                   "20 Sec", "Toujours allumé", "Aucun éclairage" };
inline constexpr std::string_view kUsbMode[] = { "Orvex +charge", "Clef USB +charge" };
inline constexpr std::string_view kRecordingQuality[] = { "8 Khz",  "11 Khz", "16 Khz", "22 Khz",
                                                          "32 Khz", "44 Khz", "48 Khz" };
inline constexpr std::string_view kScrollSpeed[] = { "X 1", "X 2", "X 3", "X 4", "X 6", "X 8" };
inline constexpr std::string_view kABRecKey[] = { "SRS-WOW",           "Enregistrement",
                                                  "Dossier suivant",   "Saut 10 titres",
                                                  "recule 6 secondes", "avance 6 secondes" };
inline constexpr std::string_view kFocus[] = { "graves", "Aigües" };
inline constexpr std::string_view kOutputType[] = { "Mini écouteurs", "Ecouteurs",
                                                    "Casque",         "Baffles",
                                                    "Enceintes",      "Grandes enceintes" };
} // namespace captions

// The stable names of the option codes: the captions as the first releases
// showed them, and the boxes' letters for the current FM preset.
namespace valueNames {
inline constexpr std::string_view kCurrentFmPreset[] = { "A", "B", "C", "D", "E", "F", "G",
                                                         "H", "I", "J", "K", "L", "M", "N",
                                                         "O", "P", "Q", "R", "S", "T" };
inline constexpr std::string_view kEqualizerMode[] = { "Normal", "Jazz",      "Pop",
                                                       "Rock",   "Classique", "Extrême basse",
                                                       "Techno", "Dance",     "Live (concert)",
                                                       "Reggae", "Personnel", "Auto" };
inline constexpr std::string_view kRepeatMode[] = {
    "Normal", "Répéter 1", "Répéter tout", "Shuffle", "Shuffle répété", "Aléatoire répété"
};
inline constexpr std::string_view kPowerOff[] = { "désactivé", "1 mn", "2 mn", "5 mn", "10 mn" };
inline constexpr std::string_view kBacklight[] = { "3 S",    "5 Sec.",          "10 Sec.",
                                                   "20 Sec", "Toujours allumé", "Aucun éclairage" };
inline constexpr std::string_view kUsbMode[] = { "Orvex +charge", "Clef USB +charge" };
inline constexpr std::string_view kRecordingQuality[] = { "8 Khz",  "11 Khz", "16 Khz", "22 Khz",
                                                          "32 Khz", "44 Khz", "48 Khz" };
inline constexpr std::string_view kScrollSpeed[] = { "X 1", "X 2", "X 3", "X 4", "X 6", "X 8" };
inline constexpr std::string_view kABRecKey[] = { "SRS-WOW",           "Enregistrement",
                                                  "Dossier suivant",   "Saut 10 titres",
                                                  "recule 6 secondes", "avance 6 secondes" };
inline constexpr std::string_view kFocus[] = { "graves", "Aigües" };
inline constexpr std::string_view kOutputType[] = { "Mini écouteurs", "Ecouteurs",
                                                    "Casque",         "Baffles",
                                                    "Enceintes",      "Grandes enceintes" };
} // namespace valueNames

inline constexpr std::size_t kEqualizerPresets = 11;
inline constexpr std::size_t kEqualizerBands = 5;

// clang-format off
inline constexpr std::array kFields{
    FieldEntry{Field::CurrentFmPreset, 111, Encoding::OptionCode, 20, captions::kCurrentFmPreset, valueNames::kCurrentFmPreset},
    FieldEntry{Field::FmSlot, 120, Encoding::FmKilohertz, 0, {}, {}, 20, 2 * kWordSize}, // every other word
    FieldEntry{Field::EqualizerMode, 255, Encoding::OptionCode, 12, captions::kEqualizerMode, valueNames::kEqualizerMode},
    FieldEntry{Field::RepeatMode, 273, Encoding::OptionCode, 6, captions::kRepeatMode, valueNames::kRepeatMode},
    FieldEntry{Field::PowerOff, 282, Encoding::OptionCode, 5, captions::kPowerOff, valueNames::kPowerOff},
    FieldEntry{Field::Backlight, 291, Encoding::OptionCode, 6, captions::kBacklight, valueNames::kBacklight},
    FieldEntry{Field::UsbMode, 309, Encoding::OptionCode, 2, captions::kUsbMode, valueNames::kUsbMode},
    FieldEntry{Field::RecordingQuality, 336, Encoding::OptionCode, 7, captions::kRecordingQuality, valueNames::kRecordingQuality},
    // Eleven presets of five bands, one word per band.
    FieldEntry{Field::BandGain, 345, Encoding::BandGain, 0, {}, {}, kEqualizerPresets * kEqualizerBands, kWordSize},
    FieldEntry{Field::ScrollSpeed, 525, Encoding::OptionCode, 6, captions::kScrollSpeed, valueNames::kScrollSpeed},
    FieldEntry{Field::ABRecKey, 552, Encoding::OptionCode, 6, captions::kABRecKey, valueNames::kABRecKey},
    FieldEntry{Field::Sound3D, 579, Encoding::LevelCode},
    FieldEntry{Field::Focus, 588, Encoding::OptionCode, 2, captions::kFocus, valueNames::kFocus},
    FieldEntry{Field::Bass, 597, Encoding::LevelCode},
    FieldEntry{Field::OutputType, 606, Encoding::OptionCode, 6, captions::kOutputType, valueNames::kOutputType},
    FieldEntry{Field::Contrast, 615, Encoding::Contrast},
};
// clang-format on

constexpr const FieldEntry &entry(Field field)
{
    return kFields[static_cast<std::size_t>(field)];
}
constexpr std::size_t offsetOf(Field field)
{
    return entry(field).offset;
}
constexpr std::size_t codesOf(Field field)
{
    return entry(field).codes;
}
constexpr Captions captionsOf(Field field)
{
    return entry(field).captions;
}
constexpr ValueNames valueNamesOf(Field field)
{
    return entry(field).values;
}

inline constexpr std::size_t kFmSlots = entry(Field::FmSlot).repeats;

// The first byte of word `index` of a field (0 for a field of one word).
constexpr std::size_t wordOffset(Field field, std::size_t index)
{
    return offsetOf(field) + entry(field).stride * index;
}

constexpr std::size_t fmSlotOffset(std::size_t slot)
{
    return offsetOf(Field::FmSlot) + entry(Field::FmSlot).stride * slot;
}

constexpr std::size_t bandGainOffset(std::size_t preset, std::size_t band)
{
    return offsetOf(Field::BandGain)
            + entry(Field::BandGain).stride * (kEqualizerBands * preset + band);
}

// One past the last byte a field writes, its last repeat included.
constexpr std::size_t endOf(const FieldEntry &f)
{
    return f.offset + f.stride * (f.repeats - 1) + kWordSize;
}

static_assert(
        [] {
            for (std::size_t i = 0; i < kFields.size(); ++i)
                if (static_cast<std::size_t>(kFields[i].field) != i)
                    return false;
            return true;
        }(),
        "the table is indexed by the field enum");
static_assert(std::all_of(kFields.begin(), kFields.end(),
                          [](const FieldEntry &f) {
                              return f.offset % kWordSize == 0 && f.stride % kWordSize == 0;
                          }),
              "every field starts on a word boundary");
static_assert(std::is_sorted(kFields.begin(), kFields.end(),
                             [](const FieldEntry &a, const FieldEntry &b) {
                                 return a.offset < b.offset;
                             }),
              "the table is in file order");
static_assert(std::adjacent_find(kFields.begin(), kFields.end(),
                                 [](const FieldEntry &a, const FieldEntry &b) {
                                     return endOf(a) > b.offset;
                                 })
                      == kFields.end(),
              "no field overlaps the next");
static_assert(endOf(kFields.back()) <= kFileSize,
              "every field, the last one included, lies inside the file");
static_assert(std::all_of(kFields.begin(), kFields.end(),
                          [](const FieldEntry &f) {
                              return (f.encoding == Encoding::OptionCode) == (f.codes > 0);
                          }),
              "exactly the option fields have codes");
static_assert(std::all_of(kFields.begin(), kFields.end(),
                          [](const FieldEntry &f) { return f.captions.size() == f.codes; }),
              "every option code has its caption, and no caption lacks a code");
static_assert(std::all_of(kFields.begin(), kFields.end(),
                          [](const FieldEntry &f) { return f.values.size() == f.codes; }),
              "every option code has its stable name, and no name lacks a code");

// A player's file of any other length is not written back.
constexpr bool isPlayerFileLength(long long length)
{
    return length == static_cast<long long>(kFileSize);
}

// Level codes: the 24-bit value grows by one step per level; the player reads
// only the high byte.
struct LevelRow
{
    std::array<unsigned char, 3> bytes; // low, middle, high
};
inline constexpr std::array<LevelRow, 11> kLevelRows { {
        { { 6, 0, 0 } },
        { { 210, 204, 12 } },
        { { 158, 153, 25 } },
        { { 106, 102, 38 } },
        { { 54, 51, 51 } },
        { { 2, 0, 64 } },
        { { 206, 204, 76 } },
        { { 154, 153, 89 } },
        { { 102, 102, 102 } },
        { { 50, 51, 115 } },
        { { 254, 255, 127 } },
} };
inline constexpr int kLevelMax = 10;
inline constexpr int kLevelFallback = 5; // a high byte outside the table

// A band-gain first byte above this is negative (byte - 256).
inline constexpr int kGainPositiveMax = 80;

} // namespace orvex::layout
