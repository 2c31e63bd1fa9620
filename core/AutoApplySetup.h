// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/Bindings.h"
#include "core/LoginCommand.h"
#include "core/WatchLock.h"
#include "platform/FileSystem.h"
#include "platform/LoginEntry.h"
#include "platform/Processes.h"

namespace orvex::autoapply {

// The profile applied to every player plugged in, as the system has it now.
struct AutoApplyState
{
    enum class Kind { Off, On, HiddenByOwner };
    Kind kind = Kind::Off;
    std::optional<LoginCommand> command; // On, HiddenByOwner: what the login runs
    std::string source; // the profile named when it was turned on (a path or the window's settings)
    std::optional<WatchHolder> running; // the watch running now, whatever started it
    std::string where; // the login entry's place
};

// The state's line: « activée : … », « désactivée », or hidden by the owner.
std::string stateLine(const AutoApplyState &state);
std::string groupsShown(const std::set<bindings::Group> &groups);

// Turns the profile applied at every login on and off, for the window and
// `orvexctl autostart` alike: the login entry, the profile's copy in the
// data folder, and the watch running now.
class AutoApplySetup
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char *kProfileCopy = "auto-apply-profile.txt";
    static constexpr const char *kSourceFile = "auto-apply-source.txt";

    AutoApplySetup(FileSystem &fileSystem, LoginEntry &entry, Processes &processes,
                   EntryForm form = kSystemEntryForm);

    // Read back from the system each time; a French sentence when it
    // cannot be read.
    std::variant<AutoApplyState, std::string> state();

    // Copies the profile into the data folder, writes the login entry for
    // `program` (orvexctl, or the starter beside it) and starts the watch
    // now, after ending one that runs. `source` names the profile for the
    // state line. A French sentence when something failed.
    std::optional<std::string> activate(const std::string &program,
                                        std::span<const std::uint8_t> profile,
                                        const std::string &source,
                                        const std::set<bindings::Group> &groups);
    // Removes the entry and ends the running watch.
    std::optional<std::string> deactivate();

    std::string dataFolder() const { return m_dataFolder; }
    std::string copyPath() const;

private:
    std::optional<std::string> endRunningWatch();

    FileSystem &m_fileSystem;
    LoginEntry &m_entry;
    Processes &m_processes;
    EntryForm m_form;
    std::string m_dataFolder;
};

} // namespace orvex::autoapply
