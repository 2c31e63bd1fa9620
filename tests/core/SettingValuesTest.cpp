// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Bound settings as text: what a value typed on the terminal or read from a
// profile stores (with the control's own codec, that setting's bytes only),
// what a stored value shows, and how profiles are written and read back.

#include <gtest/gtest.h>

#include <variant>

#include "core/Bindings.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/SettingValues.h"

namespace orvex {
namespace {

// Checks the way between a setting's stored bytes and its text, in both directions, for single
// values and for whole profiles. Tests pick a binding by key through row(), which needs a key
// present in the bindings table. They then pass it to values::parse and values::store on the way
// in, and to values::show on the way out, with a SettingsImage holding the bytes in between. The
// profile tests build on the same functions: profile::write turns an image into text, and
// profile::read gives back either settings to store or the line that was refused. Other tests
// cover the French texts for failures and ranges.
const bindings::Binding &row(std::string_view key)
{
    const bindings::Binding *binding = bindings::find(key);
    EXPECT_NE(binding, nullptr) << key;
    return *binding;
}

// One text for one setting, with the code that parse must give for it.
struct ParseCase
{
    std::string_view key;
    std::string_view typed;
    std::optional<int> value; // none: refused
};

class ParseValue : public ::testing::TestWithParam<ParseCase>
{
};

// An accepted text gives the value that values::store takes: the option's place counted from 0,
// the slider's number, or kHz for a frequency.
TEST_P(ParseValue, TakesWhatTheControlTakes)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(values::parse(row(c.key), c.typed), c.value) << c.key << "=" << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ParseValue,
        ::testing::Values(
                // Options: case, accents and blanks around ignored; nothing else.
                ParseCase { "power_off", "désactivé", 0 },
                ParseCase { "power_off", "desactive", 0 }, ParseCase { "power_off", "  10 MN ", 4 },
                ParseCase { "power_off", "10mn", {} },
                ParseCase { "equalizer.mode", "EXTREME BASSE", 5 },
                ParseCase { "sound.focus", "aigues", 1 }, ParseCase { "backlight", "5 sec.", 1 },
                ParseCase { "backlight", "5 sec", {} }, ParseCase { "fm.preset", "t", 19 },
                ParseCase { "fm.preset", "U", {} }, ParseCase { "ab_rec_key", "", {} },
                // Sliders: whole numbers within the slider.
                ParseCase { "contrast", "10", 10 }, ParseCase { "contrast", "11", {} },
                ParseCase { "contrast", "5.0", {} }, ParseCase { "sound.bass", "-0", 0 },
                ParseCase { "equalizer.rock.4khz", "-12", -12 },
                ParseCase { "equalizer.rock.4khz", "\u221212", -12 },
                ParseCase { "equalizer.rock.4khz", "+20", 20 },
                ParseCase { "equalizer.rock.4khz", "21", {} },
                ParseCase { "equalizer.rock.4khz", "-13", {} },
                // MHz: "." or ",", at most one decimal, within the band.
                ParseCase { "fm.a", "100", 100000 }, ParseCase { "fm.a", "87,5", 87500 },
                ParseCase { "fm.a", "108.0", 108000 }, ParseCase { "fm.a", "108.1", {} },
                ParseCase { "fm.a", "87.4", {} }, ParseCase { "fm.a", "99.55", {} },
                ParseCase { "fm.a", "99.", {} }, ParseCase { "fm.a", "1e2", {} },
                ParseCase { "fm.a", "-99", {} }));

// A stored state and its two spellings, one for people and one for JSON.
struct ShowCase
{
    std::string_view key;
    // Offset and byte pairs laid over a default image; cells not named keep their default.
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    std::string_view shown;
    std::string_view json;
};

class ShowValue : public ::testing::TestWithParam<ShowCase>
{
};

// A stored value the window has no position for is displayed as "? (octet n)" and becomes null in
// JSON, so a script cannot mistake it for a real value.
TEST_P(ShowValue, ShowsWhatTheWindowShowsOrTheStoredByte)
{
    const ShowCase &c = GetParam();
    SettingsImage image;
    for (auto [offset, byte] : c.bytes)
        image.set(offset, byte);
    const values::Shown shown = values::show(row(c.key), image);
    EXPECT_EQ(values::display(shown), c.shown);
    EXPECT_EQ(values::json(row(c.key), shown), c.json);
}

// Frequencies take three bytes, lowest first: 0xCC, 0x55, 1 is 0x0155CC = 87500 kHz, shown as
// 87.5. With no bytes set the frequency is 0, outside the band, so it has no value to show.
// Equalizer gains are signed: 246 is -10, while 243 is -13, just below the slider's -12, and 81 is
// above its 20. In JSON, numbers stand bare and options are quoted.
INSTANTIATE_TEST_SUITE_P(
        Cases, ShowValue,
        ::testing::Values(
                ShowCase { "power_off", { { 282, 4 } }, "10 mn", "\"10 mn\"" },
                ShowCase { "power_off", { { 282, 5 } }, "? (octet 5)", "null" },
                ShowCase { "fm.preset", { { 111, 2 } }, "C", "\"C\"" },
                ShowCase { "fm.preset", { { 111, 20 } }, "? (octet 20)", "null" },
                ShowCase { "fm.b", { { 126, 0xCC }, { 127, 0x55 }, { 128, 1 } }, "87.5", "87.5" },
                ShowCase { "fm.b", {}, "? (octet 0)", "null" },
                ShowCase { "contrast", { { 615, 45 } }, "4", "4" },
                ShowCase { "contrast", { { 615, 255 } }, "? (octet 255)", "null" },
                ShowCase { "equalizer.jazz.62hz", { { 360, 246 } }, "-10", "-10" },
                ShowCase { "equalizer.jazz.62hz", { { 360, 81 } }, "? (octet 81)", "null" },
                ShowCase { "equalizer.jazz.62hz", { { 360, 243 } }, "? (octet 243)", "null" },
                ShowCase { "sound.bass", { { 599, 13 } }, "5", "5" }));

TEST(StoreValue, ChangesOnlyThatSettingsBytes)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        SettingsImage image;
        // Fills the cells with varied values, 3, 10, 17 and so on, so that a stray write next to
        // the setting shows up where an all-zero image could hide it.
        for (std::size_t i = 0; i < SettingsImage::kCells; ++i)
            image.set(i, static_cast<std::uint8_t>(i * 7 + 3));
        const SettingsImage before = image;
        values::store(binding, binding.range.high, image);
        // The setting's own cells are left out of the comparison, since store may rewrite them;
        // the others must keep their value.
        const auto bytes = values::bytesOf(binding);
        for (std::size_t i = 0; i < SettingsImage::kCells; ++i)
            if (std::find(bytes.begin(), bytes.end(), i) == bytes.end()) {
                ASSERT_EQ(image.at(i), before.at(i)) << binding.key << " byte " << i;
            }
        // Goes the whole way round for the top of the range: store, show, display, parse. A
        // frequency of 108000 is displayed as 108.0 and must be read back as 108000.
        EXPECT_EQ(values::parse(binding, values::display(values::show(binding, image))),
                  binding.range.high)
                << binding.key;
    }
}

