// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <ostream>

#include "core/Ejection.h"
#include "device/PlayerSource.h"
#include "orvexctl/Commands.h"
#include "orvexctl/PlayerTexts.h"
#include "orvexctl/Texts.h"

namespace orvex::control {

// Ejects one player: it looks for players, settles on a single one, hands it to an ejector and
// turns the report into an exit status. Extra arguments and an ambiguous choice end the command
// before an ejector is obtained. The report's message goes to the context's output on success and
// into the returned failure otherwise.
Outcome eject(Context &context)
{
    if (!context.options.arguments.empty())
        return usage(fill(text::control::kTooManyArguments, { "eject" }));
    SourceLook look = PlayerSource(context.options.device).look(context.fs);
    // Among several, the one ejected must be the one the user named.
    if (look.players.size() > 1 && !context.options.device) {
        std::string roots;
        for (const PlayerSeen &player : look.players)
            roots.append(roots.empty() ? "" : ", ").append(player.root);
        return failure(fill(text::players::kSeveralToEject,
                            { std::to_string(look.players.size()), roots }));
    }
    // Stays empty when the look found no player: ejectPlayer is called all the same, and its
    // report supplies the words.
    std::optional<PlayerSeen> player;
    if (!look.players.empty())
        player = std::move(look.players.back());
    const std::unique_ptr<Ejector> ejector =
            context.environment.ejector ? context.environment.ejector() : makeSystemEjector();
    const EjectReport report = ejectPlayer(context.fs, *ejector, player);
    if (!report.ejected)
        return failure(report.message);
    context.out << report.message << '\n';
    return kSuccess;
}

} // namespace orvex::control
