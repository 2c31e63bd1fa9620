// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Bindings.h"
#include "orvexctl/Output.h"

namespace orvex::control {

enum Option : unsigned {
    kDevice = 1u << 0,
    kFile = 1u << 1,
    kBackup = 1u << 2,
    kJson = 1u << 3,
    kDryRun = 1u << 4,
    kOnly = 1u << 5,
    kAll = 1u << 6,
    kHelp = 1u << 7,
    kVersion = 1u << 8,
    kApply = 1u << 9,
    kOff = 1u << 10,
    kFrom = 1u << 11,
    kFromAny = 1u << 12,
    kVerbose = 1u << 13,
};
inline constexpr unsigned kSources = kDevice | kFile | kBackup;
// Taken by every command.
inline constexpr unsigned kEveryCommand = kHelp | kVersion | kVerbose;

// What an option's value is, for the completion.
enum class OptionValue {
    None, // a flag
    Folder,
    File,
    Groups, // GROUPE,...
    Text, // nothing to complete (a serial)
};

struct OptionSpec
{
    Option option;
    std::string_view name;
    std::string_view alias; // a short form, or empty
    OptionValue value;
    std::string_view valueName; // --help's name for the value
    std::string_view help; // --help's line, for the sources
};

std::span<const OptionSpec> optionSpecs();

struct Options
{
    std::string command;
    std::vector<std::string> arguments; // the command's own
    unsigned given = 0; // Option bits
    std::optional<std::string> device;
    std::optional<std::string> file;
    std::optional<std::string> only;
    std::optional<std::string> apply; // a profile
    std::optional<std::string> from; // a player's serial

    bool has(Option option) const { return (given & option) != 0; }
};

// The groups --only names; none given, none.
std::variant<std::set<bindings::Group>, Failure> onlyGroups(const Options &options);

// The command line, the program's name first.
std::variant<Options, Failure> parseArguments(const std::vector<std::string> &arguments);

} // namespace orvex::control
