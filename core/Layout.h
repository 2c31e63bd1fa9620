#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace orvex::layout {

// settings.dat as firmware 3.296 writes it: 621 bytes, 207 three-byte words,
// every field starting on a word boundary. Values spanning a word are stored
// least significant byte first. This table is the only place that knows an
// offset; everything else asks for a field by name.

inline constexpr std::size_t kFileSize = 621;
inline constexpr std::size_t kWordSize = 3;

enum class Width {
    OneByte, // only the word's first byte is read and written
    Word,    // all three bytes are written
};

enum class Encoding {
    OptionCode,  // 0-based index of the chosen option
    FmKilohertz, // unsigned 24-bit kHz, the whole word
    BandGain,    // signed 24-bit; read from the first byte alone
    LevelCode,   // 0..10 as a row of the level table; read from the last byte alone
    Contrast,    // level x 10 in the first byte
};

// The one-byte option fields, in file order.
enum class CodeField {
    CurrentFmPreset,
    EqualizerMode,
    RepeatMode,
    PowerOff,
    Backlight,
    UsbMode,
    RecordingQuality,
    ScrollSpeed,
    ABRecKey,
    Focus,
    OutputType,
};

// The two three-byte level fields of the sound effects.
enum class LevelField {
    Sound3D,
    Bass,
};

struct Field {
    std::string_view name;
    std::size_t offset;      // first byte (of the first word, for repeated fields)
    Width width;
    Encoding encoding;
    std::size_t codes = 0;   // option fields: how many codes the player knows
};

inline constexpr std::size_t kFmSlots = 20;
inline constexpr std::size_t kFmSlotStride = 6;      // every other word
inline constexpr std::size_t kEqualizerPresets = 11;
inline constexpr std::size_t kEqualizerBands = 5;
inline constexpr std::size_t kEqualizerPresetStride = kEqualizerBands * kWordSize;

inline constexpr Field kCurrentFmPreset{"current FM preset", 111, Width::OneByte, Encoding::OptionCode, 20};
inline constexpr Field kFmSlot{"FM preset frequency", 120, Width::Word, Encoding::FmKilohertz};
inline constexpr Field kEqualizerMode{"equalizer mode", 255, Width::OneByte, Encoding::OptionCode, 12};
inline constexpr Field kRepeatMode{"repeat mode", 273, Width::OneByte, Encoding::OptionCode, 6};
inline constexpr Field kPowerOff{"automatic power-off", 282, Width::OneByte, Encoding::OptionCode, 5};
inline constexpr Field kBacklight{"backlight switch-off", 291, Width::OneByte, Encoding::OptionCode, 6};
inline constexpr Field kUsbMode{"USB mode", 309, Width::OneByte, Encoding::OptionCode, 2};
inline constexpr Field kRecordingQuality{"recording quality", 336, Width::OneByte, Encoding::OptionCode, 7};
inline constexpr Field kBandGain{"equalizer band gain", 345, Width::Word, Encoding::BandGain};
inline constexpr Field kScrollSpeed{"title scrolling speed", 525, Width::OneByte, Encoding::OptionCode, 6};
inline constexpr Field kABRecKey{"A<>B-Rec key", 552, Width::OneByte, Encoding::OptionCode, 6};
inline constexpr Field kSound3D{"3D sound level", 579, Width::Word, Encoding::LevelCode};
inline constexpr Field kFocus{"focus", 588, Width::OneByte, Encoding::OptionCode, 2};
inline constexpr Field kBass{"bass level", 597, Width::Word, Encoding::LevelCode};
inline constexpr Field kOutputType{"headphone or speaker type", 606, Width::OneByte, Encoding::OptionCode, 6};
inline constexpr Field kContrast{"display contrast", 615, Width::OneByte, Encoding::Contrast};

// Every field, in file order; the FM slots and band gains by their first word.
inline constexpr std::array<Field, 16> kFields{
    kCurrentFmPreset, kFmSlot, kEqualizerMode, kRepeatMode, kPowerOff, kBacklight, kUsbMode, kRecordingQuality,
    kBandGain, kScrollSpeed, kABRecKey, kSound3D, kFocus, kBass, kOutputType, kContrast,
};

constexpr const Field& codeField(CodeField field)
{
    switch (field) {
    case CodeField::CurrentFmPreset: return kCurrentFmPreset;
    case CodeField::EqualizerMode: return kEqualizerMode;
    case CodeField::RepeatMode: return kRepeatMode;
    case CodeField::PowerOff: return kPowerOff;
    case CodeField::Backlight: return kBacklight;
    case CodeField::UsbMode: return kUsbMode;
    case CodeField::RecordingQuality: return kRecordingQuality;
    case CodeField::ScrollSpeed: return kScrollSpeed;
    case CodeField::ABRecKey: return kABRecKey;
    case CodeField::Focus: return kFocus;
    case CodeField::OutputType: return kOutputType;
    }
    return kCurrentFmPreset;
}

constexpr const Field& levelField(LevelField field)
{
    return field == LevelField::Bass ? kBass : kSound3D;
}

constexpr std::size_t fmSlotOffset(std::size_t slot) { return kFmSlot.offset + kFmSlotStride * slot; }

constexpr std::size_t bandGainOffset(std::size_t preset, std::size_t band)
{
    return kBandGain.offset + kEqualizerPresetStride * preset + kWordSize * band;
}

static_assert(std::all_of(kFields.begin(), kFields.end(), [](const Field& f) { return f.offset % kWordSize == 0; }),
              "every field starts on a word boundary");
static_assert(std::is_sorted(kFields.begin(), kFields.end(),
                             [](const Field& a, const Field& b) { return a.offset < b.offset; }),
              "the table is in file order");
static_assert(fmSlotOffset(kFmSlots - 1) + kWordSize <= kEqualizerMode.offset, "the FM block ends before word 85");
static_assert(bandGainOffset(kEqualizerPresets - 1, kEqualizerBands - 1) + kWordSize == 510,
              "the equalizer block covers bytes 345 to 509");
static_assert(kContrast.offset + kWordSize <= kFileSize, "every field lies inside the file");

// Level codes: the 24-bit value grows by one step per level; the player reads
// only the high byte.
struct LevelRow {
    std::array<unsigned char, 3> bytes; // low, middle, high
};
inline constexpr std::array<LevelRow, 11> kLevelRows{{
    {{6, 0, 0}},
    {{210, 204, 12}},
    {{158, 153, 25}},
    {{106, 102, 38}},
    {{54, 51, 51}},
    {{2, 0, 64}},
    {{206, 204, 76}},
    {{154, 153, 89}},
    {{102, 102, 102}},
    {{50, 51, 115}},
    {{254, 255, 127}},
}};
inline constexpr int kLevelMax = 10;
inline constexpr int kLevelFallback = 5; // a high byte outside the table

// A band-gain first byte above this is negative (byte - 256).
inline constexpr int kGainPositiveMax = 80;

inline constexpr int kFmMinKilohertz = 87500;
inline constexpr int kFmMaxKilohertz = 108000;

} // namespace orvex::layout
