// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace orvex::ui {

// A Windows program without a console has no terminal to answer on: the help
// is a box, its options in a table so that their columns line up in any font.
// `description` says where the files live. Needs the application made.
void showHelpBox(const QString &description);

} // namespace orvex::ui
