// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/DeviceLocator.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvex {

namespace {

constexpr const char *kSettingsFileName = "settings.dat";
// How long a probe's thread may take to start before the drive is skipped.
constexpr std::chrono::seconds kThreadStartLimit { 10 };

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

// What examining one drive found: its current directory and the name
// settings.dat has there. Shared with the examining thread, which may
// outlive the scan when the drive never answers.
struct Probe
{
    std::mutex mutex;
    std::condition_variable answered;
    bool asked = false; // the examining thread has started asking the drive
    bool done = false;
    bool abandoned = false; // the scan gave up waiting and moved on
    std::shared_ptr<StuckDrives::Roots> stuckIn; // told when an abandoned probe comes back
    Result<std::string> directory { Error { ErrorCode::NoMedium, "the drive did not answer" } };
    Result<std::string> fileName { Error { ErrorCode::NoMedium, "the drive did not answer" } };
};

bool abandoned(Probe &probe)
{
    std::lock_guard lock(probe.mutex);
    return probe.abandoned;
}

// An abandoned probe that came back: its drive may be asked again.
void cameBack(Probe &probe, const Drive &drive)
{
    if (probe.stuckIn)
        probe.stuckIn->release(drive.root);
}

void examine(FileSystem &fileSystem, const Drive &drive, Probe &probe)
{
    {
        std::lock_guard lock(probe.mutex);
        probe.asked = true;
    }
    probe.answered.notify_all();
    Result<std::string> directory = fileSystem.currentDirectory(drive);
    // A drive that answered too late is left alone: the program may be
    // ending, and its file system with it.
    if (abandoned(probe)) {
        cameBack(probe, drive);
        return;
    }
    Result<std::string> fileName = directory
            ? fileSystem.findName(directory.value(), kSettingsFileName)
            : Result<std::string>(directory.error());
    std::lock_guard lock(probe.mutex);
    probe.directory = std::move(directory);
    probe.fileName = std::move(fileName);
    probe.done = true;
    if (probe.abandoned)
        cameBack(probe, drive);
    probe.answered.notify_all();
}

// Examines the drive, giving up after `timeout`; a drive that did not answer
// reads as one that failed.
std::shared_ptr<Probe> probeDrive(FileSystem &fileSystem, const Drive &drive,
                                  std::chrono::milliseconds timeout, StuckDrives *stuck)
{
    // A drive still holding the thread of an earlier scan is not asked again.
    if (stuck && stuck->contains(drive.root))
        return std::make_shared<Probe>();
    auto probe = std::make_shared<Probe>();
    if (stuck)
        probe->stuckIn = stuck->roots();
    try {
        std::thread([&fileSystem, drive, probe] { examine(fileSystem, drive, *probe); }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: examine it here, as the scan always did.
        examine(fileSystem, drive, *probe);
        return probe;
    }
    // The drive's time starts when it is asked: on a busy machine a new
    // thread may take a while to run, which is no fault of the drive's.
    std::unique_lock lock(probe->mutex);
    if (!probe->answered.wait_for(lock, kThreadStartLimit, [&] { return probe->asked; })
        || !probe->answered.wait_for(lock, timeout, [&] { return probe->done; })) {
        probe->abandoned = true;
        if (probe->stuckIn)
            probe->stuckIn->hold(drive.root);
        return std::make_shared<Probe>();
    }
    return probe;
}

} // namespace

void StuckDrives::Roots::hold(const std::string &root)
{
    std::lock_guard lock(mutex);
    held.insert(root);
}

void StuckDrives::Roots::release(const std::string &root)
{
    std::lock_guard lock(mutex);
    held.erase(root);
}

bool StuckDrives::contains(const std::string &root) const
{
    std::lock_guard lock(m_roots->mutex);
    return m_roots->held.count(root) != 0;
}

LocatedDevice locateDevice(FileSystem &fileSystem,
                           const std::function<void(const std::string &)> &report,
                           const std::function<void()> &processEvents,
                           std::chrono::milliseconds answerTimeout)
{
    std::vector<LocatedDevice> players =
            locatePlayers(fileSystem, report, processEvents, answerTimeout, nullptr);
    return players.empty() ? LocatedDevice {} : players.back();
}

std::vector<LocatedDevice> locatePlayers(FileSystem &fileSystem,
                                         const std::function<void(const std::string &)> &report,
                                         const std::function<void()> &processEvents,
                                         std::chrono::milliseconds answerTimeout,
                                         StuckDrives *stuck)
{
    const char separator = fileSystem.separator();
    Candidate candidate;
    std::vector<LocatedDevice> players;

    for (const Drive &drive : fileSystem.drives()) {
        // A drive that is not ready, holds no medium or cannot be read is
        // passed over in silence and leaves the scan as it was.
        const std::shared_ptr<Probe> probe = probeDrive(fileSystem, drive, answerTimeout, stuck);
        const Result<std::string> &directory = probe->directory;
        const Result<std::string> &fileName = probe->fileName;
        processEvents();

        if (fileName) {
            report(directory.value());
            candidate.directory = withOneTrailingSeparator(directory.value(), separator);
            candidate.fileName = fileName.value();
            // A drive whose current directory is elsewhere is never the
            // player's: the player keeps its settings in the root.
            candidate.isDriveRoot =
                    candidate.directory == withOneTrailingSeparator(drive.root, separator);
            // The candidate stays the answer on the drives that follow until
            // another drive shows the file; it counts once.
            if (candidate.isDriveRoot)
                players.push_back({ candidate.directory, candidate.fileName });
        }
        processEvents();
    }
    return players;
}

} // namespace orvex
