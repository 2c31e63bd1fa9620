// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <future>
#include <ostream>

#include "core/Json.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "device/PlayerSource.h"
#include "orvexctl/Commands.h"
#include "orvexctl/PlayerNames.h"
#include "orvexctl/PlayerTexts.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::players;

// What `players` says of one drive.
struct DriveState
{
    // The drive's root when the look failed, otherwise the root the look itself reported.
    std::string folder;
    VolumeIdentity volume;
    const char *state; // the JSON's stable name
    std::string said; // in French
};

// Sorts one look into a state. An error is told apart by its code, with "unreadable" for the codes
// not named here; a player that was seen is judged by its file's length alone, never by its
// contents.
DriveState stateOf(const std::string &root, const Result<PlayerSeen> &look)
{
    if (!look) {
        if (look.error().code == ErrorCode::NotFound)
            return { root, {}, "no_settings", t::kNoSettings };
        if (look.error().code == ErrorCode::NoMedium)
            return { root, {}, "no_answer", t::kNoAnswer };
        return { root, {}, "unreadable", text::reason(look.error()) };
    }
    // From here on the folder and volume come from what was seen, so the label and serial can
    // still be listed when the file itself is no good.
    const PlayerSeen &seen = look.value();
    if (!seen.length)
        return { seen.root, seen.volume, "unreadable", t::kNoAnswer };
    // Reads the length through the optional, so it has to stay after the test for an absent one.
    if (!layout::isPlayerFileLength(static_cast<long long>(*seen.length)))
        return { seen.root, seen.volume, "wrong_length",
                 fill(t::kWrongLength, { std::to_string(*seen.length) }) };
    return { seen.root, seen.volume, "recognised", t::kRecognised };
}

// Every drive looked at at once: one that hangs costs its timeout once.
std::vector<DriveState> survey(FileSystem &fs)
{
    // Each root is kept beside its future because a look that fails hands back only an error, and
    // stateOf still needs a folder to name.
    std::vector<std::pair<std::string, std::future<Result<PlayerSeen>>>> looks;
    // The root is copied into the task: the drive list is a temporary that ends with this loop,
    // while the tasks may still be running. The file system is shared by reference, so its calls
    // must bear being made from several threads at once.
    for (const Drive &drive : fs.drives())
        looks.emplace_back(drive.root, std::async(std::launch::async, [&fs, root = drive.root] {
                               SourceLook look = PlayerSource(root).look(fs);
                               // Tested before the empty list, or a folder that failed to answer
                               // would be listed as one without settings.
                               if (look.folderError)
                                   return Result<PlayerSeen>(*look.folderError);
                               if (look.players.empty())
                                   return Result<PlayerSeen>(Error { ErrorCode::NotFound, root });
                               return Result<PlayerSeen>(std::move(look.players.front()));
                           }));
    std::vector<DriveState> states;
    // Results are taken in the order the drives were listed, whichever look ends first, so rows
    // keep that order. A future's result can be taken only once.
    for (auto &[root, look] : looks)
        states.push_back(stateOf(root, look.get()));
    return states;
}

std::string orNone(const std::string &text)
{
    return text.empty() ? std::string(t::kNone) : text;
}

} // namespace

// Reports on every drive, with or without a player. What is wrong with a drive goes into its row
// and not into the exit status, which is success once the arguments are accepted.
Outcome players(Context &context)
{
    if (!context.options.arguments.empty())
        return usage(fill(text::control::kTooManyArguments, { "players" }));
    const std::vector<DriveState> states = survey(context.fs);
    std::ostream &out = context.out;
    if (context.options.has(kJson)) {
        out << "[";
        // The separator comes before each object, so no comma trails the last: two drives give
        // "[", two indented objects with one comma between them, then "]" on its own line. No
        // drive gives "[]".
        for (std::size_t i = 0; i < states.size(); ++i)
            out << (i == 0 ? "\n  " : ",\n  ") << "{\"folder\": " << json::quoted(states[i].folder)
                << ", " << identityJson(states[i].volume)
                << ", \"state\": " << json::quoted(states[i].state)
                << ", \"message\": " << json::quoted(states[i].said) << "}";
        out << (states.empty() ? "]\n" : "\n]\n");
        return kSuccess;
    }
    // Said on standard error, so standard output stays empty for a script that reads the table.
    if (states.empty()) {
        context.err << text::control::kPrefix << t::kNoDrive << '\n';
        return kSuccess;
    }
    // Columns as wide as their widest cell.
    std::size_t folderWidth = displayWidth(t::kFolderHeading);
    std::size_t labelWidth = displayWidth(t::kLabelHeading);
    for (const DriveState &state : states) {
        folderWidth = std::max(folderWidth, displayWidth(state.folder));
        // Measured as it will be printed: the text for a missing label may be wider than every
        // real label.
        labelWidth = std::max(labelWidth, displayWidth(orNone(state.volume.label)));
    }
    const std::size_t serialWidth = displayWidth(t::kSerialHeading);
    // The 2 added is the gap between columns: a widest folder of 10 makes cells of 12. The state
    // comes last and needs no padding.
    out << padded(t::kFolderHeading, folderWidth + 2) << padded(t::kLabelHeading, labelWidth + 2)
        << padded(t::kSerialHeading, serialWidth + 2) << t::kStateHeading << '\n';
    for (const DriveState &state : states)
        out << padded(state.folder, folderWidth + 2)
            << padded(orNone(state.volume.label), labelWidth + 2)
            << padded(state.volume.serial ? serialText(*state.volume.serial) : t::kNone,
                      serialWidth + 2)
            << state.said << '\n';
    return kSuccess;
}

} // namespace orvex::control
