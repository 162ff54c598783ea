#include "game/campaign/ScoreCard.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

// This program links the campaign library without the world's: a card that reached into the world's code
// would not link here.
TEST(ScoreCardTest, ACardKeepsTheStandingItWasMadeFromAndItsEnding)
{
    struct Case {
        bool win;
        ScoreCard::Standing standing;
        int32_t wait;
        ScoreCard::CustomReason reason;
    };
    const Case cases[] = {
        { true, { 3, 120 }, 5, ScoreCard::CustomReason::None },
        { false, { 0, 7 }, 4, ScoreCard::CustomReason::VipDestroyed },
        { false, { 2, 0 }, 0, ScoreCard::CustomReason::CampaignForfeit },
    };
    for (const Case& c : cases) {
        const ScoreCard card(c.win, c.standing, c.wait, c.reason);
        SCOPED_TRACE(CustomReasonName(c.reason));
        EXPECT_EQ(card.gameWin, c.win);
        EXPECT_EQ(card.difficulty, c.standing.difficulty);
        EXPECT_FLOAT_EQ(card.gameturn, static_cast<float>(c.standing.gameturn));
        EXPECT_EQ(card.turns_to_wait, c.wait);
        EXPECT_EQ(card.reason, c.reason);
    }
}

} // namespace
} // namespace korvun::game
