// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/SettingValues.h"

#include <charconv>

#include "core/Codecs.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "core/ValueTexts.h"

namespace orvex::values {

namespace {

using bindings::Binding;
using bindings::Control;
using layout::Encoding;
using layout::Field;

// Turns stored settings into text and typed text into numbers, each by the binding's control. show
// reads through the codec and gives a text only for a value within the binding's range; display,
// caption and json then word that one result. In the other direction parse picks a reader by
// control and returns a number in the same unit, which store writes through the codec. The field's
// encoding decides which number stands for a value that cannot be shown and which bytes belong to
// the setting.
Encoding encodingOf(const Binding &binding)
{
    return layout::entry(binding.field).encoding;
}

// Two-byte UTF-8 Latin letters with accents, lower and upper case, and the
// plain letter each folds to.
struct Accent
{
    std::string_view utf8;
    char plain;
};
// No entry is the start of another, so their order does not matter. A letter missing here keeps
// its accent in folded() and matches only itself.
constexpr Accent kAccents[] = {
    { "à", 'a' }, { "â", 'a' }, { "ä", 'a' }, { "À", 'a' }, { "Â", 'a' }, { "Ä", 'a' },
    { "é", 'e' }, { "è", 'e' }, { "ê", 'e' }, { "ë", 'e' }, { "É", 'e' }, { "È", 'e' },
    { "Ê", 'e' }, { "Ë", 'e' }, { "î", 'i' }, { "ï", 'i' }, { "Î", 'i' }, { "Ï", 'i' },
    { "ô", 'o' }, { "ö", 'o' }, { "Ô", 'o' }, { "Ö", 'o' }, { "ù", 'u' }, { "û", 'u' },
    { "ü", 'u' }, { "Ù", 'u' }, { "Û", 'u' }, { "Ü", 'u' }, { "ç", 'c' }, { "Ç", 'c' },
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    // The sign is taken off by hand because std::from_chars accepts neither "+" nor the true minus
    // sign.
    bool negative = false;
    if (text.starts_with("+")) {
        text.remove_prefix(1);
    } else if (text.starts_with("-")) {
        negative = true;
        text.remove_prefix(1);
    } else if (text.starts_with("\u2212")) { // the minus sign proper
        negative = true;
        text.remove_prefix(std::string_view("\u2212").size());
    }
    // A bare sign leaves nothing and is refused. Six characters keep the number below a million,
    // so neither reading nor negating it can overflow an int.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character that is no digit without an error, so "12a"
    // would pass as 12 if the end were not compared.
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// "100", "100.0", "87,5": kHz; more than one decimal, or anything else, is refused.
std::optional<int> megahertz(std::string_view text)
{
    text = trimmed(text);
    // Splits at the first separator; a second one falls into the tenths, where the checks below
    // refuse it, as in "1.2.3".
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    std::string_view tenths =
            separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    // Refuses ".5" for its missing whole part, "100." for its missing decimal and "87.55" for its
    // second one. Four whole digits at most keep the result in kHz well within an int.
    if (whole.empty() || whole.size() > 4 || tenths.size() > 1
        || (separator != std::string_view::npos && tenths.empty()))
        return std::nullopt;
    for (char c : whole)
        if (c < '0' || c > '9')
            return std::nullopt;
    if (!tenths.empty() && (tenths[0] < '0' || tenths[0] > '9'))
        return std::nullopt;
    // The result code can be ignored: one to four digits have been checked, so the conversion
    // cannot fail.
    int mhz = 0;
    (void)std::from_chars(whole.data(), whole.data() + whole.size(), mhz);
    // "87,5" gives 87 * 1000 + 5 * 100 = 87500.
    return mhz * 1000 + (tenths.empty() ? 0 : (tenths[0] - '0') * 100);
}

std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

std::string folded(std::string_view text)
{
    text = trimmed(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool matched = false;
        for (const Accent &accent : kAccents) {
            // Accented letters are tried before single bytes, so " Élevé " becomes "eleve". Bytes
            // of other multi-byte letters are copied unchanged, since only A to Z are lowered
            // below.
            if (text.substr(i).starts_with(accent.utf8)) {
                out += accent.plain;
                i += accent.utf8.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        const char c = text[i++];
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The code is used as an index as it stands, so it must lie within the binding's range; show
// checks that first, and the loops in parse and allowed run over the range itself.
std::string optionName(const Binding &binding, int code)
{
    return std::string(layout::valueNamesOf(binding.field)[static_cast<std::size_t>(code)]);
}

// shown must come from show() for this same binding: a text is set only when the stored code is in
// range, which is what lets the code index the captions.
std::string caption(const Binding &binding, const Shown &shown)
{
    if (binding.control != Control::Options || !shown.text)
        return display(shown);
    // The current preset's options have blank captions: the boxes' letters,
    // their names, say which one is meant.
    const std::string_view own =
            layout::captionsOf(binding.field)[static_cast<std::size_t>(shown.stored)];
    return trimmed(own).empty() ? *shown.text : std::string(own);
}

Shown show(const Binding &binding, const SettingsImage &image)
{
    const int value = codec::readField(image, binding.field, binding.index);
    Shown shown;
    // A band gain and the contrast are read out of one byte: a value the
    // control cannot show is named by that byte.
    switch (encodingOf(binding)) {
    // The value read through the codec is already decoded for these two, so the raw byte is
    // fetched from the image.
    case Encoding::BandGain:
    case Encoding::Contrast:
        shown.stored = image.at(layout::wordOffset(binding.field, binding.index));
        break;
    case Encoding::OptionCode:
    case Encoding::FmKilohertz:
    case Encoding::LevelCode:
        shown.stored = value;
        break;
    }
    // Leaves with stored filled in but no text, which is how the other functions recognise a value
    // the control cannot show.
    if (!binding.range.holds(value))
        return shown;
    switch (binding.control) {
    case Control::Options:
        shown.text = optionName(binding, value);
        break;
    case Control::Slider:
        shown.text = numberText(value);
        break;
    case Control::FmBox:
        // Always a point, never a comma, because json() puts this text out unquoted as a number.
        shown.text = fm::boxText(static_cast<std::uint32_t>(value), ".");
        break;
    }
    return shown;
}

std::string display(const Shown &shown)
{
    return shown.text ? *shown.text
                      : text::fill(text::values::kUnshowable, { std::to_string(shown.stored) });
}

std::string json(const Binding &binding, const Shown &shown)
{
    if (!shown.text)
        return "null";
    return binding.control == Control::Options ? json::quoted(*shown.text) : *shown.text;
}

std::optional<int> parse(const Binding &binding, std::string_view text)
{
    std::optional<int> value;
    switch (binding.control) {
    case Control::Options: {
        // Both sides are folded, so the stable names may themselves hold capitals or accents. If
        // two names folded alike, the lower code would win.
        const std::string wanted = folded(text);
        for (int code = binding.range.low; code <= binding.range.high; ++code)
            if (folded(optionName(binding, code)) == wanted)
                return code;
        return std::nullopt;
    }
    case Control::Slider:
        value = wholeNumber(text);
        break;
    case Control::FmBox:
        value = megahertz(text);
        break;
    }
    // One check serves both numeric controls, as each reader already returns the unit of the
    // range: "87.5" is compared as 87500.
    if (value && !binding.range.holds(*value))
        return std::nullopt;
    return value;
}

// Does no range check of its own: pass a value as parse returns it, in the control's unit.
void store(const Binding &binding, int value, SettingsImage &image)
{
    codec::writeField(image, binding.field, binding.index, value);
}

std::string allowed(const Binding &binding)
{
    switch (binding.control) {
    case Control::Options: {
        std::vector<std::string> names;
        for (int code = binding.range.low; code <= binding.range.high; ++code)
            names.push_back(
                    text::fill(text::values::kAllowedOption, { optionName(binding, code) }));
        return text::joined(names);
    }
    case Control::Slider:
        return text::fill(
                text::values::kAllowedWholeNumber,
                { std::to_string(binding.range.low), std::to_string(binding.range.high) });
    case Control::FmBox:
        return text::fill(text::values::kAllowedMegahertz,
                          { fm::boxText(static_cast<std::uint32_t>(fm::kMinKilohertz), "."),
                            fm::boxText(static_cast<std::uint32_t>(fm::kMaxKilohertz), ".") });
    }
    // Reached only if control holds none of the listed values.
    return {};
}

std::vector<std::size_t> bytesOf(const Binding &binding)
{
    const std::size_t first = layout::wordOffset(binding.field, binding.index);
    switch (encodingOf(binding)) {
    case Encoding::OptionCode:
    case Encoding::Contrast:
        return { first }; // one byte of the word
    case Encoding::FmKilohertz:
    case Encoding::BandGain:
    case Encoding::LevelCode:
        break;
    }
    // These encodings take three bytes in a row: a word at offset 30 gives 30, 31 and 32. The byte
    // counts in SettingsDiff rely on this list to tell setting bytes from the others.
    return { first, first + 1, first + 2 };
}

// A name's position is cast to the group, so kGroupNames must keep the order of the enum. The
// comparison is exact, with no folding.
std::optional<bindings::Group> groupNamed(std::string_view name)
{
    for (std::size_t i = 0; i < bindings::kGroupNames.size(); ++i)
        if (bindings::kGroupNames[i] == name)
            return static_cast<bindings::Group>(i);
    return std::nullopt;
}

} // namespace orvex::values
