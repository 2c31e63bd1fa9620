// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "core/EditorModel.h"
#include "platform/Ejector.h"

class QAction;

namespace orvex::ui {

class MainWindow;

// The menu entry « Éjecter l'orvex » (Ctrl+E): the player the window edits
// is unmounted and powered off once no write is in hand, and the status
// line says whether it may be unplugged.
class EjectEntry : public QObject
{
    Q_OBJECT
public:
    EjectEntry(MainWindow &window, EditorModel &model, FileSystem &fileSystem);

    QAction *action() const { return m_action; }
    // The system's ejector, unless a test gives another.
    void setEjector(std::function<std::unique_ptr<Ejector>()> make)
    {
        m_makeEjector = std::move(make);
    }
    void eject();

private:
    MainWindow &m_window;
    EditorModel &m_model;
    FileSystem &m_fs;
    QAction *m_action;
    std::function<std::unique_ptr<Ejector>()> m_makeEjector;
};

} // namespace orvex::ui
