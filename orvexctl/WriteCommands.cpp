// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that write to the player: set, import, restore.

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>

#include "core/Bindings.h"
#include "core/History.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/SettingValues.h"
#include "core/SettingsDiff.h"
#include "core/Transfers.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Differences.h"
#include "orvexctl/PlayerStates.h"
#include "orvexctl/PlayerTexts.h"
#include "orvexctl/Sources.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control;
using bindings::Binding;

// Loads the player, applies `change`, writes what changed. Only a command
// the table says writes gets here. `found` is the player already looked at
// (by restore, to choose its states), if any.
Outcome writePlayer(Context &context, const std::function<void(SettingsImage &)> &change,
                    Sources *found = nullptr)
{
    // Checked before the player is looked for, so a command not marked as writing is refused
    // without touching a drive.
    if (!context.command.writes)
        return usage(fill(t::kWritesPlayerOnly, { std::string(context.command.name) }));
    Sources own(context);
    // When restore has already looked at the player, that same look is used again: the path,
    // identity and bytes below are then those its choice of state was based on, not those of a
    // player plugged in since.
    Sources &sources = found ? *found : own;
    auto path = found ? OrFailure<std::string>(found->looked()->path) : sources.playerPath();
    if (auto *failed = std::get_if<Failure>(&path))
        return *failed;
    const std::string devicePath = std::get<std::string>(path);
    // The window refuses to write a file of another length; so does this.
    if (auto checked = sources.readImage(devicePath); auto *failed = std::get_if<Failure>(&checked))
        return *failed;

    // Collects what the transfers report; its messages become the text of the failures below.
    TerminalView view(context.options.has(kVerbose));
    SettingsTransfers transfers(context.fs, view);
    SettingsHistory history(context.fs, sources.historyFolder(), context.environment.clock);
    transfers.setDevicePath(devicePath);
    transfers.setHistory(&history);
    transfers.setPlayerVolume(sources.looked()->volume);
    // What the look read is the load, as in the window: the write goes to
    // that file only, and is refused when the path names another one by
    // then (the player pulled and its mount point's own file under the name).
    const PlayerSeen &looked = *sources.looked();
    if (!transfers.loadLooked(looked.identity, looked.bytes, looked.length))
        return failure(devicePath + " : " + view.messages());
    // Kept as a copy because the image inside transfers is replaced before the write, while the
    // comparison and the printed changes still need the old contents.
    const SettingsImage before = transfers.image();
    SettingsImage after = before;
    change(after);
    const bool dryRun = context.options.has(kDryRun);
    // A change that leads to the same file ends here as a success, without a write. A dry run
    // differs only in its wording.
    if (sameFile(before, after)) {
        context.out << (dryRun ? t::kNothingWouldChange : t::kNothingChanged) << '\n';
        return kSuccess;
    }
    // A dry run returns before the new image is handed to transfers, so writeDevice is never
    // reached.
    if (dryRun) {
        printChanges(context.out, before, after);
        return kSuccess;
    }
    // image() gives access to the image that writeDevice works from, so this assignment is what
    // puts the new settings in the write.
    transfers.image() = after;
    // The last point at which the command can stop with the player untouched. The status follows
    // the shell convention of 128 plus the signal's number: SIGINT, 2, gives 130. Without an
    // endRequested function the signal counts as 0 and the write goes ahead.
    if (const int signal =
                context.environment.endRequested ? context.environment.endRequested() : 0)
        return 128 + signal; // asked to end before anything was written
    const bool written = transfers.writeDevice();
    // A history error is told apart from the result of the write: it is printed as a warning
    // whether or not the write succeeded, and does not change the exit status by itself.
    if (const auto &lost = view.historyError())
        context.err << t::kPrefix
                    << fill(t::kHistoryNotKept,
                            { history.folder().empty() ? t::kNoDataFolder : history.folder(),
                              text::reason(*lost) })
                    << '\n';
    if (!written)
        return failure(devicePath + " : " + view.messages());
    printChanges(context.out, before, after, t::kWrote);
    return kSuccess;
}

// Stores in list order, so when a setting appears twice the later value is stored last. Each
// binding must be non-null.
void storeAll(const std::vector<profile::Setting> &settings, SettingsImage &image)
{
    for (const profile::Setting &setting : settings)
        values::store(*setting.binding, setting.value, image);
}

} // namespace

// Checks every assignment before the player is looked at: if the third of three is wrong, the
// first two are not written either. The accepted ones then go to writePlayer as a single change,
// hence a single write.
Outcome set(Context &context)
{
    const auto &arguments = context.options.arguments;
    if (arguments.empty())
        return usage(fill(t::kMissingArgument, { "set", t::kAtLeastOneAssignment }));
    std::vector<profile::Setting> settings;
    for (const std::string &assignment : arguments) {
        // Splits at the first equals sign only: "a=b=c" gives the key "a" and the value "b=c". An
        // empty key or value is not refused here but left to the lookup and the parser.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            return usage(fill(t::kNotAssignment, { assignment }));
        const std::string key = assignment.substr(0, equals);
        const std::string value = assignment.substr(equals + 1);
        const Binding *binding = bindings::find(key);
        if (!binding)
            return badArgument(unknownKey(key));
        const std::optional<int> parsed = values::parse(*binding, value);
        if (!parsed)
            return badArgument(fill(t::kBadValue, { key, value, values::allowed(*binding) }));
        settings.push_back({ binding, *parsed });
    }
    return writePlayer(context, [&](SettingsImage &image) { storeAll(settings, image); });
}

