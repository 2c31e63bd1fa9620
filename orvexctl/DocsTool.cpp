// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes, at build time, what orvexctl's manual page and bash completion say
// of its commands, options and keys, from the command and binding tables:
//
//   orvexctl-docs manual TEMPLATE OUTPUT   the page, its two marked lines filled
//   orvexctl-docs completion OUTPUT        the bash completion
//   orvexctl-docs schema TEMPLATE OUTPUT   the JSON schema, its marked lines filled
//   orvexctl-docs keys                     group, key, kind and range of every key, a line each

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bindings.h"
#include "core/FmFrequency.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "core/SettingValues.h"
#include "orvexctl/Arguments.h"
#include "orvexctl/CommandTexts.h"
#include "orvexctl/Commands.h"

namespace {

using namespace orvex;
using bindings::Binding;

// The manual page template's lines that the lists replace.
constexpr std::string_view kCommandsMark = ".\\\" orvexctl-docs: commands";
// manual() compares the whole line with this mark, so an indent or a trailing blank would leave it
// unfilled. It starts as a roff comment, so an unfilled mark prints nothing on the page.
constexpr std::string_view kKeysMark = ".\\\" orvexctl-docs: keys";

// Text in a roff line: dashes and backslashes as roff wants them, and the
// French quotes held to what they quote.
std::string roff(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bytes go through one at a time. A blank just inside a quote becomes "\~", a space
        // that roff does not break at: "« a-b »" comes out as "«\~a\-b\~»". For the last byte,
        // substr(i + 1) is still valid and empty.
        const char c = text[i];
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == ' ' && text.substr(i + 1).starts_with("»"))
            out += "\\~";
        else if (c == ' ' && i >= 2 && text.substr(0, i).ends_with("«"))
            out += "\\~";
        else
            out += c;
    }
    return out;
}

// Splits a key at its dots: "a.b.c" gives "a", "b" and "c", and a key without a dot gives itself.
// The parts are views into the key's own characters, so these must outlive the result.
std::vector<std::string_view> parts(std::string_view key)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t dot = key.find('.');
        // Without a dot left, find() gives npos and substr() takes all the rest, which is the last
        // part.
        out.push_back(key.substr(0, dot));
        if (dot == std::string_view::npos)
            return out;
        key.remove_prefix(dot + 1);
    }
}

// The words of a repeated field's keys, for the parts that vary: what the
// player's owners call them.
std::string_view placeholder(layout::Field field, std::size_t part)
{
    namespace t = text::control::commands;
    // The part is counted from 0, so 1 is the key's second word. Keys of two parts never get here:
    // manualKeys() writes them as a first and a last key.
    if (field == layout::Field::BandGain)
        return part == 1 ? t::kPresetPlaceholder : t::kBandPlaceholder;
    return part == 1 ? t::kNamePlaceholder : t::kPartPlaceholder;
}

