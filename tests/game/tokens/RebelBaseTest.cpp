/*
 * Plays insurgent bases and caves through their turns and checks what they do to their zone and to
 * the region. A test spawns a token in a named zone, overwrites the zone's fields to set the
 * scene, runs token turns, and compares the token, the zone and the region's counters. A base
 * keeps its spawn pot in the zone and passes its unused bonus on through the region, so one base's
 * removal changes the next one's start. Zone fields that spawning itself writes, such as the pot,
 * have to be set after the token is placed.
 */
#include "game/tokens/RebelBase.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"

#include "game/app/settings/CloudSettings.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

class BaseWorld : public TokenWorld {
protected:
    // Spawns the token and runs one step, so that the changes it makes on arrival, such as
    // has_rebel_base and the pot, are there when the test reads them.
    template <typename T> T& Place(const std::string& zone, const char* path)
    {
        T& token = SpawnAs<T>(zone, path);
        fixture.harness.Step(1);
        return token;
    }
    RebelBase& Base(const std::string& zone) { return Place<RebelBase>(zone, RebelBase::kTemplatePath); }
    CaveToken& Cave(const std::string& zone) { return Place<CaveToken>(zone, CaveToken::kTemplatePath); }
    /// Every zone free of soldiers, forts, the headquarters and blocks: all may receive insurgents.
    void OpenMap()
    {
        // Clears each zone in the world, not just the ones a test names, because a base chooses
        // among zones and a leftover soldier or fort would change which can be chosen.
        for (ZoneController* zone : fixture.world->zones) {
            ZoneSimulate& s = zone->local();
            s.num_int_soldiers = s.num_nat_soldiers = 0;
            s.num_forts = 0;
            s.has_militairy_hq = false;
            s.rebel_spawn_block = false;
            s.zone_gov_control = false;
            s.zone_pop_perc = 0.2f;
            s.initial_rebels = 0;
            s.uprising_successful = false;
            // Far enough back that no recent killing counts against the zone, whatever turn the
            // test runs in.
            s.rebel_last_killed_turn = -1000;
            s.soldier_not_present_timer = 100;
        }
    }
};

TEST_F(BaseWorld, EachNewBaseStartsAheadByTheBasesBeforeIt)
{
    WorldSimulation& r = fixture.Region();
    r.num_rebel_base_ever = 0;
    r.rebel_base_starting_spawn = 2;
    r.unused_base_bonus = 4;
    ZoneSimulate& alpha = fixture.Zone("Alpha").local();
    alpha.rebel_base_spawn_pot = 0;
    RebelBase& first = Base("Alpha");
    EXPECT_EQ(first.turns_active, 0);
    EXPECT_TRUE(alpha.has_rebel_base);
    // The starting spawn of 2 and the bonus of 4 make 6, and a zone on the map's edge adds one
    // more for 7. The bonus is used up by this base, so the region's store must then read 0.
    EXPECT_EQ(alpha.rebel_base_spawn_pot, 2 + (fixture.Zone("Alpha").is_on_edge_of_map ? 1 : 0) + 4);
    EXPECT_EQ(r.unused_base_bonus, 0);
    EXPECT_FLOAT_EQ(first.token_intel_mod, 0.01f);
    EXPECT_FALSE(first.discovered());
    Base("Bravo");
    RebelBase& third = Base("Delta");
    // Two bases came before this one and it starts 6 turns ahead, three turns for each.
    EXPECT_EQ(third.turns_active, 6);
    EXPECT_EQ(r.num_rebel_base_ever, 3);
}

TEST_F(BaseWorld, ABaseRisesALevelAfterItsEightiethTurnOfInsurgency)
{
    WorldSimulation& r = fixture.Region();
    r.insurgency_started = true;
    r.rebels_needed = 0; // keeps the pot empty: nothing spawns
    RebelBase& base = Base("Alpha");
    // Stops one turn short, so that level 1 here shows the rise does not come early; the turn
    // after the loop is the eightieth.
    for (int turn = 1; turn <= 79; ++turn)
        TokenTurn();
    EXPECT_EQ(base.level, 1);
    TokenTurn();
    EXPECT_EQ(base.level, 2);
    EXPECT_FLOAT_EQ(base.spawn_reach, 1.2f);
    EXPECT_EQ(fixture.Zone("Alpha").local().rebel_base_spawn_pot, 0);
}

