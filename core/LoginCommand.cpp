// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/LoginCommand.h"

#include "core/SettingValues.h"
#include "platform/CommandLineText.h"

namespace orvex::autoapply {

namespace {

// Characters that make an Exec argument quoted (the desktop entry rules).
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Writes one word so that splitExec() reads the same word back: 50% $x becomes "50%% \$x", quotes
// included. An empty argument is quoted too, since it would otherwise vanish from the line.
std::string quotedExecArgument(const std::string &argument)
{
    std::string out;
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    if (quote)
        out.push_back('"');
    for (const char c : argument) {
        // All four characters are also in kReserved, so an argument holding one is always quoted
        // and gets its backslash.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out.push_back('\\');
        out.push_back(c);
        if (c == '%')
            out.push_back('%'); // a field code otherwise
    }
    if (quote)
        out.push_back('"');
    return out;
}

// A value of type string: its backslashes doubled, as the format escapes.
std::string escapedValue(const std::string &value)
{
    std::string out;
    for (const char c : value) {
        if (c == '\\')
            out.append("\\\\");
        else if (c == '\n')
            out.append("\\n");
        else
            out.push_back(c);
    }
    return out;
}

// Undoes escapedValue() and also accepts \s, \t and \r. Any other escaped character stands for
// itself, which is how a doubled backslash becomes one; a lone backslash at the very end is kept.
std::string unescapedValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        const char next = value[++i];
        out.push_back(next == 's'           ? ' '
                              : next == 'n' ? '\n'
                              : next == 't' ? '\t'
                              : next == 'r' ? '\r'
                                            : next);
    }
    return out;
}

// Splits at spaces and tabs outside double quotes and undoes quotedExecArgument(). Quoted and bare
// parts that touch form one word, so a" b"c gives "a bc".
std::vector<std::string> splitExec(std::string_view exec)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // Tested before the quoted state because the writer doubles % in quoted and bare words
        // alike; a single % is kept as it is.
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            word.push_back('%'); // quoted or not
            ++i;
        } else if (quoted) {
            if (c == '\\' && i + 1 < exec.size())
                word.push_back(exec[++i]);
            else if (c == '"')
                quoted = false;
            else
                word.push_back(c);
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        } else if (c == '"') {
            quoted = true;
        } else {
            word.push_back(c);
        }
        // Reached by an opening quote as well, so "" counts as a word although it adds no
        // character; separators skip this line through their continue.
        inWord = true;
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// Returns a view into the caller's text, valid only as long as that text. A carriage return is
// dropped at the end alone, so lines ending in CRLF read like the others.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// The set's own order decides the order of the names, so equal sets give equal text however they
// were filled.
std::string groupList(const std::set<bindings::Group> &groups)
{
    std::string list;
    for (const bindings::Group group : groups)
        list.append(list.empty() ? "" : ",").append(bindings::groupName(group));
    return list;
}

// One unknown name refuses the whole list, so a command is never read with fewer groups than it
// names. Repeated names collapse in the set.
std::optional<std::set<bindings::Group>> parseGroupList(std::string_view list)
{
    std::set<bindings::Group> groups;
    while (true) {
        const std::size_t comma = list.find(',');
        const auto group = values::groupNamed(list.substr(0, comma));
        if (!group)
            return std::nullopt;
        groups.insert(*group);
        if (comma == std::string_view::npos)
            return groups;
        list.remove_prefix(comma + 1);
    }
}

// The one place that lays out the words; fromArguments() accepts exactly this shape, so a change
// here needs the same change there.
std::vector<std::string> arguments(const LoginCommand &command)
{
    std::vector<std::string> words { command.program, "watch", "--apply", command.profile };
    // An empty set is expressed by leaving out --only, and fromArguments() turns the four-word
    // form back into an empty set.
    if (!command.groups.empty()) {
        words.push_back("--only");
        words.push_back(groupList(command.groups));
    }
    return words;
}

std::optional<LoginCommand> fromArguments(const std::vector<std::string> &words)
{
    // Four words without groups, six with --only and its list; a command with anything added or
    // missing is not recognised as ours.
    if (words.size() != 4 && words.size() != 6)
        return std::nullopt;
    if (words[0].empty() || words[1] != "watch" || words[2] != "--apply" || words[3].empty())
        return std::nullopt;
    LoginCommand command { words[0], words[3], {} };
    if (words.size() == 6) {
        // A sixth word after anything but --only fails in the same way as an unreadable list.
        const auto groups = words[4] == "--only" ? parseGroupList(words[5]) : std::nullopt;
        if (!groups)
            return std::nullopt;
        command.groups = *groups;
    }
    return command;
}

// Two layers of escaping apply in order: each word is quoted for Exec, then the whole line is
// escaped as a string value. A backslash in a path is thus written four times: doubled by the
// quoting, then doubled again.
std::string desktopEntry(const LoginCommand &command)
{
    std::string exec;
    // The empty test marks the first word reliably, because even an empty word is written as two
    // quotes.
    for (const std::string &word : arguments(command))
        exec.append(exec.empty() ? "" : " ").append(quotedExecArgument(word));
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=orvex-settings\n"
           "Comment=Applique un profil à chaque orvex branché\n"
           "Exec="
            + escapedValue(exec)
            + "\n"
              "Terminal=false\n"
              "NoDisplay=true\n";
}

// Reads line by line and takes keys from the [Desktop Entry] group alone; comments, other groups
// and lines without "=" are passed over.
DesktopEntryRead readDesktopEntry(std::string_view text)
{
    DesktopEntryRead read;
    bool inMainGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Without the npos case, end + 1 would wrap to 0 and a last line with no newline would be
        // read forever. The line stays valid, as only the view moves.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inMainGroup || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // Undoes the layers in the reverse order of desktopEntry(): value escapes first, then
        // quoting. An Exec of another shape leaves the command empty, and a later Exec line
        // replaces an earlier one.
        if (key == "Exec")
            read.command = fromArguments(splitExec(unescapedValue(value)));
        else if ((key == "Hidden" && value == "true")
                 || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            read.hidden = true;
    }
    return read;
}

// Quotes by the Windows rules instead of the desktop entry ones, over the same words;
// readRunValue() splits them by the matching function and applies the same shape check.
std::string runValue(const LoginCommand &command)
{
    return joinWindowsArguments(arguments(command));
}

std::optional<LoginCommand> readRunValue(std::string_view value)
{
    return fromArguments(splitWindowsArguments(value));
}

} // namespace orvex::autoapply
