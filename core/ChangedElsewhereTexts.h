// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The status line when another program wrote the player's file while the
// window was open on it: reloaded when the window held no unwritten edits,
// otherwise the edits stay and the owner is told how to take the new content.
namespace orvex::text {

inline constexpr const char *kReloadedAfterAutoApply =
        "l'orvex a été mis à jour par l'application automatique du profil";
inline constexpr const char *kReloadedAfterOtherProgram =
        "l'orvex a été modifié par un autre programme";
inline constexpr const char *kEditsKeptAfterAutoApply =
        "l'orvex a été mis à jour par l'application automatique du profil : vos modifications ne "
        "sont pas écrites ; « lire orvex » charge son contenu";
inline constexpr const char *kEditsKeptAfterOtherProgram =
        "l'orvex a été modifié par un autre programme : vos modifications ne sont pas écrites ; "
        "« lire orvex » charge son contenu";

} // namespace orvex::text