// One entry per setting, and one per repeated field (the FM slots, the
// equalizer's bands): its keys as a pattern, then what it takes.
std::string manualKeys()
{
    std::ostringstream out;
    // The whole binding table is walked again for each group, so the groups come out in the order
    // of kGroupNames whatever the order of the table.
    for (std::size_t g = 0; g < bindings::kGroupNames.size(); ++g) {
        out << ".TP\n.B " << bindings::kGroupNames[g] << "\n";
        bool first = true;
        for (std::size_t i = 0; i < bindings::kBindings.size();) {
            const Binding &binding = bindings::kBindings[i];
            // The run from i up to end holds neighbouring bindings of one field and group.
            // Bindings of a field that do not stand together would give an entry each.
            std::size_t end = i + 1;
            while (end < bindings::kBindings.size()
                   && bindings::kBindings[end].field == binding.field
                   && bindings::kBindings[end].group == binding.group)
                ++end;
            // A group's enum value serves as its index in kGroupNames, so the two must keep the
            // same order. A run of another group is skipped whole.
            if (static_cast<std::size_t>(binding.group) != g) {
                i = end;
                continue;
            }
            // The entries of a group share one .TP paragraph, so each after the first needs a line
            // break before it.
            out << (first ? "" : ".br\n");
            first = false;
            if (end - i == 1) {
                out << "\\fB" << roff(binding.key) << "\\fR : " << roff(binding.caption) << " ; "
                    << roff(values::allowed(binding)) << "\n";
            } else {
                // Each part of the keys that varies becomes a placeholder,
                // followed by the values it takes.
                const auto firstParts = parts(binding.key);
                // For each part of the key, the different words found there, in the order they
                // first appear. Keys "a.1.x", "a.1.y" and "a.2.x" give "a", then "1" and "2", then
                // "x" and "y". The first key sets the number of parts; any further ones in later
                // keys are passed over.
                std::vector<std::vector<std::string_view>> seen(firstParts.size());
                for (std::size_t k = i; k < end; ++k) {
                    const auto keyParts = parts(bindings::kBindings[k].key);
                    for (std::size_t p = 0; p < keyParts.size() && p < seen.size(); ++p)
                        if (std::find(seen[p].begin(), seen[p].end(), keyParts[p]) == seen[p].end())
                            seen[p].push_back(keyParts[p]);
                }
                std::string pattern, where;
                for (std::size_t p = 0; p < seen.size(); ++p) {
                    pattern += p ? "." : "";
                    // A part with one word is the same in every key of the run, so it is printed
                    // as it stands.
                    if (seen[p].size() == 1) {
                        pattern += "\\fB" + roff(seen[p].front()) + "\\fR";
                        continue;
                    }
                    // The assignment replaces the fixed part already in the pattern, since both
                    // full keys are written out: "a.1", "a.2" and "a.3" become "a.1 ... a.3". No
                    // placeholder needs explaining then, so the loop can stop.
                    if (seen.size() == 2) {
                        // One part varies: the first and last keys.
                        pattern = "\\fB" + roff(binding.key) + "\\fR ... \\fB"
                                + roff(bindings::kBindings[end - 1].key) + "\\fR";
                        break;
                    }
                    const std::string name(placeholder(binding.field, p));
                    pattern += "\\fI" + name + "\\fR";
                    // Each word brings its own leading blank, so the list starts with one when it
                    // is filled into the text.
                    std::string among;
                    for (std::string_view word : seen[p])
                        among += " \\fB" + roff(word) + "\\fR";
                    where +=
                            text::fill(text::control::commands::kPlaceholderAmong, { name, among });
                }
                // The values come from the run's first binding alone, so the entry is right only
                // while the whole run takes the same ones.
                out << pattern << where << " ; " << roff(values::allowed(binding)) << "\n";
            }
            // Both kinds of entry go on after the run; end is at least i + 1, so the walk always
            // advances.
            i = end;
        }
    }
    return out.str();
}

std::string manualCommands()
{
    std::ostringstream out;
    for (const control::Command &command : control::commands()) {
        out << ".TP\n\\fB" << command.name << "\\fR";
        // A command without a usage text gets its bare name, with no blank after it.
        if (!command.usage.empty())
            out << " " << roff(command.usage);
        // Unlike the usage, the manual text is not passed through roff(): it can hold roff
        // requests of its own, and its dashes and backslashes must already be written for roff.
        out << "\n" << command.manual << "\n";
    }
    return out.str();
}

int manual(const std::string &templatePath, const std::string &outputPath)
{
    std::ifstream in(templatePath);
    if (!in) {
        std::cerr << "orvexctl-docs: cannot read " << templatePath << "\n";
        return 1;
    }
    // The page is put together in memory and the output opened only afterwards, so an unreadable
    // template leaves an existing output as it was.
    std::ostringstream page;
    // getline() takes the newline off, which lets the marks be compared as whole lines; other
    // lines get it back when they are copied.
    for (std::string line; std::getline(in, line);) {
        if (line == kCommandsMark)
            page << manualCommands();
        else if (line == kKeysMark)
            page << manualKeys();
        else
            page << line << "\n";
    }
    std::ofstream out(outputPath, std::ios::binary);
    out << page.str();
    // A file that could not be opened leaves the stream in a failed state, which ends the program
    // with 1.
    return out ? 0 : 1;
}

