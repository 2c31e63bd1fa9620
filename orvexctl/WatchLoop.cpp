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
#include "orvexctl/WatchOutput.h"
#include "platform/Waiting.h"

namespace orvex::control {

namespace {

using Clock = DriveWatcher::Clock;
using namespace std::chrono_literals;

// The longest single wait: the loop wakes now and then even when nothing
// is due, and checks its conditions again.
constexpr std::chrono::milliseconds kLongestWait = 60000ms;

// What the loop tells the scans, and what each scan tells back besides its
// players. One scan runs at a time; the loop changes the request between
// scans and while one runs (the next one takes it).
struct ScanShared
{
    std::mutex mutex;
    std::set<std::string> known; // listed only, unless in `read`
    std::set<std::string> read;
    std::set<std::string> watched; // file signals already held
    std::uint64_t generation = 0; // of `read`
    // Told back by the scan that ended last.
    std::set<std::string> wasRead;
    std::uint64_t readGeneration = 0;
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals; // made for new players
};

DriveWatcher::Players scanOnce(FileSystem &fileSystem, StuckDrives &stuck, ScanShared &shared)
{
    std::set<std::string> known, read, watched;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(shared.mutex);
        known = shared.known;
        read = shared.read;
        watched = shared.watched;
        generation = shared.generation;
    }
    DriveWatcher::Players players;
    std::set<std::string> wasRead;
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals;
    const auto located = locatePlayers(
            fileSystem, [](const std::string &) {}, [] {}, kDriveAnswerTimeout, &stuck);
    for (const LocatedDevice &device : located) {
        // Only a player not seen yet, or one whose file was said to change,
        // is read: no periodic read.
        if (!known.count(device.root) || read.count(device.root)) {
            players.push_back(seePlayer(fileSystem, device.root, device.fileName));
            wasRead.insert(device.root);
        } else {
            players.push_back(PlayerSeen { device.root, device.root + device.fileName, std::nullopt,
                                           std::nullopt, std::nullopt });
        }
        // Made here, where a drive that hangs costs only this scan.
        if (!watched.count(device.root))
            if (auto signal = fileSystem.watchFile(device.root, SettingsTransfers::kFileName))
                signals.emplace(device.root, std::move(signal));
    }
    std::lock_guard lock(shared.mutex);
    shared.wasRead = std::move(wasRead);
    shared.readGeneration = generation;
    shared.signals = std::move(signals);
    return players;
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
            [&](const std::string &line) { err << "orvexctl : " << line << std::endl; },
            settings.profile);

    auto shared = std::make_shared<ScanShared>();
    auto stuck = std::make_shared<StuckDrives>();
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals;
    std::map<std::string, std::uint64_t> toRead; // root: the generation it was asked in
    std::uint64_t generation = 0;

    // Before any scan may start: what it must read.
    const auto tellScans = [&] {
        std::lock_guard lock(shared->mutex);
        shared->known.clear();
        shared->read.clear();
        for (const std::string &root : watch.roots()) {
            shared->known.insert(root);
            // Without a signal for its file, it is read at every scan.
            if (watch.wantsRead(root) || !signals.count(root))
                shared->read.insert(root);
        }
        for (const auto &[root, asked] : toRead)
            shared->read.insert(root);
        shared->watched.clear();
        for (const auto &[root, signal] : signals)
            shared->watched.insert(root);
        shared->generation = generation;
    };

    const auto found = [&](const DriveWatcher::Players &players) {
        std::set<std::string> wasRead;
        {
            std::lock_guard lock(shared->mutex);
            wasRead = std::move(shared->wasRead);
            std::erase_if(toRead, [&](const auto &entry) {
                return entry.second <= shared->readGeneration && wasRead.count(entry.first);
            });
            for (auto &[root, signal] : shared->signals)
                signals.emplace(root, std::move(signal));
            shared->signals.clear();
        }
        std::vector<PlayerLook> looks;
        for (const PlayerSeen &seen : players)
            looks.push_back(PlayerLook { seen.root, seen.path, wasRead.count(seen.root) != 0,
                                         seen.identity, seen.bytes });
        watch.scanned(looks);
        // The players gone take their signals with them.
        const std::vector<std::string> roots = watch.roots();
        std::erase_if(signals, [&](const auto &entry) {
            return std::find(roots.begin(), roots.end(), entry.first) == roots.end();
        });
        tellScans();
    };

    std::shared_ptr<WakeSignal> wake = makeWakeSignal();
    std::function<void()> scanEnded;
    if (wake)
        scanEnded = [wake] { wake->wake(); };
    const std::shared_ptr<FileSystem> scanning = scanFileSystem();
    DriveWatcher drives([scanning, stuck, shared] { return scanOnce(*scanning, *stuck, *shared); },
                        found, scanEnded);
    drives.watch(fileSystem.watchDrives(), Clock::now());
#ifdef _WIN32
    // Wine's mapped drives send no volume message: look every two seconds too.
    drives.setLookingOften(true, Clock::now());
#endif
    tellScans();
    drives.drivesChanged(Clock::now());

    while (settings.takeEndRequest() == 0) {
        const auto now = Clock::now();
        auto until = now + kLongestWait;
        if (const auto at = drives.wakeAt(now))
            until = std::min(until, *at);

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
            if (signal != signals.end() && isReady(3 + i) && signal->second->takeChanges()) {
                toRead[signalRoots[i]] = ++generation;
                changed = true;
            }
        }
        tellScans();
        if (changed)
            drives.drivesChanged(Clock::now());
        // A write in hand is finished here: a scan's players are judged,
        // and written to, inside update.
        drives.update(Clock::now());
    }
    if (!settings.profile)
        return 0;
    printEvent(watch.summary(), settings.json, out, err);
    return watch.exitStatus();
}

} // namespace orvex::control
