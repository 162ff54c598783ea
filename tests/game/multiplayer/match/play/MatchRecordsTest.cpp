// The match's records kept apart from the transport: its receipts, the integrity check, the other region's
// summary and the co-operative lobby's generated offer.

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerCoopLaunchDataGenerator.h"
#include "game/multiplayer/match/play/MultiplayerPacketReceiptManager.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace korvun::game {
namespace {

TEST(MatchRecords, AReceiptCountsOnlyOnceExpectedAndStaysReceived)
{
    MultiplayerPacketReceiptManager receipts;
    receipts.ReceiveReceipt(0); // before it was expected: not kept
    receipts.StoreExpectedReceipt(ReceiptName::MinimapInitialise);
    EXPECT_FALSE(receipts.HasReceivedReceipt(ReceiptName::MinimapInitialise));
    for (const int32_t outOfBounds : { -1, 3, 99 })
        receipts.ReceiveReceipt(outOfBounds);
    EXPECT_FALSE(receipts.HasReceivedReceipt(ReceiptName::MinimapInitialise));
    receipts.ReceiveReceipt(0);
    EXPECT_TRUE(receipts.HasReceivedReceipt(ReceiptName::MinimapInitialise));
    receipts.StoreExpectedReceipt(ReceiptName::MinimapInitialise); // registering again does not reset it
    EXPECT_TRUE(receipts.HasReceivedReceipt(ReceiptName::MinimapInitialise));
    EXPECT_FALSE(receipts.HasReceivedReceipt(ReceiptName::InitialisedZones)); // never registered
}

/// The integrity check of a region on its own; the game's clock starts again after it.
struct IntegrityRig {
    ~IntegrityRig() { Simulator::SetGameturn(0); }
    test::FixtureWorld fixture;
    SteamNetworkManager unjoined; // sends nothing
    MultiplayerCheatDetector check { *fixture.world, unjoined };
};

TEST(MatchRecords, TheIntegrityCheckLeavesGiftsAndDropsOutAndReportsEachKindOnce)
{
    IntegrityRig rig;
    MultiplayerCheatDetector& check = rig.check;
    WorldSimulation& region = rig.fixture.Region();
    Simulator::SetGameturn(MultiplayerCheatDetector::kFirstJudgedTurn);
    struct Step {
        float money;
        float gifted;
        bool moneyJump;
    };
    const Step steps[] = {
        { 50.0f, 0.0f, false }, // the first check from nothing: a start's money is no jump
        { 450.0f, 400.0f, false }, // gifts received do not count
        { 10.0f, 0.0f, false }, // a drop never counts
        { 400.0f, 0.0f, true }, { 900.0f, 0.0f, true }, // the second jump reports nothing new
    };
    for (const Step& step : steps) {
        region.dollar_currency = step.money;
        region.gifted_amount_diff = step.gifted;
        check.CheckForCheating();
        EXPECT_EQ(check.cheatDollars.isCheating, step.moneyJump) << step.money;
        EXPECT_EQ(region.gifted_amount_diff, 0.0f); // the gift counter restarts at every check
    }
    EXPECT_EQ(check.cheatDollars.newFunds, 390.0f); // the first jump's size stays
    EXPECT_TRUE(check.AnyCheatDetected());
}

/// One check of the region: its turn, money and popular support then, and whether each kind of jump stands.
struct CheckStep {
    int32_t turn;
    float money;
    float support;
    bool reputationJump;
    bool moneyJump;
};

void RunChecks(IntegrityRig& rig, std::initializer_list<CheckStep> steps)
{
    WorldSimulation& region = rig.fixture.Region();
    for (const CheckStep& step : steps) {
        Simulator::SetGameturn(step.turn);
        region.dollar_currency = step.money;
        region.total_afghan_support = step.support;
        rig.check.CheckForCheating();
        EXPECT_EQ(rig.check.cheatReputation.isCheating, step.reputationJump) << step.turn << " " << step.support;
        EXPECT_EQ(rig.check.cheatDollars.isCheating, step.moneyJump) << step.turn << " " << step.money;
    }
}

TEST(MatchRecords, ARegionsStartAndItsFirstTurnAreNoJumpWhereverTheyStandAndALaterJumpIs)
{
    IntegrityRig rig;
    const float start = rig.fixture.Region().authority() - rig.fixture.Region().total_afghan_support;
    // A map whose start is rich and well supported, then its first turn's support count: nothing is judged.
    RunChecks(rig,
        {
            { 0, 500.0f, 0.0f, false, false },
            { 1, 500.0f, 57.0f, false, false },
            { 2, 520.0f, 60.0f, false, false },
            { 2, 800.0f, 95.0f, true, true },
        });
    EXPECT_FLOAT_EQ(rig.check.cheatReputation.newReputation, start + 95.0f);
    EXPECT_FLOAT_EQ(rig.check.cheatDollars.newFunds, 280.0f);
}

TEST(MatchRecords, TheAllowanceCountsEveryTurnSinceTheLastCheckAndALoadedClockStartsTheChecksAgain)
{
    IntegrityRig rig;
    RunChecks(rig,
        {
            { 30, 120.0f, 0.0f, false, false }, // the match's first check: whatever the region holds
            { 33, 620.0f, 80.0f, false, false }, // three turns' allowance between two checks
            { 34, 680.0f, 85.0f, false, false },
            { 12, 1500.0f, 200.0f, false, false }, // a save loaded: its clock is behind the last check
            { 13, 1650.0f, 205.0f, false, false },
            { 14, 1900.0f, 205.0f, false, true }, // a turn's jump after the load still counts
            { 15, 1900.0f, 240.0f, true, true },
        });
    EXPECT_FLOAT_EQ(rig.check.cheatDollars.newFunds, 250.0f);
}

TEST(MatchRecords, TheOtherRegionsSummaryKeepsSharedReputationApartAndCountsDownToItsInsurgency)
{
    OpponentWorldInfo other;
    EXPECT_EQ(other.multiplayerHQZoneIndex, -1);
    EXPECT_EQ(other.rebel_max_strength_coop_base, 1.0f);
    for (const float change : { 2.0f, -3.0f, 0.5f })
        other.set_coop_auth_change_local(change);
    EXPECT_EQ(other.coop_auth_gain, 2.5f);
    EXPECT_EQ(other.coop_auth_loss, -3.0f);
    EXPECT_EQ(other.coop_auth_change_local(), -0.5f);
    struct Case {
        int32_t shock;
        int32_t turn;
        float cooldown;
    };
    for (const Case& c : { Case { 100, 0, 1.0f }, Case { 100, 25, 0.75f }, Case { 100, 100, 0.0f },
             Case { 100, 150, 0.0f }, Case { 0, 0, 0.0f } }) {
        other.opponentInvasionShock = c.shock;
        other.opponentGameTurn = c.turn;
        EXPECT_FLOAT_EQ(other.GetInvasionCooldown(), c.cooldown) << c.shock << " " << c.turn;
    }
    // Every field a message may set has a name; the locally kept ones have none.
    std::vector<std::string> names;
    other.ForEachReceived([&names](const char* name, auto&) { names.emplace_back(name); });
    EXPECT_EQ(names.size(), 74u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "coop_auth_gain"), 0);
}

