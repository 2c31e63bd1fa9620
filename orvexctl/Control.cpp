// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Control.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <variant>

#include "core/Bindings.h"
#include "core/ControlTexts.h"
#include "core/FileLocations.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/SettingValues.h"
#include "core/Transfers.h"
#include "core/WatchTexts.h"
#include "device/DeviceLocator.h"
#include "orvexctl/Json.h"
#include "orvexctl/WatchLoop.h"

namespace orvex::control {

namespace {

namespace t = text::control;
using bindings::Binding;

constexpr std::size_t kProfileLimit = 1 << 20; // far more than any profile
constexpr std::size_t kReadLimit = 64 * 1024; // a settings file is 621 bytes

// "%1", "%2"... filled in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out(pattern);
    int number = 1;
    for (const std::string &value : values) {
        const std::string mark = std::string("%").append(std::to_string(number++));
        if (const std::size_t at = out.find(mark); at != std::string::npos)
            out.replace(at, mark.size(), value);
    }
    return out;
}

// One line on standard error: newlines in a window's message become spaces.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A failure reported by a command, with its exit status.
struct Failure
{
    int status;
    std::string message;
};

Failure usage(std::string message)
{
    return { kUsage, std::move(message) + t::kSeeHelp };
}

Failure failure(std::string message)
{
    return { kFailure, std::move(message) };
}

struct Options
{
    std::string command;
    std::vector<std::string> arguments; // the command's own
    std::optional<std::string> device;
    std::optional<std::string> file;
    bool backup = false;
    bool json = false;
    bool dryRun = false;
    bool all = false;
    std::optional<std::string> only;
    std::optional<std::string> apply;
    bool help = false;
    bool version = false;
};

std::variant<Options, Failure> parseArguments(const std::vector<std::string> &arguments)
{
    Options options;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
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
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        const auto value = [&](std::optional<std::string> &into) -> bool {
            if (inlineValue) {
                into = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size())
                return false;
            into = arguments[++i];
            return true;
        };
        const auto flag = [&](bool &into) -> bool {
            into = true;
            return !inlineValue;
        };
        bool good = true;
        if (argument == "--device")
            good = value(options.device);
        else if (argument == "--file")
            good = value(options.file);
        else if (argument == "--only")
            good = value(options.only);
        else if (argument == "--apply")
            good = value(options.apply);
        else if (argument == "--backup") {
            // diff takes the backup as one of its sources, in its place.
            if (options.command == "diff" && !inlineValue)
                options.arguments.push_back(argument);
            else
                good = flag(options.backup);
        } else if (argument == "--json")
            good = flag(options.json);
        else if (argument == "--dry-run" || argument == "-n")
            good = flag(options.dryRun);
        else if (argument == "--all")
            good = flag(options.all);
        else if (argument == "--help" || argument == "-h")
            good = flag(options.help);
        else if (argument == "--version")
            good = flag(options.version);
        else
            return usage(fill(t::kUnknownOption, { arguments[i] }));
        if (!good)
            return usage(inlineValue ? fill(t::kUnknownOption, { arguments[i] })
                                     : fill(t::kOptionValue, { argument }));
    }
    return options;
}

// What a command reads: a 621-byte image, or a profile's settings.
struct Source
{
    std::string path;
    std::optional<SettingsImage> image;
    std::vector<profile::Setting> settings; // a profile's
};

// Collects what a transfer would have shown the window's user.
class TerminalView : public TransferView
{
public:
    void showStatus(const std::string &) override { }
    void showMessage(const std::string &text) override { m_messages.push_back(text); }
    void showFailure(const std::string &text, const Error &cause) override
    {
        m_messages.push_back(cause.detail.empty() ? text : text + " (" + cause.detail + ")");
    }
    // A load shows nothing, and so runs no control's edit: the bytes of the
    // settings not named keep their stored form.
    void refreshFromImage() override { }
    void setWriteEnabled(bool) override { }
    void setBackupAvailable(bool) override { }
    void historyNotKept(const Error &cause) override { m_historyError = cause; }

    std::string messages() const
    {
        std::string all;
        for (const std::string &message : m_messages)
            all.append(all.empty() ? "" : " ").append(oneLine(message));
        return all;
    }
    const std::optional<Error> &historyError() const { return m_historyError; }

private:
    std::vector<std::string> m_messages;
    std::optional<Error> m_historyError;
};

