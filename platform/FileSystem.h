// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/VolumeIdentity.h"

namespace orvex {

// Paths are UTF-8 text in the platform's own form ("E:\settings.dat" on
// Windows, "/media/anne/ORVEX/settings.dat" on Linux). A directory path may or
// may not end with the separator; implementations accept both.

struct Drive
{
    std::string root; // the drive's root directory, e.g. "E:\" or "/media/anne/ORVEX"
};

struct FileAttributes
{
    bool hidden = false;
    bool system = false;
    bool readOnly = false;

    friend bool operator==(const FileAttributes &, const FileAttributes &) = default;
};

// Which file a path named when it was opened: device and inode on Linux,
// volume serial and file index on Windows. Two paths with equal identities
// name the same file; a path whose identity changed names another file.
struct FileIdentity
{
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// A rewrite of a file that must still be the one, with the content, that
// the caller last saw: nothing is written over a change made by someone else.
struct CheckedRewrite
{
    FileIdentity identity; // the file that must be under the path
    std::span<const std::uint8_t> expected; // what it must hold now; put back if the write fails
    std::span<const std::uint8_t> bytes; // written from offset 0
    FileAttributes writable; // set before the file is opened for writing
    FileAttributes afterwards; // set through the open file once written
    // Called once the file is seen to be the one and to hold `expected`,
    // with every other writer of ours still held off, just before the write.
    std::function<void()> checked;
    // Called, still with the others held off, when after `checked` the write
    // failed and the file holds `expected` again.
    std::function<void()> leftAsBefore;
};

struct CheckedRewriteReport
{
    enum class Outcome {
        Written, // `bytes` written and read back
        OtherFile, // the path names another file: nothing written
        OtherContent, // the file holds other bytes than `expected`: nothing written
        Busy, // another program is writing it: nothing written
        // After the check, another program wrote other bytes than ours and
        // the earlier ones: our write failed (see `error`), theirs is left.
        ChangedMeanwhile,
        Failed, // see `error`
    };
    Outcome outcome = Outcome::Failed;
    Error error; // Failed: why
    bool asBefore = true; // Failed: the file holds `expected` (never written, or put back)
    // Failed: the drive stopped answering once the write had its go, or the
    // wait was left (see `left`): what the file holds is not known.
    bool unanswered = false;
    // Failed: the waiting hook ended the wait (the program ends); the write
    // goes on, or stops, by itself.
    bool left = false;
    Status afterwardsSet; // Written: setting `afterwards`
};

// One open file, every step through the same descriptor or handle, so that
// the file checked is the file written. Closed when destroyed.
class OpenFile
{
public:
    virtual ~OpenFile() = default;
    virtual Result<FileIdentity> identity() = 0;
    // The whole file from its start, failing with TooLarge past `maxBytes`.
    virtual Result<std::vector<std::uint8_t>> readAll(std::size_t maxBytes) = 0;
    // All of `bytes` at `offset`, or an error (ShortWrite when fewer went).
    virtual Status writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Makes the file `size` bytes long.
    virtual Status resize(std::uint64_t size) = 0;
    // Sends what was written to the medium; what is read next comes from it.
    virtual Status flush() = 0;
    virtual Result<FileAttributes> attributes() = 0;
    // Sets hidden, system and read-only; every other attribute bit (the
    // archive bit, say) is kept as it is.
    virtual Status setAttributes(const FileAttributes &attributes) = 0;
};

// What a first look at a file on a drive found: its name, length, identity
// and bytes, all asked in one go, so that a drive that never answers holds
// up that look only.
struct FileLook
{
    std::string name; // as the directory stores it ("SETTINGS.DAT")
    std::optional<std::uint64_t> length; // none when it could not be read
    // The file read whole, and the same file before and after the read; none
    // when it could not be read or holds more than the look's limit.
    std::optional<FileIdentity> identity;
    std::optional<std::vector<std::uint8_t>> bytes;
    VolumeIdentity volume; // the drive's serial and label, where it has them
};

// How long a drive that failed to answer in time is passed over, by every
// look of the program's.
inline constexpr std::chrono::seconds kPassOverAfterSilence { 30 };

// Reads a file front to back in chunks; closes it when destroyed.
class SequentialReader
{
public:
    virtual ~SequentialReader() = default;
    // Fills the front of `buffer`; returns the number of bytes read, 0 at the end.
    virtual Result<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
};

// A handle an event loop waits on, signalled on every change of the drives:
// on Linux a descriptor that signals urgent data (POLLPRI) on every mount
// and unmount, cleared by the poll that sees it; on Windows an auto-reset
// event set on every volume that comes or goes. Closed when destroyed.
class DriveChangeSignal
{
public:
    virtual ~DriveChangeSignal() = default;
    virtual std::intptr_t handle() const = 0;
};

// Tells of changes to one file of one folder (a player's settings.dat in its
// root): written, replaced, created, removed, its attributes changed, or the
// folder itself gone (its drive unmounted). Closed when destroyed.
class ChangeSignal
{
public:
    virtual ~ChangeSignal() = default;
    // What waitForAny waits on: a descriptor on Linux, an event handle on
    // Windows; -1 where there is nothing to wait on (ask takeChanges).
    virtual std::intptr_t handle() const = 0;
    // Takes what the system queued: true when the file or its folder
    // changed since the last call.
    virtual bool takeChanges() = 0;
    // Whether the folder itself went (its drive unmounted): the signal then
    // tells of nothing more, even if a drive is mounted there again.
    virtual bool folderGone() const { return false; }
};

// The operating-system services the editor needs, and nothing else. Only the
// implementations behind this interface call the operating system.
// What a path names: nothing, a regular file, a folder, or something else
// (a pipe, a device, a socket).
enum class PathKind { Missing, File, Folder, Other };

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Every drive the system offers, in a stable order (drive letters A to Z
    // on Windows; mount points in sorted order on Linux). A drive that cannot
    // be examined is still listed: the calls below fail for it.
    virtual std::vector<Drive> drives() = 0;

    // Where the system offers one, a signal of every change of the drives
    // (Linux: the mount table; Windows: its volume messages, received by a
    // hidden window of the signal's own, so a console program has them
    // too); none where it cannot be had.
    virtual std::unique_ptr<DriveChangeSignal> watchDrives() { return nullptr; }

    // Where the system can tell of it (inotify, ReadDirectoryChangesW), a
    // signal of every change to `fileName` (letter case ignored) in `folder`;
    // none otherwise. It opens the folder, so on a drive that may hang it is
    // called where a hang costs nothing (a scan's thread).
    virtual std::unique_ptr<ChangeSignal> watchFile(const std::string &folder,
                                                    const std::string &fileName)
    {
        (void)folder;
        (void)fileName;
        return nullptr;
    }

    // The drive's current directory: its root unless someone changed
    // directory on it (Windows keeps one per drive letter).
    virtual Result<std::string> currentDirectory(const Drive &drive) = 0;

    // Looks for `name` in `directory`, comparing without regard to letter case
    // and seeing hidden and system files; only regular files count (not
    // folders, links, FIFOs or devices). Returns the name as stored there
    // ("SETTINGS.DAT"); where several spellings exist, `name` itself first,
    // otherwise the first in sorted order. NotFound when there is none.
    virtual Result<std::string> findName(const std::string &directory, const std::string &name) = 0;

    // findName for a drive that may never answer (a hung FUSE, network or
    // USB mount), given up after `timeout`, NoMedium then, and leaving
    // nothing stuck that would keep the program from ending. Where the
    // system cannot promise that, this is findName and the caller runs it on
    // a thread it can leave behind.
    virtual Result<std::string> probeName(const std::string &directory, const std::string &name,
                                          std::chrono::milliseconds timeout)
    {
        (void)timeout;
        return findName(directory, name);
    }

    // probeName, then the file's length, identity and bytes (none when it
    // holds more than `maxBytes`), all within `timeout` and as
    // abandonable as probeName: on Linux every step runs in the drive
    // helper. A directory whose earlier probe is still stuck in its drive is
    // not asked again until that probe has ended, nor for
    // kPassOverAfterSilence after it failed to answer: NoMedium at once.
    virtual Result<FileLook> probeFile(const std::string &directory, const std::string &name,
                                       std::size_t maxBytes, std::chrono::milliseconds timeout);
    // Whether probeFile gives up on a drive by itself (Linux, Windows): its
    // caller may then wait for it longer than the timeout, which starts only
    // once the look has started (a child or a thread can be slow to come on
    // a busy machine).
    virtual bool probesGiveUp() const { return false; }

    // The serial and label of the drive holding `directory`, none where
    // it has none. It asks the drive, so only a look calls it.
    virtual VolumeIdentity volumeIdentity(const std::string &directory)
    {
        (void)directory;
        return {};
    }

    // Joins a directory and a file name with one separator.
    std::string join(const std::string &directory, const std::string &name) const;

    // The platform's path separator ('\\' or '/').
    virtual char separator() const = 0;

    // Every call below that opens a file takes only a regular file: a
    // folder, a FIFO, a device or a symbolic link is NotFound, and nothing
    // waits for a FIFO's writer.

    virtual Result<std::uint64_t> fileSize(const std::string &path) = 0;

    virtual Result<FileIdentity> identity(const std::string &path) = 0;

    // Reads the whole file, failing with TooLarge as soon as it holds more
    // than `maxBytes` bytes (the bytes already read are then discarded).
    virtual Result<std::vector<std::uint8_t>> readFile(const std::string &path,
                                                       std::size_t maxBytes) = 0;

    // Opens an existing file for sequential reading.
    virtual Result<std::unique_ptr<SequentialReader>> openSequential(const std::string &path) = 0;

    // Writes `bytes` at `offset` into an existing file without truncating or
    // replacing it (so its directory entry and attributes stay), then flushes
    // it to the medium. Fails with NotFound rather than creating the file.
    virtual Status writeInPlace(const std::string &path, std::uint64_t offset,
                                std::span<const std::uint8_t> bytes) = 0;

    // The checked rewrite, the same on every system: holds off every other
    // writer of ours (Busy after kRewriteLockWait), clears read-only, then
    // through one open file checks its identity and content against the
    // request, calls `checked`, writes, flushes, reads back (putting
    // `expected` back over a write of ours that failed or reads back
    // otherwise, unless the file then holds bytes of another program's)
    // and sets `afterwards`. A refused file gets its attributes back as they
    // were. On Linux the drive helper runs it (the callbacks still run here)
    // and a write that gets no answer for kRewriteAnswerWait is given up:
    // Failed, NoMedium.
    virtual CheckedRewriteReport rewriteChecked(const std::string &path,
                                                const CheckedRewrite &request);

    // Called about every kRewriteWaitingPeriod while a rewrite waits for
    // the drive helper's answer, so that a window stays drawn; false stops
    // the wait (the program ends), the helper then left to finish by
    // itself. Where the rewrite runs on the calling thread (Windows, the
    // fake) it is not called.
    void setRewriteWaiting(std::function<bool()> waiting) { m_rewriteWaiting = std::move(waiting); }
    static constexpr std::chrono::milliseconds kRewriteWaitingPeriod { 10 };

    // How long a rewrite waits for another writer of ours to finish.
    static constexpr std::chrono::milliseconds kRewriteLockWait { 2000 };
    // How long a rewrite in the drive helper may go without an answer.
    static constexpr std::chrono::seconds kRewriteAnswerWait { 10 };

    // Opens an existing regular file for reading and holds it against every
    // other rewrite of ours until the handle goes: flock on Linux, a lock on
    // one byte far past the end on Windows (reads are never blocked).
    // Busy when it is still held after `timeout`. Attributes can be set
    // through the handle.
    virtual Result<std::unique_ptr<OpenFile>> lockForRewrite(const std::string &path,
                                                             std::chrono::milliseconds timeout) = 0;
    // Opens an existing regular file for reading and writing, without
    // creating or truncating it; a file marked read-only is refused
    // (AccessDenied) on every system.
    virtual Result<std::unique_ptr<OpenFile>> openForRewrite(const std::string &path) = 0;

    // Replaces (or creates) the file with exactly `bytes`: written to a
    // temporary file beside it, flushed, then renamed over it, so a failure
    // leaves the previous file whole. The replaced file's owner and
    // permissions carry over. Where the folder takes no new file but the
    // file itself is writable, it is rewritten in place instead, through one
    // open file; a rewrite that fails part-way puts the old bytes back, and
    // when that fails too the error says so (`leftDamaged`).
    virtual Status writeAtomically(const std::string &path,
                                   std::span<const std::uint8_t> bytes) = 0;

    virtual Result<FileAttributes> attributes(const std::string &path) = 0;
    virtual Status setAttributes(const std::string &path, const FileAttributes &attributes) = 0;

    // The folder holding the program's executable, without a trailing
    // separator unless it is a root ("C:\", "/").
    virtual std::string programFolder() = 0;

    // Whether this user may create files in `folder`; false when it is
    // missing, not a folder, or on a write-protected medium.
    virtual bool folderWritable(const std::string &folder) = 0;

    // Creates `folder` and any missing folder above it, for this user only
    // where the system has permissions. An existing folder is a success.
    virtual Status createFolder(const std::string &folder) = 0;

    // The names of the regular files in `folder`, in no particular order.
    virtual Result<std::vector<std::string>> listFiles(const std::string &folder) = 0;

    // Removes one regular file.
    virtual Status deleteFile(const std::string &path) = 0;

    // Creates the file with exactly `bytes`, for this user only (0600 where
    // the system has permissions), never replacing one: Exists when the name
    // is taken. Written to a temporary file beside it (".NAME.XXXXXXXX")
    // first, so the name never holds part of the bytes.
    virtual Status createPrivately(const std::string &path,
                                   std::span<const std::uint8_t> bytes) = 0;

    // createFolder for a folder of this user's own: the folder and the one
    // above it are made for this user alone and tightened if they let
    // others in; a symbolic link (a reparse point on Windows) at either is
    // refused, never followed.
    virtual Status createPrivateFolder(const std::string &folder) = 0;

    // Removes the temporary files (names starting with '.') in `folder`
    // last written more than `age` ago: what a run that was killed left.
    virtual void removeStaleTemporaryFiles(const std::string &folder, std::chrono::minutes age) = 0;

    // The editor's folder in the user's data folder (systemUserDataFolder
    // for the real systems).
    virtual std::string userDataFolder() = 0;

    // What `path` names, links followed; asked only to tell a user why a
    // path given as a file cannot be read or written. Without a way to tell:
    // Missing.
    virtual PathKind pathKind(const std::string &path)
    {
        (void)path;
        return PathKind::Missing;
    }

protected:
    const std::function<bool()> &rewriteWaiting() const { return m_rewriteWaiting; }

private:
    std::function<bool()> m_rewriteWaiting;
};

// Among the spellings of a name found in a folder, `wanted` itself if it is
// there, otherwise the first in sorted order; `matches` must not be empty.
template<class Text>
Text preferredSpelling(std::vector<Text> matches, const Text &wanted)
{
    if (std::find(matches.begin(), matches.end(), wanted) != matches.end())
        return wanted;
    return *std::min_element(matches.begin(), matches.end());
}

// The editor's folder in the user's data folder, the one rule every front
// end uses: $XDG_DATA_HOME/orvex-settings (~/.local/share/orvex-settings
// without it, and with a relative one, which the XDG base directories say
// to ignore) on Linux, %LOCALAPPDATA%\orvex-settings on Windows; without a
// trailing separator, empty when the system names no such folder. It need
// not exist.
std::string systemUserDataFolder();

// The implementation for the system the program was built for.
std::unique_ptr<FileSystem> makeSystemFileSystem();

// Called once at start-up: a write past the process's file size limit then
// fails with an error the caller reports, instead of a signal that ends the
// program half-way through the write.
void ignoreFileSizeSignal();

// From then on SIGTERM, SIGINT and SIGHUP no longer end the program at once,
// half-way through a write; each puts the signal's number, as one byte, on
// the descriptor watchEndRequests returns, so that the program ends cleanly
// once the write in hand is done. A request that comes before that
// descriptor is made is put on it when it is.
void catchEndRequests();
// catchEndRequests, and the descriptor of the requests (the same one each
// call); -1 where there are no such signals.
int watchEndRequests();
// The signal number of the next request on that descriptor, 0 if none.
int takeEndRequest();

// Whether a process of that id is running (a folder left by one that ended
// without cleaning up can then go).
bool processRunning(std::uint64_t id);

} // namespace orvex
