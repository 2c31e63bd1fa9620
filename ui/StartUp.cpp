// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StartUp.h"

#include <chrono>
#include <iostream>
#include <string_view>
#include <system_error>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include "core/Layout.h"
#include "core/Messages.h"
#include "core/Transfers.h"
#include "platform/FileSystem.h"
#include "ui/CommandLineTexts.h"
#include "ui/DriveWatcher.h"
#include "ui/FirstPaint.h"
#include "ui/GeneralPage.h"
#include "ui/HintLine.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/PlayerFollowing.h"
#include "ui/QtText.h"

namespace orvex::ui {

namespace {

// What waits for the window's first picture waits no longer than this when
// none comes (a window started minimized).
constexpr std::chrono::milliseconds kLatestFirstPaint { 1000 };

} // namespace

std::optional<std::string> deviceArgument(int argc, const char *const *argv)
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

QPoint centredPosition(const QRect &area, const QSize &window)
{
    return area.topLeft()
            + QPoint((area.width() - window.width()) / 2, (area.height() - window.height()) / 2);
}

StartUp::StartUp(FileSystem &fileSystem, std::optional<std::string> deviceFolder)
    : m_fs(fileSystem), m_source(std::move(deviceFolder))
{
}

void StartUp::lookWith(std::shared_ptr<FileSystem> looks)
{
    if (!looks)
        return; // no file system of their own to be had: nothing is watched
    m_looks = std::move(looks);
    watchWhileNotFound(m_source.scan(m_looks), [this] { return m_fs.watchDrives(); });
#ifndef Q_OS_WIN
    // Only where the look is a child process (Linux): on Windows it is a
    // thread already, and one more thread of the C++ library's is not to be
    // relied on there.
    if (!m_source.folder())
        return;
    std::packaged_task<SourceLook()> look(
            [looks = m_looks, source = m_source] { return source.look(*looks); });
    std::future<SourceLook> answer = look.get_future();
    try {
        // Detached: the look ends by itself within the drives' timeout, and
        // a program that ends first does not wait for it.
        std::thread(std::move(look)).detach();
        m_firstLook = std::move(answer);
    } catch (const std::system_error &) {
        // No thread to be had: the first run looks itself.
    }
#endif
}

// The first look, started with lookWith, is taken once it has answered; it
// gives up on a hung drive after the drives' timeout.
SourceLook StartUp::takeFirstLook()
{
    using namespace std::chrono_literals;
    while (m_firstLook.wait_for(50ms) != std::future_status::ready) { }
    return m_firstLook.get();
}

std::vector<PlayerSeen> StartUp::locate(MainWindow &window)
{
    SourceLook look = m_firstLook.valid()
            ? takeFirstLook()
            : m_source.look(m_looks ? *m_looks : m_fs,
                            { [&window](const std::string &directory) {
                                 window.general().showFoundPath(QString::fromStdString(directory));
                             },
                              [] { QCoreApplication::processEvents(); } });
    m_lookedIn = std::move(look.lookedIn);
    return std::move(look.players);
}

bool StartUp::run(MainWindow &window)
{
    EditorModel &model = window.model();
    SettingsTransfers &transfers = model.transfers();
    MessageBoxes &messages = window.messages();

    // Nothing found yet, nothing hinted.
    window.general().showFoundPath(QString());
    window.hintLine().clear();

    // The window, frame included, in the middle of the screen's free area.
    // Its native window exists first, so that a system that knows the frame
    // before the window shows (Windows does) reports it.
    window.winId();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(centredPosition(screen->availableGeometry(), window.frameGeometry().size()));

    std::vector<PlayerSeen> players = locate(window);
    while (players.empty()) {
        if (!waitForPlayer(window))
            return false;
        players = locate(window);
    }

    // The player's settings file, spelt as the drive stores it; with
    // several players, the last one. Everything about it comes from the
    // look at its drive: a drive that answers that look but not a second
    // read holds up nothing.
    const PlayerSeen &device = players.back();
    const std::string &root = device.root;
    transfers.setDevicePath(device.path);
    transfers.setPlayerVolume(device.volume);

    // A file of another length is announced; a length that cannot be read counts as 0.
    const long long length = device.length ? static_cast<long long>(*device.length) : 0;
    const bool recognised = layout::isPlayerFileLength(length);
    if (!recognised)
        messages.show(toQString(text::kAttention)
                      + QString::fromStdString(text::signedNumber(length)));

    window.general().showFoundPath(QString::fromStdString(root));

    // The equalizer's chooser exists before the load shows a preset's gains.
    model.fillPresetChooser();

    // Writing is refused for a file the editor does not recognise.
    if (!recognised) {
        messages.show(toQString(text::kNotRecognised));
        transfers.disableWriting();
    }

    // What the look read is the first load.
    model.loadLooked(device.identity, device.bytes, device.length);

    loadStations(window);

    // A backup in its folder can be read back.
    transfers.setBackupAvailable(transfers.backupExists());

    // From here on the window follows the player as it comes and goes.
    std::vector<std::string> listed;
    for (const PlayerSeen &seen : players)
        listed.push_back(seen.root);
    window.model().follower().follow(root, listed, players);
    return true;
}

void StartUp::watchWhileNotFound(std::function<std::vector<PlayerSeen>()> scan,
                                 std::function<std::unique_ptr<DriveChangeSignal>()> signal)
{
    m_watchScan = std::move(scan);
    m_watchSignal = std::move(signal);
}

// "l'orvex n'a pas été trouvé", with where the editor looked; OK ends the
// program. While the box is up the drives are watched, and a player that
// appears closes it: returns true then.
bool StartUp::waitForPlayer(MainWindow &window)
{
    // Standard error is nowhere to be seen on Windows: the box says where.
    const QString places =
            m_lookedIn.empty() ? toQString(text::kNoDriveSeen) : QString::fromStdString(m_lookedIn);
    const QString text = toQString(text::kNotFound);
    const QString details =
            toQString(m_source.folder() ? text::kLookedInFolder : text::kLookedOnDrives) + places
            + toQString(text::kNotFoundAdvice);
    if (!m_watchScan) {
        window.messages().showWithDetails(text, details);
        return false;
    }
    std::unique_ptr<DriveWatcher> watcher;
    const bool appeared =
            window.messages().showUntil(text, details, [&](MessageBoxes::Closer close) {
                watcher = std::make_unique<DriveWatcher>(
                        m_watchScan, [close](const DriveWatcher::Players &seen) {
                            if (!seen.empty())
                                close();
                        });
                watcher->watch(m_watchSignal ? m_watchSignal() : nullptr);
                watcher->setLookingOften(true);
                // A player plugged in since the search is seen at once.
                watcher->drivesChanged();
            });
    return appeared;
}

std::optional<int> StartUp::open(MainWindow &window,
                                 const std::function<std::optional<int>()> &beforeShow)
{
    endOnRequest(window);
    if (!run(window)) {
        if (m_endSignal != 0) // asked to end while "l'orvex n'a pas été trouvé" was up
            return 128 + m_endSignal;
        namespace cli = text::commandLine;
        std::cerr << cli::kPrefix << cli::kNotFoundIn
                  << (m_lookedIn.empty() ? cli::kNoDrive : m_lookedIn) << '\n';
        return 1;
    }
    if (m_endSignal != 0) // asked to end during start-up
        return 128 + m_endSignal;
    if (beforeShow)
        if (const std::optional<int> ended = beforeShow())
            return ended;
    window.show();
    follow(window);
    return std::nullopt;
}

// Nothing is written before the first picture, so the end requests are
// watched from then on; one that came earlier is kept till then. The first
// picture may be the not-found box's.
void StartUp::endOnRequest(MainWindow &window)
{
    afterFirstPaint(
            window,
            [this] {
                const int endRequests = watchEndRequests();
                if (endRequests < 0)
                    return;
                auto *notifier = new QSocketNotifier(endRequests, QSocketNotifier::Read,
                                                     QCoreApplication::instance());
                QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] {
                    if (const int number = takeEndRequest(); m_endSignal == 0)
                        m_endSignal = number;
                    QCoreApplication::exit(128 + m_endSignal);
                });
            },
            kLatestFirstPaint);
}