struct BaseHealthCase {
    const char* name;
    bool discovered;
    int32_t international, national;
    float change;
};

TEST_F(BaseWorld, SoldiersWearDownAFoundBaseAndAHiddenOneMends)
{
    // From a health of 0.5 the rows end at 0.38, 0.44, 0.51 and 0.51. The third row has the same
    // soldier as the first but an undiscovered base, so it mends as if nobody were there.
    const BaseHealthCase cases[] = {
        { "found, coalition soldiers", true, 1, 0, -0.12f },
        { "found, national soldiers only", true, 0, 2, -0.06f },
        { "hidden among soldiers", false, 1, 0, 0.01f },
        { "found, nobody there", true, 0, 0, 0.01f },
    };
    for (const BaseHealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        RebelBase& base = Base("Echo");
        ZoneSimulate& s = fixture.Zone("Echo").local();
        s.fight_active = false;
        // Full intel, surveillance and the discovery chance are turned off so that the turn itself
        // does not find the base in the hidden row.
        s.full_intel = false;
        s.has_surveillance = false;
        s.base_camp_discover_chance = 0.0f;
        s.num_int_soldiers = c.international;
        s.num_nat_soldiers = c.national;
        if (c.discovered) base.SetDiscovered(true);
        // A middle value leaves room to move both ways without meeting either end of the range.
        base.health = 0.5f;
        TokenTurn();
        EXPECT_NEAR(base.health, 0.5f + c.change, 1e-6f);
        EXPECT_EQ(base.look.status, c.change < 0.0f ? "pulse" : "none");
        // Removed so that the next row can set up a fresh, undiscovered base in the same zone.
        tokens->DestroyToken(base);
    }
}

