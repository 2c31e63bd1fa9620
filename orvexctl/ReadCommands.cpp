// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that read one source: show, get, export.

#include <algorithm>
#include <ostream>
#include <set>

#include "core/Bindings.h"
#include "core/FileLocations.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "core/Profile.h"
#include "core/SettingValues.h"
#include "core/StateFiles.h"
#include "orvexctl/Commands.h"
#include "orvexctl/Sources.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace t = text::control;
using bindings::Binding;

// Prints or saves the settings of one source: all of them as a table or JSON, the values of named
// keys, or a whole profile. Each command checks its arguments first, so a usage error costs no
// read of the player, then lets Sources::readSelected choose and read the source and passes a
// Failure back unchanged. The image is dereferenced without a test because readSelected ends in
// readImage, which fills it on success; a source without an image comes from readAny, which is not
// used here. Output starts only after the read has succeeded.
Outcome show(Context &context)
{
    if (!context.options.arguments.empty())
        return usage(fill(t::kTooManyArguments, { "show" }));
    auto source = Sources(context).readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const SettingsImage &image = *std::get<Source>(source).image;
    std::ostream &out = context.out;
    if (context.options.has(kJson)) {
        out << "{";
        bool first = true;
        for (const Binding &binding : bindings::kBindings) {
            out << (first ? "\n  " : ",\n  ") << json::quoted(binding.key) << ": "
                << values::json(binding, values::show(binding, image));
            first = false;
        }
        out << "\n}\n";
        return kSuccess;
    }
    // Both widths must be known before the first row is printed, hence two passes over the table.
    std::size_t keyWidth = 0, captionWidth = 0;
    for (const Binding &binding : bindings::kBindings) {
        keyWidth = std::max(keyWidth, displayWidth(binding.key));
        captionWidth = std::max(captionWidth, displayWidth(binding.caption));
    }
    for (const Binding &binding : bindings::kBindings)
        out << padded(binding.key, keyWidth + 2) << padded(binding.caption, captionWidth + 2)
            << values::display(values::show(binding, image)) << '\n';
    return kSuccess;
}

// All keys are looked up before the source is read, so one unknown key fails the whole command
// with nothing printed, even if the others are good.
Outcome get(Context &context)
{
    if (context.options.arguments.empty())
        return usage(fill(t::kMissingArgument, { "get", "au moins une CLÉ" }));
    // Keeps the order and the repeats of the command line; the two output forms below treat
    // repeats differently.
    std::vector<const Binding *> wanted;
    for (const std::string &key : context.options.arguments) {
        const Binding *binding = bindings::find(key);
        if (!binding)
            return badArgument(unknownKey(key));
        wanted.push_back(binding);
    }
    auto source = Sources(context).readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const SettingsImage &image = *std::get<Source>(source).image;
    if (context.options.has(kJson)) {
        // The keys named, in their order, each once.
        std::set<const Binding *> shown;
        context.out << "{";
        for (const Binding *binding : wanted) {
            // Bindings are compared by address. Skipping repeats keeps a name from appearing twice
            // in one JSON object.
            if (!shown.insert(binding).second)
                continue;
            // The insertion above has already counted this key, so a size of 1 means the first one
            // printed.
            context.out << (shown.size() == 1 ? "\n  " : ",\n  ") << json::quoted(binding->key)
                        << ": " << values::json(*binding, values::show(*binding, image));
        }
        context.out << "\n}\n";
        return kSuccess;
    }
    // Repeats are kept here, so line n answers argument n: keys A, B, A give three lines, where
    // the JSON has two members.
    for (const Binding *binding : wanted)
        context.out << values::display(values::show(*binding, image)) << '\n';
    return kSuccess;
}

// Saves the selected source as a profile. The whole text is built before the target is looked at,
// so a source that can't be read leaves the target untouched.
Outcome exportProfile(Context &context)
{
    const auto &arguments = context.options.arguments;
    // Exactly one argument is wanted. Both messages share one list of values; the second value
    // matters only to the text for a missing argument.
    if (arguments.size() != 1)
        return usage(fill(arguments.empty() ? t::kMissingArgument : t::kTooManyArguments,
                          { "export", "un FICHIER" }));
    auto source = Sources(context).readSelected();
    if (auto *failed = std::get_if<Failure>(&source))
        return *failed;
    const std::string text = profile::write(*std::get<Source>(source).image);
    const std::string &target = arguments.front();
    // A lone dash means standard output and skips the checks on the target below. A file of that
    // name can be given as "./-".
    if (target == "-") {
        context.out << text;
        return kSuccess;
    }
    if (context.fs.pathKind(target) == PathKind::Folder)
        return failure(fill(t::kIsFolder, { target }));
    // The player read (by its path: its drive already answered), every other
    // player the drives show, the backup and the history.
    Sources sources(context);
    // The path that was read is listed only when it came from the backup or a player, not when the
    // user named it with --file. The new Sources has made no look; it serves only to give the
    // history folder.
    const StateFiles stateFiles {
        { context.options.file ? std::string() : std::get<Source>(source).path },
        chooseFileLocations(context.fs, context.environment.installedDataFolder,
                            context.fs.userDataFolder())
                .backupFolder,
        sources.historyFolder()
    };
    // Must come before the write, which would replace the player's settings, the backup or a
    // history entry with profile text.
    if (isStateFile(context.fs, target, stateFiles))
        return failure(fill(text::kProfileOverStateFile, { target }));
    if (Status written = context.fs.writeAtomically(
                target, { reinterpret_cast<const std::uint8_t *>(text.data()), text.size() });
        !written)
        return failure(fill(t::kWriteProfileFailed, { target, text::reason(written.error()) }));
    return kSuccess;
}

} // namespace orvex::control
