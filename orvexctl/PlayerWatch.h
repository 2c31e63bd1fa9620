// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/History.h"
#include "platform/VolumeIdentity.h"
#include "core/Profile.h"
#include "core/SettingValues.h"
#include "platform/FileSystem.h"

namespace orvex::control {

// One setting a profile changed (or would change) on a player.
struct SettingChange
{
    const bindings::Binding *binding;
    values::Shown before;
    values::Shown after;
};

// What `watch` tells: one event per line of its output.
struct WatchEvent
{
    enum class Kind {
        Present, // there when watching began
        Arrived,
        Left, // its drive or its settings.dat gone
        Changed, // its 621 bytes changed, by another program than this one
        Applied, // the profile written
        UpToDate, // the profile would change nothing
        WouldChange, // --dry-run: what the profile would change
        Failed, // a player the profile could not be put on, or a file of another length
        Summary, // at the end, with --apply
    };
    Kind kind = Kind::Present;
    std::chrono::system_clock::time_point time;
    std::string folder; // the player's root, as the drive list names it
    std::string file; // its settings.dat, spelt as the drive stores it
    VolumeIdentity volume; // its drive's serial and label, where it has them
    std::vector<SettingChange> changes; // Applied, WouldChange
    std::string message; // Failed: one French sentence naming the player
    int updated = 0, upToDate = 0, failed = 0; // Summary
    int unanswered = 0; // Summary: of the failed, drives that never answered
};

// What one scan saw of one player (a drive whose root holds settings.dat).
struct PlayerLook
{
    std::string root; // ends with the separator
    std::string path; // its settings.dat
    // Whether the scan read the file: it does for a player it has not seen
    // and for one whose file was said to change; the others are only listed.
    bool read = false;
    std::optional<FileIdentity> identity; // read: none when it could not be read
    std::optional<std::vector<std::uint8_t>> bytes;
    VolumeIdentity volume; // its drive's serial and label
};

// The profile `watch --apply` puts on every player that comes.
struct ProfileToApply
{
    std::vector<profile::Setting> settings;
    std::set<bindings::Group> groups; // empty: every group the profile names
    bool dryRun = false;
};

// Follows every player from scan to scan and says what happened to each:
// which came, which went, whose file another program changed; with a
// profile, puts it on each player present at the start and on each that
// comes, once per arrival. Its own writes are never reported as changes.
// Knows nothing of how the scans are made: the caller runs them and hands
// their results over.
class PlayerWatch
{
public:
    using Sink = std::function<void(const WatchEvent &)>;
    using Note = std::function<void(const std::string &)>; // a line for standard error

    // `ending` true: a request to end came; the write in hand is finished,
    // no other is begun.
    PlayerWatch(
            FileSystem &fileSystem, SettingsHistory &history, SettingsHistory::Clock clock,
            Sink sink, Note note, std::optional<ProfileToApply> profile = std::nullopt,
            std::function<bool()> ending = [] { return false; });

    // A scan's players, in drive-list order; the first scan's are present.
    // `silent`: the drives that scan asked and that did not answer. One that
    // never answers counts as a player failed on, as it may be one.
    void scanned(const std::vector<PlayerLook> &players,
                 const std::vector<std::string> &silent = {});

    std::vector<std::string> roots() const;

    // With a profile: the counts so far, and the exit status they give.
    WatchEvent summary() const;
    int exitStatus() const { return m_failed + silentNotFailed() == 0 ? 0 : 1; }

private:
    struct Known
    {
        std::string path;
        std::optional<FileIdentity> identity;
        std::optional<std::vector<std::uint8_t>> bytes; // the last seen or written
        VolumeIdentity volume;
    };

    void emit(WatchEvent::Kind kind, const std::string &root, const std::string &path);
    void appeared(WatchEvent::Kind kind, const PlayerLook &look);
    void apply(const std::string &root, Known &known);
    void fail(const std::string &root, const std::string &path, std::string message);
    std::string folderOf(const std::string &root) const;
    int unanswered() const { return m_profile ? static_cast<int>(m_silent.size()) : 0; }
    // The silent drives not already counted as failed: a player whose write
    // got no answer and that is passed over since counts once.
    int silentNotFailed() const;
    VolumeIdentity volumeOf(const std::string &root) const;

    FileSystem &m_fs;
    SettingsHistory &m_history;
    SettingsHistory::Clock m_clock;
    Sink m_sink;
    Note m_note;
    std::optional<ProfileToApply> m_profile;
    std::function<bool()> m_ending;
    std::map<std::string, Known> m_known; // by root
    std::set<std::string> m_silent; // drives that did not answer and have not since
    std::set<std::string> m_failedRoots; // players counted in m_failed
    bool m_first = true;
    bool m_written = false; // a write of this run has happened
    int m_updated = 0, m_upToDate = 0, m_failed = 0;
};

} // namespace orvex::control
