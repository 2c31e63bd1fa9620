// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/Sources.h"

#include <ostream>

#include "core/ChangeTexts.h"
#include "core/FileLocations.h"
#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "device/PlayerSource.h"
#include "orvexctl/PlayerNames.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

namespace {

namespace t = text::control;

// Turns a path, a player or the window's backup into a Source, or into a Failure whose message is
// ready to print. Settings files end in readImage, which checks the length and fills the image;
// profiles end in parseProfile, which fills the list of settings. playerPath and readAny store the
// player they find in m_looked, and readImage takes its bytes from there when given the same path,
// so the look has to come first and the path must be passed on unchanged.
constexpr std::size_t kProfileLimit = 1 << 20; // far more than any profile
// The message for a file over this limit spells out 65536, so the two must change together.
constexpr std::size_t kReadLimit = 64 * 1024; // a settings file is 621 bytes

// Reads the bytes as text in place. The first bad line fails the whole profile, and the message
// gives the path, the line and the reason.
OrFailure<std::vector<profile::Setting>> parseProfile(const std::string &path,
                                                      const std::vector<std::uint8_t> &bytes)
{
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    auto read = profile::read(text);
    if (auto *bad = std::get_if<profile::LineError>(&read))
        return failure(fill(text::changes::kProfileLine,
                            { path, std::to_string(bad->line), bad->reason }));
    return std::move(std::get<std::vector<profile::Setting>>(read));
}

} // namespace

// Words a read that has already failed. The kind of path is asked first because "not a regular
// file" tells the user more than the system's error would.
Failure Sources::unreadable(const std::string &path, const Error &error)
{
    // The platform reads regular files only, and calls anything else absent
    // (or, a folder on Windows, refused).
    if (const PathKind kind = m_context.fs.pathKind(path);
        kind == PathKind::Folder || kind == PathKind::Other)
        return failure(fill(t::kNotRegular, { path }));
    // Only a player's file, found in a player's folder, may be gone with
    // its player.
    const bool players = m_looked && m_looked->path == path;
    return failure(fill(t::kUnreadable,
                        { path, players ? text::playerReason(error) : text::reason(error) }));
}

// Finds the player and keeps it in m_looked, which is set only on success. With --device the
// choice is the user's and nothing is said; without it, the player picked is announced on standard
// error, leaving standard output to the command's result.
OrFailure<std::string> Sources::playerPath()
{
    const Options &options = m_context.options;
    SourceLook look = PlayerSource(options.device).look(m_context.fs);
    // A named folder that stayed silent and one that answered without settings get different
    // messages, since only the first may be worth another try.
    if (look.players.empty() && options.device)
        return failure(
                fill(look.unanswered() ? t::kFolderSilent : t::kNoSettingsIn, { *options.device }));
    // With no drive to look in, the list of places is empty and the message would have a hole, so
    // it says so instead.
    if (look.players.empty())
        return failure(fill(t::kNoPlayer, { look.lookedIn.empty() ? t::kNoDrive : look.lookedIn }));
    if (options.device) {
        m_looked = std::move(look.players.back());
        return m_looked->path;
    }
    const std::vector<PlayerSeen> &found = look.players;
    // The window takes the last one; a write to a player the user did not
    // name, among several, could change the wrong one.
    const PlayerSeen &chosen = found.back();
    // With players at roots A and B, the count is "2", the list "A, B" and the choice B. A command
    // that writes stops here, before anything is stored; one that only reads goes on with B.
    if (found.size() > 1) {
        std::string roots;
        for (const PlayerSeen &player : found)
            roots.append(roots.empty() ? "" : ", ").append(player.root);
        const std::string count = std::to_string(found.size());
        if (m_context.command.writes)
            return failure(fill(t::kSeveralPlayers, { count, roots }));
        m_context.err << t::kPrefix
                      << fill(t::kPlayerChosen,
                              { count, roots, namedPlayer(chosen.root, chosen.volume) })
                      << '\n';
    } else {
        m_context.err << t::kPrefix
                      << fill(t::kPlayerFound, { namedPlayer(chosen.root, chosen.volume) }) << '\n';
    }
    m_looked = chosen;
    return m_looked->path;
}

