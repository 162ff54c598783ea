#include "game/multiplayer/match/play/MultiplayerPerkSelector.h"

#include "game/app/perks/Perk.h"

#include "foundation/core/Log.h"

namespace korvun::game {

MultiplayerPerkSelector::MultiplayerPerkSelector(
    std::vector<const Staff*> staff, int32_t matchDifficulty, std::span<const Perk* const> table)
    : ChallengePerkSelector(std::move(staff), table)
    , difficulty(matchDifficulty)
{
}

void MultiplayerPerkSelector::UpdateExclusions(const Perk& selected, Picker& picker)
{
    // The base shuts out every block group that exists; a name that matches none is a fault of the perk table.
    ChallengePerkSelector::UpdateExclusions(selected, picker);
    for (const std::string& block : selected.perk_block_challenge)
        if (!HasBlockGroup(block))
            korvun::engine::Log::Error(
                "Bad perk block found for perk with ident {0} on perk {1}", selected.ident, block);
}

} // namespace korvun::game
