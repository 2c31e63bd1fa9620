// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Editor.h"

#include <QCoreApplication>
#include <QLocale>

namespace orvex::ui {

// Joins the station list and the model. The list comes first because the model takes its address;
// the decimal separator is passed as a function that reads the default locale when called.
Editor::Editor(FileSystem &fileSystem, MessageSink &messages, const FileLocations &files)
    : m_stations(fileSystem, files.stationList, [] { QCoreApplication::processEvents(); }),
      m_model(fileSystem, messages, &m_stations)
{
    m_model.transfers().setBackupFolder(files.backupFolder);
    m_model.setDecimalSeparator([] { return QLocale().decimalPoint().toStdString(); });
}

} // namespace orvex::ui
