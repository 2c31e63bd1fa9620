#include "core/Transfers.h"

#include <algorithm>

#include "core/Layout.h"
#include "core/Messages.h"

namespace orvex {

namespace {

constexpr FileAttributes kWritable{true, true, false};
constexpr FileAttributes kProtected{true, true, true};

// The player's file is 621 bytes; a longer one is still compared on its
// first 621, and one past this limit is not the player's.
constexpr std::size_t kReadBackLimit = 64 * 1024;

std::span<const std::uint8_t> fileBytes(const SettingsImage& image)
{
    return {image.cells().data(), layout::kFileSize};
}

} // namespace

std::string withTrailingSeparator(const std::string& folder, char separator)
{
    if (!folder.empty() && folder.back() == separator)
        return folder;
    return folder + separator;
}

SettingsTransfers::SettingsTransfers(FileSystem& fileSystem, TransferView& view)
    : m_fs(fileSystem), m_view(view),
      m_programFolder(withTrailingSeparator(fileSystem.programFolder(), fileSystem.separator())),
      m_backupFolder(m_programFolder)
{
}

void SettingsTransfers::setBackupFolder(const std::string& folder)
{
    m_backupFolder = withTrailingSeparator(folder, m_fs.separator());
}

void SettingsTransfers::setDevicePath(const std::string& path)
{
    m_devicePath = path;
    m_currentPath = path;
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
    // Read into a buffer and commit only on success: a failed load must not
    // leave stray bytes that a later backup would write out unseen. A file of
    // up to 800 bytes fits the image; one more takes the failure path.
    auto bytes = m_fs.readFile(m_currentPath, SettingsImage::kCells - 1);
    if (!bytes) {
        disableWriting();
        m_view.showFailure(text::kLoadFailed, bytes.error());
        return false;
    }
    // Cells past the end of a short file keep their earlier contents.
    const auto& read = bytes.value();
    for (std::size_t i = 0; i < read.size(); ++i)
        m_image.set(i, read[i]);
    m_view.refreshFromImage();
    m_view.showStatus(text::kLoaded);
    return true;
}

void SettingsTransfers::failWrite(const Error& error, bool deviceFileUnchanged)
{
    m_view.showFailure(text::kWriteDeviceFailed + text::reason(error)
                           + (deviceFileUnchanged ? text::kDeviceFileUnchanged : text::kDeviceFileDamaged)
                           + text::kWriteDeviceKept,
                       error);
}

std::optional<Error> SettingsTransfers::writeAndCompare(std::span<const std::uint8_t> bytes)
{
    if (Status written = m_fs.writeInPlace(m_devicePath, 0, bytes); !written)
        return written.error();
    auto back = m_fs.readFile(m_devicePath, kReadBackLimit);
    if (!back)
        return back.error();
    if (back.value().size() < bytes.size() || !std::equal(bytes.begin(), bytes.end(), back.value().begin()))
        return Error{ErrorCode::Mismatch, m_devicePath};
    return std::nullopt;
}

bool SettingsTransfers::deviceFileHolds(const std::vector<std::uint8_t>& expected)
{
    auto now = m_fs.readFile(m_devicePath, kReadBackLimit);
    return now && now.value() == expected;
}

bool SettingsTransfers::putBack(const std::vector<std::uint8_t>& previous)
{
    if (deviceFileHolds(previous))
        return true;
    const std::size_t count = std::min(previous.size(), layout::kFileSize);
    if (!m_fs.writeInPlace(m_devicePath, 0, {previous.data(), count}))
        return false;
    return deviceFileHolds(previous);
}

bool SettingsTransfers::writeDevice()
{
    m_currentPath = m_devicePath;
    if (!m_writeEnabled)
        return false;
    const auto bytes = fileBytes(m_image);

    // What the player holds now, to put back if the write goes wrong: a
    // half-written settings file is worse than the old one.
    auto previous = m_fs.readFile(m_devicePath, kReadBackLimit);
    if (!previous) {
        failWrite(previous.error(), true);
        return false;
    }
    if (Status cleared = m_fs.setAttributes(m_devicePath, kWritable); !cleared) {
        failWrite(cleared.error(), true);
        return false;
    }
    // Rewrite in place: a rename would drop the FAT attributes and could
    // leave a stray temporary file on the player.
    const std::optional<Error> failure = writeAndCompare(bytes);
    const bool unchanged = failure && putBack(previous.value());

    // Read-only again in every case, where the medium still lets us.
    Status protectedAgain = m_fs.setAttributes(m_devicePath, kProtected);
    if (failure) {
        failWrite(*failure, unchanged);
        return false;
    }
    if (!protectedAgain) {
        m_view.showFailure(text::kWrittenNotProtected + text::reason(protectedAgain.error()), protectedAgain.error());
        return false;
    }
    m_view.showStatus(text::kWritten);
    return true;
}

std::string SettingsTransfers::storedBackupPath()
{
    // The backup is "settings.dat" whatever the letter case: a folder on a
    // case-sensitive disk may hold it as "SETTINGS.DAT".
    auto stored = m_fs.findName(m_backupFolder, kFileName);
    return stored ? m_backupFolder + stored.value() : backupPath();
}

bool SettingsTransfers::saveBackup()
{
    // The user's data folder may not exist before the first backup; the
    // program's own folder is never made again if it vanished.
    if (Status ready = m_backupFolder == m_programFolder ? Status{} : m_fs.createFolder(m_backupFolder); !ready) {
        m_view.showMessage(text::kSaveBackupFailed + text::reason(ready.error()) + text::kSaveBackupKept);
        return false;
    }
    if (Status saved = m_fs.writeAtomically(storedBackupPath(), fileBytes(m_image)); !saved) {
        m_view.showFailure(text::kSaveBackupFailed + text::reason(saved.error()) + text::kSaveBackupKept, saved.error());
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
