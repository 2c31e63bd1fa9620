// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// watch: every player that comes, goes or changes, until a signal ends it.

#include "orvexctl/Commands.h"
#include "orvexctl/WatchJournal.h"
#include "orvexctl/Sources.h"
#include "orvexctl/Texts.h"
#include "orvexctl/WatchLoop.h"
#include "orvexctl/WatchTexts.h"

namespace orvex::control {

// Checks the options, gathers them into a WatchSettings and hands over to runWatch, whose outcome
// becomes the command's. With --apply, the groups and the profile are read once before the watch
// starts: a bad profile fails at once, and later edits to its file have no effect on a running
// watch. Applying for real also takes a lock and logs events; a dry run or a plain watch does
// neither.
Outcome watch(Context &context)
{
    const Options &options = context.options;
    if (!options.arguments.empty())
        return usage(fill(text::control::kTooManyArguments, { "watch" }));
    // When both options are given without --apply, the message names --dry-run only.
    if (!options.apply && (options.has(kDryRun) || options.has(kOnly)))
        return usage(fill(text::watch::kOnlyWithApply,
                          { options.has(kDryRun) ? "--dry-run" : "--only" }));
    WatchSettings settings;
    settings.json = options.has(kJson);
    if (options.apply) {
        auto only = onlyGroups(options);
        if (auto *failed = std::get_if<Failure>(&only))
            return *failed;
        auto read = Sources(context).readProfile(*options.apply);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        settings.profile =
                ProfileToApply { std::get<std::vector<profile::Setting>>(read),
                                 std::get<std::set<bindings::Group>>(only), options.has(kDryRun) };
    }
    const Environment &environment = context.environment;
    settings.endRequests = environment.endRequests;
    // Set only when the environment supplies one; otherwise the default of WatchSettings stands.
    if (environment.endRequested)
        settings.takeEndRequest = environment.endRequested;
    // One watch applying a profile per user, and what it did in its log.
    std::unique_ptr<autoapply::WatchLock> lock;
    // The lock's pointer is declared outside this block so that it lives until runWatch returns.
    if (settings.profile && !settings.profile->dryRun) {
        auto taken = takeWatchLock(context);
        if (auto *failed = std::get_if<Failure>(&taken))
            return *failed;
        lock = std::move(std::get<std::unique_ptr<autoapply::WatchLock>>(taken));
        settings.onEvent = logEvent(context);
    }
    SettingsHistory history(context.fs, Sources(context).historyFolder(), environment.clock);
    history.keepOwnEntries();
    // This is a factory, not a file system, so runWatch can make its own besides the context's.
    // The environment's factory takes precedence over the system's.
    const auto scanFileSystem = environment.scanFileSystem
            ? environment.scanFileSystem
            : std::function<std::unique_ptr<FileSystem>()>(makeSystemFileSystem);
    return runWatch(context.fs, scanFileSystem, history, environment.clock, context.out,
                    context.err, settings);
}

} // namespace orvex::control