// The player may come and go while the window is open. The watching is set
// up once the window's first picture is on the screen, and its first look
// sees what changed since start-up's. It goes with the window.
void StartUp::follow(MainWindow &window)
{
    if (!m_looks)
        return;
    afterFirstPaint(
            window,
            [this, &window] {
                auto *following = new PlayerFollowing(window.model(), m_source.scan(m_looks),
                                                      m_fs.watchDrives(), m_looks, &window);
                following->lookNow();
            },
            kLatestFirstPaint);
}

void StartUp::loadStations(MainWindow &window)
{
    // The editor works without the list: only the station chooser stays empty.
    MessageBoxes &messages = window.messages();
    const StationReadResult read = window.model().fillCityChooser();
    if (!read.status && read.status.error().code == ErrorCode::NotFound)
        messages.show(toQString(text::kStationsMissing) + toQString(text::kStationsStillEditable),
                      read.status.error().detail);
    else if (!read.status)
        messages.show(toQString(text::kStationsUnreadable)
                              + QString::fromStdString(text::reason(read.status.error()))
                              + toQString(text::kStationsStillEditable),
                      read.status.error().detail);
    else if (read.entries == 0)
        messages.show(toQString(text::kStationsEmpty) + toQString(text::kStationsStillEditable));
    else if (read.capped)
        messages.show(toQString(text::kStationsCapped));
}

} // namespace orvex::ui
