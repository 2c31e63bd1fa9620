// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/History.h"
#include "orvexctl/Arguments.h"
#include "orvexctl/Output.h"

namespace orvex::control {

// Which kept states `history` lists and `restore` takes: the player's own
// and those that name no player; with --from SERIAL another player's too,
// with --from-any every one.
struct StateChoice
{
    std::optional<std::uint32_t> player; // the player's serial; none without one
    std::optional<std::uint32_t> from; // --from's
    bool any = false; // --from-any, or no player to judge by
};

std::variant<StateChoice, Failure>
stateChoice(const Options &options, std::optional<std::uint32_t> playerSerial, bool playerKnown);

// Whether `history` lists the entry: --from's player's states replace the
// player's own.
bool listed(const StateChoice &choice, const SettingsHistory::Entry &entry);
// Whether `restore` may take the entry.
bool takes(const StateChoice &choice, const SettingsHistory::Entry &entry);

// The player an entry came from, as the terminal names it: its serial, or
// « orvex inconnu » for an entry that names none.
std::string entryPlayer(const SettingsHistory::Entry &entry);

} // namespace orvex::control