TEST_F(BaseWorld, TheZonesStatusNamesABaseOnceItIsFoundAndNotBefore)
{
    struct Case {
        const char* name;
        bool discovered;
        const char* status;
        const char* icon;
    };
    const Case cases[] = {
        { "hidden", false, "No Threats Detected", "shield" },
        { "found", true, "Insurgent Base", "rebelbase" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RebelBase& base = Base("Echo");
        ZoneSimulate& s = fixture.Zone("Echo").local();
        // With no fight and no insurgents in the zone, the base is the only thing left that can
        // change the status.
        s.fight_active = false;
        s.rebel_rebel = 0;
        if (c.discovered) base.SetDiscovered(true);
        const ZoneStatusText status = s.GetDetailedZoneStatus();
        EXPECT_EQ(status.text, c.status);
        EXPECT_EQ(status.icon, c.icon);
        tokens->DestroyToken(base);
        fixture.harness.Step(1);
    }
}

TEST_F(BaseWorld, AnAirStrikeStopsTheBaseMendingForFifteenTurns)
{
    RebelBase& base = Base("Foxtrot");
    base.SetDiscovered(true);
    ZoneSimulate& s = fixture.Zone("Foxtrot").local();
    // No soldiers, because they would wear down a found base and hide whether it mends.
    s.num_int_soldiers = s.num_nat_soldiers = 0;
    s.fight_active = false;
    ASSERT_TRUE(fixture.world->events.damageDiscoveredRebelBases);
    // A strike of 0.25 on a whole base leaves 0.75 and sets a delay of 15 turns. Those turns bring
    // the delay to 0 without any mending, and only the sixteenth adds 0.01.
    fixture.world->events.damageDiscoveredRebelBases(s, 15, 0.25f);
    EXPECT_FLOAT_EQ(base.health, 0.75f);
    for (int turn = 1; turn <= 15; ++turn)
        TokenTurn();
    EXPECT_FLOAT_EQ(base.health, 0.75f);
    EXPECT_EQ(base.healing_delay, 0);
    TokenTurn();
    EXPECT_NEAR(base.health, 0.76f, 1e-6f);
}

TEST_F(BaseWorld, AFullPotSendsInsurgentsOnlyToTheBasesNeighboursOnAnEasyCalmGame)
{
    WorldSimulation& r = fixture.Region();
    r.insurgency_started = true;
    r.difficulty = 0;
    r.peace_rejected = false;
    r.stability_perc = 0.8f;
    r.rebels_needed = 40;
    OpenMap();
    RebelBase& base = Base("Alpha");
    // The reach is raised to 3, well above the 1.2 of a base on its second level, and the far
    // zones must still receive nobody.
    base.spawn_reach = 3.0f;
    for (int round = 0; round < 12; ++round) {
        // Refilled each round because a successful spawn empties the pot, as the check after the
        // turn confirms.
        fixture.Zone("Alpha").local().rebel_base_spawn_pot = 34; // passes every draw of 1..34
        TokenTurn();
        EXPECT_EQ(fixture.Zone("Alpha").local().rebel_base_spawn_pot, 0);
    }
    EXPECT_FALSE(base.never_used);
    int32_t sent = 0;
    // Which of the near zones is picked in a round is left open, so only their sum is checked. The
    // far zones are exact: one insurgent there fails the test.
    for (const char* near : { "Alpha", "Bravo", "Delta" })
        sent += fixture.Zone(near).local().initial_rebels;
    EXPECT_GT(sent, 0);
    for (const char* far : { "Charlie", "Echo", "Foxtrot" }) {
        SCOPED_TRACE(far);
        EXPECT_EQ(fixture.Zone(far).local().initial_rebels, 0);
    }
    // One success for each of the twelve rounds.
    EXPECT_EQ(r.training_succeed_count, 12);
}

TEST_F(BaseWorld, AnEmptyPotNeverSpawnsAndNoTargetHalvesThePot)
{
    WorldSimulation& r = fixture.Region();
    r.insurgency_started = true;
    r.rebels_needed = 0;
    OpenMap();
    RebelBase& base = Base("Alpha");
    for (int turn = 0; turn < 20; ++turn)
        TokenTurn();
    EXPECT_TRUE(base.never_used);
    // Insurgents are wanted again, so from here on the only obstacle is that no zone can take
    // them.
    r.rebels_needed = 40;
    for (ZoneController* zone : fixture.world->zones)
        zone->local().num_int_soldiers = 1; // no zone may receive insurgents
    fixture.Zone("Alpha").local().rebel_base_spawn_pot = 40;
    // Back to full health so that the soldier now standing in Alpha cannot bring the base down in
    // this turn.
    base.health = 1.0f;
    TokenTurn();
    // A spawn that finds no target costs half the pot, 40 to 20, where a successful one would have
    // emptied it.
    EXPECT_EQ(fixture.Zone("Alpha").local().rebel_base_spawn_pot, 20);
}

TEST_F(BaseWorld, RemovingAnUnusedBaseBanksItsPotAndMayLeaveAFort)
{
    WorldSimulation& r = fixture.Region();
    r.rebels_needed = 10;
    r.unused_base_bonus = 0;
    r.rebel_bases_become_forts = true;
    r.camp_destruction_dollar_bonus = 7;
    // Taken before the base goes, so the bonus of 7 is measured as a difference and the starting
    // money does not matter.
    const float money = r.dollar_currency;
    ZoneSimulate& s = fixture.Zone("Charlie").local();
    // A fort, the headquarters or an embassy already in the zone could stand in the way of the new
    // fort, so Charlie is cleared of them first.
    s.num_forts = 0;
    s.has_militairy_hq = false;
    s.has_vip = false;
    s.spawn_fort_here = false;
    RebelBase& base = Base("Charlie");
    // Set after spawning, because the new base fills the pot itself and would change an earlier
    // value.
    s.rebel_base_spawn_pot = 9;
    tokens->DestroyToken(base);
    // The bank receives the smaller of the pot and the rounded share, plus one: min(9, 4) + 1 = 5.
    EXPECT_EQ(r.unused_base_bonus, 4 + 1) << "round(10 x 0.4) = 4 is below the pot of 9";
    EXPECT_FALSE(s.has_rebel_base);
    EXPECT_EQ(s.rebel_base_spawn_pot, 0);
    EXPECT_FLOAT_EQ(r.dollar_currency, money + 7.0f);
    // Read straight after the removal with no step between, so the fort must already be in the
    // collection.
    const std::vector<Fort*> forts = tokens->GetTokens<Fort>();
    ASSERT_EQ(forts.size(), 1u);
    EXPECT_EQ(forts[0]->zone(), &fixture.Zone("Charlie"));

    // With no starting spawn and an empty pot, what the new base holds is the banked 5, or 6 on
    // the map's edge.
    r.rebel_base_starting_spawn = 0;
    fixture.Zone("Delta").local().rebel_base_spawn_pot = 0;
    Base("Delta");
    EXPECT_EQ(fixture.Zone("Delta").local().rebel_base_spawn_pot, 5 + (fixture.Zone("Delta").is_on_edge_of_map ? 1 : 0))
        << "the next base takes the banked bonus into its pot";
}

TEST_F(BaseWorld, AFallenBaseCountsOnceAndGoesTheNextTurn)
{
    RebelBase& base = Base("Bravo");
    base.SetDiscovered(true);
    ZoneSimulate& s = fixture.Zone("Bravo").local();
    s.num_int_soldiers = 1;
    s.fight_active = false;
    // One coalition soldier takes 0.12 a turn, more than the 0.1 left, so the health must stop at
    // exactly 0 and not go to -0.02.
    base.health = 0.1f;
    // The count belongs to the settings and outlives a single game, so only its growth is
    // compared.
    const int32_t before = CloudSettings::Current().insurgent_camps_destroyed;
    TokenTurn();
    EXPECT_EQ(base.health, 0.0f);
    // Reaching zero and being removed are two separate turns: the base is still listed after the
    // first, and the second removes and counts it.
    EXPECT_TRUE(Listed(&base));
    TokenTurn();
    EXPECT_FALSE(Listed(&base));
    EXPECT_EQ(CloudSettings::Current().insurgent_camps_destroyed, before + 1) << "the lifetime count";
}

TEST_F(BaseWorld, ACaveNeedsPointsByItsHidersAndKillsThemWhenCleared)
{
    CaveToken& cave = Cave("Charlie");
    ZoneSimulate& s = fixture.Zone("Charlie").local();
    fixture.Region().cave_limit = 0;
    s.hostile_support_perc = 0.5f;
    s.rebel_rebel_hiding = 2;
    s.full_intel = true;
    // The soldier also keeps the points in place; without any, a cave loses a point each turn.
    s.num_int_soldiers = 1;
    cave.clearing_points = 15.0f;
    TokenTurn();
    EXPECT_TRUE(cave.discovered());
    EXPECT_FLOAT_EQ(cave.clearing_points_needed, 16.0f);
    EXPECT_EQ(s.rebel_rebel_hiding, 2);
    // With 15 of 16 points gathered only a sixteenth is left to clear, 0.0625, and the look is
    // held at 0.15.
    EXPECT_NEAR(cave.look.fill, 0.15f, 1e-6f) << "the clearing look never falls below 0.15";
    EXPECT_EQ(cave.look.animationState, "TokenFadeIn");
    EXPECT_TRUE(cave.isOccupied());
    EXPECT_EQ(cave.GetMinimapTokenType(), MinimapToken::TokenType::CaveOccupied);
    EXPECT_EQ(cave.GetTopBarStatus()->first, "cave_red");
    // Exactly the points needed is enough. The clearing kills both hiders and sets the points back
    // to 0, so a later group has to be cleared from the start.
    cave.clearing_points = 16.0f;
    TokenTurn();
    EXPECT_EQ(s.rebel_rebel_hiding, 0);
    EXPECT_FLOAT_EQ(cave.clearing_points, 0.0f);
    // The empty look is checked one turn after the clearing, and the cave itself stays on the map
    // and still answers hasCave.
    TokenTurn();
    EXPECT_EQ(cave.look.animationState, "TokenFade");
    EXPECT_EQ(cave.GetTopBarStatus()->second, "Empty cave complex");
    EXPECT_TRUE(Listed(&cave)) << "a cave is never removed by its own step";
    ASSERT_TRUE(fixture.world->events.hasCave);
    EXPECT_TRUE(fixture.world->events.hasCave(s));
    EXPECT_FALSE(fixture.world->events.hasCave(fixture.Zone("Alpha").local()));
}

TEST_F(BaseWorld, ASoldiersTurnAtTheCaveAddsItsTacticsAndASpecialistDoublesTheSum)
{
    CaveToken& cave = Cave("Charlie");
    fixture.Zone("Charlie").local().rebel_rebel_hiding = 1; // one hider: the kill chance stays 0
    EXPECT_EQ(CaveToken::DiscoveredIn(fixture.Zone("Charlie")), nullptr) << "an undiscovered cave is not cleared";
    cave.SetDiscovered(true);
    ASSERT_EQ(CaveToken::DiscoveredIn(fixture.Zone("Charlie")), &cave);
    cave.ClearingTurn(false, false);
    EXPECT_FLOAT_EQ(cave.clearing_points, 0.3f);
    cave.ClearingTurn(true, false);
    EXPECT_FLOAT_EQ(cave.clearing_points, 1.2f);
    // A plain turn adds 0.3 and one with tactics 0.9, which makes 1.2 so far. The specialist's
    // turn gives (1.2 + 0.3) x 2 = 3.0; doubling only its own 0.3 would give 1.8.
    cave.ClearingTurn(false, true);
    EXPECT_FLOAT_EQ(cave.clearing_points, 3.0f) << "the whole sum doubles, not only this turn's points";
    EXPECT_EQ(fixture.Zone("Charlie").local().rebel_rebel_hiding, 1);
    EXPECT_EQ(cave.look.status, "pulse");
}

TEST_F(BaseWorld, WithoutSoldiersTheCaveDrainsAndItsHidersMayComeOut)
{
    CaveToken& cave = Cave("Foxtrot");
    ZoneSimulate& s = fixture.Zone("Foxtrot").local();
    s.num_int_soldiers = s.num_nat_soldiers = 0;
    s.local_soldier_preparedness = 0.0f;
    s.rebel_rebel_hiding = 3;
    // Hiders who come out join the insurgents already in the zone, so the number before is needed
    // for the comparison.
    const int32_t resident = s.rebel_rebel;
    cave.clearing_points = 21.0f; // 3 x 0.13 - 20 x 0.02 < 0: they stay
    TokenTurn();
    // The point drains before the hiders decide: 21 becomes 20, and 0.39 - 0.40 is just below
    // zero. Judged at 21 or at 20, they stay.
    EXPECT_FLOAT_EQ(cave.clearing_points, 20.0f);
    EXPECT_EQ(s.rebel_rebel_hiding, 3);
    s.rebel_rebel_hiding = 8; // 8 x 0.13 > 1 at 0 points: they come out
    cave.clearing_points = 0.0f;
    TokenTurn();
    EXPECT_EQ(s.rebel_rebel_hiding, 0);
    EXPECT_EQ(s.rebel_rebel, resident + 8);
    s.rebel_rebel_hiding = 8;
    // The same eight hiders who were certain to come out a moment ago now stay, so preparedness
    // alone makes the difference.
    s.local_soldier_preparedness = 1.0f;
    TokenTurn();
    EXPECT_EQ(s.rebel_rebel_hiding, 8) << "prepared soldiers nearby keep them in";
}

TEST_F(BaseWorld, ThePeaceRemovesEveryBaseOnceAndWarnsOfNone)
{
    struct Case {
        const char* name;
        float health; ///< 0: the base is also removed for its health in the same turn
        bool peace;
        bool removed;
    };
    // Peace and lost health are two separate reasons for removal. The second row has both in one
    // turn, which is where a base could be removed twice.
    const Case cases[] = {
        { "peace signed, the base whole", 0.5f, true, true },
        { "peace signed as the base falls", 0.0f, true, true },
        { "no peace, the base falls", 0.0f, false, true },
        { "no peace, the base whole", 0.5f, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSimulation& r = fixture.Region();
        // Peace is off while the base is placed and on only afterwards, so the removal falls
        // inside the measured turn and not in the step that spawns it.
        r.peace_complete = false;
        RebelBase& base = Base("Echo");
        const float negotiation = r.temp_negotiation_mod;
        base.health = c.health;
        r.peace_complete = c.peace;
        // Created just before the turn so that it covers the removal and nothing from the setup.
        test_support::LogCapture log;
        TokenTurn();
        EXPECT_EQ(Listed(&base), !c.removed);
        EXPECT_EQ(fixture.Zone("Echo").local().has_rebel_base, !c.removed);
        // One removal adds 0.6 to the negotiation modifier; a second in the same turn would show
        // as 1.2.
        EXPECT_NEAR(r.temp_negotiation_mod - negotiation, c.removed ? 0.6f : 0.0f, 1e-5f) << "removed once";
        EXPECT_EQ(log.CountContaining("Warning", "wasn't in that zone's tokens collection"), 0);
        if (!c.removed) tokens->DestroyToken(base);
        r.peace_complete = false;
        fixture.harness.Step(1);
    }
}

} // namespace
} // namespace korvun::game::test
