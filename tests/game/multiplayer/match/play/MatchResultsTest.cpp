// How a match ends on both sides: a lost region tells the other game, competitive win claims are settled by the
// host so that one player wins and the other loses, and the end statistics reach the other side.

#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/ScoreCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include "eng/io/Folders.h"
#include "foundation/data/FileStreamStrategy.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using Reason = ScoreCard::CustomReason;

const ScoreCard* Card(MatchRig& rig)
{
    return rig.fixture.world->playerScoreCard.get();
}

TEST(MatchResults, TheHostSettlesCompetingWinClaimsByWhicheverReachesItFirst)
{
    // The host's own claim comes first: it wins and tells the other game it lost; the other's late claim is ignored.
    MatchRig hostFirst(true);
    hostFirst.driver->interactor()->IHaveWon(true);
    ASSERT_TRUE(hostFirst.PumpUntil([&] { return !hostFirst.peer.calls["ForceVersusWinLose"].empty(); }));
    hostFirst.FromPeer("HostVerifyWinnerVersus", { false });
    ASSERT_NE(Card(hostFirst), nullptr);
    EXPECT_TRUE(Card(hostFirst)->gameWin);
    EXPECT_EQ(hostFirst.peer.calls["ForceVersusWinLose"], (std::vector<PacketValues> { { false } }));
    EXPECT_EQ(hostFirst.peer.fields["versusWonGame"], PacketValue(true));
    // The other's claim comes first: the host loses and records the other's win.
    MatchRig otherFirst(true);
    otherFirst.FromPeer("HostVerifyWinnerVersus", { false });
    otherFirst.driver->interactor()->IHaveWon(true);
    otherFirst.Settle();
    ASSERT_NE(Card(otherFirst), nullptr);
    EXPECT_FALSE(Card(otherFirst)->gameWin);
    EXPECT_TRUE(otherFirst.Seen().versusWonGame);
    EXPECT_EQ(otherFirst.peer.calls["ForceVersusWinLose"], (std::vector<PacketValues> { { true } }));
    // The host's word ends the other game's match, whatever card it had.
    MatchRig told(true);
    told.FromPeer("ForceVersusWinLose", { true });
    ASSERT_NE(Card(told), nullptr);
    EXPECT_TRUE(Card(told)->gameWin);
    EXPECT_EQ(Card(told)->reason, Reason::VSDefeat);
}

TEST(MatchResults, ARegionLostTellsTheOtherGameWhichWinsACompetitiveMatchOrSharesTheLossOfACoOperativeOne)
{
    // Competitive: the other region fell; this one wins, claims it at the host (itself) and the other is told.
    MatchRig versus(true);
    versus.FromPeer("OpponentLost", { 3.0f });
    ASSERT_NE(Card(versus), nullptr);
    EXPECT_TRUE(Card(versus)->gameWin);
    ASSERT_TRUE(versus.PumpUntil([&] { return !versus.peer.calls["ForceVersusWinLose"].empty(); }));
    EXPECT_EQ(versus.peer.calls["ForceVersusWinLose"][0], (PacketValues { false }));
    EXPECT_TRUE(Card(versus)->gameWin);
    // Co-operative: the partner's loss is this side's loss too, with the partner's reputation.
    MatchRig coop;
    coop.FromPeer("OpponentLost", { 3.0f });
    ASSERT_NE(Card(coop), nullptr);
    EXPECT_FALSE(Card(coop)->gameWin);
    EXPECT_EQ(Card(coop)->reason, Reason::OpponentHQLost);
    EXPECT_EQ(Card(coop)->authority, 3.0f);
    // The host's own card stands when it already had one; it tells the partner of its loss once.
    ASSERT_TRUE(coop.PumpUntil([&] { return !coop.peer.calls["OpponentLost"].empty(); }));
    coop.FromPeer("OpponentLost", { 9.0f });
    EXPECT_EQ(Card(coop)->authority, 3.0f);
    EXPECT_EQ(coop.peer.calls["OpponentLost"].size(), 1u);
}

TEST(MatchResults, ALossTakenBackInItsCountdownIsNeverToldAndALaterLossIsToldOnceItStands)
{
    // A co-operative partner told of a loss ends its own game: it must hear only of a loss the end check keeps.
    MatchRig coop;
    WorldController& world = *coop.fixture.world;
    WorldSimulation& region = coop.Region();
    region._stability = 50.0f;
    region.stability_target = 100.0f;
    region.debug_resume = false;
    const auto turn = [&](int32_t gameturn, float reputation) {
        region.starting_authority = reputation;
        Simulator::SetGameturn(gameturn);
        world.CheckGameEnd();
        coop.driver->Frame(0.01f);
        coop.Settle();
    };
    const std::vector<PacketValues>& told = coop.peer.calls["OpponentLost"];
    turn(2, 0.0f);
    ASSERT_NE(Card(coop), nullptr) << "the reputation's fall starts the countdown";
    EXPECT_TRUE(told.empty()) << "the countdown may still take the loss back";
    turn(3, 60.0f);
    EXPECT_EQ(Card(coop), nullptr) << "the restored reputation takes the loss back";
    turn(4, 60.0f);
    EXPECT_TRUE(told.empty()) << "the partner plays on";
    // The reputation falls again and stays down: the loss stands at the countdown's end and is told then, once.
    turn(5, 0.0f);
    turn(6, 0.0f);
    EXPECT_TRUE(told.empty());
    // A headless game's frames stop at its end: the end itself tells the partner.
    Simulator::SetGameturn(7);
    world.CheckGameEnd();
    coop.Settle();
    ASSERT_TRUE(world.gameEnded);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (PacketValues { region.authority() }));
    turn(8, 0.0f);
    EXPECT_EQ(told.size(), 1u);
    GlobalState::ForcedPause().SetToZero(); // the game end's hold
}