// Reads the group choice and the whole profile before writePlayer looks for the player, so a bad
// option or an unreadable profile ends the command with nothing written.
Outcome importProfile(Context &context)
{
    const auto &arguments = context.options.arguments;
    if (arguments.size() != 1)
        return usage(fill(arguments.empty() ? t::kMissingArgument : t::kTooManyArguments,
                          { "import", t::kOneFile }));
    auto only = onlyGroups(context.options);
    if (auto *failed = std::get_if<Failure>(&only))
        return *failed;
    const std::set<bindings::Group> &groups = std::get<std::set<bindings::Group>>(only);
    auto read = Sources(context).readProfile(arguments.front());
    if (auto *failed = std::get_if<Failure>(&read))
        return *failed;
    const auto &settings = std::get<std::vector<profile::Setting>>(read);
    // An empty set of groups means no filter, so every setting is stored. Otherwise settings
    // outside the chosen groups are skipped and the player keeps its own values for them.
    return writePlayer(context, [&](SettingsImage &image) {
        for (const profile::Setting &setting : settings)
            if (groups.empty() || groups.count(setting.binding->group))
                values::store(*setting.binding, setting.value, image);
    });
}

// Works in two stages: finds a source, either a numbered state of the history or whatever readAny
// makes of the argument, then hands writePlayer a change that copies from it. The history path
// also looks at the player early, because which states may be used depends on its serial.
Outcome restore(Context &context)
{
    const auto &arguments = context.options.arguments;
    if (arguments.size() > 1)
        return usage(fill(t::kTooManyArguments, { "restore" }));
    const bool all = context.options.has(kAll);
    // The "1" only leads into the history branch when no argument is given; the state is then
    // found by search, and need not be number 1.
    const std::string wanted = arguments.empty() ? "1" : arguments.front();
    Sources sources(context);
    Source source;
    // A kept state is the player's own unless it names another player.
    Sources player(context);
    bool playerFound = false;
    // Digits alone are read as a history number, so a file named 12 has to be given as ./12. The
    // test for empty is needed because all_of is true for an empty string, and stoul would throw
    // on it.
    if (!wanted.empty()
        && std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        SettingsHistory store(context.fs, sources.historyFolder(), context.environment.clock);
        auto entries = store.entries();
        if (!entries)
            return failure(
                    fill(t::kHistoryUnreadable, { store.folder(), text::reason(entries.error()) }));
        sayImpossibleNumbers(context, store);
        if (entries.value().empty())
            return failure(fill(t::kHistoryEmpty, { store.folder() }));
        // More than six digits become 0, which the range check refuses, so stoul cannot overflow:
        // "1234567" gives 0, and so does "0000001", while "000001" gives 1.
        const std::size_t number = wanted.size() > 6 ? 0 : std::stoul(wanted);
        if (number < 1 || number > entries.value().size())
            return failure(
                    fill(t::kNoHistoryEntry, { wanted, std::to_string(entries.value().size()) }));
        // writePlayer makes the same check, but too late for this path, which looks at the player
        // just below.
        if (!context.command.writes)
            return usage(fill(t::kWritesPlayerOnly, { std::string(context.command.name) }));
        auto path = player.playerPath();
        if (auto *failed = std::get_if<Failure>(&path))
            return *failed;
        playerFound = true;
        const auto chosen = stateChoice(context.options, player.looked()->volume.serial, true);
        if (auto *failed = std::get_if<Failure>(&chosen))
            return *failed;
        const StateChoice &choice = std::get<StateChoice>(chosen);
        const SettingsHistory::Entry *entry = nullptr;
        // Without a number the search passes over states that do not suit and keeps the first that
        // does: if 1 and 2 are refused and 3 is taken, 3 is restored. A number given by the user
        // is never replaced by another; a state that does not suit is an error.
        if (arguments.empty()) {
            // The newest state it may take.
            for (const SettingsHistory::Entry &kept : entries.value())
                if (!entry && takes(choice, kept) && (!choice.from || listed(choice, kept)))
                    entry = &kept;
            if (!entry)
                return failure(fill(text::players::kNoStateOfPlayer, { store.folder() }));
        } else {
            // Numbers start at 1 and the list at 0, so "2" is the element at index 1. The range
            // check above keeps this within bounds.
            entry = &entries.value()[number - 1];
            if (!takes(choice, *entry))
                return failure(
                        fill(text::players::kOtherPlayersState, { wanted, entryPlayer(*entry) }));
        }
        auto read = sources.readImage(entry->path);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        source = std::move(std::get<Source>(read));
    } else {
        auto read = sources.readAny(wanted);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        source = std::move(std::get<Source>(read));
        // With this option bytes are copied rather than settings, so a source that holds only
        // settings cannot serve.
        if (all && !source.image)
            return usage(t::kAllNeedsFile);
    }
    return writePlayer(
            context,
            [&](SettingsImage &image) {
                // Copies all layout::kFileSize bytes, including any that no setting covers. The
                // other way stores settings one by one and leaves the rest of the player's file
                // alone.
                if (all) {
                    for (std::size_t i = 0; i < layout::kFileSize; ++i)
                        image.set(i, source.image->at(i));
                    return;
                }
                // The settings the kept state shows, each written as its control
                // writes it; what the window cannot show stays as the player has it.
                storeAll(source.image ? diff::restorableSettings(*source.image) : source.settings,
                         image);
            },
            playerFound ? &player : nullptr);
}

} // namespace orvex::control
