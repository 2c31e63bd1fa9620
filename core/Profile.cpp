// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Profile.h"

#include <algorithm>
#include <map>

#include "core/Messages.h"
#include "core/ProfileTexts.h"
#include "core/SettingValues.h"

namespace orvex::profile {

namespace {

namespace t = text::profile;

// Turns a settings image into profile text and reads such text back into pairs of binding and
// value. Writing walks the binding table and takes each text from values::show; reading goes line
// by line, finds the binding for a key and lets values::parse judge the value. It stops at the
// first line it refuses, so a caller gets either the whole list or one error, never a partial
// list. An unknown key is measured against the table to suggest near ones. Results hold numbers,
// binding pointers and their own strings, so the text read need not outlive the call.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as a blank so that files with CRLF line ends read the same; read has
// already split at the line feed.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Counts the insertions, deletions and replacements that turn a into b, keeping one row of the
// usual table: "bas" to "bass" gives 1. The time grows with the product of both lengths, which is
// why nearestKeys limits its input.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Kept before the cell is overwritten: it is the diagonal neighbour of the next
            // column.
            const std::size_t above = row[j];
            row[j] = std::min(
                    { row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A key or value quoted back in a reason, cut short: a line of a file from
// anywhere may be megabytes long.
std::string quoted(std::string_view text)
{
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown)
        return std::string(text);
    // The text is longer than kShown here, so text[cut] exists. If "é" fills bytes 59 and 60, byte
    // 60 is a continuation byte and the cut moves back to 59, leaving the letter out whole.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 letter
    return std::string(text.substr(0, cut)) + "…";
}

// No key is longer; a longer word is no key mistyped.
constexpr std::size_t kLongestNearKey = 64;

} // namespace

std::string write(const SettingsImage &image)
{
    std::string text = std::string(kFirstLine) + "\n";
    for (const bindings::Binding &binding : bindings::kBindings) {
        const values::Shown shown = values::show(binding, image);
        text += "# " + std::string(binding.caption) + "\n";
        // The mark turns the line into a comment; without it, read would hand the placeholder text
        // to values::parse as a value.
        if (!shown.text)
            text += "# ";
        text += std::string(binding.key) + " = " + values::display(shown) + "\n";
    }
    return text;
}

bool isProfile(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (!text.starts_with(kFirstLine))
        return false;
    // The format line must end here, otherwise a first line ending in "profile 12" would pass for
    // "profile 1".
    const std::string_view rest = text.substr(kFirstLine.size());
    return rest.empty() || rest.front() == '\n' || rest.front() == '\r';
}

std::variant<std::vector<Setting>, LineError> read(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Setting> settings;
    std::map<std::string_view, std::size_t> seenAt;
    std::size_t number = 0;
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a line feed the rest is the last line, and emptying text ends the loop. A line
        // feed at the very end adds no extra line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = trimmed(raw);
        if (number == 1) {
            // Checked before comments are skipped, because the format line itself starts with "#".
            if (line != kFirstLine)
                return LineError { 1, text::fill(t::kNotAProfile, { kFirstLine }) };
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return LineError { number, t::kNotAssignment };
        const std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        // Only one pair of quotes comes off; the size test keeps a lone quote from serving as both
        // ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const bindings::Binding *binding = bindings::find(key);
        if (!binding) {
            std::string reason = text::fill(t::kUnknownKey, { quoted(key) });
            if (const auto near = nearestKeys(key); !near.empty())
                reason = text::fill(t::kNearKeys, { reason, text::joined(near) });
            return LineError { number, reason };
        }
        if (auto earlier = seenAt.find(binding->key); earlier != seenAt.end())
            return LineError {
                number, text::fill(t::kGivenTwice, { key, std::to_string(earlier->second) })
            };
        const std::optional<int> parsed = values::parse(*binding, value);
        if (!parsed)
            return LineError { number,
                               text::fill(t::kRefusedValue,
                                          { key, quoted(value), values::allowed(*binding) }) };
        seenAt.emplace(binding->key, number);
        settings.push_back(Setting { binding, *parsed });
    }
    return settings;
}

std::vector<std::string_view> nearestKeys(std::string_view key)
{
    if (key.size() > kLongestNearKey)
        return {};
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (const bindings::Binding &binding : bindings::kBindings) {
        std::size_t distance = editDistance(key, binding.key);
        // A key typed without its group ("bass" for "sound.bass") is near too.
        if (binding.key.ends_with(key) && key.size() >= 3)
            distance = std::min<std::size_t>(distance, 1);
        // Short keys may be two edits away, longer ones a third of their length: 4 letters allow 2
        // edits, 12 letters allow 4.
        if (distance <= std::max<std::size_t>(2, key.size() / 3))
            scored.emplace_back(distance, binding.key);
    }
    // The stable sort leaves keys at equal distance in the bindings' order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string_view> keys;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i)
        keys.push_back(scored[i].second);
    return keys;
}

} // namespace orvex::profile
