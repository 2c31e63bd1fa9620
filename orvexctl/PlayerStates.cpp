// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orvexctl/PlayerStates.h"

#include "orvexctl/PlayerTexts.h"

namespace orvex::control {

namespace t = text::players;

// Settles once, from the options and the player at hand, whose kept states count, and then judges
// history entries by that choice. With no known player every entry qualifies, yet a --from that
// cannot be read as a serial is still refused.
std::variant<StateChoice, Failure>
stateChoice(const Options &options, std::optional<std::uint32_t> playerSerial, bool playerKnown)
{
    StateChoice choice { playerSerial, std::nullopt, options.has(kFromAny) || !playerKnown };
    if (options.from) {
        choice.from = serialFromText(*options.from);
        if (!choice.from)
            return usage(fill(t::kBadSerial, { *options.from }));
    }
    return choice;
}

bool listed(const StateChoice &choice, const SettingsHistory::Entry &entry)
{
    if (choice.any)
        return true;
    return mayBeFrom(entry, choice.from ? choice.from : choice.player);
}

// Wider than listed(): --from adds a player here instead of replacing one. With player 1234-ABCD
// and --from 5678-EF01, an entry of 1234-ABCD may be taken though the list is judged by 5678-EF01.
bool takes(const StateChoice &choice, const SettingsHistory::Entry &entry)
{
    return choice.any || mayBeFrom(entry, choice.player)
            || (choice.from && entry.serial == choice.from);
}

std::string entryPlayer(const SettingsHistory::Entry &entry)
{
    return entry.serial ? serialText(*entry.serial) : std::string(t::kUnknownPlayer);
}

} // namespace orvex::control
