// What each quarter update tells the other game of the local region beyond its values (the concerns, the causes
// of reputation loss, the final co-op reputation), and the co-operative insurgent surge of a partner short of
// soldiers: when it starts, how its timer runs, how it ends, and what the helping partner's game does.

#include "game/campaign/ScoreCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using test::Target;

/// One quarter update, and everything it sent arrived at the peer.
void Quarter(MatchRig& rig)
{
    // The wait below looks for two more of these calls than were there before: one from the update
    // itself and one from the marker. Counting from the present number lets the helper run several
    // times on one rig.
    const size_t batches = rig.peer.calls["ClearMinimapTokens"].size();
    rig.driver->PerformQuarterUpdate(rig.Region(), *rig.fixture.world);
    // A marker after the update: what the update sent is in before it.
    rig.transport.SendMethod(Target::Player, "ClearMinimapTokens", {});
    // PumpUntil gives up after three seconds and its result is not checked here, so missing
    // traffic shows up in the expectations that follow.
    rig.PumpUntil([&] { return rig.peer.calls["ClearMinimapTokens"].size() >= batches + 2; });
}

/// A co-operative match whose two insurgencies are old enough for a surge, the local region `behind` soldiers
/// short of the partner's.
struct SurgeRig : MatchRig {
    // The local region holds 4 soldiers and the partner 4 + `behind`. With 10 that is 4 against
    // 14, a disparity of -10; with 0 the two are level and neither side is short.
    explicit SurgeRig(int32_t behind)
    {
        // The turn is set through a static call and outlives a rig, so each rig puts it back. The
        // tests measure from 400: an end turn of 340 lies 60 turns back.
        Simulator::SetGameturn(400);
        Region().rebels_can_spawn = true;
        // 80 turns is old enough for a surge, while the 70 used further down is not, so the limit
        // lies between them.
        Region().coop_num_turns_insurgency_started = 80;
        Region().total_soldiers = 4;
        peer.transport->SendImmediateProperty(Target::Player, "coop_opponent_num_turns_insurgency_started", 90);
        peer.transport->SendImmediateProperty(Target::Player, "coop_opponent_total_soldiers", 4 + behind);
        // These two values are the help the partner lends. During a surge they give the co-op
        // strength 6 + 6 * 0.5 * 0.25 = 6.75.
        peer.transport->SendImmediateProperty(Target::Player, "rebel_max_strength_coop_base", 6.0f);
        peer.transport->SendImmediateProperty(Target::Player, "coop_opponent_fighter_deficit_mod", 0.5f);
        // The properties above travel over the loopback, so the rig is not ready until they have
        // arrived in the local game's view of the partner.
        Settle();
    }
    /// One quarter update, and everything it sent arrived at the peer.
    void Quarter()
    {
        // The opening data's summary told of the surge already: only this update's word counts.
        for (const char* closing :
            { "coop_opponent_insurgent_surge_timer", "coop_opponent_insurgent_surge_soldier_disparity" })
            peer.fields[closing] = PacketValue();
        // The qualified name is needed: inside the struct, the member Quarter hides the free
        // function of the same name.
        korvun::game::Quarter(*this);
    }
    const MultiplayerInteractor::SurgeTally& Tally() { return driver->interactor()->surgeTally(); }
};