// Profiles, scripts and JSON spell an option by its stable name; the window
// shows its caption. Each name reads back as its own code alone, even with
// case and accents folded away, so no two options of a setting are confused.
TEST(OptionNames, ReadBackAsTheirOwnCodeAndTheWindowShowsTheCaption)
{
    for (const bindings::Binding &binding : bindings::kBindings) {
        if (binding.control != bindings::Control::Options)
            continue;
        // Codes run without gaps from low to high, both included, and each one serves below as an
        // index into the captions, so the range and the caption list must match.
        for (int code = binding.range.low; code <= binding.range.high; ++code) {
            SettingsImage image;
            values::store(binding, code, image);
            const values::Shown shown = values::show(binding, image);
            // Compared before it is parsed: a code the window could not show would leave no text
            // to read back.
            ASSERT_EQ(shown.text, values::optionName(binding, code)) << binding.key;
            EXPECT_EQ(values::parse(binding, *shown.text), code) << binding.key << "=" << code;
            const std::string_view caption =
                    layout::captionsOf(binding.field)[static_cast<std::size_t>(code)];
            // A caption of a single blank would tell the user nothing, so the option's stable name
            // takes its place.
            EXPECT_EQ(values::caption(binding, shown),
                      caption == " " ? values::optionName(binding, code) : std::string(caption))
                    << binding.key << "=" << code;
        }
    }
    // In a default image the preset code is 0, which is the first letter.
    EXPECT_EQ(values::caption(row("fm.preset"), values::show(row("fm.preset"), SettingsImage())),
              "A");
}

