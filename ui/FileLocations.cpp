// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FileLocations.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/FileSystem.h"

namespace orvex::ui {

namespace {

const QString kDataFolderName = QStringLiteral("orvex-settings");

} // namespace

QString userDataFolder()
{
    // GenericDataLocation is $XDG_DATA_HOME or ~/.local/share, and
    // %LOCALAPPDATA% on Windows; AppDataLocation would add the organisation.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir::cleanPath(base + QLatin1Char('/') + kDataFolderName));
}

QString installedDataFolder(const QString &programFolder, const QString &relativeToProgram)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)
                                                    + QLatin1Char('/') + relativeToProgram));
}

} // namespace orvex::ui