TEST(MatchReports, ARegionTenSoldiersBehindSurgesAtOnceAndBothGamesAreTold)
{
    SurgeRig rig(10);
    // The callback writes into this list by reference, so it is declared before the connection and
    // outlives it. Each pair holds whether the surge is the local region's and whether it is
    // starting.
    std::vector<std::pair<bool, bool>> shown;
    const auto watch = rig.driver->interactor()->surgeExperience.Connect(
        [&](bool local, bool on) { shown.emplace_back(local, on); });
    rig.Quarter();
    EXPECT_TRUE(rig.Region().coop_insurgent_surge);
    EXPECT_EQ(rig.Region().coop_insurgent_surge_count, 1);
    // The update that starts the surge already counts as its first active one.
    EXPECT_EQ(rig.Region().coop_insurgent_surge_turns_active, 1);
    // The disparity is local minus partner, 4 - 14 = -10, so a negative number means the local
    // region is behind.
    EXPECT_EQ(rig.Region().coop_insurgent_surge_soldier_disparity, -10);
    // Behind, the timer stands where it was drawn.
    EXPECT_GE(rig.Region().coop_insurgent_surge_timer, 54.0f);
    EXPECT_LT(rig.Region().coop_insurgent_surge_timer, 90.0f);
    // All the factors are exact in binary, so 6.75 can be compared without a tolerance.
    EXPECT_EQ(rig.Region().rebel_max_strength_coop, 6.0f + 6.0f * 0.5f * 0.25f);
    EXPECT_EQ(rig.peer.calls["InsurgentSurgeReceiveStart"].size(), 1u);
    EXPECT_EQ(
        rig.peer.fields["coop_opponent_insurgent_surge_timer"], PacketValue(rig.Region().coop_insurgent_surge_timer));
    EXPECT_EQ(rig.peer.fields["coop_opponent_insurgent_surge_soldier_disparity"], PacketValue(-10));
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>> { { true, true } }));
    // A second update starts no second surge.
    rig.Quarter();
    EXPECT_EQ(rig.Region().coop_insurgent_surge_count, 1);
    EXPECT_EQ(rig.peer.calls["InsurgentSurgeReceiveStart"].size(), 1u);
}

