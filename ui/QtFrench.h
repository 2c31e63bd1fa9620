// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvex::ui {

// Loads Qt's own French texts (context menus, standard buttons, the command
// line's help) whatever the user's locale, since every text of the window is
// French. Looks in Qt's translations folder, then in "translations" beside
// the program (where a Windows installation carries them). Returns whether
// they were found; without them Qt's texts stay English.
bool installQtFrench();

} // namespace orvex::ui
