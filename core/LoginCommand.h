// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bindings.h"

namespace orvex::autoapply {

// What a login runs: `PROGRAM watch --apply PROFILE [--only GROUPS]`.
struct LoginCommand
{
    std::string program; // orvexctl, or on Windows the windowless starter beside it
    std::string profile; // the copy in the data folder
    std::set<bindings::Group> groups; // empty: every group the profile names

    friend bool operator==(const LoginCommand &, const LoginCommand &) = default;
};

std::vector<std::string> arguments(const LoginCommand &command);
// None when the arguments are not such a command (an entry edited by hand).
std::optional<LoginCommand> fromArguments(const std::vector<std::string> &arguments);

// The groups as --only writes them ("fm,equalizer"), in the groups' order.
std::string groupList(const std::set<bindings::Group> &groups);
std::optional<std::set<bindings::Group>> parseGroupList(std::string_view list);

// The XDG autostart file (a desktop entry) that runs the command.
std::string desktopEntry(const LoginCommand &command);
struct DesktopEntryRead
{
    std::optional<LoginCommand> command; // none: not one of ours, or no Exec
    bool hidden = false; // Hidden=true, or turned off for GNOME
};
DesktopEntryRead readDesktopEntry(std::string_view text);

// The Windows Run value: one command line.
std::string runValue(const LoginCommand &command);
std::optional<LoginCommand> readRunValue(std::string_view value);

// How this system's login entry holds the command.
enum class EntryForm { DesktopEntry, RunValue };
#ifdef _WIN32
inline constexpr EntryForm kSystemEntryForm = EntryForm::RunValue;
// The windowless starter the Run value names: a GUI program beside
// orvexctl.exe that runs it, with the same arguments, without a console
// window (a login would otherwise open one for the console program).
inline constexpr const char *kStarterName = "orvexctlw.exe";
inline constexpr const char *kControlName = "orvexctl.exe";
#else
inline constexpr EntryForm kSystemEntryForm = EntryForm::DesktopEntry;
inline constexpr const char *kStarterName = "orvexctl";
inline constexpr const char *kControlName = "orvexctl";
#endif

} // namespace orvex::autoapply
