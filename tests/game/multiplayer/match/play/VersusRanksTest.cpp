// Competitive ranks: the tier a rank stands in, the provisional loss a ranked match stores at its start, and the
// result booked at its end, as the player's settings keep them.

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VersusDifficultyTier.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/VersusRankBook.h"
#include "game/world/Simulator.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;

TEST(VersusRanks, ARankStandsInTheLastTierItsLowerBoundReaches)
{
    struct Case {
        int32_t rank;
        int32_t badge;
        int32_t difficulty;
        int32_t tier;
        const char* ident;
    };
    const Case cases[] = {
        { 799, 1, 0, VersusTier::E, "Casual - E" },
        { 1200, 2, 0, VersusTier::A, "Casual - A" },
        { 1550, 3, 1, VersusTier::C, "Normal - C" },
        { 2999, 6, 3, VersusTier::A, "Mega Brutal - A" },
        { 3000, 6, 3, VersusTier::ULTRA, "Ultra Mega Brutal 0" },
        { 3150, 6, 3, VersusTier::ULTRA, "Ultra Mega Brutal 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        const VersusManager::TierBundle tier = VersusManager::GetTierForRank(c.rank);
        EXPECT_EQ(tier.badge, c.badge);
        EXPECT_EQ(tier.difficulty, c.difficulty);
        EXPECT_EQ(tier.tier, c.tier);
        EXPECT_EQ(tier.GetIdent(), c.ident);
        // The tier table and the constants' names read one list of tiers.
        if (c.tier != VersusTier::ULTRA) {
            EXPECT_NE(std::string(c.ident).find(" - " + VersusTier::ByName(c.tier)), std::string::npos);
        }
    }
    EXPECT_EQ(VersusManager::Table().size(), 21u);
    EXPECT_EQ(VersusManager::TierBundle::GetTierDifference(
                  VersusManager::GetTierForRank(1000), VersusManager::GetTierForRank(1700)),
        7);
}

TEST(VersusRanks, ATiersHandicapComesFromItsDifficultysTablesAndAnUnknownDifficultyHasNone)
{
    struct Case {
        int32_t difficulty;
        int32_t tier;
        int32_t kept; ///< The tier after clamping.
        float income, auth, shock, rebels;
    };
    const Case cases[] = {
        { 0, 0, 0, 0.06f, 4.0f, 4.0f, 0.0f }, { 1, 2, 2, 0.04f, 3.0f, 3.0f, -0.15f },
        { 2, 3, 3, 0.02f, 1.0f, 2.0f, -0.06f }, { 3, 5, 5, 0.0f, 0.0f, 0.0f, 0.0f }, // Mega Brutal's ultra tier
        { 3, 9, 5, 0.0f, 0.0f, 0.0f, 0.0f }, // clamped
        { 1, 5, 5, 0.0f, 0.0f, 0.0f, 0.0f }, // no ultra entry below Mega Brutal
        { 7, 1, 0, 0.0f, 0.0f, 0.0f, 0.0f }, // no such difficulty: an empty record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << "/" << c.tier);
        const VersusDifficultyTier record = VersusDifficultyTier::CreateDifficultyTier(c.difficulty, c.tier);
        EXPECT_EQ(record.tier, c.kept);
        EXPECT_FLOAT_EQ(record.income_modifier(), c.income);
        EXPECT_FLOAT_EQ(record.starting_auth_mod(), c.auth);
        EXPECT_FLOAT_EQ(record.invasion_shock_mod(), c.shock);
        EXPECT_FLOAT_EQ(record.starting_rebel_mod(), c.rebels);
    }
}

TEST(VersusRanks, ACompetitiveRegionEarnsItsTiersHandicapOnTopOfItsGovernorsIncome)
{
    struct Case {
        int32_t difficulty;
        int32_t tier;
        const Partner* governor;
        float handicap; ///< The tier's income modifier.
    };
    const Case cases[] = {
        { 0, 0, nullptr, 0.06f }, // Casual E, the largest handicap of its difficulty, the default governor
        { 1, 2, &Partner::TankCommander(), 0.04f }, // Normal C, with a governor's own 6%
        { 2, 4, &Partner::Smuggler(), 0.0f }, // Brutal A: none, the governor's -4% stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << "/" << c.tier);
        // The same match launched without a handicap, and with the tier's.
        float governor = 0.0f; // the income modifier of the governor the game plays with
        const auto region = [&](bool handicapped) {
            std::shared_ptr<LaunchData> launch = test::MatchLaunch(true);
            launch->difficulty = c.difficulty;
            launch->partner = c.governor;
            if (handicapped)
                launch->multiplayerMetadata->difficultyTier
                    = VersusDifficultyTier::CreateDifficultyTier(c.difficulty, c.tier);
            test::FixtureWorld fixture(launch);
            const Partner* playing = fixture.world->launch().partner;
            governor = playing != nullptr ? playing->partnerIncomeMod : 0.0f;
            return std::pair { fixture.Region().max_authority_income, fixture.Region().base_pot_turn_increase };
        };
        const auto [plainIncome, plainIncrease] = region(false);
        const auto [income, increase] = region(true);
        const float ratio = (1.0f + c.handicap + governor) / (1.0f + governor);
        EXPECT_NEAR(income, plainIncome * ratio, 1e-5f);
        EXPECT_NEAR(increase, plainIncrease * ratio, 1e-6f);
    }
    // A co-operative match plays without a handicap, whatever its governor brings.
    std::shared_ptr<LaunchData> coop = test::MatchLaunch(false);
    coop->partner = &Partner::TankCommander();
    std::shared_ptr<LaunchData> alone = test::FixtureLaunch(0, &Partner::TankCommander());
    EXPECT_FLOAT_EQ(test::FixtureWorld(coop).Region().base_pot_turn_increase,
        test::FixtureWorld(alone).Region().base_pot_turn_increase);
}

TEST(VersusRanks, ARankedMatchStoresAProvisionalLossAndItsSettledEndBooksTheResultByTheShareOfTheGamePlayed)
{
    MatchRig rig(true);
    GameSettings& settings = App::sharedSettings();
    const int32_t start = rig.driver->ranks().start;
    ASSERT_GE(start, 0);
    EXPECT_EQ(settings.versus_rank, std::max(VersusRankBook::VERSUS_MIN_RANK, start - 100)) << "leaving keeps a loss";
    // Won at turn 155 against a player of no rank (the lowest tier): half the change of a full game.
    Simulator::SetGameturn(155);
    rig.FromPeer("ForceVersusWinLose", { true });
    ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceiveOpponentVersusRank"].empty(); }));
    const int32_t apart = VersusManager::TierBundle::GetTierDifference(
        VersusManager::GetTierForRank(start), VersusManager::GetTierForRank(0));
    const int32_t change = static_cast<int32_t>(std::nearbyint(0.5f * static_cast<float>(130 - apart)));
    EXPECT_EQ(settings.versus_rank, start + change);
    EXPECT_EQ(settings.versus_win_streak, 1);
    EXPECT_EQ(settings.versus_win_count, 1);
    EXPECT_EQ(settings.versus_best_rank, start + change);
    EXPECT_EQ(rig.fixture.world->playerScoreCard->skillChange, change);
    EXPECT_EQ(rig.peer.calls["ReceiveOpponentVersusRank"][0], (PacketValues { start + change }));
    // The other player's new rank, as it tells it.
    rig.FromPeer("ReceiveOpponentVersusRank", { 1234 });
    EXPECT_EQ(rig.driver->ranks().opponentAfter, 1234);
}

TEST(VersusRanks, TheBookOfARankLosesAndWinsWithinItsBounds)
{
    MatchRig rig(true); // the player's settings
    GameSettings& settings = App::sharedSettings();
    struct Case {
        int32_t rank;
        int32_t streak;
        bool win;
        int32_t turn;
        int32_t provisional;
        int32_t after;
    };
    const Case cases[] = {
        { 1000, 0, false, 300, 900, 900 },
        { 550, 0, false, 300, 500, 450 }, // the start never goes below 500, the end may
        { 50, 0, false, 300, 500, 0 }, { 1000, 0, true, 5, 900, 1000 }, // within the first ten turns nothing changes
        { 3100, 0, false, 300, 2900, 2900 }, { 3100, 4, true, 300, 2900, 3300 }, // capped at 200 from the ultra tier
        { 1000, 9, true, 300, 900, 1300 }, // capped at 300
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + (c.win ? " won" : " lost"));
        settings.versus_rank = c.rank;
        settings.versus_win_streak = c.streak;
        VersusRankBook book(settings);
        book.SetupVersus(false);
        EXPECT_EQ(settings.versus_rank, c.provisional);
        EXPECT_EQ(book.ChangeVersusRank(c.win, c.rank, c.turn), c.after - c.rank);
        EXPECT_EQ(settings.versus_rank, c.after);
        EXPECT_EQ(settings.versus_win_streak, c.win ? c.streak + 1 : 0);
    }
    // A friends-only lobby is not ranked.
    settings.versus_rank = 1000;
    VersusRankBook friends(settings);
    friends.SetupVersus(true);
    EXPECT_EQ(settings.versus_rank, 1000);
    EXPECT_EQ(friends.ChangeVersusRank(true, 1000, 300), 0);
}