class Program
{
public:
    Program(FileSystem &fileSystem, std::ostream &out, std::ostream &err,
            const Environment &environment, Options options)
        : m_fs(fileSystem),
          m_out(out),
          m_err(err),
          m_environment(environment),
          m_options(std::move(options))
    {
    }

    int run();

private:
    using Outcome = std::variant<int, Failure>;

    Outcome show();
    Outcome get();
    Outcome set();
    Outcome exportProfile();
    Outcome importProfile();
    Outcome diff();
    Outcome history();
    Outcome restore();
    Outcome watch();

    std::variant<std::set<bindings::Group>, Failure> onlyGroups();
    std::variant<std::vector<profile::Setting>, Failure> readProfile(const std::string &path);

    // The player's settings.dat: --device's, or the one the window would find.
    std::variant<std::string, Failure> playerPath();
    std::variant<Source, Failure> readImage(const std::string &path);
    // A player folder, a settings file or a profile, told by its first line.
    std::variant<Source, Failure> readAny(const std::string &path);
    std::variant<Source, Failure> readBackup();
    // The source show, get and export read.
    std::variant<Source, Failure> readSelected();
    // Loads the player, applies `change`, writes what changed.
    Outcome writePlayer(const std::function<void(SettingsImage &)> &change);

    std::string historyFolder() { return historyFolderIn(m_fs, m_fs.userDataFolder()); }
    void printChanges(const SettingsImage &before, const SettingsImage &after);

    FileSystem &m_fs;
    std::ostream &m_out;
    std::ostream &m_err;
    const Environment &m_environment;
    Options m_options;
};

// Code points, for lining up columns of French text.
std::size_t displayWidth(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    const std::size_t used = displayWidth(text);
    if (used < width)
        out.append(width - used, ' ');
    return out;
}

std::string unknownKey(std::string_view key)
{
    std::string message = fill(t::kUnknownKey, { std::string(key) });
    const auto near = profile::nearestKeys(key);
    for (std::size_t i = 0; i < near.size(); ++i)
        message.append(i == 0 ? t::kNearKeys : ", ").append(near[i]);
    return message + t::kSeeShow;
}

// The settings a source names, shown as text: every binding for an image,
// the named ones for a profile.
std::vector<std::optional<values::Shown>> shownOf(const Source &source)
{
    std::vector<std::optional<values::Shown>> shown(bindings::kBindings.size());
    for (std::size_t i = 0; i < bindings::kBindings.size(); ++i)
        if (source.image)
            shown[i] = values::show(bindings::kBindings[i], *source.image);
    for (const profile::Setting &setting : source.settings) {
        SettingsImage scratch;
        values::store(*setting.binding, setting.value, scratch);
        shown[static_cast<std::size_t>(setting.binding - bindings::kBindings.data())] =
                values::show(*setting.binding, scratch);
    }
    return shown;
}

// Settings shown differently by two sources; only those both name.
std::size_t countDifferences(const Source &a, const Source &b,
                             const std::function<void(const Binding &, const std::string &,
                                                      const std::string &)> &each = {})
{
    const auto left = shownOf(a);
    const auto right = shownOf(b);
    std::size_t count = 0;
    for (std::size_t i = 0; i < bindings::kBindings.size(); ++i) {
        if (!left[i] || !right[i] || values::display(*left[i]) == values::display(*right[i]))
            continue;
        ++count;
        if (each)
            each(bindings::kBindings[i], values::display(*left[i]), values::display(*right[i]));
    }
    return count;
}

std::size_t otherBytesDiffering(const SettingsImage &a, const SettingsImage &b)
{
    std::set<std::size_t> covered;
    for (const Binding &binding : bindings::kBindings)
        for (std::size_t byte : values::bytesOf(binding))
            covered.insert(byte);
    std::size_t count = 0;
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        if (!covered.count(i) && a.at(i) != b.at(i))
            ++count;
    return count;
}

bool sameFile(const SettingsImage &a, const SettingsImage &b)
{
    return std::equal(a.cells().begin(), a.cells().begin() + layout::kFileSize, b.cells().begin());
}

// settings-YYYYMMDDTHHMMSSZ...: "YYYY-MM-DDTHH:MM:SSZ"
std::string historyIsoMoment(std::string_view name)
{
    const std::string_view s = name.substr(std::string_view("settings-").size(), 16);
    return std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-"
            + std::string(s.substr(6, 2)) + "T" + std::string(s.substr(9, 2)) + ":"
            + std::string(s.substr(11, 2)) + ":" + std::string(s.substr(13, 2)) + "Z";
}

