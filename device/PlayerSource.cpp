// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device/PlayerSource.h"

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
    Probe() = default;
    explicit Probe(bool givenUp) : gaveUp(givenUp) { }

    std::mutex mutex; // guards what follows the two events
    WakeEvent asked; // the thread started asking the drive
    WakeEvent answered; // the thread answered, or ended
    Clock::time_point askedAt {};
    bool done = false;
    bool abandoned = false; // the scan gave up waiting and moved on
    bool gaveUp = false; // the answer of a probe given up: the drive did not answer in time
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
    static const Probe silent(true);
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

// A folder's look, given up after `timeout`: by the file system itself
// where it can, otherwise on a thread the caller can leave behind.
Result<FileLook> lookWithin(FileSystem &fileSystem, const std::string &directory,
                            const std::string &name, std::size_t maxBytes,
                            std::chrono::milliseconds timeout)
{
    // A file system that gives up by itself needs no thread of ours.
    if (fileSystem.probesGiveUp())
        return fileSystem.probeFile(directory, name, maxBytes, timeout);
    auto probe = std::make_shared<Probe>();
    startProbe(probe, [&fileSystem, directory, name, maxBytes, timeout, probe] {
        markAsked(*probe);
        answer(*probe, directory, fileSystem.probeFile(directory, name, maxBytes, timeout));
    });
    return awaitProbe(probe, timeout, slackFor(fileSystem)).look;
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

SourceLook PlayerSource::look(FileSystem &fileSystem, const LookProgress &progress,
                              std::chrono::milliseconds answerTimeout) const
{
    return m_folder ? lookAtFolder(fileSystem, answerTimeout)
                    : lookAtDrives(fileSystem, progress, answerTimeout);
}

std::function<std::vector<PlayerSeen>()>
PlayerSource::scan(std::shared_ptr<FileSystem> fileSystem) const
{
    return [fileSystem = std::move(fileSystem), source = *this] {
        return source.look(*fileSystem).players;
    };
}

SourceLook PlayerSource::lookAtFolder(FileSystem &fileSystem,
                                      std::chrono::milliseconds answerTimeout) const
{
    SourceLook found;
    found.lookedIn = *m_folder;
    auto look =
            lookWithin(fileSystem, *m_folder, kSettingsFileName, kPlayerLookLimit, answerTimeout);
    if (!look) {
        found.folderError = look.error();
        return found;
    }
    FileLook &file = look.value();
    std::string root = *m_folder;
    if (root.empty() || root.back() != fileSystem.separator())
        root.push_back(fileSystem.separator());
    found.players.push_back(PlayerSeen { .root = root,
                                         .path = root + file.name,
                                         .length = file.length,
                                         .identity = file.identity,
                                         .bytes = std::move(file.bytes),
                                         .volume = file.volume });
    return found;
}

SourceLook PlayerSource::lookAtDrives(FileSystem &fileSystem, const LookProgress &progress,
                                      std::chrono::milliseconds answerTimeout) const
{
    const char separator = fileSystem.separator();
    SourceLook found;
    const auto breathe = [&progress] {
        if (progress.breathe)
            progress.breathe();
    };

    // Every drive is asked at once, so hung drives cost their timeout once,
    // not one after another; the answers are then judged in list order. A
    // drive still stuck in an earlier look answers at once that it did not
    // (FileSystem::probeFile keeps that record).
    const std::vector<Drive> drives = fileSystem.drives();
    std::vector<std::shared_ptr<Probe>> probes;
    probes.reserve(drives.size());
    for (const Drive &drive : drives) {
        found.lookedIn += (found.lookedIn.empty() ? "" : ", ") + drive.root;
        auto probe = std::make_shared<Probe>();
        startProbe(probe, [&fileSystem, drive, probe, answerTimeout] {
            examine(fileSystem, drive, *probe, answerTimeout);
        });
        probes.push_back(std::move(probe));
    }

    for (std::size_t i = 0; i < drives.size(); ++i) {
        // A drive that is not ready, holds no medium or cannot be read is
        // passed over in silence and leaves the look as it was.
        const Probe &probe = awaitProbe(probes[i], answerTimeout, slackFor(fileSystem));
        breathe();

        // Asked in time and still silent (or passed over since its last
        // silence): a drive that may answer later, unlike one with no medium.
        if (probe.gaveUp
            || (probe.directory && !probe.look && probe.look.error().code == ErrorCode::NoMedium))
            found.silentDrives.push_back(drives[i].root);
        if (probe.look) {
            const FileLook &look = probe.look.value();
            if (progress.seenIn)
                progress.seenIn(probe.directory.value());
            // A drive whose current directory is elsewhere is never the
            // player's: the player keeps its settings in the root.
            if (withOneTrailingSeparator(probe.directory.value(), separator)
                == withOneTrailingSeparator(drives[i].root, separator)) {
                const std::string root =
                        withOneTrailingSeparator(trimmedBlanks(probe.directory.value()), separator);
                found.players.push_back(PlayerSeen { .root = root,
                                                     .path = root + look.name,
                                                     .length = look.length,
                                                     .identity = look.identity,
                                                     .bytes = look.bytes,
                                                     .volume = look.volume });
            }
        }
        breathe();
    }
    return found;
}

} // namespace orvex