TEST(MatchResults, AWinStateTravelsInCoOpOnlyAndTheOtherSidesEndStatisticsArriveForTheComparison)
{
    MatchRig versus(true);
    versus.driver->interactor()->IHaveWon(false);
    versus.FromPeer("ReceiveEndVSStats", { 250.0f, 0.6f, 0.4f, 2, 55.0f, 1234.0f });
    EXPECT_TRUE(versus.peer.calls["HostVerifyWinnerVersus"].empty());
    EXPECT_EQ(Card(versus), nullptr);
    const auto& stats = versus.Seen().versusEndStats;
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->turns, 250.0f);
    EXPECT_EQ(stats->difficulty, 2);
    EXPECT_EQ(stats->score, 1234.0f);
    MatchRig coop;
    coop.driver->interactor()->IHaveWon(false);
    EXPECT_TRUE(coop.PumpUntil([&] { return coop.peer.fields["onlineCoopOpponentWon"].Is<bool>(); }));
    EXPECT_EQ(coop.peer.fields["onlineCoopOpponentWon"], PacketValue(false));
}

TEST(MatchResults, TheSettledEndSendsTheEndStatisticsOnceAndOnlyAHolderPassesTheInfectionOn)
{
    struct Case {
        bool versus;
        bool holdsInfection;
    };
    for (const Case c : { Case { true, true }, Case { true, false }, Case { false, true } }) {
        SCOPED_TRACE(testing::Message() << "versus " << c.versus << ", holds " << c.holdsInfection);
        GameSettings& settings = App::sharedSettings();
        const Achievement& infection = c.versus ? Achievement::contagion_versus() : Achievement::contagion_coop();
        settings.progress.completedAchievements.Set(infection.ordinalValue, c.holdsInfection);
        MatchRig rig(c.versus);
        rig.FromPeer(
            c.versus ? "ForceVersusWinLose" : "OpponentLost", { c.versus ? PacketValue(true) : PacketValue(2.0f) });
        ASSERT_NE(Card(rig), nullptr);
        rig.driver->Frame(0.01f);
        rig.driver->Frame(0.01f);
        rig.Settle();
        if (c.versus) {
            ASSERT_EQ(rig.peer.calls["ReceiveEndVSStats"].size(), 1u);
            const PacketValues& stats = rig.peer.calls["ReceiveEndVSStats"][0];
            EXPECT_EQ(stats[0], PacketValue(Card(rig)->gameturn));
            EXPECT_EQ(stats[3], PacketValue(Card(rig)->difficulty));
            EXPECT_EQ(stats[5], PacketValue(Card(rig)->score));
        } else {
            EXPECT_TRUE(rig.peer.calls["ReceiveEndVSStats"].empty()) << "competitive only";
        }
        EXPECT_EQ(rig.peer.calls["BeInfected"].size(), c.holdsInfection ? 1u : 0u);
        settings.progress.completedAchievements.Set(infection.ordinalValue, false);
    }
}

TEST(MatchResults, AWonCoOperativeMatchRaisesTheCoOpRankOnceAndNothingElseDoes)
{
    struct Case {
        const char* what;
        bool versus;
        bool won;
        int32_t rankAfter;
    };
    const Case cases[] = {
        { "a won co-operative match", false, true, 5 },
        { "a lost co-operative match", false, false, 4 },
        { "a won competitive match", true, true, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchRig rig(c.versus);
        App::sharedSettings().coop_rank = 4;
        WorldController& world = *rig.fixture.world;
        world.playerScoreCard = std::make_unique<ScoreCard>(
            c.won, world.ScoreCardValues(*world.simulation), 0, ScoreCard::CustomReason::None);
        for (int frame = 0; frame < 4; ++frame)
            rig.driver->Frame(0.01f);
        rig.Settle();
        EXPECT_EQ(App::sharedSettings().coop_rank, c.rankAfter);
        // Kept in the settings file when raised, as the next start of the game reads it.
        if (c.rankAfter == 5) {
            ASSERT_FALSE(App::FlushSharedSettings().HasError());
            GameSettings back(std::make_unique<korvun::engine::FileStreamStrategy>(
                std::string(Constants::GameSettingsFile), eng::PersistentFolder().string()));
            EXPECT_EQ(back.coop_rank, 5);
        }
    }
}

} // namespace
} // namespace korvun::game