std::string historyMoment(std::string_view name)
{
    // settings-YYYYMMDDTHHMMSSZ...: "YYYY-MM-DD HH:MM:SS UTC"
    const std::string_view s = name.substr(std::string_view("settings-").size(), 16);
    return std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-"
            + std::string(s.substr(6, 2)) + " " + std::string(s.substr(9, 2)) + ":"
            + std::string(s.substr(11, 2)) + ":" + std::string(s.substr(13, 2)) + " UTC";
}

int Program::run()
{
    const std::string &command = m_options.command;
    if (m_options.help) {
        m_out << t::kHelp;
        return kSuccess;
    }
    if (m_options.version) {
        m_out << "orvexctl " << m_environment.version << '\n';
        return kSuccess;
    }
    Outcome outcome = usage(t::kNoCommand);
    const int sources =
            (m_options.device ? 1 : 0) + (m_options.file ? 1 : 0) + (m_options.backup ? 1 : 0);
    const bool writes = command == "set" || command == "import" || command == "restore";
    if (command.empty()) {
        outcome = usage(t::kNoCommand);
    } else if (sources > 1) {
        outcome = usage(t::kOneSource);
    } else if (writes && (m_options.file || m_options.backup)) {
        outcome = usage(fill(t::kWritesPlayerOnly, { command }));
    } else if (command == "diff" && (m_options.file || m_options.backup)) {
        outcome =
                usage(fill(t::kOptionNotHere, { m_options.file ? "--file" : "--backup", "diff" }));
    } else if (m_options.json && command != "show" && command != "get" && command != "history"
               && command != "watch") {
        outcome = usage(fill(t::kOptionNotHere, { "--json", command }));
    } else if (m_options.apply && command != "watch") {
        outcome = usage(fill(t::kOptionNotHere, { "--apply", command }));
    } else if (command == "watch" && sources > 0) {
        outcome = usage(fill(t::kOptionNotHere,
                             { m_options.device         ? "--device"
                                       : m_options.file ? "--file"
                                                        : "--backup",
                               "watch" }));
    } else if (command == "watch" && !m_options.apply && (m_options.dryRun || m_options.only)) {
        outcome = usage(
                fill(text::watch::kOnlyWithApply, { m_options.dryRun ? "--dry-run" : "--only" }));
    } else if (command == "watch") {
        outcome = watch();
    } else if (m_options.dryRun && !writes) {
        outcome = usage(fill(t::kOptionNotHere, { "--dry-run", command }));
    } else if (m_options.only && command != "import") {
        outcome = usage(fill(t::kOptionNotHere, { "--only", command }));
    } else if (m_options.all && command != "restore") {
        outcome = usage(fill(t::kOptionNotHere, { "--all", command }));
    } else if (command == "show") {
        outcome = show();
    } else if (command == "get") {
        outcome = get();
    } else if (command == "set") {
        outcome = set();
    } else if (command == "export") {
        outcome = exportProfile();
    } else if (command == "import") {
        outcome = importProfile();
    } else if (command == "diff") {
        outcome = diff();
    } else if (command == "history") {
        outcome = history();
    } else if (command == "restore") {
        outcome = restore();
    } else {
        outcome = usage(fill(t::kUnknownCommand, { command }));
    }
    if (auto *status = std::get_if<int>(&outcome))
        return *status;
    const Failure &failed = std::get<Failure>(outcome);
    m_err << t::kPrefix << failed.message << '\n';
    // diff(1): trouble is 2, whatever went wrong.
    return command == "diff" ? kUsage : failed.status;
}

std::variant<std::string, Failure> Program::playerPath()
{
    if (m_options.device) {
        auto name = m_fs.findName(*m_options.device, SettingsTransfers::kFileName);
        if (!name)
            return failure(fill(t::kNoSettingsIn, { *m_options.device }));
        return m_fs.join(*m_options.device, name.value());
    }
    std::string lookedIn;
    const LocatedDevice found = locateDevice(
            m_fs, [](const std::string &) {}, [] {});
    if (!found.found()) {
        for (const Drive &drive : m_fs.drives())
            lookedIn.append(lookedIn.empty() ? "" : ", ").append(drive.root);
        return failure(fill(t::kNoPlayer, { lookedIn.empty() ? t::kNoDrive : lookedIn }));
    }
    return found.root + found.fileName;
}

