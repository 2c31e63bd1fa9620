// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/DeviceLocator.h"

#include "platform/DetachedThread.h"
#include "platform/WakeEvent.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace orvex {

namespace {

constexpr const char *kSettingsFileName = "settings.dat";

// A directory with exactly one separator at its end, so that "E:\", "E:" and
// "/media/anne/ORVEX/" compare equal to the drive roots they name.
std::string withOneTrailingSeparator(std::string directory, char separator)
{
    while (!directory.empty() && directory.back() == separator)
        directory.pop_back();
    directory.push_back(separator);
    return directory;
}

std::string trimmedBlanks(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

using Clock = std::chrono::steady_clock;

// What examining one drive found: its current directory and the look at
// settings.dat there. Shared with the examining thread, which may outlive
// the scan when the drive never answers.
struct Probe
{
    std::mutex mutex; // guards what follows the two events
    WakeEvent asked; // the thread started asking the drive
    WakeEvent answered; // the thread answered, or ended
    Clock::time_point askedAt {};
    bool done = false;
    bool abandoned = false; // the scan gave up waiting and moved on
    Result<std::string> directory { Error { ErrorCode::NoMedium, "the drive did not answer" } };
    Result<FileLook> look { Error { ErrorCode::NoMedium, "the drive did not answer" } };
};

bool abandoned(Probe &probe)
{
    std::lock_guard lock(probe.mutex);
    return probe.abandoned;
}

void markAsked(Probe &probe)
{
    {
        std::lock_guard lock(probe.mutex);
        probe.askedAt = Clock::now();
    }
    probe.asked.raise();
}

void answer(Probe &probe, Result<std::string> directory, Result<FileLook> look)
{
    {
        std::lock_guard lock(probe.mutex);
        probe.directory = std::move(directory);
        probe.look = std::move(look);
        probe.done = true;
    }
    probe.answered.raise();
}

// The probe's thread has ended.
void ended(Probe &probe)
{
    {
        std::lock_guard lock(probe.mutex);
        probe.done = true;
    }
    probe.answered.raise();
}

void examine(FileSystem &fileSystem, const Drive &drive, Probe &probe,
             std::chrono::milliseconds timeout)
{
    markAsked(probe);
    Result<std::string> directory = fileSystem.currentDirectory(drive);
    // A drive that answered too late is left alone: the program may be
    // ending, and its file system with it.
    if (abandoned(probe))
        return;
    Result<FileLook> look = directory
            ? fileSystem.probeFile(directory.value(), kSettingsFileName, kPlayerLookLimit, timeout)
            : Result<FileLook>(directory.error());
    answer(probe, std::move(directory), std::move(look));
}

// Starts `work` on a thread of its own, detached: a drive stuck for good in
// the system must hold up neither the scan nor the program's end. Without a
// thread to be had, it runs here, as the scan always did.
void startProbe(const std::shared_ptr<Probe> &probe, std::function<void()> work)
{
    auto run = [probe, work] {
        work();
        ended(*probe);
    };
    if (!startDetached(run))
        run();
}

// How long one wait for a probe lasts before its state is looked at again.
constexpr std::chrono::milliseconds kRecheck { 20 };
// How long a probe's thread may take to start on a busy machine before the
// drive counts as one that did not answer.
constexpr std::chrono::seconds kThreadStart { 10 };

// Waits for the probe's answer. The drive's time starts when it is asked:
// on a busy machine a new thread may take a while to run, which is no fault
// of the drive's, up to a point. A drive that did not answer in time reads
// as one that failed. Every wait is bounded and re-checks the probe's state.
const Probe &awaitProbe(const std::shared_ptr<Probe> &probe, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds slack)
{
    static const Probe silent;
    const Clock::time_point startBy = Clock::now() + kThreadStart + timeout;
    while (!probe->asked.waitFor(kRecheck)) {
        if (Clock::now() >= startBy) {
            std::lock_guard lock(probe->mutex);
            probe->abandoned = true;
            return silent;
        }
    }
    Clock::time_point deadline;
    {
        std::lock_guard lock(probe->mutex);
        deadline = probe->askedAt + timeout + slack;
    }
    for (;;) {
        const Clock::time_point now = Clock::now();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (probe->answered.waitFor(std::clamp(left, std::chrono::milliseconds(0), kRecheck)))
            break;
        if (Clock::now() >= deadline) {
            std::lock_guard lock(probe->mutex);
            if (probe->done)
                break;
            probe->abandoned = true;
            return silent;
        }
    }
    std::lock_guard lock(probe->mutex);
    return *probe;
}

// How much longer than the drive's time a look is waited for: one that
// gives up by itself has its own clock, which starts once it has started.
std::chrono::milliseconds slackFor(const FileSystem &fileSystem)
{
    return fileSystem.probesGiveUp() ? std::chrono::milliseconds(kThreadStart)
                                     : std::chrono::milliseconds(0);
}

// A folder's look, on a thread the caller can leave behind.
Result<FileLook> lookWithin(FileSystem &fileSystem, const std::string &directory,
                            const std::string &name, std::size_t maxBytes,
                            std::chrono::milliseconds timeout)
{
    auto probe = std::make_shared<Probe>();
    startProbe(probe, [&fileSystem, directory, name, maxBytes, timeout, probe] {
        markAsked(*probe);
        answer(*probe, directory, fileSystem.probeFile(directory, name, maxBytes, timeout));
    });
    return awaitProbe(probe, timeout, slackFor(fileSystem)).look;
}

PlayerSeen seen(const std::string &root, const LocatedDevice &device)
{
    return PlayerSeen { root,         root + device.fileName, device.length, device.identity,
                        device.bytes, device.volume };
}

} // namespace

Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name, std::chrono::milliseconds timeout)
{
    // Only the name is wanted: no byte of the file is read.
    auto look = lookWithin(fileSystem, directory, name, 0, timeout);
    if (!look)
        return look.error();
    return look.value().name;
}

