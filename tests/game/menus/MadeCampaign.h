/*
 * Builds a partly played campaign for the tests: the gauntlets are generated, then the first ones
 * are marked completed and given score cards.
 */
#pragma once

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/ScoreCard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace korvun::game::test {

/// A campaign of the presets sheet's maps with the first `won` maps won and `lost` more lost.
inline std::shared_ptr<Campaign> MadeCampaign(int32_t won, int32_t lost = 0, int32_t difficulty = 1)
{
    auto made = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), difficulty);
    made->campaignName = "Quiet Harvest";
    EXPECT_FALSE(made->GenerateGauntlets().HasError());
    // The sum must not exceed the generated gauntlets, as the index is unchecked. With `won` 2 and
    // `lost` 1, maps 0 and 1 win at turns 100 and 110, and map 2 loses at 120.
    for (int32_t i = 0; i < won + lost; ++i) {
        Gauntlet& map = *made->gauntlets[static_cast<size_t>(i)];
        map.completed = true;
        ScoreCard::EndValues values;
        values.gameturn = static_cast<float>(100 + 10 * i);
        values.authority = 50;
        map.scoreCard = std::make_shared<ScoreCard>(i < won, values, 0, ScoreCard::CustomReason::None);
    }
    if (lost > 0) made->hasLost = true;
    return made;
}

} // namespace korvun::game::test
