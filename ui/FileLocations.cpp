// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FileLocations.h"

#include <QDir>

#include "platform/FileSystem.h"

namespace orvex::ui {

QString userDataFolder()
{
    // The platform's rule, which orvexctl and the history follow too.
    return QString::fromStdString(systemUserDataFolder());
}

QString installedDataFolder(const QString &programFolder, const QString &relativeToProgram)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)
                                                    + QLatin1Char('/') + relativeToProgram));
}

} // namespace orvex::ui