LocatedDevice locateDevice(FileSystem &fileSystem,
                           const std::function<void(const std::string &)> &report,
                           const std::function<void()> &processEvents,
                           std::chrono::milliseconds answerTimeout)
{
    std::vector<LocatedDevice> players =
            locatePlayers(fileSystem, report, processEvents, answerTimeout);
    return players.empty() ? LocatedDevice {} : players.back();
}

std::vector<LocatedDevice> locatePlayers(FileSystem &fileSystem,
                                         const std::function<void(const std::string &)> &report,
                                         const std::function<void()> &processEvents,
                                         std::chrono::milliseconds answerTimeout)
{
    const char separator = fileSystem.separator();
    std::vector<LocatedDevice> players;

    // Every drive is asked at once, so hung drives cost their timeout once,
    // not one after another; the answers are then judged in list order. A
    // drive still stuck in an earlier look answers at once that it did not
    // (FileSystem::probeFile keeps that record).
    const std::vector<Drive> drives = fileSystem.drives();
    std::vector<std::shared_ptr<Probe>> probes;
    probes.reserve(drives.size());
    for (const Drive &drive : drives) {
        auto probe = std::make_shared<Probe>();
        startProbe(probe, [&fileSystem, drive, probe, answerTimeout] {
            examine(fileSystem, drive, *probe, answerTimeout);
        });
        probes.push_back(std::move(probe));
    }

    for (std::size_t i = 0; i < drives.size(); ++i) {
        // A drive that is not ready, holds no medium or cannot be read is
        // passed over in silence and leaves the scan as it was.
        const Probe &probe = awaitProbe(probes[i], answerTimeout, slackFor(fileSystem));
        processEvents();

        if (probe.look) {
            const FileLook &look = probe.look.value();
            report(probe.directory.value());
            const std::string directory =
                    withOneTrailingSeparator(probe.directory.value(), separator);
            // A drive whose current directory is elsewhere is never the
            // player's: the player keeps its settings in the root.
            if (directory == withOneTrailingSeparator(drives[i].root, separator))
                players.push_back({ directory, look.name, look.length, look.identity, look.bytes,
                                    look.volume });
        }
        processEvents();
    }
    return players;
}

std::vector<PlayerSeen> findPlayers(FileSystem &fileSystem,
                                    const std::function<void(const std::string &)> &report,
                                    const std::function<void()> &processEvents,
                                    std::chrono::milliseconds answerTimeout)
{
    const char separator = fileSystem.separator();
    std::vector<PlayerSeen> players;
    for (const LocatedDevice &device :
         locatePlayers(fileSystem, report, processEvents, answerTimeout))
        players.push_back(
                seen(withOneTrailingSeparator(trimmedBlanks(device.root), separator), device));
    return players;
}

Result<PlayerSeen> findPlayerIn(FileSystem &fileSystem, const std::string &folder,
                                std::chrono::milliseconds answerTimeout)
{
    auto look = lookWithin(fileSystem, folder, kSettingsFileName, kPlayerLookLimit, answerTimeout);
    if (!look)
        return look.error();
    const FileLook &found = look.value();
    std::string root = folder;
    if (root.empty() || root.back() != fileSystem.separator())
        root.push_back(fileSystem.separator());
    return seen(root,
                { root, found.name, found.length, found.identity, found.bytes, found.volume });
}

} // namespace orvex
