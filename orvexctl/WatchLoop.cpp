// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/WatchLoop.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerFollower.h"
#include "core/Transfers.h"
#include "device/BackgroundScan.h"
#include "device/DeviceLocator.h"
#include "device/RescanSchedule.h"
#include "orvexctl/WatchOutput.h"
#include "platform/Waiting.h"

namespace orvex::control {

namespace {

using Clock = RescanSchedule::Clock;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLookInterval = 2000ms;
// The longest single wait: the loop wakes now and then even when nothing
// is due, and checks its conditions again.
constexpr std::chrono::milliseconds kLongestWait = 60000ms;

struct ScanRequest
{
    std::set<std::string> known; // listed only, unless in `read`
    std::set<std::string> read;
    std::set<std::string> watched; // file signals already held
};

struct ScanResult
{
    std::vector<PlayerLook> players;
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals; // made for new players
};

ScanResult scanOnce(FileSystem &fileSystem, StuckDrives &stuck, const ScanRequest &request)
{
    ScanResult result;
    const auto located = locatePlayers(
            fileSystem, [](const std::string &) {}, [] {}, kDriveAnswerTimeout, &stuck);
    for (const LocatedDevice &device : located) {
        PlayerLook look;
        look.root = device.root;
        look.path = device.root + device.fileName;
        if (!request.known.count(device.root) || request.read.count(device.root)) {
            PlayerSeen seen = seePlayer(fileSystem, device.root, device.fileName);
            look.read = true;
            look.identity = seen.identity;
            look.bytes = std::move(seen.bytes);
        }
        if (!request.watched.count(device.root))
            if (auto signal = fileSystem.watchFile(device.root, SettingsTransfers::kFileName))
                result.signals.emplace(device.root, std::move(signal));
        result.players.push_back(std::move(look));
    }
    return result;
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

    std::shared_ptr<WakeSignal> wake = makeWakeSignal();
    std::unique_ptr<DriveChangeSignal> drives = fileSystem.watchDrives();
    std::unique_ptr<ChangeSignal> volumes = watchVolumeMessages();
    // Windows' mapped drives send no message, and without the mount table
    // nothing tells of a mount: look every two seconds there.
    const bool looking = !drives;
    auto stuck = std::make_shared<StuckDrives>();
    BackgroundScan<ScanResult> scanner([wake] {
        if (wake)
            wake->wake();
    });
    RescanSchedule schedule;
    std::map<std::string, std::shared_ptr<ChangeSignal>> signals;
    std::set<std::string> toRead;

    const auto startScan = [&] {
        ScanRequest request;
        for (const std::string &root : watch.roots()) {
            request.known.insert(root);
            // No signal for its file: it is read at every scan.
            if (watch.wantsRead(root) || !signals.count(root))
                request.read.insert(root);
        }
        request.read.insert(toRead.begin(), toRead.end());
        for (const auto &[root, signal] : signals)
            request.watched.insert(root);
        std::shared_ptr<FileSystem> scanning = scanFileSystem();
        if (!scanning || !scanner.start([scanning, stuck, request] {
                return scanOnce(*scanning, *stuck, request);
            })) {
            schedule.finished(Clock::now());
            return;
        }
        toRead.clear();
    };
    const auto changed = [&] {
        if (schedule.changed(Clock::now()))
            startScan();
    };

    if (schedule.changed(Clock::now()))
        startScan();
    auto nextLook = Clock::now() + kLookInterval;
    while (true) {
        if (settings.takeEndRequest() != 0)
            break;
        auto now = Clock::now();
        auto until = now + kLongestWait;
        if (const auto deadline = schedule.nextDeadline())
            until = std::min(until, *deadline);
        if (looking)
            until = std::min(until, nextLook);
        // Without a handle to wake on, the scan's end is looked for often.
        if (!wake && schedule.scanning())
            until = std::min(until, now + 50ms);

        std::vector<Waitable> handles;
        handles.push_back({ settings.endRequests, false });
        handles.push_back({ wake ? wake->handle() : -1, false });
        handles.push_back({ drives ? drives->handle() : -1, true });
        handles.push_back({ volumes ? volumes->handle() : -1, false });
        std::vector<std::string> signalRoots;
        for (const auto &[root, signal] : signals) {
            handles.push_back({ signal->handle(), false });
            signalRoots.push_back(root);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        const std::vector<std::size_t> ready =
                waitForAny(handles, std::max(wait, std::chrono::milliseconds(0)));
        const auto isReady = [&](std::size_t index) {
            return std::find(ready.begin(), ready.end(), index) != ready.end();
        };
        if (settings.takeEndRequest() != 0)
            break;

        if (!wake || isReady(1)) {
            if (wake)
                (void)wake->takeChanges();
            if (std::optional<ScanResult> result = scanner.take()) {
                const bool again = schedule.finished(Clock::now());
                for (auto &[root, signal] : result->signals)
                    signals.emplace(root, std::move(signal));
                watch.scanned(result->players);
                // The players gone take their signals with them.
                const std::vector<std::string> roots = watch.roots();
                std::erase_if(signals, [&](const auto &entry) {
                    return std::find(roots.begin(), roots.end(), entry.first) == roots.end();
                });
                if (again)
                    startScan();
            }
        }
        if (isReady(2))
            changed();
        if (volumes && isReady(3) && volumes->takeChanges())
            changed();
        for (std::size_t i = 0; i < signalRoots.size(); ++i) {
            const auto found = signals.find(signalRoots[i]);
            if (found != signals.end() && isReady(4 + i) && found->second->takeChanges()) {
                toRead.insert(signalRoots[i]);
                changed();
            }
        }
        now = Clock::now();
        if (looking && now >= nextLook) {
            nextLook = now + kLookInterval;
            if (schedule.poll(now))
                startScan();
        }
        if (schedule.due(now))
            startScan();
    }
    if (!settings.profile)
        return 0;
    printEvent(watch.summary(), settings.json, out, err);
    return watch.exitStatus();
}

} // namespace orvex::control
