/*
 * Checks how a finished game's end values become a score, and that the finished card survives a
 * save. The constructor does the whole calculation, so each test fills a Values, builds a card and
 * reads its fields. An ordinary game adds up six parts; a challenge seed or a match in the values
 * selects a different formula based on speed. Cheats, arcade and the pair's bonus then change the
 * result.
 */
#include "game/campaign/ScoreCard.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// This program links the campaign library without the world's: a card that reached into the world's code
// would not link here.
namespace korvun::game::test {
namespace {

using Difficulty = korvun::engine::Difficulty;
using Reason = ScoreCard::CustomReason;
using Values = ScoreCard::EndValues;

/// A region at the end of a game: full peace, supporters and stability, a reputation of 100, 100 turns, Normal.
Values FullRegion()
{
    Values values;
    values.negotiation_peace_perc = 1.0f;
    values.gov_supporter_perc = 1.0f;
    values.stability_perc = 1.0f;
    values.authority = 100.0f;
    values.gameturn = 100.0f;
    values.difficulty = Difficulty::Normal;
    return values;
}

// The 5 is the number of turns to wait and goes onto the card unchanged; it takes no part in the
// score.
ScoreCard Won(const Values& values)
{
    return ScoreCard(true, values, 5, Reason::None);
}

ScoreCard Lost(const Values& values)
{
    return ScoreCard(false, values, 2, Reason::None);
}

TEST(ScoreCard, ASinglePlayerScoreIsTheSumOfItsSixParts)
{
    // The parts are 100 x 1 for peace, 1000 x 1 for supporters, 100 x 1 for stability, 100 x 5 for
    // reputation, 200 - 100 / 5 = 180 for length and 100 x 10 for Normal, together 2880.
    const ScoreCard won = Won(FullRegion());
    EXPECT_FLOAT_EQ(won.negotiation_peace_perc_SCORE, 100.0f);
    EXPECT_FLOAT_EQ(won.gov_supporter_perc_SCORE, 1000.0f);
    EXPECT_FLOAT_EQ(won.stability_perc_SCORE, 100.0f);
    EXPECT_FLOAT_EQ(won.authority_SCORE, 500.0f);
    EXPECT_FLOAT_EQ(won.gameturn_SCORE, 180.0f);
    EXPECT_FLOAT_EQ(won.difficulty_SCORE, 1000.0f);
    EXPECT_FLOAT_EQ(won.score, 2880.0f);
    EXPECT_TRUE(won.gameWin);
    EXPECT_EQ(won.turns_to_wait, 5);
    EXPECT_FLOAT_EQ(won.authority, 100.0f);
    EXPECT_EQ(won.difficulty, Difficulty::Normal);
    EXPECT_EQ(won.challengeSeed, std::nullopt);

    // A long loss: the length part stops at 150 and a loss earns nothing for its difficulty.
    Values late = FullRegion();
    // A loss earns a tenth of its turns instead of losing a fifth of them from 200. 2000 turns
    // would give 200, so the cap of 150 takes hold.
    late.gameturn = 2000.0f;
    const ScoreCard lost = Lost(late);
    EXPECT_FLOAT_EQ(lost.gameturn_SCORE, 150.0f);
    EXPECT_FLOAT_EQ(lost.difficulty_SCORE, 0.0f);
    EXPECT_FLOAT_EQ(lost.score, 100.0f + 1000.0f + 100.0f + 500.0f + 150.0f);
}

TEST(ScoreCard, EachDifficultyWeighsTheReputationOfAWinByItsFactor)
{
    struct Case {
        // A plain integer, which lets the last case pass 4, a value beyond the named difficulties.
        int32_t difficulty;
        float factor;
    };
    // Past the table the hardest factor holds.
    const std::vector<Case> cases { { Difficulty::Casual, 2.0f }, { Difficulty::Normal, 10.0f },
        { Difficulty::Brutal, 100.0f }, { Difficulty::MegaBrutal, 1000.0f }, { 4, 1000.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Values values = FullRegion();
        values.difficulty = c.difficulty;
        // The reputation is 100 in each case, so Casual gives 200 and Mega Brutal 100000.
        EXPECT_FLOAT_EQ(Won(values).difficulty_SCORE, 100.0f * c.factor);
    }
}

TEST(ScoreCard, AVeryHighScoreGrowsOnlyWithTheRootOfItsExcess)
{
    // 597 x 5 + 597 x 1000 + (200 - 925 / 5) = 600000 on Mega Brutal.
    Values values;
    // The three percentages keep their defaults and must add nothing, or the sum would miss
    // 600000.
    values.authority = 597.0f;
    values.gameturn = 925.0f;
    values.difficulty = Difficulty::MegaBrutal;
    const ScoreCard card = Won(values);
    // The first 500000 count in full and the excess of 100000 shrinks to its root, about 316.2.
    // The root is taken after the rounding up, so the score keeps its fraction.
    EXPECT_FLOAT_EQ(card.score, 500000.0f + std::sqrt(100000.0f));
    EXPECT_NE(card.score, std::ceil(card.score)) << "not rounded a second time";
}

TEST(ScoreCard, AWeeklyChallengeScoresFastWinsAndKeepsItsSeed)
{
    // Setting the seed is what selects the challenge formula; the other values are those of
    // FullRegion. 125 turns suit hand calculation, because 125^(2/3) is exactly 25.
    const auto challenge = [](bool win, float authority, int32_t difficulty, float turns) {
        Values values = FullRegion();
        values.authority = authority;
        values.difficulty = difficulty;
        values.gameturn = turns;
        values.challengeSeed = 4242;
        return ScoreCard(win, values, 0, Reason::None);
    };
    const ScoreCard win = challenge(true, 100.0f, Difficulty::Normal, 125.0f);
    EXPECT_EQ(win.challengeSeed, std::optional<int32_t>(4242));
    // 100^0.2 x 300000 / 125^(2/3) = 2.5119 x 300000 / 25
    EXPECT_NEAR(win.score, std::ceil(std::pow(100.0, 0.2) * 300000.0 / 25.0), 1.0);
    // A challenge score is rounded up to a whole number.
    EXPECT_EQ(win.score, std::ceil(win.score));
    // Reputation counts between 1 and 100 only.
    EXPECT_EQ(challenge(true, 0.5f, Difficulty::Normal, 125.0f).score,
        challenge(true, 1.0f, Difficulty::Normal, 125.0f).score);
    // A reputation of 400 is cut to 100, so it scores the same as the first win.
    EXPECT_EQ(challenge(true, 400.0f, Difficulty::Normal, 125.0f).score, win.score);
    // A loss counts 5000 turns more and no reputation.
    const ScoreCard loss = challenge(false, 90.0f, Difficulty::Normal, 100.0f);
    EXPECT_EQ(loss.score, challenge(false, 2.0f, Difficulty::Normal, 100.0f).score);
    // 100 + 5000 = 5100 turns, and 5100^(2/3) is about 296.3, which gives a score near 1013.
    EXPECT_NEAR(loss.score, std::ceil(300000.0 / std::pow(5100.0, 2.0 / 3.0)), 1.0);
    // Brutal and harder quadruple it.
    for (const int32_t hard : { Difficulty::Brutal, Difficulty::MegaBrutal })
        EXPECT_NEAR(challenge(true, 100.0f, hard, 125.0f).score, 4.0f * win.score, 4.0f) << hard;
    // Casual and Normal weigh the same in a challenge, unlike in the ordinary sum.
    EXPECT_EQ(challenge(true, 100.0f, Difficulty::Casual, 125.0f).score, win.score);
    // A win on turn 0 still scores a number.
    EXPECT_TRUE(std::isfinite(challenge(true, 100.0f, Difficulty::Normal, 0.0f).score));
}

TEST(ScoreCard, ATwoPlayerGameWeighsBothDifficultiesAndThePairsBonus)
{
    // Filling in the match selects the two-player formula. Its first member is the bonus and its
    // second the other player's difficulty.
    const auto match = [](int32_t own, int32_t other, float bonus) {
        Values values = FullRegion();
        values.difficulty = own;
        values.gameturn = 125.0f;
        values.match = ScoreCard::Match { bonus, other };
        return Won(values);
    };
    // Worked through, 2 x 50^0.2 x 300000 / 25 is about 52481.
    const ScoreCard normal = match(Difficulty::Normal, Difficulty::Normal, 1.0f);
    // Weight 1 + 1; reputation 100 counts half.
    EXPECT_NEAR(normal.score, std::ceil(2.0 * std::pow(50.0, 0.2) * 300000.0 / 25.0), 1.0);
    // A Normal pair weighs 2, so six times its score means that Brutal and Mega Brutal weigh 12
    // together. The margin of 6 covers the rounding, since six times a rounded-up score can lie
    // almost 6 above the exact product.
    EXPECT_NEAR(match(Difficulty::Brutal, Difficulty::MegaBrutal, 1.0f).score, 6.0f * normal.score, 6.0f);
    EXPECT_FLOAT_EQ(match(Difficulty::Normal, Difficulty::Normal, 1.3f).score, 1.3f * normal.score)
        << "the bonus multiplies after the rounding";
}

TEST(ScoreCard, GameModifiersMakeTheScoreNegativeAndArcadeTakesThirtyPercentOff)
{
    Values cheated = FullRegion();
    cheated.cheats = true;
    // The size of the score stays the same and its sign alone changes, so the points remain
    // readable on a cheated card.
    EXPECT_FLOAT_EQ(Won(cheated).score, -2880.0f);
    EXPECT_TRUE(Won(cheated).cheats);
    Values arcade = FullRegion();
    arcade.arcade = true;
    EXPECT_FLOAT_EQ(Won(arcade).score, 2880.0f * 0.7f);
    arcade.cheats = true;
    // Both changes apply together: 2880 x 0.7 = 2016, made negative.
    EXPECT_FLOAT_EQ(Won(arcade).score, -2880.0f * 0.7f);
}

TEST(ScoreCard, AWonSpeedRunBeatingTheGovernorsBestIsMarked)
{
    struct Case {
        const char* name;
        bool win;
        bool speedrun;
        // The governor's best number of turns so far, with -1 for none. FullRegion ends on turn
        // 100, so 101 is beaten and 100 is merely equalled, which is not enough.
        int32_t best;
        bool marked;
    };
    const std::vector<Case> cases {
        { "first speed run won", true, true, -1, true },
        { "faster than the best", true, true, 101, true },
        { "as fast as the best", true, true, 100, false },
        { "a lost speed run", false, true, -1, false },
        { "not a speed run", true, false, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values = FullRegion();
        values.speedrun = c.speedrun;
        values.bestSpeedrun = c.best;
        EXPECT_EQ(ScoreCard(c.win, values, 0, Reason::None).new_best_speed, c.marked);
    }
}

TEST(ScoreCard, TwoFinishedGamesGiveTheirHandWorkedParts)
{
    struct Game {
        const char* name;
        bool win;
        Values values;
        // The expected six parts in the order in which the card adds them, followed by the rounded
        // total.
        float peace, supporters, stability, reputation, length, difficulty, score;
    };
    Values won;
    won.negotiation_peace_perc = 0.62f;
    won.gov_supporter_perc = 0.48f;
    won.stability_perc = 0.71f;
    won.authority = 64.0f;
    won.gameturn = 233.0f;
    won.difficulty = Difficulty::Brutal;
    won.dollar_currency = 12.5f;
    Values lost;
    lost.negotiation_peace_perc = 0.1f;
    lost.gov_supporter_perc = 0.25f;
    // Stability may be negative and then takes points away, here 5.
    lost.stability_perc = -0.05f;
    lost.authority = 12.0f;
    lost.gameturn = 87.0f;
    lost.difficulty = Difficulty::Casual;
    // Won: 62 + 480 + 71 + 64 x 5 + (200 - 233 / 5) + 64 x 100 = 7486.4, rounded up.
    // Lost: 10 + 250 - 5 + 12 x 5 + 87 / 10, nothing for the difficulty = 323.7, rounded up.
    const Game games[] = {
        { "won on Brutal", true, won, 62.0f, 480.0f, 71.0f, 320.0f, 153.4f, 6400.0f, 7487.0f },
        { "lost on Casual", false, lost, 10.0f, 250.0f, -5.0f, 60.0f, 8.7f, 0.0f, 324.0f },
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        const ScoreCard card(game.win, game.values, game.win ? 5 : 2, Reason::None);
        // The parts are not rounded, so they are compared within a small margin. The score below
        // is a whole number after rounding up and is compared exactly.
        EXPECT_NEAR(card.negotiation_peace_perc_SCORE, game.peace, 1e-3f);
        EXPECT_NEAR(card.gov_supporter_perc_SCORE, game.supporters, 1e-3f);
        EXPECT_NEAR(card.stability_perc_SCORE, game.stability, 1e-3f);
        EXPECT_NEAR(card.authority_SCORE, game.reputation, 1e-3f);
        EXPECT_NEAR(card.gameturn_SCORE, game.length, 1e-3f);
        EXPECT_NEAR(card.difficulty_SCORE, game.difficulty, 1e-3f);
        EXPECT_EQ(card.score, game.score);
        EXPECT_EQ(card.gameWin, game.win);
        EXPECT_EQ(card.turns_to_wait, game.win ? 5 : 2);
    }
}

/// The card written into a save of that version and read back from it.
ScoreCard ThroughASave(const ScoreCard& card, korvun::engine::SerializationVersion version)
{
    // The version given here decides which fields are written, which lets one card be saved in
    // both a new and an old layout.
    korvun::engine::SaveContext save(version, false);
    save.Chapter("card");
    // Serialize is called on a copy because the card passed in is const.
    ScoreCard written = card;
    written.Serialize(save, korvun::engine::Phase::Saving);
    // Reads straight from the save context, with no file between. The chapter is opened under the
    // same name as when saving, before the card is read.
    korvun::engine::LoadContext load(save);
    load.Chapter("card");
    return ScoreCard(load);
}

TEST(ScoreCard, ACardReadBackFromASaveEqualsTheCardWrittenUpToItsVersion)
{
    Values values = FullRegion();
    values.dollar_currency = 41.5f;
    // No best speed run is set, so this win counts as a new best and the flag has something to
    // prove after loading.
    values.speedrun = true;
    values.challengeSeed = 77;
    // The wait of 4, the reason and the currency of 41.5 all differ from what an old save falls
    // back to, so a field lost on the way cannot go unnoticed.
    const ScoreCard card(true, values, 4, Reason::LipDestroyedDidStart);
    const ScoreCard back = ThroughASave(card, korvun::engine::SerializationVersion::V47_SIMPLIFICATION);
    EXPECT_EQ(back.gameWin, card.gameWin);
    EXPECT_EQ(back.score, card.score);
    EXPECT_EQ(back.gameturn_SCORE, card.gameturn_SCORE);
    EXPECT_EQ(back.difficulty_SCORE, card.difficulty_SCORE);
    EXPECT_EQ(back.authority, card.authority);
    EXPECT_EQ(back.difficulty, card.difficulty);
    EXPECT_EQ(back.turns_to_wait, 4);
    EXPECT_EQ(back.reason, Reason::LipDestroyedDidStart);
    EXPECT_EQ(back.dollar_currency, 41.5f);
    EXPECT_TRUE(back.new_best_speed);
    EXPECT_EQ(back.challengeSeed, std::nullopt) << "the seed is not saved";

    // A V3 save keeps the score but lacks the later fields, which must come back as 0, None and
    // false and not as leftover values.
    const ScoreCard old = ThroughASave(card, korvun::engine::SerializationVersion::V3);
    EXPECT_EQ(old.score, card.score);
    EXPECT_EQ(old.turns_to_wait, 0);
    EXPECT_EQ(old.reason, Reason::None);
    EXPECT_EQ(old.dollar_currency, 0.0f);
    EXPECT_FALSE(old.new_best_speed);
    EXPECT_EQ(CustomReasonOfName("vsdefeat"), std::optional<Reason>(Reason::VSDefeat)) << "names read in any case";
    // A name that matches no reason gives an empty optional, not Reason::None.
    EXPECT_EQ(CustomReasonOfName("Victory"), std::nullopt);
}

} // namespace
} // namespace korvun::game::test