// Joins the words with single blanks for a quoted list in the script. Bash splits that list at
// blanks again, so no word may contain one.
std::string words(const std::vector<std::string> &list)
{
    std::string out;
    for (const std::string &word : list)
        out.append(out.empty() ? "" : " ").append(word);
    return out;
}

// Text in bash's $'...' quotes.
std::string ansiQuoted(const std::vector<std::string> &lines)
{
    std::string out = "$'";
    // The separator is a backslash and an n, which bash turns into a newline when it reads the
    // quotes. Quotes and backslashes within a line get a backslash, or they would end the string
    // or change its meaning: the lines "a" and "it's" give $'a\nit\'s'.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += i ? "\\n" : "";
        for (const char c : lines[i])
            out += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    return out + "'";
}

// What a key takes after "key=": an option's names, a slider's positions;
// nothing for MHz, typed freely.
std::vector<std::string> completedValues(const Binding &binding)
{
    std::vector<std::string> out;
    // Both ends of a range are included, so a slider from -2 to 2 offers five positions. An empty
    // result tells completion() to write no values for the key.
    switch (binding.control) {
    case bindings::Control::Options:
        for (int code = binding.range.low; code <= binding.range.high; ++code)
            out.push_back(values::optionName(binding, code));
        break;
    case bindings::Control::Slider:
        for (int position = binding.range.low; position <= binding.range.high; ++position)
            out.push_back(std::to_string(position));
        break;
    case bindings::Control::FmBox:
        break;
    }
    return out;
}

