// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/WatchLoop.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerFollower.h"
#include "core/Transfers.h"
#include "device/DeviceLocator.h"
#include "device/DriveWatcher.h"
#include "orvexctl/Output.h"
#include "orvexctl/WatchOutput.h"
#include "platform/Waiting.h"

namespace orvex::control {

namespace {

using Clock = DriveWatcher::Clock;
using namespace std::chrono_literals;

// The longest single wait: the loop wakes now and then even when nothing
// is due, and checks its conditions again.
constexpr std::chrono::milliseconds kLongestWait = 60000ms;
constexpr std::chrono::milliseconds kLetterLook = DriveWatcher::kLookInterval;

// What the loop tells the scans, and what each scan tells back besides its
// players: the file signals it made. One scan runs at a time.
struct ScanShared
{
    std::mutex mutex;
    std::set<std::string> watched; // roots whose file signal the loop holds
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals; // made for new players
};

DriveWatcher::Players scanOnce(FileSystem &fileSystem, ScanShared &shared)
{
    std::set<std::string> watched;
    {
        std::lock_guard lock(shared.mutex);
        watched = shared.watched;
    }
    // Each player's file is read by the look at its drive; scans come only
    // when the system tells of a change, so nothing is read periodically.
    DriveWatcher::Players players = findPlayers(
            fileSystem, [](const std::string &) {}, [] {});
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals;
    for (const PlayerSeen &player : players)
        // Made here, where a drive that hangs costs only this scan.
        if (!watched.count(player.root))
            if (auto signal = fileSystem.watchFile(player.root, SettingsTransfers::kFileName))
                signals.emplace(player.root, std::move(signal));
    std::lock_guard lock(shared.mutex);
    shared.signals = std::move(signals);
    return players;
}

// The drive list's roots, to tell when a drive letter comes or goes.
std::vector<std::string> driveRoots(FileSystem &fileSystem)
{
    std::vector<std::string> roots;
    for (const Drive &drive : fileSystem.drives())
        roots.push_back(drive.root);
    return roots;
}

} // namespace

int runWatch(FileSystem &fileSystem,
             const std::function<std::unique_ptr<FileSystem>()> &scanFileSystem,
             SettingsHistory &history, SettingsHistory::Clock clock, std::ostream &out,
             std::ostream &err, const WatchSettings &settings)
{
    PlayerWatch watch(
            fileSystem, history, clock,
            [&](const WatchEvent &event) { printEvent(event, settings.json, out, err); },
            [&](const std::string &line) { err << "orvexctl : " << visible(line) << std::endl; },
            settings.profile, [&] { return settings.takeEndRequest() != 0; });

    auto shared = std::make_shared<ScanShared>();
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals;

    const auto found = [&](const DriveWatcher::Players &players) {
        {
            std::lock_guard lock(shared->mutex);
            for (auto &[root, signal] : shared->signals)
                signals.emplace(root, std::move(signal));
            shared->signals.clear();
        }
        std::vector<PlayerLook> looks;
        for (const PlayerSeen &seen : players)
            looks.push_back(PlayerLook { seen.root, seen.path, true, seen.identity, seen.bytes });
        watch.scanned(looks);
        // The players gone take their signals with them.
        const std::vector<std::string> roots = watch.roots();
        std::erase_if(signals, [&](const auto &entry) {
            return std::find(roots.begin(), roots.end(), entry.first) == roots.end();
        });
        std::lock_guard lock(shared->mutex);
        shared->watched.clear();
        for (const auto &[root, signal] : signals)
            shared->watched.insert(root);
    };

    std::shared_ptr<WakeSignal> wake = makeWakeSignal();
    std::function<void()> scanEnded;
    if (wake)
        scanEnded = [wake] { wake->wake(); };
    const std::shared_ptr<FileSystem> scanning = scanFileSystem();
    DriveWatcher drives([scanning, shared] { return scanOnce(*scanning, *shared); }, found,
                        scanEnded);
    drives.watch(fileSystem.watchDrives(), Clock::now());
#ifdef _WIN32
    // Wine's mapped drives send no volume message: the drive letters are
    // looked at every two seconds as well, and a scan follows when they
    // changed (the players' files are not read for it).
    const bool lookingAtLetters = true;
#else
    const bool lookingAtLetters = false;
#endif
    std::vector<std::string> letters =
            lookingAtLetters ? driveRoots(fileSystem) : std::vector<std::string> {};
    auto nextLook = Clock::now() + kLetterLook;
    drives.drivesChanged(Clock::now());

    // Output that no longer reaches its file ends the watch: it would go on unheard.
    while (settings.takeEndRequest() == 0 && out) {
        const auto now = Clock::now();
        auto until = now + kLongestWait;
        if (const auto at = drives.wakeAt(now))
            until = std::min(until, *at);
        if (lookingAtLetters)
            until = std::min(until, nextLook);

        std::vector<Waitable> handles;
        handles.push_back({ settings.endRequests, false });
        handles.push_back({ wake ? wake->handle() : -1, false });
        handles.push_back({ drives.signal() ? drives.signal()->handle() : -1, true });
        std::vector<std::string> signalRoots;
        for (const auto &[root, signal] : signals) {
            handles.push_back({ signal->handle(), false });
            signalRoots.push_back(root);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        const std::vector<std::size_t> ready = waitForAny(handles, std::max(wait, 0ms));
        const auto isReady = [&](std::size_t index) {
            return std::find(ready.begin(), ready.end(), index) != ready.end();
        };
        if (wake && isReady(1))
            (void)wake->takeChanges();
        bool changed = isReady(2);
        for (std::size_t i = 0; i < signalRoots.size(); ++i) {
            const auto signal = signals.find(signalRoots[i]);
            if (signal == signals.end() || !isReady(3 + i))
                continue;
            if (signal->second->takeChanges())
                changed = true;
            // Its drive went: a drive mounted there again gets a signal of
            // its own at the next scan.
            if (signal->second->folderGone()) {
                signals.erase(signal);
                std::lock_guard lock(shared->mutex);
                shared->watched.erase(signalRoots[i]);
            }
        }
        if (lookingAtLetters && Clock::now() >= nextLook) {
            nextLook = Clock::now() + kLetterLook;
            std::vector<std::string> now = driveRoots(fileSystem);
            if (now != letters) {
                letters = std::move(now);
                changed = true;
            }
        }
        if (changed)
            drives.drivesChanged(Clock::now());
        // A write in hand is finished here: a scan's players are judged,
        // and written to, inside update.
        drives.update(Clock::now());
    }
    if (!out)
        return 1;
    if (!settings.profile)
        return 0;
    printEvent(watch.summary(), settings.json, out, err);
    return watch.exitStatus();
}

} // namespace orvex::control
