// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Transfers.h"

#include <algorithm>

#include "core/Layout.h"
#include "core/Messages.h"

namespace orvex {

namespace {

constexpr FileAttributes kWritable { true, true, false };
constexpr FileAttributes kProtected { true, true, true };

std::span<const std::uint8_t> fileBytes(const SettingsImage &image)
{
    return { image.cells().data(), layout::kFileSize };
}

} // namespace

std::string withTrailingSeparator(const std::string &folder, char separator)
{
    if (!folder.empty() && folder.back() == separator)
        return folder;
    return folder + separator;
}

SettingsTransfers::SettingsTransfers(FileSystem &fileSystem, TransferView &view)
    : m_fs(fileSystem),
      m_view(view),
      m_programFolder(withTrailingSeparator(fileSystem.programFolder(), fileSystem.separator())),
      m_backupFolder(m_programFolder)
{
}

void SettingsTransfers::setBackupFolder(const std::string &folder)
{
    m_backupFolder = withTrailingSeparator(folder, m_fs.separator());
}

void SettingsTransfers::setDevicePath(const std::string &path)
{
    m_devicePath = path;
    m_currentPath = path;
}

void SettingsTransfers::followDevice(const std::string &path, std::optional<FileIdentity> identity)
{
    m_devicePath = path;
    m_currentPath = path;
    m_deviceIdentity = identity;
}

void SettingsTransfers::enableWriting()
{
    m_writeEnabled = true;
    m_view.setWriteEnabled(true);
}

void SettingsTransfers::disableWriting()
{
    m_writeEnabled = false;
    m_view.setWriteEnabled(false);
}

void SettingsTransfers::setBackupAvailable(bool available)
{
    m_backupAvailable = available;
    m_view.setBackupAvailable(available);
}

bool SettingsTransfers::backupExists()
{
    return m_fs.findName(m_backupFolder, kFileName).ok();
}

bool SettingsTransfers::reload()
{
    // A load from the player remembers which file it read, and what it
    // held, so that a write never goes to another file under the same path
    // nor over a change made since.
    const bool fromDevice = m_currentPath == m_devicePath;
    std::optional<FileIdentity> identity;
    if (fromDevice) {
        if (auto known = m_fs.identity(m_currentPath))
            identity = known.value();
    }
    // A file of up to 800 bytes fits the image; one more takes the failure
    // path, and so does an empty one, which holds no setting at all.
    return take(fromDevice, identity, m_fs.readFile(m_currentPath, SettingsImage::kCells - 1));
}

bool SettingsTransfers::loadLooked(const std::optional<FileIdentity> &identity,
                                   const std::optional<std::vector<std::uint8_t>> &bytes,
                                   const std::optional<std::uint64_t> &length)
{
    m_currentPath = m_devicePath;
    if (!bytes) {
        const bool large = length && *length > SettingsImage::kCells - 1;
        return take(
                true, identity,
                Error { large ? ErrorCode::TooLarge : ErrorCode::Io,
                        m_devicePath + (large ? ": more than 800 bytes" : ": could not be read") });
    }
    if (bytes->size() > SettingsImage::kCells - 1)
        return take(true, identity,
                    Error { ErrorCode::TooLarge, m_devicePath + ": more than 800 bytes" });
    return take(true, identity, *bytes);
}

bool SettingsTransfers::take(bool fromDevice, const std::optional<FileIdentity> &identity,
                             const Result<std::vector<std::uint8_t>> &bytes)
{
    // Read into a buffer and commit only on success: a failed load must not
    // leave stray bytes that a later backup would write out unseen.
    if (!bytes || bytes.value().empty() || (fromDevice && !identity)) {
        m_wholeFileLoaded = false;
        disableWriting();
        m_view.showFailure(text::kLoadFailed,
                           bytes ? Error { ErrorCode::TooLarge, m_currentPath + ": empty file" }
                                 : bytes.error());
        return false;
    }
    if (fromDevice) {
        m_deviceIdentity = identity;
        m_deviceBytes = bytes.value();
    }
    m_loaded = true;
    // Cells past the end of a short file keep their earlier contents.
    const auto &read = bytes.value();
    m_wholeFileLoaded = read.size() >= layout::kFileSize;
    for (std::size_t i = 0; i < read.size(); ++i)
        m_image.set(i, read[i]);
    m_view.refreshFromImage();
    m_view.showStatus(text::kLoaded);
    return true;
}

void SettingsTransfers::failWrite(const Error &error, bool deviceFileUnchanged)
{
    m_view.writeRefused();
    m_view.showFailure(
            text::kWriteDeviceFailed + text::playerReason(error)
                    + (deviceFileUnchanged ? text::kDeviceFileUnchanged : text::kDeviceFileDamaged)
                    + text::kWriteDeviceKept,
            error);
}

std::optional<SettingsHistory::Kept> SettingsTransfers::keepInHistory()
{
    // What the player holds is what it was checked to hold: the bytes last
    // loaded or written. A write that changes no byte loses nothing.
    if (!m_history
        || std::equal(m_deviceBytes.begin(), m_deviceBytes.end(), m_image.cells().begin()))
        return std::nullopt;
    auto kept = m_history->keep(m_deviceBytes, m_playerVolume.serial);
    if (!kept) {
        m_view.historyNotKept(kept.error());
        return std::nullopt;
    }
    return kept.value();
}

bool SettingsTransfers::writeDevice(bool editsReady)
{
    m_currentPath = m_devicePath;
    if (!editsReady || !m_writeEnabled) {
        m_view.writeRefused();
        return false;
    }
    const auto bytes = fileBytes(m_image);

    // Which file the path names now is the rewrite's to check, in the drive
    // helper: a drive that hangs here holds up no thread of ours.
    if (!m_deviceIdentity) {
        m_view.writeRefused();
        m_view.showMessage(text::kDeviceFileReplaced);
        return false;
    }
    // Only a file of the player's length is the player's to write over.
    if (m_deviceBytes.size() != layout::kFileSize) {
        m_view.writeRefused();
        m_view.showMessage(text::kNotRecognised);
        return false;
    }

    // The earlier state is kept once the file is seen to hold it, with every
    // other writer of ours held off; it is dropped again, still with them held
    // off, when the write failed and left the file as it was, and only when
    // this write made it and no other write was answered with it.
    std::optional<SettingsHistory::Kept> kept;
    const auto keep = [&] { kept = keepInHistory(); };
    const auto drop = [&] {
        if (kept)
            m_history->drop(*kept);
    };
    // Rewrite in place: a rename would drop the FAT attributes and could
    // leave a stray temporary file on the player. A write that goes wrong
    // puts back the bytes last loaded, which the file was checked to hold:
    // a half-written settings file is worse than the old one.
    m_writing = true;
    const CheckedRewriteReport report =
            m_fs.rewriteChecked(m_devicePath,
                                CheckedRewrite { *m_deviceIdentity, m_deviceBytes, bytes, kWritable,
                                                 kProtected, keep, drop });
    m_writing = false;
    using Outcome = CheckedRewriteReport::Outcome;
    // The program ends: nothing more is said.
    if (report.left)
        return false;
    if (report.outcome == Outcome::Failed && report.unanswered) {
        // What the player holds is not known, and the entry kept stays in
        // the history: nothing more goes to it before it is read again.
        m_writeEnabled = false;
        m_view.writeRefused();
        m_view.setWriteEnabled(false);
        m_view.showFailure(text::kWriteNoAnswer, report.error);
        return false;
    }
    if (report.outcome == Outcome::Failed && report.asBefore
        && report.error.code == ErrorCode::NotFound && m_deviceFileGone) {
        m_view.writeRefused();
        m_deviceFileGone();
        return false;
    }
    if (report.outcome == Outcome::OtherFile || report.outcome == Outcome::OtherContent
        || report.outcome == Outcome::Busy || report.outcome == Outcome::ChangedMeanwhile)
        m_view.writeRefused();
    switch (report.outcome) {
    case Outcome::OtherFile:
        m_view.showMessage(text::kDeviceFileReplaced);
        return false;
    case Outcome::OtherContent:
        m_view.deviceFileChanged();
        return false;
    case Outcome::Busy:
        m_view.showMessage(text::kDeviceFileBusy);
        return false;
    case Outcome::ChangedMeanwhile:
        m_view.deviceFileChangedDuringWrite();
        return false;
    case Outcome::Failed:
        failWrite(report.error, report.asBefore);
        return false;
    case Outcome::Written:
        break;
    }
    // The file now holds the image's bytes, then whatever lay past them.
    if (m_deviceBytes.size() < bytes.size())
        m_deviceBytes.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), m_deviceBytes.begin());

    // The changes are on the player either way; the status line says so as the box does.
    m_view.showStatus(text::kWritten);
    if (!report.afterwardsSet) {
        m_view.showFailure(text::kWrittenNotProtected
                                   + text::playerReason(report.afterwardsSet.error()),
                           report.afterwardsSet.error());
        return false;
    }
    return true;
}

