// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/History.h"
#include "core/Messages.h"
#include "core/SettingsImage.h"
#include "platform/FileSystem.h"

namespace orvex {

// What a transfer asks the window to do. The window implements it; tests
// implement it to read what a user would have seen.
class TransferView
{
public:
    virtual ~TransferView() = default;
    virtual void showStatus(const std::string &text) = 0; // the status line
    virtual void showMessage(const std::string &text) = 0; // a modal box with OK only
    // The same for a failure; `cause` carries the system's own words.
    virtual void showFailure(const std::string &text, const Error &cause)
    {
        (void)cause;
        showMessage(text);
    }
    virtual void refreshFromImage() = 0; // every page shows the image
    virtual void setWriteEnabled(bool enabled) = 0; // "Ecrire orvex"
    virtual void setBackupAvailable(bool available) = 0; // "Lire sauvegarde"
    // The player's earlier bytes could not be kept before a write; the write
    // went on. The window says nothing of it.
    virtual void historyNotKept(const Error &cause) { (void)cause; }
    // A write was refused: the player's file changed since it was read.
    // Each front end says how to go on from its content.
    virtual void deviceFileChanged() { showMessage(text::kDeviceFileChanged); }
    // Another program wrote the player's file while our write went on: its
    // bytes were left there, and the earlier state stays in the history.
    virtual void deviceFileChangedDuringWrite()
    {
        showMessage(text::kDeviceFileChangedDuringWrite);
    }
    // A write to the player did not go through; told before its box, if any.
    virtual void writeRefused() { }
};

// The settings image and its four transfers: loading the current source,
// writing to the player, saving a backup (beside the program, or in the
// user's data folder) and loading that backup. A failed transfer never
// changes the image, and leaves each file either as it was or wholly
// written; the user is told which.
class SettingsTransfers
{
public:
    static constexpr const char *kFileName = "settings.dat";

    SettingsTransfers(FileSystem &fileSystem, TransferView &view);

    SettingsImage &image() { return m_image; }
    const SettingsImage &image() const { return m_image; }

    // Set at start-up; the next load reads it too.
    void setDevicePath(const std::string &path);
    // The player is now at `path` (plugged in again, or another one): the
    // next load reads it, and a write goes there only when `identity` is
    // given, for a file known to hold deviceBytes(); otherwise writing waits
    // for a load from it.
    void followDevice(const std::string &path, std::optional<FileIdentity> identity);
    // The bytes last loaded from or written to the player; empty before.
    const std::vector<std::uint8_t> &deviceBytes() const { return m_deviceBytes; }
    // Which file that was; none before a load from the player.
    const std::optional<FileIdentity> &deviceIdentity() const { return m_deviceIdentity; }
    const std::string &devicePath() const { return m_devicePath; }
    const std::string &currentPath() const { return m_currentPath; }
    // The program's folder, always ending with one separator.
    const std::string &programFolder() const { return m_programFolder; }
    // The backup's folder, ending with one separator: the program's folder
    // unless start-up chose another (the user's data folder when the
    // program's folder cannot be written). Created when the backup is saved.
    void setBackupFolder(const std::string &folder);
    const std::string &backupFolder() const { return m_backupFolder; }
    // Where a new backup goes; loading and saving use the spelling already
    // stored in the folder, if any.
    std::string backupPath() const { return m_backupFolder + kFileName; }

    // Where every write to the player first keeps the bytes it replaces;
    // none by default.
    void setHistory(SettingsHistory *history) { m_history = history; }
    // The serial and label of the player's drive; the serial names the
    // states kept from it (none for a player known by its folder).
    void setPlayerVolume(VolumeIdentity volume) { m_playerVolume = std::move(volume); }
    const VolumeIdentity &playerVolume() const { return m_playerVolume; }
    SettingsHistory *history() const { return m_history; }
    // The file system every transfer goes through, for the window's other files.
    FileSystem &fileSystem() const { return m_fs; }

    bool writeEnabled() const { return m_writeEnabled; }
    void disableWriting();
    // Given back when the player the edits are for is plugged in again.
    void enableWriting();
    bool backupAvailable() const { return m_backupAvailable; }
    void setBackupAvailable(bool available);
    // Whether the backup's folder holds a backup (hidden and system count).
    bool backupExists();

    // Whether a load, from the player or the backup, has filled the image.
    bool loaded() const { return m_loaded; }

    // Reads currentPath into the image, then refreshes the window. Returns
    // whether the load succeeded. A load from the player remembers which
    // file it read.
    bool reload();
    // The first load from the player, of what the look at its drive read:
    // its file's identity, bytes and length (no bytes when the look could
    // not read it whole). The drive itself is not touched.
    bool loadLooked(const std::optional<FileIdentity> &identity,
                    const std::optional<std::vector<std::uint8_t>> &bytes,
                    const std::optional<std::uint64_t> &length);
    // Points currentPath at the player's file, then writes only to the file
    // the last load from the player read, and only while it holds the bytes
    // last loaded from or written to it: a path that now names another file
    // (a mount gone, the file replaced) or a file changed since (another
    // editor, a copy over it) is refused, nothing is written and the edits
    // are kept. `editsReady` false (an edited box the window could not
    // store) refuses the write too, and shows nothing: the window said why.
    bool writeDevice(bool editsReady = true);
    // Whether a write is waiting on the player's drive (the window goes on
    // drawing meanwhile, and changes nothing).
    bool writing() const { return m_writing; }
    // Called, instead of a box, when a write finds no file under the
    // player's path: the player was unplugged.
    void whenDeviceFileGone(std::function<void()> gone) { m_deviceFileGone = std::move(gone); }
    // Refused unless the last load read a whole file (so a good backup is
    // never replaced by a blank or partial one), and when the backup would
    // be the player's own file.
    bool saveBackup();
    bool loadBackup();

private:
    bool take(bool fromDevice, const std::optional<FileIdentity> &identity,
              const Result<std::vector<std::uint8_t>> &bytes);
    void failWrite(const Error &error, bool deviceFileUnchanged);
    std::optional<SettingsHistory::Kept> keepInHistory();
    std::string storedBackupPath();
    bool isDeviceFile(const std::string &path);

    FileSystem &m_fs;
    TransferView &m_view;
    SettingsImage m_image;
    std::string m_devicePath;
    std::string m_currentPath;
    std::string m_programFolder;
    std::string m_backupFolder;
    bool m_writeEnabled = true;
    bool m_writing = false;
    std::function<void()> m_deviceFileGone;
    bool m_backupAvailable = false;
    bool m_loaded = false;
    bool m_wholeFileLoaded = false; // the last load read at least the player's 621 bytes
    std::optional<FileIdentity> m_deviceIdentity; // the player's file as last loaded
    std::vector<std::uint8_t> m_deviceBytes; // its bytes as last loaded or written
    SettingsHistory *m_history = nullptr;
    VolumeIdentity m_playerVolume;
};

// A folder followed by exactly one separator ("C:\Tools" -> "C:\Tools\",
// "C:\" stays "C:\").
std::string withTrailingSeparator(const std::string &folder, char separator);

} // namespace orvex