std::variant<Source, Failure> Program::readImage(const std::string &path)
{
    auto bytes = m_fs.readFile(path, kReadLimit);
    if (!bytes) {
        if (bytes.error().code == ErrorCode::TooLarge)
            return failure(fill(t::kWrongLength, { path, "plus de 65536" }));
        return failure(fill(t::kUnreadable, { path, text::reason(bytes.error()) }));
    }
    if (!layout::isPlayerFileLength(static_cast<long long>(bytes.value().size())))
        return failure(fill(t::kWrongLength, { path, std::to_string(bytes.value().size()) }));
    Source source { path, SettingsImage {}, {} };
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        source.image->set(i, bytes.value()[i]);
    return source;
}

std::variant<Source, Failure> Program::readAny(const std::string &path)
{
    // A folder is a player's root.
    if (auto name = m_fs.findName(path, SettingsTransfers::kFileName))
        return readImage(m_fs.join(path, name.value()));
    auto bytes = m_fs.readFile(path, kProfileLimit);
    if (!bytes)
        return failure(fill(t::kUnreadable, { path, text::reason(bytes.error()) }));
    if (!profile::isProfile(bytes.value()))
        return readImage(path);
    const std::string_view text(reinterpret_cast<const char *>(bytes.value().data()),
                                bytes.value().size());
    auto read = profile::read(text);
    if (auto *bad = std::get_if<profile::LineError>(&read))
        return failure(fill(t::kProfileLine, { path, std::to_string(bad->line), bad->reason }));
    return Source { path, std::nullopt, std::get<std::vector<profile::Setting>>(read) };
}

std::variant<Source, Failure> Program::readBackup()
{
    const FileLocations files =
            chooseFileLocations(m_fs, m_environment.installedDataFolder, m_fs.userDataFolder());
    auto name = m_fs.findName(files.backupFolder, SettingsTransfers::kFileName);
    if (!name)
        return failure(fill(t::kNoBackup, { files.backupFolder }));
    return readImage(m_fs.join(files.backupFolder, name.value()));
}

std::variant<Source, Failure> Program::readSelected()
{
    if (m_options.file)
        return readImage(*m_options.file);
    if (m_options.backup)
        return readBackup();
    auto path = playerPath();
    if (auto *failed = std::get_if<Failure>(&path))
        return *failed;
    return readImage(std::get<std::string>(path));
}

Program::Outcome Program::show()
{
    if (!m_options.arguments.empty())
        return usage(fill(t::kTooManyArguments, { "show" }));
    auto source = readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const SettingsImage &image = *std::get<Source>(source).image;
    if (m_options.json) {
        m_out << "{";
        bool first = true;
        for (const Binding &binding : bindings::kBindings) {
            m_out << (first ? "\n  " : ",\n  ") << jsonText(binding.key) << ": "
                  << values::json(binding, values::show(binding, image));
            first = false;
        }
        m_out << "\n}\n";
        return kSuccess;
    }
    std::size_t keyWidth = 0, captionWidth = 0;
    for (const Binding &binding : bindings::kBindings) {
        keyWidth = std::max(keyWidth, displayWidth(binding.key));
        captionWidth = std::max(captionWidth, displayWidth(binding.caption));
    }
    for (const Binding &binding : bindings::kBindings)
        m_out << padded(binding.key, keyWidth + 2) << padded(binding.caption, captionWidth + 2)
              << values::display(values::show(binding, image)) << '\n';
    return kSuccess;
}

Program::Outcome Program::get()
{
    if (m_options.arguments.empty())
        return usage(fill(t::kMissingArgument, { "get", "au moins une CLÉ" }));
    std::vector<const Binding *> wanted;
    for (const std::string &key : m_options.arguments) {
        const Binding *binding = bindings::find(key);
        if (!binding)
            return failure(unknownKey(key));
        wanted.push_back(binding);
    }
    auto source = readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const SettingsImage &image = *std::get<Source>(source).image;
    if (m_options.json) {
        // The keys named, in their order, each once.
        std::set<const Binding *> shown;
        m_out << "{";
        for (const Binding *binding : wanted) {
            if (!shown.insert(binding).second)
                continue;
            m_out << (shown.size() == 1 ? "\n  " : ",\n  ") << jsonText(binding->key) << ": "
                  << values::json(*binding, values::show(*binding, image));
        }
        m_out << "\n}\n";
        return kSuccess;
    }
    for (const Binding *binding : wanted)
        m_out << values::display(values::show(*binding, image)) << '\n';
    return kSuccess;
}

