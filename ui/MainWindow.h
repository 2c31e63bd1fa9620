#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "core/Transfers.h"
#include "stations/StationList.h"
#include "ui/EditorContext.h"
#include "ui/FileLocations.h"
#include "ui/MessageBoxes.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvex {
class FileSystem;
}

namespace orvex::ui {

class EqualizerPage;
class FmPresetsPage;
class GeneralPage;
class HintLine;
class ParametersPage;
class SoundEffectsPage;

// `Form1`: the one window. Two rows of buttons, the status line, the page
// area holding the five pages, and the hint line. It shows the transfers'
// results and has every page show a freshly loaded image.
class MainWindow : public QWidget, public TransferView {
    Q_OBJECT
public:
    static const QString kTitle;
    // The area the controls cover, in pixels; the frame comes on top.
    static const QSize kClientSize;

    enum class Page { General, FmPresets, Parameters, Equalizer, SoundEffects };

    // Message boxes are modal and centred on the window; the station list and
    // the backup are beside the program, or where `files` says.
    explicit MainWindow(FileSystem& fileSystem);
    MainWindow(FileSystem& fileSystem, const FileLocations& files);
    // Message boxes go to `messages` instead.
    MainWindow(FileSystem& fileSystem, MessageBoxes& messages);
    MainWindow(FileSystem& fileSystem, MessageBoxes& messages, const FileLocations& files);
    ~MainWindow() override;

    SettingsTransfers& transfers() { return m_transfers; }
    MessageBoxes& messages() { return m_messages; }
    GeneralPage& general() const { return *m_general; }
    ParametersPage& parameters() const { return *m_parameters; }
    EqualizerPage& equalizer() const { return *m_equalizer; }
    FmPresetsPage& fmPresets() const { return *m_fmPresets; }
    SoundEffectsPage& soundEffects() const { return *m_soundEffects; }
    HintLine& hintLine() const { return *m_hints; }

    QString status() const;
    void setStatus(const QString& text);
    void showPage(Page page);

    // TransferView.
    void showStatus(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void showFailure(const std::string& text, const Error& cause) override;
    void refreshFromImage() override;
    void setWriteEnabled(bool enabled) override;
    void setBackupAvailable(bool available) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainWindow(FileSystem& fileSystem, MessageBoxes* messages, const FileLocations& files);
    void buildButtons();
    void writeDevice();

    // The state the pages refer to, built before and destroyed after them.
    std::unique_ptr<MessageBoxes> m_ownMessages;
    MessageBoxes& m_messages;
    SettingsTransfers m_transfers;
    StationList m_stations;
    EditorContext m_context;

    QLabel* m_status = nullptr;      // Label10
    QLabel* m_hintLabel = nullptr;   // Label13
    QPushButton* m_reload = nullptr; // Command1
    QPushButton* m_write = nullptr;  // enreg_orvex
    QPushButton* m_loadBackup = nullptr; // Command2
    QPushButton* m_saveBackup = nullptr; // Command8
    QPushButton* m_end = nullptr;    // fin
    QStackedWidget* m_pages = nullptr;
    GeneralPage* m_general = nullptr;
    FmPresetsPage* m_fmPresets = nullptr;
    ParametersPage* m_parameters = nullptr;
    EqualizerPage* m_equalizer = nullptr;
    SoundEffectsPage* m_soundEffects = nullptr;
    HintLine* m_hints = nullptr;
    bool m_shownOnce = false;
};

} // namespace orvex::ui