TEST(MatchReports, NoSurgeStartsWhileItsConditionsAreShortAndOneDrawnTooSoonAfterTheLastSaysNothing)
{
    // Each case spoils one condition of a rig that would otherwise surge at once, as the test
    // above shows, so a missing surge can be put down to that condition.
    struct Case {
        const char* what;
        std::function<void(SurgeRig&)> change;
        // Whether the update still sends the surge timer and disparity. It does when a condition
        // is merely unmet; when the last surge ended too recently it sends neither and counts one
        // dropped surge in the tally.
        bool closingSent;
    };
    const Case cases[] = {
        { "ahead of the partner", [](SurgeRig& r) { r.Region().total_soldiers = 20; }, true },
        { "the local insurgency too young", [](SurgeRig& r) { r.Region().coop_num_turns_insurgency_started = 70; },
            true },
        { "insurgents may not spawn", [](SurgeRig& r) { r.Region().rebels_can_spawn = false; }, true },
        { "the partner surging", [](SurgeRig& r) { r.FromPeer("InsurgentSurgeReceiveStart", {}); }, true },
        { "the last surge ended 60 turns ago",
            [](SurgeRig& r) {
                // Sent directly rather than through FromPeer, which carries method calls, so the
                // case has to settle by itself before the update reads the end turn.
                r.peer.transport->SendImmediateProperty(Target::Player, "coop_insurgent_surge_host_endturn", 340);
                r.Settle();
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurgeRig rig(10);
        c.change(rig);
        rig.Quarter();
        EXPECT_FALSE(rig.Region().coop_insurgent_surge);
        EXPECT_TRUE(rig.peer.calls["InsurgentSurgeReceiveStart"].empty());
        // The rig empties both fields before the update, so holding the right type proves that
        // this update sent them, whatever the value.
        EXPECT_EQ(rig.peer.fields["coop_opponent_insurgent_surge_timer"].Is<float>(), c.closingSent);
        EXPECT_EQ(rig.peer.fields["coop_opponent_insurgent_surge_soldier_disparity"].Is<int32_t>(), c.closingSent);
        EXPECT_EQ(rig.Tally().dropped, c.closingSent ? 0 : 1);
    }
}

// While the region is level or ahead the timer falls by 1 plus a part that grows with the lead.
// While it is behind the timer stands still. A timer that runs out ends the surge and stores the
// current turn on both sides.
TEST(MatchReports, ASurgesTimerFallsByHowFarAheadTheRegionIsAndItsEndIsRecordedInBothGames)
{
    struct Case {
        int32_t ahead;
        bool canSpawn;
        float fall;
    };
    // A lead of 5 adds 1.65 to the basic 1, giving 2.65. When insurgents may not spawn that part
    // doubles to 3.3, giving 4.3. Three soldiers behind, nothing is taken off.
    const Case cases[] = { { 0, true, 1.0f }, { 5, true, 2.65f }, { 5, false, 4.3f }, { -3, true, 0.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        SurgeRig rig(10);
        rig.Quarter();
        ASSERT_TRUE(rig.Region().coop_insurgent_surge);
        // The drawn timer varies from run to run, so a fixed 30 replaces it; it is also far enough
        // from zero that no case ends the surge.
        rig.Region().coop_insurgent_surge_timer = 30.0f;
        // The partner has 4 + 10 = 14 soldiers, so this puts the local region exactly `ahead` of
        // it.
        rig.Region().total_soldiers = 14 + c.ahead;
        rig.Region().rebels_can_spawn = c.canSpawn;
        rig.Quarter();
        EXPECT_NEAR(rig.Region().coop_insurgent_surge_timer, 30.0f - c.fall, 1e-4f);
    }
    // Run out: the surge ends here, the partner is told, and the end turn holds back the next one.
    SurgeRig rig(10);
    rig.Quarter();
    // Level with the partner the timer falls by 1, which would take 0.5 below zero; the ended
    // surge leaves it at exactly 0.
    rig.Region().coop_insurgent_surge_timer = 0.5f;
    rig.Region().total_soldiers = 14;
    rig.Quarter();
    EXPECT_FALSE(rig.Region().coop_insurgent_surge);
    EXPECT_EQ(rig.Region().coop_insurgent_surge_timer, 0.0f);
    EXPECT_EQ(rig.Region().coop_insurgent_surge_turns_active, 0);
    EXPECT_EQ(rig.Region().rebel_max_strength_coop, 0.0f);
    EXPECT_EQ(rig.peer.calls["InsurgentSurgeReceiveEnd"].size(), 1u);
    EXPECT_EQ(rig.peer.fields["coop_insurgent_surge_host_endturn"], PacketValue(400));
    EXPECT_EQ(rig.Seen().coop_insurgent_surge_host_endturn, 400);
    // Behind by 10 again, so every other condition for a surge is met and the end turn alone
    // decides.
    rig.Region().total_soldiers = 4;
    // 50 turns after the end at 400 is too soon, and 72 turns, at 472, is enough. With the 60
    // refused in the test above, the required gap lies above 60 and at most 72.
    Simulator::SetGameturn(450);
    rig.Quarter();
    EXPECT_FALSE(rig.Region().coop_insurgent_surge) << "too soon after the last end";
    Simulator::SetGameturn(472);
    rig.Quarter();
    EXPECT_TRUE(rig.Region().coop_insurgent_surge);
    EXPECT_EQ(rig.Region().coop_insurgent_surge_count, 2);
}

TEST(MatchReports, ALongSurgeGrowsAtBrutalEveryThirtySixUpdatesAndPeaceEndsIt)
{
    struct Case {
        int32_t difficulty;
        float strengthRise;
    };
    // Difficulty 1 must leave both insurgent limits alone, while 2 raises each by one at the
    // thirty-sixth active update.
    for (const Case& c : { Case { 1, 0.0f }, Case { 2, 1.0f } }) {
        SCOPED_TRACE(c.difficulty);
        SurgeRig rig(10);
        rig.Region().difficulty = c.difficulty;
        rig.Quarter();
        // Read after the surge has started, so the comparison covers the growth step alone.
        const float strength = rig.Region().rebel_max_strength_local;
        const float camps = rig.Region().max_num_rebel_base;
        // The next update raises the count from 35 to 36, which is the step that triggers the
        // growth.
        rig.Region().coop_insurgent_surge_turns_active = 35;
        rig.Quarter();
        EXPECT_EQ(rig.Region().rebel_max_strength_local, strength + c.strengthRise);
        EXPECT_EQ(rig.Region().max_num_rebel_base, camps + c.strengthRise);
        // The region is still 10 soldiers behind, so its timer does not fall and the end can come
        // from peace alone.
        rig.Region().peace_complete = true;
        rig.Quarter();
        EXPECT_FALSE(rig.Region().coop_insurgent_surge);
        EXPECT_EQ(rig.peer.calls["InsurgentSurgeReceiveEnd"].size(), 1u);
    }
}

TEST(MatchReports, TheHelpingPartnerHalvesItsOwnInsurgentsAndLendsTheOtherHalfUntilTheSurgeEnds)
{
    SurgeRig rig(0);
    std::vector<std::pair<bool, bool>> shown;
    const auto watch = rig.driver->interactor()->surgeExperience.Connect(
        [&](bool local, bool on) { shown.emplace_back(local, on); });
    rig.Region().rebel_max_strength_local = 40.0f;
    // Taken before the partner's surge is announced, because the lent half is reckoned from the
    // full strength.
    const int32_t strength = rig.Region().rebel_max_strength_total();
    // The strength is a divisor in the expected deficit below, so it must not be zero.
    ASSERT_GT(strength, 0);
    // A quarter of the strength is in the field, in whole numbers. A strength of 40 would give 10
    // insurgents and a deficit factor of 1 - 10 / 40 = 0.75.
    rig.Region().rebel_rebel = strength / 4;
    rig.FromPeer("InsurgentSurgeReceiveStart", {});
    EXPECT_TRUE(rig.Seen().coop_opponent_insurgent_surge);
    EXPECT_EQ(rig.Region().rebel_max_strength_coop_mod, 0.5f);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["coop_opponent_fighter_deficit_mod"].Is<float>(); }));
    EXPECT_EQ(rig.peer.fields["rebel_max_strength_coop_base"], PacketValue(static_cast<float>(strength) * 0.5f));
    EXPECT_NEAR(*rig.peer.fields["coop_opponent_fighter_deficit_mod"].As<float>(),
        1.0f - static_cast<float>(strength / 4) / static_cast<float>(strength), 1e-5f);
    rig.FromPeer("InsurgentSurgeReceiveEnd", {});
    EXPECT_FALSE(rig.Seen().coop_opponent_insurgent_surge);
    EXPECT_EQ(rig.Region().rebel_max_strength_coop_mod, 1.0f);
    // The start sent this field as a float and the end sends an integer, so the type tells the new
    // value from the one still stored.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.peer.fields["rebel_max_strength_coop_base"].Is<int32_t>(); }));
    EXPECT_EQ(rig.peer.fields["coop_opponent_fighter_deficit_mod"], PacketValue(0));
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>> { { false, true }, { false, false } }));
    // In a competitive match the surge's word changes nothing.
    MatchRig versus(true);
    versus.FromPeer("InsurgentSurgeReceiveStart", {});
    EXPECT_FALSE(versus.Seen().coop_opponent_insurgent_surge);
    EXPECT_EQ(versus.Region().rebel_max_strength_coop_mod, 1.0f);
}

