// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/PlayerWatch.h"

#include <algorithm>
#include <utility>

#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "orvexctl/Differences.h"
#include "orvexctl/Output.h"
#include "orvexctl/Texts.h"
#include "orvexctl/WatchTexts.h"

namespace orvex::control {

namespace {

namespace t = text::watch;

// Keeps for each root what was last seen or written there, and turns the differences a new scan
// shows into events for the sink. A scan updates the silent drives, drops the players that went,
// then announces newcomers and compares the bytes of those already known. With a profile, a
// newcomer goes on from appeared() to apply(), which loads, alters and writes its settings through
// a transfer. Bytes and identity are stored again after a write, so that the next scan does not
// take it for another program's. The counters gathered on the way feed the summary and the exit
// status.
std::vector<SettingChange> changesBetween(const SettingsImage &before, const SettingsImage &after)
{
    std::vector<SettingChange> changes;
    for (const bindings::Binding &binding : bindings::kBindings) {
        SettingChange change { &binding, values::show(binding, before),
                               values::show(binding, after) };
        if (values::display(change.before) != values::display(change.after))
            changes.push_back(std::move(change));
    }
    return changes;
}

} // namespace

PlayerWatch::PlayerWatch(FileSystem &fileSystem, SettingsHistory &history,
                         SettingsHistory::Clock clock, Sink sink, Note note,
                         std::optional<ProfileToApply> profile, std::function<bool()> ending)
    : m_fs(fileSystem),
      m_history(history),
      m_clock(std::move(clock)),
      m_sink(std::move(sink)),
      m_note(std::move(note)),
      m_profile(std::move(profile)),
      m_ending(std::move(ending))
{
}

// A root that is only the separator comes back whole, since cutting it would leave an empty name.
std::string PlayerWatch::folderOf(const std::string &root) const
{
    // "/media/anne/ORVEX/" is named as the mount table names it; a drive
    // letter's root keeps its separator ("E:\").
    if (root.size() > 1 && root.back() == m_fs.separator() && !(root.size() == 3 && root[1] == ':'))
        return root.substr(0, root.size() - 1);
    return root;
}

// The volume is looked up in m_known, so the root must be there when this is called: after a
// newcomer is stored, before a departed player is erased.
void PlayerWatch::emit(WatchEvent::Kind kind, const std::string &root, const std::string &path)
{
    WatchEvent event;
    event.kind = kind;
    event.time = m_clock();
    event.folder = folderOf(root);
    event.file = path;
    event.volume = volumeOf(root);
    m_sink(event);
}

VolumeIdentity PlayerWatch::volumeOf(const std::string &root) const
{
    const auto known = m_known.find(root);
    return known == m_known.end() ? VolumeIdentity {} : known->second.volume;
}

void PlayerWatch::fail(const std::string &root, const std::string &path, std::string message)
{
    // Kept in folderOf's spelling. silentNotFailed() looks silent drives up as they are named, so
    // a match needs that same spelling, without the trailing separator.
    if (m_profile)
        m_failedRoots.insert(folderOf(root));
    WatchEvent event;
    event.kind = WatchEvent::Kind::Failed;
    event.time = m_clock();
    event.folder = folderOf(root);
    event.file = path;
    event.volume = volumeOf(root);
    event.message = std::move(message);
    m_sink(event);
}

std::vector<std::string> PlayerWatch::roots() const
{
    std::vector<std::string> all;
    for (const auto &[root, known] : m_known)
        all.push_back(root);
    return all;
}

void PlayerWatch::scanned(const std::vector<PlayerLook> &players,
                          const std::vector<std::string> &silent)
{
    // Cleared even by a scan that finds nobody: a player seen from the second scan on has arrived,
    // not been present.
    const bool first = std::exchange(m_first, false);
    // A drive asked again that answered leaves the silent ones, player or not.
    std::erase_if(m_silent, [&](const std::string &root) {
        return std::find(silent.begin(), silent.end(), root) == silent.end();
    });
    // After these two steps the set equals this scan's silent list, so a drive must be named in
    // each scan for as long as it is to count as unanswered.
    m_silent.insert(silent.begin(), silent.end());
    // The players gone first, so that a drive mounted again in the same
    // place reads as gone, then come.
    for (auto it = m_known.begin(); it != m_known.end();) {
        const auto look = std::find_if(players.begin(), players.end(),
                                       [&](const PlayerLook &p) { return p.root == it->first; });
        // A file read on another volume is another mount of the root: the
        // player went away and came back (or another came) between scans.
        // So is a drive of another serial: another player.
        const bool remounted = look != players.end() && look->read
                && ((look->identity && it->second.identity
                     && look->identity->volume != it->second.identity->volume)
                    || (look->volume.serial && it->second.volume.serial
                        && look->volume.serial != it->second.volume.serial));
        // A remounted root is erased like a departed one; the loop below then finds it unknown,
        // reports it as arrived and puts the profile on it again. An identity or serial missing on
        // either side proves no remount.
        if (look == players.end() || remounted) {
            emit(WatchEvent::Kind::Left, it->first, it->second.path);
            it = m_known.erase(it);
        } else {
            ++it;
        }
    }
    for (const PlayerLook &look : players) {
        auto known = m_known.find(look.root);
        if (known == m_known.end()) {
            appeared(first ? WatchEvent::Kind::Present : WatchEvent::Kind::Arrived, look);
            continue;
        }
        Known &player = known->second;
        if (!look.read)
            continue;
        player.volume = look.volume;
        // Replaced while it was read: the next scan reads it again.
        if (!look.bytes)
            continue;
        // A known player whose bytes were never read gets them now as a starting point, without a
        // change being reported.
        const bool readBefore = player.bytes.has_value();
        const bool changed = readBefore && *player.bytes != *look.bytes;
        player.path = look.path;
        player.identity = look.identity;
        player.bytes = look.bytes;
        if (!changed)
            continue;
        emit(WatchEvent::Kind::Changed, look.root, look.path);
        if (player.bytes->size() != layout::kFileSize)
            fail(look.root, look.path, fill(t::kWrongLength, { folderOf(look.root) }));
    }
}

void PlayerWatch::appeared(WatchEvent::Kind kind, const PlayerLook &look)
{
    Known &known = m_known[look.root];
    known = Known { look.path, look.identity, look.bytes, look.volume };
    emit(kind, look.root, look.path);
    if (known.bytes && known.bytes->size() != layout::kFileSize) {
        // Counted only with a profile: a plain watch ends with status 0 even when it met a file of
        // another length.
        if (m_profile)
            ++m_failed;
        fail(look.root, look.path, fill(t::kWrongLength, { folderOf(look.root) }));
        return;
    }
    // Asked just before each player's turn: after a request to end, newcomers are still announced
    // but left unwritten.
    if (m_profile && !m_ending())
        apply(look.root, known);
}

// Needs a profile, which appeared() has checked. known refers to the entry in m_known, so what is
// stored in it here is what the next scan compares with.
void PlayerWatch::apply(const std::string &root, Known &known)
{
    // A new view for each player, so that messages and a history error never carry over from one
    // to the next.
    TerminalView view;
    SettingsTransfers transfers(m_fs, view);
    transfers.setDevicePath(known.path);
    transfers.setHistory(&m_history);
    transfers.setPlayerVolume(known.volume);
    // What the look read is the load, as in the window: the write goes to
    // that file only, holding those bytes, and is refused when the path
    // names another file by then (the player pulled, another mounted).
    if (!known.bytes || !known.identity) {
        ++m_failed;
        fail(root, known.path, fill(t::kUnreadable, { folderOf(root) }));
        return;
    }
    if (!transfers.loadLooked(known.identity, known.bytes, known.bytes->size())) {
        ++m_failed;
        fail(root, known.path,
             view.messages().empty() ? fill(t::kUnreadable, { folderOf(root) })
                                     : folderOf(root) + " : " + view.messages());
        return;
    }
    const SettingsImage before = transfers.image();
    // The settings go into a copy, so that the loaded image remains for the comparison and the
    // list of changes. A setting outside the chosen groups is skipped; an empty set of groups lets
    // all of them through.
    SettingsImage after = before;
    for (const profile::Setting &setting : m_profile->settings)
        if (m_profile->groups.empty() || m_profile->groups.count(setting.binding->group))
            values::store(*setting.binding, setting.value, after);
    known.bytes = transfers.deviceBytes();
    known.identity = transfers.deviceIdentity();
    if (sameFile(before, after)) {
        ++m_upToDate;
        emit(WatchEvent::Kind::UpToDate, root, known.path);
        return;
    }
    // Filled before the write, so an applied event bears the time from just before it.
    WatchEvent event;
    event.time = m_clock();
    event.folder = folderOf(root);
    event.file = known.path;
    event.volume = known.volume;
    event.changes = changesBetween(before, after);
    // Leaves before the image is touched and raises no counter: a dry run's would-be changes do
    // not appear in the summary.
    if (m_profile->dryRun) {
        event.kind = WatchEvent::Kind::WouldChange;
        m_sink(event);
        return;
    }
    transfers.image() = after;
    const bool written = transfers.writeDevice();
    // Told whether or not the write succeeded, and on the side: a history that was not kept does
    // not make the player a failed one.
    if (const auto &lost = view.historyError())
        m_note(fill(text::control::kHistoryNotKept,
                    { m_history.folder().empty() ? std::string(text::control::kNoDataFolder)
                                                 : m_history.folder(),
                      text::reason(*lost) }));
    if (!written) {
        ++m_failed;
        fail(root, known.path, folderOf(root) + " : " + view.messages());
        return;
    }
    // What this run wrote is no change of another program's.
    known.bytes = transfers.deviceBytes();
    known.identity = transfers.deviceIdentity();
    // The exchange comes first, so the flag is set by the first successful write whatever the
    // other tests say. The note on pruned states can thus appear once in a run at most, and only
    // after that write.
    if (!std::exchange(m_written, true) && !view.historyError() && m_history.lastPruned() > 0)
        m_note(fill(t::kPruned, { std::to_string(m_history.lastPruned()) }));
    ++m_updated;
    event.kind = WatchEvent::Kind::Applied;
    m_sink(event);
}

int PlayerWatch::silentNotFailed() const
{
    if (!m_profile)
        return 0;
    // A silent drive whose failure is already recorded is left out here. With m_failed at 1 and
    // two silent drives, one of them that same player, the total is 1 + 1 = 2 failed, not 3.
    return static_cast<int>(
            std::count_if(m_silent.begin(), m_silent.end(),
                          [&](const std::string &root) { return !m_failedRoots.count(root); }));
}

// unanswered is a separate count of all silent drives, including those already failed on, so it
// must not be added to failed.
WatchEvent PlayerWatch::summary() const
{
    WatchEvent event;
    event.kind = WatchEvent::Kind::Summary;
    event.time = m_clock();
    event.updated = m_updated;
    event.upToDate = m_upToDate;
    event.unanswered = unanswered();
    event.failed = m_failed + silentNotFailed();
    return event;
}

} // namespace orvex::control
