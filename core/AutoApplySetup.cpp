// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/AutoApplySetup.h"

#include <thread>

#include "core/AutoApplyTexts.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/TextFill.h"

namespace orvex::autoapply {

namespace {

namespace t = text::autoApply;
using namespace std::chrono_literals;

// How long a watch asked to end gets: it finishes the write in hand first.
constexpr auto kEndWait = 6000ms;
// With a limit of 6000 ms, a step of 50 ms gives at most 120 checks of the process.
constexpr auto kEndPoll = 50ms;

// The flag `hidden` is both input and output: a desktop entry can set it but never clear it, and a
// Run value leaves it as the caller passed it.
std::optional<LoginCommand> readCommand(EntryForm form, const std::string &text, bool &hidden)
{
    if (form == EntryForm::RunValue)
        return readRunValue(text);
    DesktopEntryRead read = readDesktopEntry(text);
    hidden = hidden || read.hidden;
    return read.command;
}

} // namespace

std::string groupsShown(const std::set<bindings::Group> &groups)
{
    // An empty set stands for every group, not for none.
    return groups.empty() ? std::string(t::kAllGroups) : groupList(groups);
}

std::string stateLine(const AutoApplyState &state)
{
    switch (state.kind) {
    case AutoApplyState::Kind::Off:
        return t::kOff;
    case AutoApplyState::Kind::HiddenByOwner:
        return t::kHidden;
    case AutoApplyState::Kind::On:
        break;
    }
    // An empty source falls back to the path in the login command, so the line still names a
    // profile when the source file could not be read.
    const std::string source =
            state.source.empty() && state.command ? state.command->profile : state.source;
    return filled(
            t::kOn,
            { source,
              groupsShown(state.command ? state.command->groups : std::set<bindings::Group> {}) });
}

AutoApplySetup::AutoApplySetup(FileSystem &fileSystem, LoginEntry &entry, Processes &processes,
                               EntryForm form)
    : m_fileSystem(fileSystem),
      m_entry(entry),
      m_processes(processes),
      m_form(form),
      m_dataFolder(fileSystem.userDataFolder())
{
}

std::string AutoApplySetup::copyPath() const
{
    return m_fileSystem.join(m_dataFolder, kProfileCopy);
}

std::variant<AutoApplyState, std::string> AutoApplySetup::state()
{
    AutoApplyState state;
    state.where = m_entry.where();
    // Looked up before the entry is read, so a watch that runs without any login entry is still
    // reported, with the kind left at Off.
    if (!m_dataFolder.empty())
        state.running = WatchLock::holder(m_fileSystem, m_processes, m_dataFolder);
    auto stored = m_entry.read();
    if (!stored)
        return filled(t::kEntryUnreadable, { m_entry.where(), text::reason(stored.error()) });
    if (!stored.value())
        return state;
    // Two places can hide the entry: the flag stored with it and, for a desktop entry, its own
    // text. Either one is enough.
    bool hidden = stored.value()->disabledByOwner;
    state.command = readCommand(m_form, stored.value()->text, hidden);
    // An entry under our name that runs something else is not ours to
    // describe as on; turning it on again replaces it.
    if (!state.command)
        return state;
    state.kind = hidden ? AutoApplyState::Kind::HiddenByOwner : AutoApplyState::Kind::On;
    // A failed read is no error here: the source stays empty and stateLine falls back to the
    // command's profile.
    if (auto source = m_fileSystem.readFile(m_fileSystem.join(m_dataFolder, kSourceFile), 4096))
        state.source.assign(source.value().begin(), source.value().end());
    return state;
}

// Returns nothing both when no watch ran and when it ended in time; a text means the process was
// still there after the last check.
std::optional<std::string> AutoApplySetup::endRunningWatch()
{
    const auto holder = WatchLock::holder(m_fileSystem, m_processes, m_dataFolder);
    if (!holder)
        return std::nullopt;
    (void)m_processes.askToEnd(holder->process);
    // The answer to the request is ignored, since only the disappearance of the process counts.
    // Only the sleeps are added up, so slow checks make the real wait longer than kEndWait.
    for (auto waited = 0ms; waited < kEndWait; waited += kEndPoll) {
        if (!m_processes.running(holder->process))
            return std::nullopt;
        std::this_thread::sleep_for(kEndPoll);
    }
    return filled(t::kNotEnded, { std::to_string(holder->process) });
}

// The order matters. The profile is checked before anything is changed, so a faulty one leaves the
// present set-up alone. The old watch ends before its copy is replaced, and the entry is written
// before the new watch starts. There is no rollback: a failure leaves the earlier steps done.
std::optional<std::string> AutoApplySetup::activate(const std::string &program,
                                                    std::span<const std::uint8_t> profile,
                                                    const std::string &source,
                                                    const std::set<bindings::Group> &groups)
{
    if (m_dataFolder.empty())
        return std::string(t::kNoDataFolder);
    const std::string text(profile.begin(), profile.end());
    const auto read = profile::read(text);
    if (const auto *wrong = std::get_if<profile::LineError>(&read))
        return filled(t::kProfileWrong, { source, std::to_string(wrong->line), wrong->reason });
    if (auto made = m_fileSystem.createPrivateFolder(m_dataFolder); !made)
        return filled(t::kCopyUnwritable, { copyPath(), text::reason(made.error()) });
    if (auto ended = endRunningWatch())
        return ended;
    if (auto copied = m_fileSystem.writeAtomically(copyPath(), profile); !copied)
        return filled(t::kCopyUnwritable, { copyPath(), text::reason(copied.error()) });
    // The result is dropped because this name only serves the state line; the login command does
    // not use it.
    const std::vector<std::uint8_t> sourceBytes(source.begin(), source.end());
    (void)m_fileSystem.writeAtomically(m_fileSystem.join(m_dataFolder, kSourceFile), sourceBytes);
    // The command names the copy, not the source, so moving or editing the original file later
    // does not change what the login runs.
    const LoginCommand command { program, copyPath(), groups };
    const std::string entry =
            m_form == EntryForm::RunValue ? runValue(command) : desktopEntry(command);
    if (auto written = m_entry.write(entry); !written)
        return filled(t::kEntryUnwritable, { m_entry.where(), text::reason(written.error()) });
    // Started from the same command as the entry, so the watch running now and the one at the next
    // login get the same profile and groups. If this fails, the entry stays in place for the next
    // login.
    if (auto started = m_processes.startDetached(arguments(command)); !started)
        return filled(t::kNotStarted, { text::reason(started.error()) });
    return std::nullopt;
}

std::optional<std::string> AutoApplySetup::deactivate()
{
    // The entry goes first: if it cannot be removed, the watch and its files are left untouched.
    if (auto removed = m_entry.remove(); !removed)
        return filled(t::kEntryUnremovable, { m_entry.where(), text::reason(removed.error()) });
    if (m_dataFolder.empty())
        return std::nullopt;
    // A watch that does not end stops the work here, with the entry already gone but the copy and
    // source file kept; calling again retries the rest.
    if (auto ended = endRunningWatch())
        return ended;
    // The copy goes with the entry that named it; the log stays.
    (void)m_fileSystem.deleteFile(copyPath());
    (void)m_fileSystem.deleteFile(m_fileSystem.join(m_dataFolder, kSourceFile));
    return std::nullopt;
}

} // namespace orvex::autoapply
