// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that compare: diff, and history against the player.

#include <ostream>
#include <sstream>

#include "core/ChangeTexts.h"
#include "core/History.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Differences.h"
#include "orvexctl/Sources.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control;
namespace changes = text::changes;

// "YYYY-MM-DD HH:MM:SS UTC" as ISO 8601, as scripts read it: "YYYY-MM-DDTHH:MM:SSZ".
std::string isoMoment(std::string moment)
{
    constexpr std::string_view kUtc = " UTC";
    // The length is tested first, which makes reading moment[10] valid. A full moment has 19 + 4 =
    // 23 characters; anything of another shape is returned as it came.
    if (moment.size() != 19 + kUtc.size() || !moment.ends_with(kUtc) || moment[10] != ' ')
        return moment;
    moment[10] = 'T';
    // Cuts off " UTC", so "2026-12-20 16:12:00 UTC" ends up as "2026-12-20T16:12:00Z".
    moment.resize(19);
    return moment + "Z";
}

// How wide "2026-12-20 16:12:00 UTC" is, for the column of times.
constexpr std::size_t kTimeWidth = 23;

} // namespace

// Call it after entries(), since the numbers come from the latest listing. They go to standard
// error and so never mix with the JSON.
void sayImpossibleNumbers(Context &context, const SettingsHistory &history)
{
    for (const std::string &number : history.impossibleNumbers())
        context.err << t::kPrefix << fill(text::kHistoryImpossibleNumber, { number }) << '\n';
}

// Reads both sides completely before it prints, so a source that cannot be read leaves standard
// output empty. Equal sides print nothing and return kSuccess; otherwise kFailure says that they
// differ.
Outcome diff(Context &context)
{
    const auto &arguments = context.options.arguments;
    if (arguments.size() > 2)
        return usage(fill(t::kTooManyArguments, { "diff" }));
    Sources sources(context);
    const auto sourceNamed = [&](const std::string &name) {
        return name == "--backup" ? sources.readBackup() : sources.readAny(name);
    };
    std::vector<std::string> names = arguments;
    // Without arguments the backup becomes the only name, and the player is then put before it
    // below.
    if (names.empty())
        names.push_back("--backup");
    std::vector<Source> read;
    for (const std::string &name : names) {
        auto source = sourceNamed(name);
        if (auto *failed = std::get_if<Failure>(&source))
            return *failed;
        read.push_back(std::move(std::get<Source>(source)));
    }
    if (read.size() == 1) {
        // The player first, as a dry run shows what would change on it.
        auto player = sources.readPlayer();
        if (auto *failed = std::get_if<Failure>(&player))
            return *failed;
        read.insert(read.begin(), std::move(std::get<Source>(player)));
    }
    // These references are taken only after the insertion above, which may move the vector's
    // elements.
    const Source &a = read[0];
    const Source &b = read[1];
    // Collected first, because the two header lines come before them and are printed only when
    // something differs.
    std::ostringstream lines;
    const std::size_t settings = countDifferences(
            a, b,
            [&](const bindings::Binding &binding, const std::string &old, const std::string &now) {
                lines << fill(changes::kChange, { std::string(binding.caption), old, now }) << '\n';
            });
    std::size_t differences = settings;
    if (a.image && b.image) {
        // Stored forms that read the same (a contrast byte of 51 and one of
        // 50 are both 5) still make two different files.
        const std::size_t inSettings = settingBytesDiffering(*a.image, *b.image);
        // Only when no setting reads differently; otherwise the changes listed above already
        // account for bytes in the settings. With 0 settings, 2 such bytes and 1 other byte,
        // differences is 3 and two lines are written.
        if (settings == 0 && inSettings > 0) {
            lines << (inSettings == 1
                              ? std::string(changes::kSameSettingsByte)
                              : fill(changes::kSameSettingsBytes, { std::to_string(inSettings) }))
                  << '\n';
            differences += inSettings;
        }
        const std::size_t others = otherBytesDiffering(*a.image, *b.image);
        if (others == 1)
            lines << changes::kOtherByte << '\n';
        else if (others > 1)
            lines << fill(changes::kOtherBytes, { std::to_string(others) }) << '\n';
        differences += others;
    }
    if (differences == 0)
        return kSuccess;
    // Each side named first, as diff(1) does.
    context.out << "--- " << a.path << "\n+++ " << b.path << '\n' << lines.str();
    return kFailure;
}

// Lists the kept states, and for each one the number of settings that differ from the player when
// both can be read.
Outcome history(Context &context)
{
    if (!context.options.arguments.empty())
        return usage(fill(t::kTooManyArguments, { "history" }));
    Sources sources(context);
    SettingsHistory store(context.fs, sources.historyFolder(), context.environment.clock);
    auto entries = store.entries();
    if (!entries)
        return failure(
                fill(t::kHistoryUnreadable, { store.folder(), text::reason(entries.error()) }));
    sayImpossibleNumbers(context, store);
    // The counts need the player; without one the list comes alone.
    std::optional<Source> player;
    // An empty history never touches the player. A failed read is dropped on purpose: player stays
    // empty and the list is still printed.
    if (!entries.value().empty())
        if (auto read = sources.readPlayer(); auto *image = std::get_if<Source>(&read))
            player = std::move(*image);
    const bool asJson = context.options.has(kJson);
    std::ostream &out = context.out;
    std::size_t number = 0;
    if (asJson)
        out << "[";
    for (const SettingsHistory::Entry &entry : entries.value()) {
        // Counts every entry from 1, even one whose file cannot be read, so the numbers keep to
        // the position in the listing.
        ++number;
        // Stays empty without a player or when the kept file cannot be read. That gives null in
        // the JSON and no count in the text, which keeps it apart from a real 0.
        std::optional<std::size_t> differing;
        if (player)
            if (auto read = sources.readImage(entry.path); auto *kept = std::get_if<Source>(&read))
                differing = countDifferences(*kept, *player);
        if (asJson) {
            // "path_bytes" is added only for a path that is not valid UTF-8, as the quoted string
            // alone may not identify the file.
            out << (number == 1 ? "\n  " : ",\n  ") << "{\"number\": " << number
                << ", \"name\": " << json::quoted(entry.name)
                << ", \"path\": " << json::quoted(entry.path)
                << (json::isUtf8(entry.path)
                            ? std::string()
                            : ", \"path_bytes\": " + json::quoted(json::hexBytes(entry.path)))
                << ", \"time\": "
                << (entry.time.empty() ? "null" : json::quoted(isoMoment(entry.time)))
                << ", \"write_number\": " << (entry.number ? std::to_string(*entry.number) : "null")
                << ", \"differing\": " << (differing ? std::to_string(*differing) : "null") << "}";
            continue;
        }
        // A missing time gets a placeholder padded to 23 columns, so the names stay aligned.
        out << padded(std::to_string(number), 4)
            << (entry.time.empty() ? padded(t::kImpossibleTime, kTimeWidth) : entry.time) << "  "
            << entry.name;
        if (differing)
            out << "  "
                << (*differing == 0 ? std::string(changes::kNoSettingDiffers)
                            : *differing == 1
                            ? std::string(changes::kSettingDiffers)
                            : fill(changes::kSettingsDiffer, { std::to_string(*differing) }));
        out << '\n';
    }
    // With no entries this closes the bracket at once and gives [].
    if (asJson)
        out << (number == 0 ? "]\n" : "\n]\n");
    return kSuccess;
}

} // namespace orvex::control