// Gives a Source with its image filled, or a Failure. A file of the wrong length is refused whole,
// never cut or padded.
OrFailure<Source> Sources::readImage(const std::string &path)
{
    // An empty value only to have something to assign to; both branches below replace it.
    Result<std::vector<std::uint8_t>> bytes { std::vector<std::uint8_t> {} };
    // The look may have found the player without getting its bytes. A known length over the limit,
    // such as 70000, then becomes TooLarge; a shorter or unknown one becomes an input-output
    // error.
    if (m_looked && m_looked->path == path)
        bytes = m_looked->bytes
                ? Result<std::vector<std::uint8_t>>(*m_looked->bytes)
                : Error { m_looked->length && *m_looked->length > kReadLimit ? ErrorCode::TooLarge
                                                                             : ErrorCode::Io,
                          path + ": could not be read" };
    else
        bytes = m_context.fs.readFile(path, kReadLimit);
    if (!bytes) {
        // Handled apart because the exact size isn't known here, only that it passed the limit.
        if (bytes.error().code == ErrorCode::TooLarge)
            return failure(fill(t::kWrongLength, { path, "plus de 65536" }));
        return unreadable(path, bytes.error());
    }
    // Also guards the copy below, which indexes the bytes without checking bounds.
    if (!layout::isPlayerFileLength(static_cast<long long>(bytes.value().size())))
        return failure(fill(t::kWrongLength, { path, std::to_string(bytes.value().size()) }));
    // The image is created here, since the loop writes through the optional, which must not be
    // empty.
    Source source { path, SettingsImage {}, {} };
    for (std::size_t i = 0; i < layout::kFileSize; ++i)
        source.image->set(i, bytes.value()[i]);
    return source;
}

// Tries the path as a player's folder, then as a profile, then as a settings file. The contents
// decide between the last two, not the file's name.
OrFailure<Source> Sources::readAny(const std::string &path)
{
    FileSystem &fs = m_context.fs;
    // A folder is a player's root; one that does not answer is not read again.
    SourceLook found = PlayerSource(path).look(fs);
    if (!found.players.empty()) {
        m_looked = std::move(found.players.back());
        return readImage(m_looked->path);
    }
    // Stays ahead of the test for a folder, which would ask the silent drive again and could
    // report missing settings instead.
    if (found.unanswered())
        return failure(fill(t::kUnreadable, { path, text::reason(*found.folderError) }));
    if (fs.pathKind(path) == PathKind::Folder)
        return failure(fill(t::kNoSettingsIn, { path }));
    // Read with the larger limit because it may be a profile, which can exceed what a settings
    // file is allowed.
    auto bytes = fs.readFile(path, kProfileLimit);
    if (!bytes)
        return unreadable(path, bytes.error());
    // The bytes just read are dropped: readImage reads the path again under its own limit and
    // checks the length.
    if (!profile::isProfile(bytes.value()))
        return readImage(path);
    auto settings = parseProfile(path, bytes.value());
    if (auto *failed = std::get_if<Failure>(&settings))
        return *failed;
    // The absent image is how a caller tells a profile from a settings file.
    return Source { path, std::nullopt,
                    std::move(std::get<std::vector<profile::Setting>>(settings)) };
}

// For callers that accept nothing but a profile: no player is looked for, and contents that don't
// parse are an error instead of being tried as a settings file.
OrFailure<std::vector<profile::Setting>> Sources::readProfile(const std::string &path)
{
    auto bytes = m_context.fs.readFile(path, kProfileLimit);
    if (!bytes)
        return unreadable(path, bytes.error());
    return parseProfile(path, bytes.value());
}

// The file is opened under the name found in the folder. Any failure to find it is reported as
// there being no backup.
OrFailure<Source> Sources::readBackup()
{
    FileSystem &fs = m_context.fs;
    const FileLocations files =
            chooseFileLocations(fs, m_context.environment.installedDataFolder, fs.userDataFolder());
    auto name = findNameWithin(fs, files.backupFolder, SettingsTransfers::kFileName);
    if (!name)
        return failure(fill(t::kNoBackup, { files.backupFolder }));
    return readImage(fs.join(files.backupFolder, name.value()));
}

// playerPath has just stored this very path in m_looked, so readImage uses the bytes of that look
// and doesn't go back to the drive.
OrFailure<Source> Sources::readPlayer()
{
    auto path = playerPath();
    if (auto *failed = std::get_if<Failure>(&path))
        return *failed;
    return readImage(std::get<std::string>(path));
}

// --file wins over --backup, and a player is looked for only when neither is given. All three ways
// end in readImage, so a success carries an image.
OrFailure<Source> Sources::readSelected()
{
    if (m_context.options.file)
        return readImage(*m_context.options.file);
    if (m_context.options.has(kBackup))
        return readBackup();
    return readPlayer();
}

// Depends on neither the options nor an earlier look, so a newly made Sources can answer it.
std::string Sources::historyFolder()
{
    return historyFolderIn(m_context.fs, m_context.fs.userDataFolder());
}

} // namespace orvex::control