TEST(MatchReports, TheQuarterUpdateReportsConcernsLossesAndTheHostsFinalReputationOnce)
{
    // No zone voices a concern: three empty lists still go.
    MatchRig coop;
    Quarter(coop);
    ASSERT_FALSE(coop.peer.calls["UpdateRegionConcerns"].empty());
    EXPECT_EQ(coop.peer.calls["UpdateRegionConcerns"].back(),
        (PacketValues { PacketValues {}, PacketValues {}, PacketValues {} }));
    EXPECT_TRUE(coop.peer.calls["ReceiveAuthorityLossReasons"].empty()) << "competitive only";
    // Both partners won: the host tells its reputation once.
    coop.fixture.world->playerScoreCard = std::make_unique<ScoreCard>(
        true, coop.fixture.world->ScoreCardValues(coop.Region()), 0, ScoreCard::CustomReason::None);
    coop.peer.transport->SendImmediateProperty(Target::Player, "onlineCoopOpponentWon", true);
    coop.Settle();
    // Two updates in a row give the host the chance to repeat itself; the flag checked below
    // records that the reputation has gone out.
    for (int i = 0; i < 2; ++i)
        coop.driver->PerformQuarterUpdate(coop.Region(), *coop.fixture.world);
    ASSERT_TRUE(coop.PumpUntil([&] { return coop.peer.fields["coopFinalAuthority"].Is<float>(); }));
    EXPECT_EQ(coop.peer.fields["coopFinalAuthority"], PacketValue(coop.Region().authority()));
    EXPECT_TRUE(coop.driver->interactor()->hasSentFinalAuthority);
    // Competitive: the causes of reputation loss and the insurgents' chart point.
    MatchRig versus(true);
    // A large negative last value makes this account a loss. It is the one cause expected in the
    // list, and its total must arrive unchanged.
    versus.Region().reputationAccounts.Accounts()[2].lastValue = -1.0e6f; // corruption
    Quarter(versus);
    ASSERT_FALSE(versus.peer.calls["AddRebelLinePoints"].empty());
    ASSERT_FALSE(versus.peer.calls["ReceiveAuthorityLossReasons"].empty());
    // This pointer and the record below point into the peer's stored call, so no network traffic
    // should be pumped until the checks have read them.
    const PacketValues* causes = versus.peer.calls["ReceiveAuthorityLossReasons"].back()[0].As<PacketValues>();
    ASSERT_NE(causes, nullptr);
    ASSERT_EQ(causes->size(), 1u);
    const auto* record = causes->front().As<AuthorityLossMetadata>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->turn, Simulator::gameturn());
    EXPECT_EQ(record->title, "Corruption:");
    EXPECT_EQ(record->total, -1.0e6f);
    EXPECT_TRUE(versus.peer.calls["AddStabilityLinePoints"].empty()) << "co-operative only";
}

