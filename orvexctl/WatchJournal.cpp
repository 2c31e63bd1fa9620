// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/WatchJournal.h"

#include "core/AutoApplyTexts.h"
#include "core/Messages.h"
#include "core/WatchLog.h"

namespace orvex::control {

// Guards and records a running watch: one function takes the lock in the user's data folder, the
// other returns a callback that writes player outcomes to a log in that same folder. A lock that
// cannot be had comes back as a Failure with its text already filled in, so a caller tests for
// Failure first and otherwise owns the lock. The callback passes on outcomes only and drops the
// other kinds of event.
std::variant<std::unique_ptr<autoapply::WatchLock>, Failure> takeWatchLock(Context &context)
{
    const std::string dataFolder = context.fs.userDataFolder();
    if (dataFolder.empty())
        return Failure { kFailure, text::autoApply::kNoDataFolder };
    std::shared_ptr<Processes> processes = context.environment.processes
            ? std::shared_ptr<Processes>(context.environment.processes())
            : std::shared_ptr<Processes>(makeSystemProcesses());
    // The answer is one of three types: the current holder, an error or the lock itself. The lock
    // is fetched at the end, once the other two are ruled out.
    auto taken = autoapply::WatchLock::take(context.fs, *processes, dataFolder,
                                            context.environment.clock());
    if (auto *holder = std::get_if<autoapply::WatchHolder>(&taken))
        return Failure { kFailure,
                         fill(text::autoApply::kAlreadyRunning,
                              { std::to_string(holder->process), holder->since }) };
    if (auto *failed = std::get_if<Error>(&taken))
        return Failure { kFailure, text::reason(*failed) };
    return std::move(std::get<std::unique_ptr<autoapply::WatchLock>>(taken));
}

std::function<void(const WatchEvent &)> logEvent(Context &context)
{
    // Shared because a std::function must be copyable: every copy of the callback adds to this one
    // log and keeps it alive.
    auto log = std::make_shared<autoapply::WatchLog>(context.fs, context.fs.userDataFolder());
    return [log](const WatchEvent &event) {
        using Outcome = autoapply::WatchLog::Outcome;
        switch (event.kind) {
        case WatchEvent::Kind::Applied:
            log->add(Outcome::Updated, event.time, event.folder);
            break;
        case WatchEvent::Kind::UpToDate:
            log->add(Outcome::UpToDate, event.time, event.folder);
            break;
        case WatchEvent::Kind::Failed:
            log->add(Outcome::Failed, event.time, event.folder, event.message);
            break;
        default:
            break;
        }
    };
}

} // namespace orvex::control