TEST(Texts, FillEachMarkFromTheValuesInOnePass)
{
    // Marks count from 1, so %2 takes the second value wherever it stands in the text.
    EXPECT_EQ(text::fill("%2 puis %1", { "un", "deux" }), "deux puis un");
    // A value holding a mark is not filled again; a mark without a value stays.
    EXPECT_EQ(text::fill("%1 : %2 → %3", { "clé%2", "a" }), "clé%2 : a → %3");
    EXPECT_EQ(text::joined(std::vector<std::string> { "a", "b", "c" }), "a, b, c");
}

// Every failure is said by the program itself; a missing file may be an
// unplugged player only where the caller asked for a player's file.
TEST(Texts, ReasonsComeFromTheCodesAndTheUnpluggedHintOnlyForAPlayer)
{
    // A cause with a name decides the text, whatever the code: ShortWrite with DiskFull speaks of
    // the full disk. Unnamed leaves the choice to the code.
    const struct
    {
        ErrorCode code;
        SystemCause cause;
        std::string reason;
    } cases[] = {
        { ErrorCode::ShortWrite, SystemCause::DiskFull, "le disque est plein" },
        { ErrorCode::Io, SystemCause::NameTooLong, "le nom est trop long" },
        { ErrorCode::NotFound, SystemCause::NotADirectory,
          "un élément du chemin n'est pas un dossier" },
        { ErrorCode::Io, SystemCause::IsADirectory, "c'est un dossier, pas un fichier" },
        { ErrorCode::Io, SystemCause::TooManyOpenFiles, "trop de fichiers sont ouverts" },
        { ErrorCode::NotFound, SystemCause::TooManySymbolicLinks, "trop de liens symboliques" },
        { ErrorCode::AccessDenied, SystemCause::Unnamed, "l'accès au fichier est refusé" },
        { ErrorCode::NotFound, SystemCause::Unnamed, "le fichier est introuvable" },
    };
    for (const auto &c : cases) {
        // The system's own message is set on purpose: an exact match with the French reason shows
        // that none of it gets through.
        Error error { c.code, "the system's words" };
        error.cause = c.cause;
        EXPECT_EQ(text::reason(error), c.reason);
        // Three of the cases are NotFound, but only the one without a named cause gets the hint. A
        // path through something that is not a folder, or too many links, already explains the
        // failure.
        const bool mayBeUnplugged =
                c.code == ErrorCode::NotFound && c.cause == SystemCause::Unnamed;
        EXPECT_EQ(text::playerReason(error),
                  mayBeUnplugged ? c.reason + " (l'orvex a-t-il été débranché ?)" : c.reason);
    }
}

// One setting of each kind: a frequency in MHz, a slider with its two ends, and options listed in
// French quotes. A refused profile line quotes the same wording.
TEST(AllowedValues, NameTheControlsOwnRange)
{
    EXPECT_EQ(values::allowed(row("fm.t")), "des MHz de 87.5 à 108.0, avec au plus une décimale");
    EXPECT_EQ(values::allowed(row("equalizer.perso.16khz")), "un nombre entier de -12 à 20");
    EXPECT_EQ(values::allowed(row("usb_mode")), "« Orvex +charge », « Clef USB +charge »");
}