TEST(MatchRecords, TheCoOperativeOfferIsTheSameFromTheSameSeedAndGrowsWithThePairsWins)
{
    const auto offer = [](int32_t wins, int32_t seed) {
        std::vector<const Launcher*> maps(Launcher::All().begin(), Launcher::All().end());
        std::vector<const Partner*> partners;
        MultiplayerCoopLaunchDataGenerator generator(wins);
        return generator.GenerateLaunchData(seed, 1, partners, maps);
    };
    const auto first = offer(0, 41);
    EXPECT_EQ(first->multiplayerMetadata->map_seed, 41);
    EXPECT_EQ(first->multiplayerMetadata->num_caves, 0); // level 1: nothing added
    EXPECT_EQ(first->multiplayerMetadata->rebel_precontrol, 0);
    EXPECT_TRUE(first->GetStartupPerks().empty());
    for (const int32_t seed : { 5, 77, 1234 }) {
        const auto a = offer(8, seed);
        const auto b = offer(8, seed);
        EXPECT_EQ(a->meta, b->meta);
        EXPECT_EQ(a->GetStartupPerks(), b->GetStartupPerks());
        EXPECT_EQ(a->multiplayerMetadata->num_caves, b->multiplayerMetadata->num_caves);
        EXPECT_EQ(a->multiplayerMetadata->rebel_precontrol, b->multiplayerMetadata->rebel_precontrol);
        EXPECT_GE(a->multiplayerMetadata->num_caves, 2); // level 9
        EXPECT_LE(a->multiplayerMetadata->num_caves, 5);
    }
    EXPECT_EQ(MultiplayerCoopLaunchDataGenerator::LevelOf(20), 9);
    EXPECT_EQ(MultiplayerCoopLaunchDataGenerator::LevelOf(1), 2);
    // The three offers of one lobby are three different maps.
    std::vector<const Launcher*> maps(Launcher::All().begin(), Launcher::All().end());
    std::vector<const Partner*> partners;
    MultiplayerCoopLaunchDataGenerator generator(3);
    const auto one = generator.GenerateLaunchData(9, 1, partners, maps);
    const auto two = generator.GenerateLaunchData(10, 1, partners, maps);
    EXPECT_NE(one->meta, two->meta);
}

} // namespace
} // namespace korvun::game