TEST(VersusRanks, TheDevelopersToolsBookAResultAtOnceFromTheStoredRecordAndTheSettingsFileKeepsIt)
{
    MatchRig rig(true); // the persistent folder
    struct Case {
        const char* what;
        int32_t rank;
        int32_t streak;
        int32_t best;
        bool win;
        int32_t opponent;
        int32_t after;
        int32_t best_after;
    };
    // 1500 is Normal C; 1700 Normal A two tiers up, 800 Casual E seven tiers down.
    const Case cases[] = {
        { "a first win between near tiers", 1500, 0, 1500, true, 1700, 1500 + 20 - 2 + 110, 1628 },
        { "a long streak is capped at 200", 1500, 9, 1900, true, 1500, 1700, 1900 },
        { "a win far above the other gains less", 1500, 0, 0, true, 800, 1500 + 20 - 7 + 110, 1623 },
        { "a loss costs 100 and ends the streak", 1500, 4, 1600, false, 1700, 1400, 1600 },
        { "a loss never goes below 0", 60, 2, 900, false, 1700, 0, 900 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::LogCapture log;
        {
            GameSettings settings("versus_debug.bin");
            settings.versus_rank = c.rank;
            settings.versus_win_streak = c.streak;
            settings.versus_best_rank = c.best;
            settings.versus_win_count = 3;
            EXPECT_EQ(MultiplayerController::DebugChangeVersusRank(settings, c.win, c.opponent), c.after - c.rank);
            ASSERT_FALSE(settings.Flush().HasError());
        }
        // The next start reads the booked record.
        const GameSettings reread("versus_debug.bin");
        EXPECT_EQ(reread.versus_rank, c.after);
        EXPECT_EQ(reread.versus_win_streak, c.win ? c.streak + 1 : 0);
        EXPECT_EQ(reread.versus_win_count, c.win ? 4 : 3);
        EXPECT_EQ(reread.versus_best_rank, c.best_after);
        EXPECT_TRUE(log.Contains("Debug", "MY NEW RANK: " + std::to_string(c.after)));
        EXPECT_EQ(log.CountContaining("Debug", "TIER DIFF: "), c.win ? 1 : 0);
    }
}

} // namespace
} // namespace korvun::game
