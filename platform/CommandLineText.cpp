// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CommandLineText.h"

namespace orvex {

namespace {

// Builds and splits Windows command lines by the same quoting rules, so what joinWindowsArguments
// writes, splitWindowsArguments reads back as separate arguments. Both treat the program name
// apart: it goes between plain quotes, and the backslash rules begin with the second argument.
// These helpers settle what separates arguments and how one argument is escaped.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

void appendQuoted(std::string &line, std::string_view argument)
{
    // An empty argument has to be quoted too, or it would vanish between two blanks.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        line.append(argument);
        return;
    }
    line.push_back('"');
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: doubled there, plus one
        // for the quote itself.
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line.push_back(c);
    }
    // Trailing backslashes stand before the closing quote; undoubled, they would escape it.
    line.append(2 * backslashes, '\\');
    line.push_back('"');
}

} // namespace

std::string joinWindowsArguments(const std::vector<std::string> &arguments)
{
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line.push_back(' ');
        if (i == 0)
            line.append("\"").append(arguments[0]).append("\"");
        else
            appendQuoted(line, arguments[i]);
    }
    return line;
}

std::vector<std::string> splitWindowsArguments(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < commandLine.size() && isBlank(commandLine[at]))
        ++at;
    if (at == commandLine.size())
        return arguments;
    // The program: up to the closing quote, or the first blank.
    std::string program;
    if (commandLine[at] == '"') {
        const std::size_t close = commandLine.find('"', at + 1);
        program = commandLine.substr(at + 1,
                                     close == std::string_view::npos ? close : close - at - 1);
        // No blank is required after the closing quote: text right behind it starts the next
        // argument.
        at = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && !isBlank(commandLine[at]))
            program.push_back(commandLine[at++]);
    }
    arguments.push_back(program);
    while (true) {
        while (at < commandLine.size() && isBlank(commandLine[at]))
            ++at;
        if (at == commandLine.size())
            return arguments;
        std::string argument;
        bool quoted = false;
        while (at < commandLine.size() && (quoted || !isBlank(commandLine[at]))) {
            std::size_t backslashes = 0;
            while (at < commandLine.size() && commandLine[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < commandLine.size() && commandLine[at] == '"') {
                // Each pair before a quote yields one backslash, and an odd one left over makes
                // the quote literal: three backslashes and a quote give one backslash and a quote.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument.push_back('"');
                } else if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == '"') {
                    argument.push_back('"'); // "" inside quotes: one quote
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                argument.append(backslashes, '\\');
                // The run of backslashes may have ended at a blank or at the end of the line, so
                // both are checked again before a character is taken.
                if (at < commandLine.size() && (quoted || !isBlank(commandLine[at])))
                    argument.push_back(commandLine[at++]);
            }
        }
        arguments.push_back(argument);
    }
}

} // namespace orvex
