// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "core/EditorModel.h"
#include "ui/MessageBoxes.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvex::ui {

class EqualizerPage;
class FmPresetsPage;
class GeneralPage;
class HintLine;
class ParametersPage;
class EjectEntry;
class PlayerChooser;
class SoundEffectsPage;
class TimeMachine;

// `Form1`: the one window, a view of the editor model: the two rows of
// buttons, the status line, the page area with the five pages, and the hint
// line. The General page is made with the window; the other four are made
// when first shown, and show the model as it stands.
class MainWindow : public QWidget, public ModelObserver
{
    Q_OBJECT
public:
    static const QString kTitle;
    // The area the controls cover, in pixels; the frame comes on top.
    static const QSize kClientSize;

    enum class Page { General, FmPresets, Parameters, Equalizer, SoundEffects };

    // Shows `model`, which outlives the window; message boxes go to `messages`.
    MainWindow(EditorModel &model, MessageBoxes &messages);
    ~MainWindow() override;

    EditorModel &model() { return m_model; }
    MessageBoxes &messages() { return m_messages; }
    GeneralPage &general() const { return *m_general; }
    HintLine &hintLine() const { return *m_hints; }
    TimeMachine &timeMachine() const { return *m_timeMachine; }
    PlayerChooser &playerChooser() const { return *m_playerChooser; }
    // "Aide", as F1 and the menu's entry open it.
    void showHelp();
    EjectEntry &ejectEntry() const { return *m_ejectEntry; }

    void showPage(Page page);

    void changed(const ModelChange &change) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addHelp();
    void buildButtons();
    bool drawWhileWriting();
    void setButtonEnabled(QPushButton *button, bool enabled);
    QPushButton *shownPageButton() const;
    template<class PageWidget>
    PageWidget &madePage(PageWidget *&page);

    MessageBoxes &m_messages;
    EditorModel &m_model;

    QLabel *m_status = nullptr; // Label10
    QLabel *m_hintLabel = nullptr; // Label13
    QPushButton *m_write = nullptr; // enreg_orvex
    QPushButton *m_loadBackup = nullptr; // Command2
    QPushButton *m_end = nullptr; // fin
    QStackedWidget *m_pages = nullptr;
    GeneralPage *m_general = nullptr;
    FmPresetsPage *m_fmPresets = nullptr;
    ParametersPage *m_parameters = nullptr;
    EqualizerPage *m_equalizer = nullptr;
    SoundEffectsPage *m_soundEffects = nullptr;
    HintLine *m_hints = nullptr;
    TimeMachine *m_timeMachine = nullptr;
    PlayerChooser *m_playerChooser = nullptr;
    EjectEntry *m_ejectEntry = nullptr;
    bool m_shownOnce = false;
};

} // namespace orvex::ui
