// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fuzz input is the player's settings.dat. The editor loads it, writes it
// back to the player and saves a backup, then loads the backup, checking what
// each transfer promises:
//  - a load reads the file's bytes into the image, or fails and leaves the
//    image as it was (a file of more than 800 bytes always fails);
//  - writing to the player puts the image's 621 bytes over the player's
//    621-byte file and leaves it hidden, system and read-only; a file of
//    another length is never written;
//  - a backup holds exactly the image's 621 bytes, and loading it back
//    changes nothing; an image that no load has filled is never saved;
//  - a transfer that is refused leaves the player's file untouched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SettingsImage.h"
#include "core/Transfers.h"
#include "fuzz/FuzzCheck.h"
#include "platform/FakeFileSystem.h"

using namespace orvex;

namespace {

constexpr const char *kDevicePath = "E:\\settings.dat";
constexpr std::size_t kFileSize = 621;

class QuietView : public TransferView
{
public:
    void showStatus(const std::string &) override { }
    void showMessage(const std::string &) override { ++messages; }
    void refreshFromImage() override { ++refreshes; }
    void setWriteEnabled(bool) override { }
    void setBackupAvailable(bool) override { }

    int messages = 0;
    int refreshes = 0;
};

bool frontEquals(const std::vector<std::uint8_t> &bytes, const SettingsImage &image)
{
    return bytes.size() >= kFileSize
            && std::equal(bytes.begin(), bytes.begin() + kFileSize, image.cells().begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::uint8_t> input(data, data + size);
    FakeFileSystem fs;
    fs.addDrive("E:\\");
    fs.setProgramFolder("C:\\Tools");
    fs.addFile(kDevicePath, input, FileAttributes { true, true, true });
    QuietView view;
    SettingsTransfers transfers(fs, view);
    transfers.setDevicePath(kDevicePath);

    // An image that is not all zero, so an unwanted change shows.
    for (std::size_t cell = 0; cell < SettingsImage::kCells; ++cell)
        transfers.image().set(cell, static_cast<std::uint8_t>(cell * 7 + 3));
    const SettingsImage before = transfers.image();

    const bool loaded = transfers.reload();
    const SettingsImage &image = transfers.image();
    // An empty file holds no setting; a longer one than the image is not the player's.
    if (size == 0 || size >= SettingsImage::kCells)
        ORVEX_FUZZ_CHECK(!loaded);
    if (!loaded) {
        ORVEX_FUZZ_CHECK(image == before);
        ORVEX_FUZZ_CHECK(view.refreshes == 0 && view.messages == 1);
    } else {
        ORVEX_FUZZ_CHECK(view.refreshes == 1 && view.messages == 0);
        ORVEX_FUZZ_CHECK(std::equal(input.begin(), input.end(), image.cells().begin()));
        // The cell right after a short file is the implementation's to choose;
        // every later one keeps its value.
        for (std::size_t cell = size + 1; cell < SettingsImage::kCells; ++cell)
            ORVEX_FUZZ_CHECK(image.at(cell) == before.at(cell));
    }

    const SettingsImage loadedImage = image;
    const bool written = transfers.writeDevice();
    ORVEX_FUZZ_CHECK(image == loadedImage);
    const auto &device = fs.file(kDevicePath);
    if (loaded && size == kFileSize) {
        ORVEX_FUZZ_CHECK(written);
        ORVEX_FUZZ_CHECK(frontEquals(device.bytes, image));
        ORVEX_FUZZ_CHECK(std::equal(
                input.begin() + static_cast<std::ptrdiff_t>(std::min(size, kFileSize)), input.end(),
                device.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, kFileSize))));
        ORVEX_FUZZ_CHECK((device.attributes == FileAttributes { true, true, true }));
    } else {
        // A failed load disabled writing for the rest of the run, and no
        // write goes over a file that is not 621 bytes long.
        ORVEX_FUZZ_CHECK(!written);
        ORVEX_FUZZ_CHECK(device.bytes == input);
    }

    // Only a whole file goes out as a backup.
    const bool whole = loaded && size >= kFileSize;
    ORVEX_FUZZ_CHECK(transfers.saveBackup() == whole);
    ORVEX_FUZZ_CHECK(image == loadedImage);
    if (!whole) {
        ORVEX_FUZZ_CHECK(!fs.exists(transfers.backupPath()));
        return 0;
    }
    const auto &backup = fs.file(transfers.backupPath());
    ORVEX_FUZZ_CHECK(backup.bytes.size() == kFileSize && frontEquals(backup.bytes, image));

    ORVEX_FUZZ_CHECK(transfers.loadBackup());
    ORVEX_FUZZ_CHECK(image == loadedImage);
    return 0;
}