void Program::printChanges(const SettingsImage &before, const SettingsImage &after)
{
    for (const Binding &binding : bindings::kBindings) {
        const values::Shown old = values::show(binding, before);
        const values::Shown now = values::show(binding, after);
        if (values::display(old) != values::display(now))
            m_out << fill(
                    t::kChange,
                    { std::string(binding.caption), values::display(old), values::display(now) })
                  << '\n';
    }
}

Program::Outcome Program::writePlayer(const std::function<void(SettingsImage &)> &change)
{
    auto path = playerPath();
    if (auto *failed = std::get_if<Failure>(&path))
        return *failed;
    const std::string &devicePath = std::get<std::string>(path);
    // The window refuses to write a file of another length; so does this.
    if (auto checked = readImage(devicePath); auto *failed = std::get_if<Failure>(&checked))
        return *failed;

    TerminalView view;
    SettingsTransfers transfers(m_fs, view);
    SettingsHistory history(m_fs, historyFolder(), m_environment.clock);
    transfers.setDevicePath(devicePath);
    transfers.setHistory(&history);
    if (!transfers.reload())
        return failure(devicePath + " : " + view.messages());
    const SettingsImage before = transfers.image();
    SettingsImage after = before;
    change(after);
    if (sameFile(before, after)) {
        if (m_options.dryRun)
            m_out << t::kNothingWouldChange << '\n';
        return kSuccess;
    }
    if (m_options.dryRun) {
        printChanges(before, after);
        return kSuccess;
    }
    transfers.image() = after;
    const bool written = transfers.writeDevice();
    if (const auto &lost = view.historyError())
        m_err << t::kPrefix
              << fill(t::kHistoryNotKept,
                      { history.folder().empty() ? t::kNoDataFolder : history.folder(),
                        text::reason(*lost) })
              << '\n';
    if (!written)
        return failure(devicePath + " : " + view.messages());
    printChanges(before, after);
    return kSuccess;
}

Program::Outcome Program::set()
{
    if (m_options.arguments.empty())
        return usage(fill(t::kMissingArgument, { "set", "au moins une CLÉ=VALEUR" }));
    std::vector<profile::Setting> settings;
    for (const std::string &assignment : m_options.arguments) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            return usage(fill(t::kNotAssignment, { assignment }));
        const std::string key = assignment.substr(0, equals);
        const std::string value = assignment.substr(equals + 1);
        const Binding *binding = bindings::find(key);
        if (!binding)
            return failure(unknownKey(key));
        const std::optional<int> parsed = values::parse(*binding, value);
        if (!parsed)
            return failure(fill(t::kBadValue, { key, value, values::allowed(*binding) }));
        settings.push_back({ binding, *parsed });
    }
    return writePlayer([&](SettingsImage &image) {
        for (const profile::Setting &setting : settings)
            values::store(*setting.binding, setting.value, image);
    });
}

Program::Outcome Program::exportProfile()
{
    if (m_options.arguments.size() != 1)
        return usage(fill(m_options.arguments.empty() ? t::kMissingArgument : t::kTooManyArguments,
                          { "export", "un FICHIER" }));
    auto source = readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const std::string text = profile::write(*std::get<Source>(source).image);
    const std::string &target = m_options.arguments.front();
    if (target == "-") {
        m_out << text;
        return kSuccess;
    }
    if (Status written = m_fs.writeAtomically(
                target, { reinterpret_cast<const std::uint8_t *>(text.data()), text.size() });
        !written)
        return failure(fill(t::kWriteProfileFailed, { target, text::reason(written.error()) }));
    return kSuccess;
}

std::variant<std::set<bindings::Group>, Failure> Program::onlyGroups()
{
    std::set<bindings::Group> groups;
    if (!m_options.only)
        return groups;
    std::string_view list = *m_options.only;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto group = values::groupNamed(name);
        if (!group)
            return usage(fill(t::kUnknownGroup, { std::string(name) }));
        groups.insert(*group);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return groups;
}

