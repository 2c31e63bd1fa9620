// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/DeviceLocator.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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

// The last directory in which settings.dat was seen, with what is needed to
// judge it later: the scan goes on judging it on every following drive, even
// on drives where the file was not seen.
struct Candidate
{
    std::string directory; // ends with the separator
    std::string fileName; // as stored in that directory
    bool isDriveRoot = false;
};

using Clock = std::chrono::steady_clock;

// What examining one drive found: its current directory and the name
// settings.dat has there. Shared with the examining thread, which may
// outlive the scan when the drive never answers.
struct Probe
{
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Clock::time_point> askedAt; // when the thread started asking the drive
    bool done = false;
    bool abandoned = false; // the scan gave up waiting and moved on
    Result<std::string> directory { Error { ErrorCode::NoMedium, "the drive did not answer" } };
    Result<std::string> fileName { Error { ErrorCode::NoMedium, "the drive did not answer" } };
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
    probe.answered.notify_all();
}

void answer(Probe &probe, Result<std::string> directory, Result<std::string> fileName)
{
    std::lock_guard lock(probe.mutex);
    probe.directory = std::move(directory);
    probe.fileName = std::move(fileName);
    probe.done = true;
    probe.answered.notify_all();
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
    Result<std::string> fileName = directory
            ? fileSystem.probeName(directory.value(), kSettingsFileName, timeout)
            : Result<std::string>(directory.error());
    answer(probe, std::move(directory), std::move(fileName));
}

// Starts `work` on a thread of its own, detached: a drive stuck for good in
// the system must hold up neither the scan nor the program's end. Without a
// thread to be had, it runs here, as the scan always did.
void startProbe(const std::shared_ptr<Probe> &probe, std::function<void()> work)
{
    try {
        std::thread([probe, work] { work(); }).detach();
    } catch (const std::system_error &) {
        work();
    }
}

// Waits for the probe's answer. The drive's time starts when it is asked:
// on a busy machine a new thread may take a while to run, which is no fault
// of the drive's, so that wait has no limit. A drive that did not answer in
// time reads as one that failed.
const Probe &awaitProbe(const std::shared_ptr<Probe> &probe, std::chrono::milliseconds timeout)
{
    static const Probe silent;
    std::unique_lock lock(probe->mutex);
    probe->answered.wait(lock, [&] { return probe->askedAt.has_value(); });
    if (!probe->answered.wait_until(lock, *probe->askedAt + timeout, [&] { return probe->done; })) {
        probe->abandoned = true;
        return silent;
    }
    return *probe;
}

} // namespace

Result<std::string> findNameWithin(FileSystem &fileSystem, const std::string &directory,
                                   const std::string &name, std::chrono::milliseconds timeout)
{
    auto probe = std::make_shared<Probe>();
    startProbe(probe, [&fileSystem, directory, name, timeout, probe] {
        markAsked(*probe);
        answer(*probe, directory, fileSystem.probeName(directory, name, timeout));
    });
    return awaitProbe(probe, timeout).fileName;
}

LocatedDevice locateDevice(FileSystem &fileSystem,
                           const std::function<void(const std::string &)> &report,
                           const std::function<void()> &processEvents,
                           std::chrono::milliseconds answerTimeout)
{
    const char separator = fileSystem.separator();
    Candidate candidate;
    LocatedDevice found;

    // Every drive is asked at once, so hung drives cost their timeout once,
    // not one after another; the answers are then judged in list order.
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
        const Probe &probe = awaitProbe(probes[i], answerTimeout);
        const Result<std::string> &directory = probe.directory;
        const Result<std::string> &fileName = probe.fileName;
        processEvents();

        if (fileName) {
            report(directory.value());
            candidate.directory = withOneTrailingSeparator(directory.value(), separator);
            candidate.fileName = fileName.value();
            // A drive whose current directory is elsewhere is never the
            // player's: the player keeps its settings in the root.
            candidate.isDriveRoot =
                    candidate.directory == withOneTrailingSeparator(drives[i].root, separator);
        }
        if (candidate.isDriveRoot) {
            found.root = candidate.directory;
            found.fileName = candidate.fileName;
        }
        processEvents();
    }
    return found;
}

} // namespace orvex