TEST(Profile, WritesEverySettingAndReadsItBack)
{
    SettingsImage image;
    // Stored in kHz and written in MHz: 101700 becomes 101.7 in the profile.
    values::store(row("fm.c"), 101700, image);
    values::store(row("equalizer.perso.1khz"), -7, image);
    values::store(row("power_off"), 2, image);
    image.set(606, 9); // an output code the window cannot show
    const std::string text = profile::write(image);
    EXPECT_EQ(text.substr(0, text.find('\n')), profile::kFirstLine);
    EXPECT_NE(text.find("# Fréquence C\nfm.c = 101.7\n"), std::string::npos);
    // A value that cannot be shown is written as a comment, so the reader skips it instead of
    // refusing the whole profile.
    EXPECT_NE(text.find("# sound.output = ? (octet 9)\n"), std::string::npos);

    auto read = profile::read(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<profile::Setting>>(read));
    SettingsImage again;
    // The profile does not carry this byte, so it is set by hand; without it the comparison over
    // the bindings below would fail for sound.output.
    again.set(606, 9);
    for (const auto &setting : std::get<std::vector<profile::Setting>>(read))
        values::store(*setting.binding, setting.value, again);
    // Compares what is shown and not the raw cells, so the settings left out of the profile are
    // checked too.
    for (const bindings::Binding &binding : bindings::kBindings)
        EXPECT_EQ(values::show(binding, again), values::show(binding, image)) << binding.key;
    // Only what the window can show travels: not the unknown output code, nor
    // the nineteen FM slots still at 0 kHz.
    EXPECT_EQ(std::get<std::vector<profile::Setting>>(read).size(),
              bindings::kBindings.size() - 1 - 19);
}

struct BadProfile
{
    std::string_view text;
    // Counted from 1, as a text editor does.
    std::size_t line;
    std::string_view reason; // a part of it
};

class ReadBadProfile : public ::testing::TestWithParam<BadProfile>
{
};

// One refused line refuses the whole text: the result holds the error and no settings.
TEST_P(ReadBadProfile, NamesTheLineAndWhy)
{
    auto read = profile::read(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<profile::LineError>(read));
    const auto &error = std::get<profile::LineError>(read);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.reason.find(GetParam().reason), std::string::npos) << error.reason;
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ReadBadProfile,
        ::testing::Values(
                BadProfile { "", 1, "ce n'est pas un profil" },
                BadProfile { "contrast = 5\n", 1, "ce n'est pas un profil" },
                BadProfile { "# orvex-settings profile 2\ncontrast = 5\n", 1, "profil" },
                BadProfile { "# orvex-settings profile 1\n\n# x\ncontrast 5\n", 4, "clé = valeur" },
                BadProfile { "# orvex-settings profile 1\ncontrats = 5\n", 2,
                             "clés proches : contrast" },
                BadProfile { "# orvex-settings profile 1\nbass = 5\n", 2, "sound.bass" },
                BadProfile { "# orvex-settings profile 1\ncontrast = 50\n", 2,
                             "un nombre entier de 0 à 10" },
                BadProfile { "# orvex-settings profile 1\nusb_mode = ? (octet 7)\n", 2,
                             "« Orvex +charge », « Clef USB +charge »" },
                BadProfile { "# orvex-settings profile 1\r\ncontrast = 5\r\ncontrast = 6\r\n", 3,
                             "déjà donnée ligne 2" }));

// Editors may add these marks when saving, and they must not spoil the match of the first line or
// of a value.
TEST(Profile, TakesWindowsLineEndsAByteOrderMarkAndQuotes)
{
    // The three leading bytes are the UTF-8 byte order mark; the last hex escape ends at "#",
    // which is not a hex digit. The quotes come off before the option is looked up, and case is
    // ignored, so "10 MN" gives code 4.
    auto read =
            profile::read("\xEF\xBB\xBF# orvex-settings profile 1\r\npower_off = \"10 MN\"\r\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<profile::Setting>>(read));
    const auto &settings = std::get<std::vector<profile::Setting>>(read);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].binding->key, "power_off");
    EXPECT_EQ(settings[0].value, 4);
}

} // namespace
} // namespace orvex
