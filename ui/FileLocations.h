// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <QString>

#include "core/FileLocations.h"

namespace orvex::ui {

using orvex::chooseFileLocations;
using orvex::FileLocations;
using orvex::filesBesideProgram;

// The editor's folder in the user's data folder, by the platform's one rule
// (systemUserDataFolder). In the system's own form, without a trailing separator.
QString userDataFolder();

// The data folder of an installed program: `relativeToProgram` taken from
// `programFolder` ("/usr/bin" and "../share/orvex-settings" give
// "/usr/share/orvex-settings"). In the system's own form.
QString installedDataFolder(const QString &programFolder, const QString &relativeToProgram);

} // namespace orvex::ui
