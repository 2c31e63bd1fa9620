// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Arguments.h"

#include <array>

#include "core/SettingValues.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control;

// clang-format off
constexpr std::array kOptionSpecs {
    OptionSpec{kDevice, "--device", "", OptionValue::Folder, t::kFolderValue, t::kDeviceHelp},
    OptionSpec{kFile, "--file", "", OptionValue::File, t::kFileValue, t::kFileHelp},
    OptionSpec{kBackup, "--backup", "", OptionValue::None, "", t::kBackupHelp},
    OptionSpec{kJson, "--json", "", OptionValue::None, "", ""},
    OptionSpec{kDryRun, "--dry-run", "-n", OptionValue::None, "", ""},
    OptionSpec{kOnly, "--only", "", OptionValue::Groups, t::kGroupsValue, ""},
    OptionSpec{kAll, "--all", "", OptionValue::None, "", ""},
    OptionSpec{kApply, "--apply", "", OptionValue::File, t::kProfileValue, ""},
    OptionSpec{kOff, "--off", "", OptionValue::None, "", ""},
    OptionSpec{kFrom, "--from", "", OptionValue::Text, t::kSerialValue, ""},
    OptionSpec{kFromAny, "--from-any", "", OptionValue::None, "", ""},
    OptionSpec{kHelp, "--help", "-h", OptionValue::None, "", ""},
    OptionSpec{kVersion, "--version", "", OptionValue::None, "", ""},
    OptionSpec{kVerbose, "--verbose", "-v", OptionValue::None, "", ""},
};
// clang-format on

const OptionSpec *findOption(std::string_view name)
{
    // The check for an empty alias matters because most specs have none: without it, an empty name
    // would match the first such spec.
    for (const OptionSpec &spec : kOptionSpecs)
        if (spec.name == name || (!spec.alias.empty() && spec.alias == name))
            return &spec;
    return nullptr;
}

// Points into `options`, so writing through the result sets the field itself. parseArguments
// dereferences it unchecked, so each option whose spec takes a value needs a case here; null is
// for plain flags.
std::optional<std::string> *valueOf(Options &options, Option option)
{
    switch (option) {
    case kDevice:
        return &options.device;
    case kFile:
        return &options.file;
    case kOnly:
        return &options.only;
    case kApply:
        return &options.apply;
    case kFrom:
        return &options.from;
    default:
        return nullptr;
    }
}

} // namespace

std::span<const OptionSpec> optionSpecs()
{
    return kOptionSpecs;
}

// An empty set means that --only was not given: once it is, the loop either inserts at least one
// group or returns a failure. A group named twice counts once.
std::variant<std::set<bindings::Group>, Failure> onlyGroups(const Options &options)
{
    std::set<bindings::Group> groups;
    if (!options.only)
        return groups;
    std::string_view list = *options.only;
    while (true) {
        // For "a,b" the first turn finds the comma at 1 and takes "a", then drops two characters;
        // the second finds none, so substr takes the remaining "b" and the loop ends after it. A
        // trailing comma leaves an empty name, which is looked up like the others.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto group = values::groupNamed(name);
        if (!group) {
            std::string known;
            for (std::string_view groupName : bindings::kGroupNames)
                known.append(known.empty() ? "" : ", ").append(groupName);
            return usage(fill(t::kUnknownGroup, { std::string(name), known }));
        }
        groups.insert(*group);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return groups;
}

std::variant<Options, Failure> parseArguments(const std::vector<std::string> &arguments)
{
    Options options;
    bool optionsEnd = false;
    // Index 0 is skipped, as it holds the program's name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // A lone "-" and an empty string are operands, not options. After "--" everything is, even
        // a second "--".
        if (optionsEnd || argument.size() < 2 || argument[0] != '-' || argument == "-") {
            if (options.command.empty())
                options.command = argument;
            else
                options.arguments.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--file=a=b" gives "--file" and "a=b". "--file=" gives a
        // value that is present but empty.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        const OptionSpec *spec = findOption(argument);
        if (!spec)
            return usage(fill(t::kUnknownOption, { arguments[i] }));
        if (spec->value == OptionValue::None) {
            if (inlineValue)
                return usage(fill(t::kUnknownOption, { arguments[i] }));
            // Depends on the order of the arguments: only the command read so far can turn
            // --backup into an operand, kept in its place among the others. Otherwise it is
            // recorded as a flag.
            const Command *command = findCommand(options.command);
            if (spec->option == kBackup && command && command->backupOperand)
                options.arguments.push_back(argument);
            else
                options.given |= spec->option;
            continue;
        }
        // A repeated option keeps its last value. The next argument is taken as it stands, even
        // with a leading '-', and the increment keeps the loop from reading it again.
        std::optional<std::string> &into = *valueOf(options, spec->option);
        if (inlineValue)
            into = *inlineValue;
        else if (i + 1 < arguments.size())
            into = arguments[++i];
        else
            return usage(fill(t::kOptionValue, { argument }));
        options.given |= spec->option;
    }
    return options;
}

} // namespace orvex::control
