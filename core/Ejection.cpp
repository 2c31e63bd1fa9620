// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Ejection.h"

#include "core/PlayerChoiceTexts.h"
#include "core/TextFill.h"

namespace orvex {

namespace t = text::players;

std::string ejectMessage(const EjectResult &result)
{
    using Outcome = EjectResult::Outcome;
    switch (result.outcome) {
    case Outcome::Ejected:
        return t::kEjected;
    case Outcome::HeldBy:
        return filled(t::kHeldBy, { result.detail });
    case Outcome::NotADisk:
        return filled(t::kNotEjected, { filled(t::kNotADisk, { result.detail }) });
    case Outcome::NoTool:
        return filled(t::kNotEjected, { t::kNoUdisks });
    case Outcome::NoAnswer:
        return filled(t::kNotEjected, { t::kNoAnswerFromUdisks });
    case Outcome::Refused:
        break;
    }
    return filled(t::kNotEjected, { result.detail });
}

EjectReport ejectPlayer(FileSystem &fileSystem, Ejector &ejector,
                        const std::optional<PlayerSeen> &player)
{
    if (!player)
        return { false, t::kNothingToEject };
    {
        // Waits for a write of ours under way (the window's, a watch's):
        // the lock is let go at once, an open file would keep the drive busy.
        auto held = fileSystem.lockForRewrite(player->path, FileSystem::kRewriteLockWait);
        if (!held && held.error().code == ErrorCode::Busy)
            return { false, filled(t::kNotEjected, { t::kWriteInHand }) };
    }
    const EjectResult result = ejector.eject(player->root);
    return { result.outcome == EjectResult::Outcome::Ejected, ejectMessage(result) };
}

} // namespace orvex