std::string completion()
{
    using control::Operands;
    using control::OptionValue;
    // The lists named after a kind of value choose what is completed right after such an option.
    // The list valued holds every option that takes a value, whatever its kind, so that the script
    // can step over that value when it looks for the command.
    std::vector<std::string> commandNames, options, keys, groups, valued;
    std::vector<std::string> folderOptions, fileOptions, groupOptions;
    for (const control::Command &command : control::commands())
        commandNames.emplace_back(command.name);
    for (const control::OptionSpec &spec : control::optionSpecs()) {
        options.emplace_back(spec.name);
        if (spec.value == OptionValue::None)
            continue;
        valued.emplace_back(spec.name);
        // Free text has nothing to offer, so such an option stays in valued only.
        if (spec.value == OptionValue::Text)
            continue;
        (spec.value == OptionValue::Folder         ? folderOptions
                 : spec.value == OptionValue::File ? fileOptions
                                                   : groupOptions)
                .emplace_back(spec.name);
    }
    for (const Binding &binding : bindings::kBindings)
        keys.emplace_back(binding.key);
    for (std::string_view group : bindings::kGroupNames)
        groups.emplace_back(group);
    // Builds the alternatives of a bash case arm: "a" and "b" give "a | b". An arm without a
    // pattern is a syntax error that would spoil the whole script, so an empty list gives a filler
    // word instead.
    const auto pattern = [](const std::vector<std::string> &list) {
        std::string out;
        for (const std::string &word : list)
            out.append(out.empty() ? "" : " | ").append(word);
        return out.empty() ? std::string("--never--") : out;
    };
    // Each command's own options, and those every command takes.
    std::ostringstream commandOptions;
    // Each command gets an arm that replaces the script's options variable. Before a command is
    // typed no arm matches, and the variable still holds every option.
    for (const control::Command &command : control::commands()) {
        std::vector<std::string> taken;
        for (const control::OptionSpec &spec : control::optionSpecs())
            if ((command.options | control::kEveryCommand) & spec.option)
                taken.emplace_back(spec.name);
        commandOptions << "        " << command.name << ") options=\"" << words(taken) << "\" ;;\n";
    }
    // Each key's values, one a line, grouped by the same list.
    std::ostringstream keyValues;
    // Neighbouring keys with equal value lists share one case arm, which keeps the script short;
    // an equal list further down the table gets an arm of its own.
    for (std::size_t i = 0; i < bindings::kBindings.size();) {
        const std::vector<std::string> taken = completedValues(bindings::kBindings[i]);
        std::vector<std::string> sameKeys { std::string(bindings::kBindings[i].key) };
        std::size_t end = i + 1;
        while (end < bindings::kBindings.size()
               && completedValues(bindings::kBindings[end]) == taken)
            sameKeys.emplace_back(bindings::kBindings[end++].key);
        // Without an arm the script's values variable stays empty, so nothing is offered after the
        // "=" of such a key.
        if (!taken.empty())
            keyValues << "                    " << pattern(sameKeys)
                      << ") values=" << ansiQuoted(taken) << " ;;\n";
        i = end;
    }
    const auto commandsTaking = [&](Operands operands) {
        std::vector<std::string> names;
        for (const control::Command &command : control::commands())
            if (command.operands == operands)
                names.emplace_back(command.name);
        return pattern(names);
    };

    // The script first looks at the word before the cursor: if that option takes a folder, file or
    // group, only this is completed. Otherwise it walks the earlier words, stepping over options
    // and their values, and takes the first other word as the command. A word starting with a dash
    // then gets the command's options, and any other word gets what the command's operands call
    // for. The option's value has to come first, or it would be completed as a key or a file.
    std::ostringstream out;
    out << "# SPDX-FileCopyrightText: 2026 The orvex-settings developers\n"
           "# SPDX-License-Identifier: GPL-3.0-or-later\n"
           "# bash completion for orvexctl: its commands, each one's options, the keys,\n"
           "# their values and the groups.\n"
           "# Written at build time from orvexctl's command table and the binding table.\n"
           "\n"
           "_orvexctl()\n"
           "{\n"
           "    local cur prev words cword\n"
           "    _init_completion -n = || return\n"
           "\n"
        << "    local commands=\"" << words(commandNames) << "\"\n"
        << "    local options=\"" << words(options) << "\"\n"
        << "    local groups=\"" << words(groups) << "\"\n"
        << "    local keys=\"" << words(keys) << "\"\n"
        << "\n"
           "    case $prev in\n"
        << "        " << pattern(folderOptions) << ")\n"
        << "            _filedir -d\n"
           "            return\n"
           "            ;;\n"
        << "        " << pattern(fileOptions) << ")\n"
        << "            _filedir\n"
           "            return\n"
           "            ;;\n"
        << "        " << pattern(groupOptions) << ")\n"
        << "            local prefix=${cur%\"${cur##*,}\"}\n"
           "            COMPREPLY=($(compgen -P \"$prefix\" -W \"$groups\" -- \"${cur##*,}\"))\n"
           "            compopt -o nospace\n"
           "            return\n"
           "            ;;\n"
           "    esac\n"
           "\n"
           "    local command=\"\" i\n"
           "    for ((i = 1; i < cword; i++)); do\n"
           "        case ${words[i]} in\n"
        << "            " << pattern(valued) << ") ((i++)) ;;\n"
        << "            -*) ;;\n"
           "            *)\n"
           "                command=${words[i]}\n"
           "                break\n"
           "                ;;\n"
           "        esac\n"
           "    done\n"
           "\n"
           "    if [[ $cur == -* ]]; then\n"
           "        case $command in\n"
        << commandOptions.str()
        << "        esac\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case $command in\n"
           "        \"\")\n"
           "            COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
           "            ;;\n"
        << "        " << commandsTaking(Operands::Keys) << ")\n"
        << "            COMPREPLY=($(compgen -W \"$keys\" -- \"$cur\"))\n"
           "            ;;\n"
        << "        " << commandsTaking(Operands::Assignments) << ")\n"
        << "            if [[ $cur != *=* ]]; then\n"
           "                COMPREPLY=($(compgen -S = -W \"$keys\" -- \"$cur\"))\n"
           "                compopt -o nospace\n"
           "            else\n"
           "                local key=${cur%%=*} values=\"\" i\n"
           "                case $key in\n"
        << keyValues.str()
        << "                esac\n"
           "                local IFS=$'\\n'\n"
           "                COMPREPLY=($(compgen -P \"$key=\" -W \"$values\" -- \"${cur#*=}\"))\n"
           "                # A value's blanks and brackets, escaped for the command line.\n"
           "                for i in \"${!COMPREPLY[@]}\"; do\n"
           "                    COMPREPLY[i]=${COMPREPLY[i]// /\\\\ }\n"
           "                    COMPREPLY[i]=${COMPREPLY[i]//\\(/\\\\(}\n"
           "                    COMPREPLY[i]=${COMPREPLY[i]//\\)/\\\\)}\n"
           "                done\n"
           "            fi\n"
           "            ;;\n"
        << "        " << commandsTaking(Operands::Files) << ")\n"
        << "            _filedir\n"
           "            ;;\n"
           "    esac\n"
           "}\n"
           "complete -F _orvexctl orvexctl\n";
    return out.str();
}