std::variant<std::vector<profile::Setting>, Failure> Program::readProfile(const std::string &path)
{
    auto bytes = m_fs.readFile(path, kProfileLimit);
    if (!bytes)
        return failure(fill(t::kUnreadable, { path, text::reason(bytes.error()) }));
    const std::string_view text(reinterpret_cast<const char *>(bytes.value().data()),
                                bytes.value().size());
    auto read = profile::read(text);
    if (auto *bad = std::get_if<profile::LineError>(&read))
        return failure(fill(t::kProfileLine, { path, std::to_string(bad->line), bad->reason }));
    return std::get<std::vector<profile::Setting>>(std::move(read));
}

Program::Outcome Program::importProfile()
{
    if (m_options.arguments.size() != 1)
        return usage(fill(m_options.arguments.empty() ? t::kMissingArgument : t::kTooManyArguments,
                          { "import", "un FICHIER" }));
    auto only = onlyGroups();
    if (auto *failed = std::get_if<Failure>(&only))
        return *failed;
    const auto &groups = std::get<std::set<bindings::Group>>(only);
    auto read = readProfile(m_options.arguments.front());
    if (auto *failed = std::get_if<Failure>(&read))
        return *failed;
    const auto &settings = std::get<std::vector<profile::Setting>>(read);
    return writePlayer([&](SettingsImage &image) {
        for (const profile::Setting &setting : settings)
            if (groups.empty() || groups.count(setting.binding->group))
                values::store(*setting.binding, setting.value, image);
    });
}

Program::Outcome Program::diff()
{
    if (m_options.arguments.size() > 2)
        return usage(fill(t::kTooManyArguments, { "diff" }));
    const auto sourceNamed = [&](const std::string &name) {
        return name == "--backup" ? readBackup() : readAny(name);
    };
    std::vector<std::string> names = m_options.arguments;
    if (names.empty())
        names.push_back("--backup");
    std::vector<Source> sources;
    for (const std::string &name : names) {
        auto source = sourceNamed(name);
        if (auto *failed = std::get_if<Failure>(&source))
            return *failed;
        sources.push_back(std::move(std::get<Source>(source)));
    }
    if (sources.size() == 1) {
        auto path = playerPath();
        if (auto *failed = std::get_if<Failure>(&path))
            return *failed;
        auto player = readImage(std::get<std::string>(path));
        if (auto *failed = std::get_if<Failure>(&player))
            return *failed;
        sources.push_back(std::move(std::get<Source>(player)));
    }
    const Source &a = sources[0];
    const Source &b = sources[1];
    std::size_t differences = countDifferences(
            a, b, [&](const Binding &binding, const std::string &old, const std::string &now) {
                m_out << fill(t::kChange, { std::string(binding.caption), old, now }) << '\n';
            });
    if (a.image && b.image) {
        const std::size_t others = otherBytesDiffering(*a.image, *b.image);
        if (others == 1)
            m_out << t::kOtherByte << '\n';
        else if (others > 1)
            m_out << fill(t::kOtherBytes, { std::to_string(others) }) << '\n';
        differences += others;
    }
    return differences == 0 ? kSuccess : kFailure;
}

Program::Outcome Program::history()
{
    if (!m_options.arguments.empty())
        return usage(fill(t::kTooManyArguments, { "history" }));
    SettingsHistory store(m_fs, historyFolder(), m_environment.clock);
    auto entries = store.entries();
    if (!entries)
        return failure(
                fill(t::kHistoryUnreadable, { store.folder(), text::reason(entries.error()) }));
    // The counts need the player; without one the list comes alone.
    std::optional<Source> player;
    if (!entries.value().empty()) {
        auto path = playerPath();
        if (auto *found = std::get_if<std::string>(&path))
            if (auto read = readImage(*found); auto *image = std::get_if<Source>(&read))
                player = std::move(*image);
    }
    std::size_t number = 0;
    if (m_options.json)
        m_out << "[";
    for (const SettingsHistory::Entry &entry : entries.value()) {
        ++number;
        std::optional<std::size_t> differing;
        if (player)
            if (auto read = readImage(entry.path); auto *kept = std::get_if<Source>(&read))
                differing = countDifferences(*kept, *player);
        if (m_options.json) {
            m_out << (number == 1 ? "\n  " : ",\n  ") << "{\"number\": " << number
                  << ", \"name\": " << jsonText(entry.name)
                  << ", \"path\": " << jsonText(entry.path)
                  << ", \"time\": " << jsonText(historyIsoMoment(entry.name))
                  << ", \"differing\": " << (differing ? std::to_string(*differing) : "null")
                  << "}";
            continue;
        }
        m_out << padded(std::to_string(number), 4) << historyMoment(entry.name) << "  "
              << entry.name;
        if (differing)
            m_out << "  "
                  << (*differing == 0 ? std::string(t::kNoSettingDiffers)
                              : *differing == 1
                              ? std::string(t::kSettingDiffers)
                              : fill(t::kSettingsDiffer, { std::to_string(*differing) }));
        m_out << '\n';
    }
    if (m_options.json)
        m_out << (number == 0 ? "]\n" : "\n]\n");
    return kSuccess;
}

