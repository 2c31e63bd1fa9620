#include "ui/StartUp.h"

#include <string_view>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"
#include "ui/EqualizerPage.h"
#include "ui/FmPresetsPage.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

namespace orvex::ui {

namespace {

// Our own texts: the editor never said what a missing station list means.
const char* const kStationsMissing = "la liste des stations FM (station_fm2.csv) est absente du dossier du programme.";
const char* const kStationsUnreadable = "la liste des stations FM (station_fm2.csv) est illisible : ";
const char* const kStationsEmpty = "la liste des stations FM (station_fm2.csv) ne contient aucune ville.";
const char* const kStationsStillEditable = "\nles fréquences restent modifiables à la main.";

std::string trimmedBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<std::string> deviceArgument(int argc, const char* const* argv)
{
    static constexpr std::string_view kOption = "--device";
    std::optional<std::string> folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == kOption && i + 1 < argc)
            folder = argv[++i];
        else if (argument.size() > kOption.size() && argument.substr(0, kOption.size()) == kOption
                 && argument[kOption.size()] == '=')
            folder = std::string(argument.substr(kOption.size() + 1));
    }
    return folder;
}

QPoint centredPosition(const QSize& screen, const QSize& window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

StartUp::StartUp(FileSystem& fileSystem, MessageBoxes& messages, std::optional<std::string> deviceFolder)
    : m_fs(fileSystem), m_messages(messages), m_deviceFolder(std::move(deviceFolder))
{
}

LocatedDevice StartUp::locate(MainWindow& window)
{
    if (m_deviceFolder) {
        auto name = m_fs.findName(*m_deviceFolder, SettingsTransfers::kFileName);
        if (!name)
            return {};
        return {*m_deviceFolder, name.value()};
    }
    return locateDevice(
        m_fs, [&window](const std::string& directory) { window.general().showFoundPath(QString::fromStdString(directory)); },
        [] { QCoreApplication::processEvents(); });
}

bool StartUp::run(MainWindow& window)
{
    SettingsTransfers& transfers = window.transfers();

    // 1. Nothing found yet, nothing hinted.
    window.general().showFoundPath(QString());
    window.hintLine().clear();

    // 2. The centre of the screen, remainders dropped.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.topLeft() + centredPosition(area.size(), window.frameGeometry().size()));
    }

    // 3, 4. The player's drive.
    const LocatedDevice device = locate(window);
    if (!device.found()) {
        m_messages.show(QString::fromUtf8(text::kNotFound));
        return false;
    }

    // 5. Its settings file, spelt as the drive stores it. Blanks around a
    // drive list's text are not part of the root; a folder given on the
    // command line is taken exactly as it stands.
    const std::string root =
        withTrailingSeparator(m_deviceFolder ? device.root : trimmedBlanks(device.root), m_fs.separator());
    transfers.setDevicePath(root + device.fileName);

    // 6. A file of another size is announced; a length that cannot be read counts as 0.
    auto size = m_fs.fileSize(transfers.devicePath());
    const long long length = size ? static_cast<long long>(size.value()) : 0;
    const bool recognised = length == static_cast<long long>(layout::kFileSize);
    if (!recognised)
        m_messages.show(QString::fromUtf8(text::kAttention) + QString::fromStdString(text::signedNumber(length)));

    // 7. The drive root.
    window.general().showFoundPath(QString::fromStdString(root));

    // 8. The equalizer's preset chooser.
    window.equalizer().startUp();

    // 9. Writing is refused for a file the editor does not recognise.
    if (!recognised) {
        m_messages.show(QString::fromUtf8(text::kNotRecognised));
        transfers.disableWriting();
    }

    // 10. Load the player's file (setDevicePath made it the current source).
    transfers.finInit();

    // 11. The city chooser.
    loadStations(window);

    // 12. A backup beside the program can be read back.
    transfers.setBackupAvailable(transfers.backupExists());
    return true;
}

void StartUp::loadStations(MainWindow& window)
{
    // The editor works without the list: only the station chooser stays empty.
    const StationReadResult read = window.fmPresets().startUp();
    if (!read.status && read.status.error().code == ErrorCode::NotFound)
        m_messages.show(QString::fromUtf8(kStationsMissing) + QString::fromUtf8(kStationsStillEditable));
    else if (!read.status)
        m_messages.show(QString::fromUtf8(kStationsUnreadable) + QString::fromStdString(text::reason(read.status.error()))
                        + QString::fromUtf8(kStationsStillEditable));
    else if (read.entries == 0)
        m_messages.show(QString::fromUtf8(kStationsEmpty) + QString::fromUtf8(kStationsStillEditable));
}

} // namespace orvex::ui