// The JSON schema template's lines that the key list, the settings' values
// and their count replace; each mark is a line of its own, in valid JSON, so
// the template stays a looser schema of the same outputs.
constexpr std::string_view kSchemaKeysMark = R"("key": { "$comment": "orvexctl-docs: keys" })";
// The schema marks are searched for within a line, so unlike the manual page's they may be
// indented and followed by a comma.
constexpr std::string_view kSchemaSettingsMark =
        R"("settings": { "$comment": "orvexctl-docs: settings" })";
constexpr std::string_view kSchemaCountMark = R"("$comment": "orvexctl-docs: every key")";

// The JSON schema of one setting's value. Every kind of control also accepts null beside its names
// or numbers.
std::string schemaValue(const Binding &binding)
{
    switch (binding.control) {
    case bindings::Control::Options: {
        // Each name ends with a comma and a blank, and the null after them closes the list, so no
        // stray comma is left: "a" and "b" give "a", "b", null.
        std::string names;
        for (int code = binding.range.low; code <= binding.range.high; ++code)
            names += json::quoted(values::optionName(binding, code)) + ", ";
        return "{ \"enum\": [" + names + "null] }";
    }
    case bindings::Control::Slider:
        return R"({ "type": ["integer", "null"], "minimum": )" + std::to_string(binding.range.low)
                + ", \"maximum\": " + std::to_string(binding.range.high) + " }";
    case bindings::Control::FmBox:
        // The limits are written with a point, the only decimal mark JSON knows. The casts to
        // unsigned need a range that is not negative.
        return R"({ "type": ["number", "null"], "minimum": )"
                + fm::boxText(static_cast<std::uint32_t>(binding.range.low), ".")
                + ", \"maximum\": "
                + fm::boxText(static_cast<std::uint32_t>(binding.range.high), ".") + " }";
    }
    // Reached only by a control outside the cases above; an empty schema accepts any value.
    return "{}";
}