std::string SettingsTransfers::storedBackupPath()
{
    // The backup is "settings.dat" whatever the letter case: a folder on a
    // case-sensitive disk may hold it as "SETTINGS.DAT".
    auto stored = m_fs.findName(m_backupFolder, kFileName);
    return stored ? m_backupFolder + stored.value() : backupPath();
}

bool SettingsTransfers::isDeviceFile(const std::string &path)
{
    if (path == m_devicePath)
        return true;
    auto backup = m_fs.identity(path);
    if (!backup)
        return false;
    if (m_deviceIdentity && backup.value() == *m_deviceIdentity)
        return true;
    auto device = m_fs.identity(m_devicePath);
    return device && device.value() == backup.value();
}

bool SettingsTransfers::saveBackup()
{
    if (!m_loaded) {
        m_view.showMessage(text::kNothingToSave);
        return false;
    }
    if (!m_wholeFileLoaded) {
        m_view.showMessage(text::kIncompleteLoadNotSaved);
        return false;
    }
    const std::string path = storedBackupPath();
    // Replacing the player's file by rename would drop its attributes, and
    // the "backup" would protect nothing.
    if (!m_devicePath.empty() && isDeviceFile(path)) {
        m_view.showMessage(text::kBackupIsDeviceFile);
        return false;
    }
    // The user's data folder may not exist before the first backup; the
    // program's own folder is never made again if it vanished.
    if (Status ready =
                m_backupFolder == m_programFolder ? Status {} : m_fs.createFolder(m_backupFolder);
        !ready) {
        m_view.showFailure(text::kSaveBackupFailed + text::reason(ready.error())
                                   + text::kSaveBackupKept,
                           ready.error());
        return false;
    }
    if (Status saved = m_fs.writeAtomically(path, fileBytes(m_image)); !saved) {
        m_view.showFailure(text::kSaveBackupFailed + text::reason(saved.error())
                                   + (saved.error().leftDamaged ? text::kSaveBackupDamaged
                                                                : text::kSaveBackupKept),
                           saved.error());
        return false;
    }
    m_view.showStatus(text::kBackupSaved);
    setBackupAvailable(true);
    return true;
}

bool SettingsTransfers::loadBackup()
{
    m_currentPath = storedBackupPath();
    return reload();
}

} // namespace orvex