// Each field gets a distinct number, so two values swapped between names cannot pass unnoticed.
TEST(MatchReports, TheQuarterUpdateSendsEachOfTheRegionsValuesUnderItsOwnName)
{
    // Values apart from one another, so that one sent under another's name shows.
    MatchRig versus(true);
    WorldSimulation& region = versus.Region();
    region.num_zones = 31;
    region.num_zone_gov_control = 11;
    region.num_zone_rebel_control = 7;
    region.num_zone_rebels_contesting = 5;
    region.rebel_graveyard = 230;
    region.rebels_needed = 17;
    region.gov_supporter_perc = 0.42f;
    struct Case {
        const char* name;
        PacketValue value;
    };
    // The expected values are copied before the update runs, so the check also fails if the update
    // alters them before sending.
    const std::vector<Case> cases { Case { "coopOpponentTotalZones", PacketValue(region.num_zones) },
        Case { "coopOpponentGovZones", PacketValue(region.num_zone_gov_control) },
        Case { "coopOpponentRebelZones", PacketValue(region.num_zone_rebel_control) },
        Case { "coopOpponentRebelContestingZones", PacketValue(region.num_zone_rebels_contesting) },
        Case { "opponent_rebel_graveyard", PacketValue(region.rebel_graveyard) },
        Case { "opponentRebelsNeeded", PacketValue(region.rebels_needed) },
        Case { "coop_opponent_gov_supporter_perc", PacketValue(region.gov_supporter_perc) } };
    // The other game takes each by its name.
    for (const Case& c : cases)
        versus.peer.members.Field(c.name, versus.peer.fields[c.name]);
    // The names had to be registered first, since the peer's constructor does not list them.
    // Binding them to map entries is sound because std::map keeps its elements in place as others
    // are added.
    Quarter(versus);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(versus.peer.fields[c.name], c.value);
    }
}

} // namespace
} // namespace korvun::game