// The mark's line as the generated lines, at its indentation, with its comma.
std::string schemaLines(std::string_view line)
{
    // Only blanks count as indentation, and the comma must be the line's last character. Both are
    // carried over so that the generated lines fit the JSON around them.
    const std::string indent(line.substr(0, line.find_first_not_of(' ')));
    const std::string comma = line.ends_with(",") ? "," : "";
    std::ostringstream out;
    if (line.find(kSchemaKeysMark) != std::string_view::npos) {
        out << indent << "\"key\": {\n"
            << indent << "  \"description\": \"Every key of show, in its order.\",\n"
            << indent << "  \"enum\": [\n";
        // The last key goes without a comma, as JSON allows none before a closing bracket.
        for (std::size_t i = 0; i < bindings::kBindings.size(); ++i)
            out << indent << "    " << json::quoted(bindings::kBindings[i].key)
                << (i + 1 < bindings::kBindings.size() ? ",\n" : "\n");
        out << indent << "  ]\n" << indent << "}" << comma << "\n";
    } else if (line.find(kSchemaSettingsMark) != std::string_view::npos) {
        // The property names refer to "#/$defs/key", so the template must have its key mark
        // directly under "$defs" for the reference to resolve.
        out << indent << "\"settings\": {\n"
            << indent << "  \"type\": \"object\",\n"
            << indent << "  \"propertyNames\": { \"$ref\": \"#/$defs/key\" },\n"
            << indent << "  \"properties\": {\n";
        for (std::size_t i = 0; i < bindings::kBindings.size(); ++i)
            out << indent << "    " << json::quoted(bindings::kBindings[i].key) << ": "
                << schemaValue(bindings::kBindings[i])
                << (i + 1 < bindings::kBindings.size() ? ",\n" : "\n");
        out << indent << "  }\n" << indent << "}" << comma << "\n";
    } else {
        // schema() sends marked lines only, so what is left here is the count mark. Where the
        // names are also held to the key list, requiring as many properties as there are bindings
        // makes every key required.
        out << indent << "\"minProperties\": " << bindings::kBindings.size() << comma << "\n";
    }
    return out.str();
}

int schema(const std::string &templatePath, const std::string &outputPath)
{
    std::ifstream in(templatePath);
    if (!in) {
        std::cerr << "orvexctl-docs: cannot read " << templatePath << "\n";
        return 1;
    }
    std::ostringstream text;
    // Counts marked lines, not marks: two marks on one line would count once, which is why each
    // needs its own line.
    int marks = 0;
    for (std::string line; std::getline(in, line);) {
        const bool marked = line.find(kSchemaKeysMark) != std::string::npos
                || line.find(kSchemaSettingsMark) != std::string::npos
                || line.find(kSchemaCountMark) != std::string::npos;
        marks += marked ? 1 : 0;
        // schemaLines() ends its text with a newline itself, so only copied lines have one added.
        text << (marked ? schemaLines(line) : line + "\n");
    }
    // This check comes before the output is opened, so a template with the wrong number of marked
    // lines leaves an existing schema untouched.
    if (marks != 3) {
        std::cerr << "orvexctl-docs: " << templatePath << " lacks a mark\n";
        return 1;
    }
    std::ofstream out(outputPath, std::ios::binary);
    out << text.str();
    return out ? 0 : 1;
}

// Prints five columns separated by tabs, in table order. The limits are the raw numbers of the
// range: codes for options, positions for a slider.
void keys()
{
    for (const Binding &binding : bindings::kBindings) {
        const char *kind = binding.control == bindings::Control::Options ? "options"
                : binding.control == bindings::Control::Slider           ? "slider"
                                                                         : "khz";
        std::cout << bindings::groupName(binding.group) << '\t' << binding.key << '\t' << kind
                  << '\t' << binding.range.low << '\t' << binding.range.high << '\n';
    }
}

} // namespace

// Each form is matched by its word and its exact number of arguments, so a missing or extra one
// falls through to the usage text and status 2. Status 1 is left for files that could not be read
// or written and for a schema template with the wrong marks.
int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "manual")
        return manual(arguments[1], arguments[2]);
    if (arguments.size() == 2 && arguments[0] == "completion") {
        std::ofstream out(arguments[1], std::ios::binary);
        out << completion();
        // As in manual() and schema(), an output that could not be opened shows in the stream's
        // state.
        return out ? 0 : 1;
    }
    if (arguments.size() == 3 && arguments[0] == "schema")
        return schema(arguments[1], arguments[2]);
    if (arguments.size() == 1 && arguments[0] == "keys") {
        keys();
        return 0;
    }
    std::cerr << "usage: orvexctl-docs manual TEMPLATE OUTPUT | completion OUTPUT | schema "
                 "TEMPLATE OUTPUT | keys\n";
    return 2;
}
