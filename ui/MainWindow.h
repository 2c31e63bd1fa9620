// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "core/PlayerFollower.h"
#include "core/SliderLoads.h"
#include "core/Transfers.h"
#include "stations/StationList.h"
#include "ui/DriveWatcher.h"
#include "ui/EditorContext.h"
#include "ui/FileLocations.h"
#include "ui/FmPresetsPage.h"
#include "ui/MessageBoxes.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

class EqualizerPage;
class GeneralPage;
class HintLine;
class ParametersPage;
class SoundEffectsPage;

// `Form1`: the one window. Two rows of buttons, the status line, the page
// area holding the five pages, and the hint line. It shows the transfers'
// results and has every page show a freshly loaded image.
//
// The General page is made with the window; the other four are made when
// they are first asked for (shown, or reached through their accessor).
// Until then the window keeps what they would show and does what their
// loads would write, so making one later changes neither the image nor what
// the page shows.
class MainWindow : public QWidget, public TransferView
{
    Q_OBJECT
public:
    static const QString kTitle;
    // The area the controls cover, in pixels; the frame comes on top.
    static const QSize kClientSize;

    enum class Page { General, FmPresets, Parameters, Equalizer, SoundEffects };

    // Message boxes are modal and centred on the window; the station list and
    // the backup are beside the program, or where `files` says.
    explicit MainWindow(FileSystem &fileSystem);
    MainWindow(FileSystem &fileSystem, const FileLocations &files);
    // Message boxes go to `messages` instead.
    MainWindow(FileSystem &fileSystem, MessageBoxes &messages);
    MainWindow(FileSystem &fileSystem, MessageBoxes &messages, const FileLocations &files);
    ~MainWindow() override;

    SettingsTransfers &transfers() { return m_transfers; }
    PlayerFollower &follower() { return m_follower; }
    // Follows the player while the window is open: `scan` looks at the
    // drives on a thread of its own whenever `signal` (or, without one, a
    // two-second timer) says they may have changed.
    void followPlayer(DriveWatcher::Scan scan, std::unique_ptr<DriveChangeSignal> signal);
    DriveWatcher *driveWatcher() const { return m_watcher; }
    MessageBoxes &messages() { return m_messages; }
    GeneralPage &general() const { return *m_general; }
    // Each makes its page first if it is not made yet.
    ParametersPage &parameters();
    EqualizerPage &equalizer();
    FmPresetsPage &fmPresets();
    SoundEffectsPage &soundEffects();
    HintLine &hintLine() const { return *m_hints; }

    // The equalizer's preset chooser filled, its first entry chosen.
    void fillPresetChooser();
    // The city chooser filled from the station list, its first entry chosen;
    // the window reports a failed or empty reading.
    StationReadResult fillCityChooser();

    QString status() const;
    void setStatus(const QString &text);
    void showPage(Page page);

    // TransferView.
    void showStatus(const std::string &text) override;
    void showMessage(const std::string &text) override;
    void showFailure(const std::string &text, const Error &cause) override;
    void refreshFromImage() override;
    void setWriteEnabled(bool enabled) override;
    void setBackupAvailable(bool available) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    MainWindow(FileSystem &fileSystem, MessageBoxes *messages, const FileLocations &files);
    void buildButtons();
    void writeDevice();
    void reload();
    void lookOftenWhilePlayerAway();
    template<class PageWidget>
    PageWidget &madePage(PageWidget *&page);
    void prepare(FmPresetsPage &page);
    void prepare(ParametersPage &page);
    void prepare(EqualizerPage &page);
    void prepare(SoundEffectsPage &page);

    // The state the pages refer to, built before and destroyed after them.
    std::unique_ptr<MessageBoxes> m_ownMessages;
    MessageBoxes &m_messages;
    SettingsTransfers m_transfers;
    PlayerFollower m_follower;
    StationList m_stations;
    EditorContext m_context;

    QLabel *m_status = nullptr; // Label10
    QLabel *m_hintLabel = nullptr; // Label13
    QPushButton *m_reload = nullptr; // Command1
    QPushButton *m_write = nullptr; // enreg_orvex
    QPushButton *m_loadBackup = nullptr; // Command2
    QPushButton *m_saveBackup = nullptr; // Command8
    QPushButton *m_end = nullptr; // fin
    QStackedWidget *m_pages = nullptr;
    GeneralPage *m_general = nullptr;
    FmPresetsPage *m_fmPresets = nullptr;
    ParametersPage *m_parameters = nullptr;
    EqualizerPage *m_equalizer = nullptr;
    SoundEffectsPage *m_soundEffects = nullptr;
    HintLine *m_hints = nullptr;
    DriveWatcher *m_watcher = nullptr;
    bool m_shownOnce = false;

    // What the pages not made yet would hold.
    bool m_loaded = false; // an image has been shown
    std::optional<StationChoices> m_stationChoices;
    sliderload::BandSliders m_bandSliders;
    sliderload::LevelSliders m_levelSliders;
    bool m_makingPage = false; // while a page is made, the status line is left alone
};

} // namespace orvex::ui