Program::Outcome Program::restore()
{
    if (m_options.arguments.size() > 1)
        return usage(fill(t::kTooManyArguments, { "restore" }));
    const std::string wanted = m_options.arguments.empty() ? "1" : m_options.arguments.front();
    Source source;
    if (!wanted.empty()
        && std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        SettingsHistory store(m_fs, historyFolder(), m_environment.clock);
        auto entries = store.entries();
        if (!entries)
            return failure(
                    fill(t::kHistoryUnreadable, { store.folder(), text::reason(entries.error()) }));
        if (entries.value().empty())
            return failure(fill(t::kHistoryEmpty, { store.folder() }));
        const std::size_t number = wanted.size() > 6 ? 0 : std::stoul(wanted);
        if (number < 1 || number > entries.value().size())
            return failure(
                    fill(t::kNoHistoryEntry, { wanted, std::to_string(entries.value().size()) }));
        auto read = readImage(entries.value()[number - 1].path);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        source = std::move(std::get<Source>(read));
    } else {
        auto read = readAny(wanted);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        source = std::move(std::get<Source>(read));
        if (m_options.all && !source.image)
            return usage(t::kAllNeedsFile);
    }
    return writePlayer([&](SettingsImage &image) {
        if (m_options.all) {
            for (std::size_t i = 0; i < layout::kFileSize; ++i)
                image.set(i, source.image->at(i));
            return;
        }
        // The settings the kept state shows, each written as its control
        // writes it; what the window cannot show stays as the player has it.
        if (!source.image) {
            for (const profile::Setting &setting : source.settings)
                values::store(*setting.binding, setting.value, image);
            return;
        }
        for (const Binding &binding : bindings::kBindings) {
            const values::Shown kept = values::show(binding, *source.image);
            if (!kept.text)
                continue;
            if (auto value = values::parse(binding, *kept.text))
                values::store(binding, *value, image);
        }
    });
}

Program::Outcome Program::watch()
{
    if (!m_options.arguments.empty())
        return usage(fill(t::kTooManyArguments, { "watch" }));
    WatchSettings settings;
    settings.json = m_options.json;
    if (m_options.apply) {
        auto only = onlyGroups();
        if (auto *failed = std::get_if<Failure>(&only))
            return *failed;
        auto read = readProfile(*m_options.apply);
        if (auto *failed = std::get_if<Failure>(&read))
            return *failed;
        settings.profile =
                ProfileToApply { std::get<std::vector<profile::Setting>>(read),
                                 std::get<std::set<bindings::Group>>(only), m_options.dryRun };
    }
    settings.endRequests = m_environment.listenForEnd();
    settings.takeEndRequest = m_environment.takeEndRequest;
    SettingsHistory store(m_fs, historyFolder(), m_environment.clock);
    const auto scanFileSystem = m_environment.scanFileSystem
            ? m_environment.scanFileSystem
            : std::function<std::unique_ptr<FileSystem>()>(makeSystemFileSystem);
    return runWatch(m_fs, scanFileSystem, store, m_environment.clock, m_out, m_err, settings);
}

} // namespace

int run(const std::vector<std::string> &arguments, FileSystem &fileSystem, std::ostream &out,
        std::ostream &err, const Environment &environment)
{
    auto parsed = parseArguments(arguments);
    if (auto *failed = std::get_if<Failure>(&parsed)) {
        err << t::kPrefix << failed->message << '\n';
        return kUsage;
    }
    return Program(fileSystem, out, err, environment, std::move(std::get<Options>(parsed))).run();
}

} // namespace orvex::control
