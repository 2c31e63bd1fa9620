// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The French reasons a profile's line is refused for.
namespace orvex::text::profile {

inline constexpr const char *kNotAProfile =
        "ce n'est pas un profil : la première ligne doit être « %1 »";
inline constexpr const char *kNotAssignment = "« clé = valeur » attendu";
inline constexpr const char *kUnknownKey = "clé inconnue « %1 »";
inline constexpr const char *kNearKeys = "%1 ; clés proches : %2";
inline constexpr const char *kGivenTwice = "%1 est déjà donnée ligne %2";
inline constexpr const char *kRefusedValue =
        "valeur refusée pour %1 : « %2 » ; valeurs permises : %3";

} // namespace orvex::text::profile
