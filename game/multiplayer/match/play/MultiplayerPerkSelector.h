#pragma once

#include "game/campaign/launch/ChallengePerkSelector.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

/// The perk draw of a co-operative match's generated maps: the challenge draw, which also reports a perk whose
/// challenge blocks name a group the table lacks.
class MultiplayerPerkSelector : public ChallengePerkSelector {
public:
    MultiplayerPerkSelector(
        std::vector<const Staff*> staff, int32_t matchDifficulty, std::span<const Perk* const> table = {});

    void UpdateExclusions(const Perk& selected, Picker& picker) override;

    int32_t difficulty = 0;
};

} // namespace korvun::game
