#include "core/Transfers.h"

#include <algorithm>

#include "core/Layout.h"
#include "core/Messages.h"

namespace orvex {

namespace {

constexpr FileAttributes kWritable{true, true, false};
constexpr FileAttributes kProtected{true, true, true};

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
      m_programFolder(withTrailingSeparator(fileSystem.programFolder(), fileSystem.separator()))
{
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
    return m_fs.findName(m_programFolder, kFileName).ok();
}

bool SettingsTransfers::finInit()
{
    // Read into a buffer and commit only on success: a failed load must not
    // leave stray bytes that a later backup would write out unseen. A file of
    // up to 800 bytes fits the image; one more takes the failure path.
    auto bytes = m_fs.readFile(m_currentPath, SettingsImage::kCells - 1);
    if (!bytes) {
        disableWriting();
        m_view.showMessage(text::kLoadFailed);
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

void SettingsTransfers::failWrite(const std::string& what, const Error& error)
{
    m_view.showMessage(what + text::reason(error) + text::kWriteDeviceKept);
}

bool SettingsTransfers::writeDevice()
{
    m_currentPath = m_devicePath;
    if (!m_writeEnabled)
        return false;
    const auto bytes = fileBytes(m_image);

    if (Status cleared = m_fs.setAttributes(m_devicePath, kWritable); !cleared) {
        failWrite(text::kWriteDeviceFailed, cleared.error());
        return false;
    }
    // Rewrite in place: a rename would drop the FAT attributes and could
    // leave a stray temporary file on the player.
    Error failure;
    bool failed = false;
    if (Status written = m_fs.writeInPlace(m_devicePath, 0, bytes); !written) {
        failure = written.error();
        failed = true;
    } else {
        auto back = m_fs.readFile(m_devicePath, SettingsImage::kCells);
        if (!back) {
            failure = back.error();
            failed = true;
        } else if (back.value().size() < bytes.size()
                   || !std::equal(bytes.begin(), bytes.end(), back.value().begin())) {
            failure = Error{ErrorCode::Mismatch, m_devicePath};
            failed = true;
        }
    }
    // Read-only again in every case, where the medium still lets us.
    Status protectedAgain = m_fs.setAttributes(m_devicePath, kProtected);
    if (failed) {
        failWrite(text::kWriteDeviceFailed, failure);
        return false;
    }
    if (!protectedAgain) {
        failWrite(text::kWriteDeviceFailed, protectedAgain.error());
        return false;
    }
    m_view.showStatus(text::kWritten);
    return true;
}

bool SettingsTransfers::saveBackup()
{
    if (Status saved = m_fs.writeAtomically(backupPath(), fileBytes(m_image)); !saved) {
        m_view.showMessage(text::kSaveBackupFailed + text::reason(saved.error()) + text::kSaveBackupKept);
        return false;
    }
    m_view.showStatus(text::kBackupSaved);
    setBackupAvailable(true);
    return true;
}

bool SettingsTransfers::loadBackup()
{
    m_currentPath = backupPath();
    return finInit();
}

} // namespace orvex
