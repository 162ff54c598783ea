/*
 * Checks what a fort adds to its zone and region while it stands, how its health moves from turn
 * to turn, and what its fall does. Garrison spawns a fort and runs the frame that starts it; the
 * tests then set control, fight and troop numbers by hand and run either one fort step or a whole
 * token turn. Removal must undo the counts made at the start, which is why baselines are read
 * before the fort is spawned.
 */
#include "game/tokens/Fort.h"

#include "tests/game/tokens/TokenWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

class FortWorld : public TokenWorld {
protected:
    // The single frame is needed: hasStarted and the fort counts are checked right after this
    // call, without further steps.
    Fort& Garrison(const std::string& zone)
    {
        Fort& fort = SpawnAs<Fort>(zone, Fort::kTemplatePath);
        fixture.harness.Step(1);
        return fort;
    }
};

TEST_F(FortWorld, AFortIsCountedWhileItStandsAndFoundAtOnce)
{
    ZoneSimulate& s = fixture.Zone("Bravo").local();
    WorldSimulation& r = fixture.Region();
    const int32_t zone_forts = s.num_forts;
    const int32_t region_forts = r.num_forts;
    // A standing fort adds 0.1 to this rating, and its removal must bring back the exact starting
    // value.
    const float intel = s.new_intel_rating;
    Fort& fort = Garrison("Bravo");
    EXPECT_TRUE(fort.discovered());
    EXPECT_TRUE(fort.hasStarted);
    EXPECT_EQ(s.num_forts, zone_forts + 1);
    EXPECT_EQ(r.num_forts, region_forts + 1);
    EXPECT_FLOAT_EQ(s.new_intel_rating, intel + 0.1f);
    tokens->DestroyToken(fort);
    EXPECT_EQ(s.num_forts, zone_forts);
    EXPECT_EQ(r.num_forts, region_forts);
    EXPECT_FLOAT_EQ(s.new_intel_rating, intel);
}

TEST_F(FortWorld, CountsThatWouldFallBelowZeroAreHeldAtZero)
{
    Fort& fort = Garrison("Bravo");
    // The counts are cleared behind the fort's back, so a plain decrement on removal would leave
    // them at -1.
    fixture.Zone("Bravo").local().num_forts = 0;
    fixture.Region().num_forts = 0;
    tokens->DestroyToken(fort);
    EXPECT_EQ(fixture.Zone("Bravo").local().num_forts, 0);
    EXPECT_EQ(fixture.Region().num_forts, 0);
}

// One fort step with its inputs, the health before and after it, and the status look expected from
// it.
struct FortCase {
    const char* name;
    bool rebel_control, fight;
    float fight_progress;
    int32_t insurgents, soldiers;
    float before, after;
    const char* status;
};

// Undefended in insurgent hands, the fort loses 0.1 a turn. In a fight at progress 0 with
// insurgents present it loses 0.05, while at 0.3 it loses nothing. Outside insurgent control it
// regains 0.01, up to the ceiling of 1.
TEST_F(FortWorld, AFortWearsDownOnlyWhileInsurgentsHoldItsZoneUnopposed)
{
    const FortCase cases[] = {
        { "held, no fight, no soldiers", true, false, 0.0f, 3, 0, 1.0f, 0.9f, "pulse" },
        { "held, no fight, soldiers", true, false, 0.0f, 3, 1, 1.0f, 1.0f, "pulse" },
        { "held, fight going badly", true, true, 0.0f, 3, 1, 1.0f, 0.95f, "pulse" },
        { "held, fight at 0.3", true, true, 0.3f, 3, 1, 1.0f, 1.0f, "pulse" },
        { "held, fight without insurgents", true, true, 0.1f, 0, 1, 1.0f, 1.0f, "pulse" },
        { "not held recovers", false, false, 0.0f, 0, 0, 0.5f, 0.51f, "none" },
        { "not held, at the ceiling", false, false, 0.0f, 0, 0, 1.0f, 1.0f, "none" },
    };
    Fort& fort = Garrison("Delta");
    ZoneSimulate& s = fixture.Zone("Delta").local();
    for (const FortCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.zone_rebel_control = c.rebel_control;
        s.fight_active = c.fight;
        s.fight_progress = c.fight_progress;
        s.rebel_rebel = c.insurgents;
        s.num_int_soldiers = c.soldiers;
        s.num_nat_soldiers = 0;
        s.full_intel = false;
        fort.health = c.before;
        // The fort's step is called directly, so no other token's turn can alter the values just
        // set.
        fort.OnSimulate(fixture.Region(), *fixture.world, fixture.Zone("Delta"));
        EXPECT_NEAR(fort.health, c.after, 1e-6f);
        EXPECT_EQ(fort.look.status, c.status);
        EXPECT_EQ(fort.look.pulsing, c.fight);
    }
}

TEST_F(FortWorld, AFortLeftAloneFallsInTenTurnsAndGoesInTheEleventh)
{
    Fort& fort = Garrison("Foxtrot");
    ZoneSimulate& s = fixture.Zone("Foxtrot").local();
    s.zone_rebel_control = true;
    s.rebel_rebel = 4;
    s.fight_active = false;
    s.num_int_soldiers = 0;
    s.num_nat_soldiers = 0;
    s.full_intel = false;
    const float r2rr = s.r2rr;
    for (int turn = 1; turn <= 10; ++turn)
        TokenTurn();
    EXPECT_TRUE(Listed(&fort));
    // Ten losses of 0.1 use up the starting health of 1. Rounding may leave the sum slightly off
    // zero, so the check accepts zero or less. The fort stays listed until its next step finds it
    // spent.
    EXPECT_LE(fort.health, 0.0f);
    EXPECT_FLOAT_EQ(s.r2rr, r2rr - 1.0f) << "the zone's insurgents gain with the fort's fall";
    TokenTurn();
    EXPECT_FALSE(Listed(&fort));
    EXPECT_FLOAT_EQ(s.r2rr, r2rr - 2.0f) << "the turn of removal still runs the rest of the step";
}

TEST_F(FortWorld, TheRegionCanHoldFortsAtTheirCeiling)
{
    Fort& fort = Garrison("Foxtrot");
    ZoneSimulate& s = fixture.Zone("Foxtrot").local();
    // An undefended zone in insurgent hands would normally wear the fort down, so reaching 1.5
    // shows that the rule overrides the loss.
    s.zone_rebel_control = true;
    s.num_int_soldiers = 0;
    fixture.Region().invincible_fort_hq = true;
    fixture.Region().fort_hq_max_health = 1.5f;
    TokenTurn();
    EXPECT_FLOAT_EQ(fort.health, 1.5f);
    // Invincibility is switched off first, so the eruption can take the full 1.5 in one turn.
    fixture.Region().invincible_fort_hq = false;
    fixture.Region().eruption_enabled = true;
    s.eruption_zone_active = true;
    TokenTurn();
    EXPECT_FLOAT_EQ(fort.health, 0.0f) << "an eruption takes the fort";
}

TEST_F(FortWorld, AnExplodingFortEmptiesItsZoneAndItsNeighboursOfInsurgents)
{
    fixture.Region().forts_explode_on_death = true;
    Fort& fort = Garrison("Charlie");
    // Bravo, Echo and Foxtrot are linked to Charlie. Alpha is not, and keeps its 3 insurgents as
    // the control.
    for (const char* zone : { "Bravo", "Charlie", "Echo", "Foxtrot", "Alpha" })
        fixture.Zone(zone).local().rebel_rebel = 3;
    std::vector<std::string> triggers;
    auto connection = fixture.world->events.trigger.Connect([&triggers](const std::string& name, ZoneSimulate*) {
        if (name == "fort_explosion") triggers.push_back(name);
    });
    tokens->DestroyToken(fort);
    for (const char* zone : { "Bravo", "Charlie", "Echo", "Foxtrot" }) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(fixture.Zone(zone).local().rebel_rebel, 0) << "its zone and every linked zone, water or not";
    }
    EXPECT_EQ(fixture.Zone("Alpha").local().rebel_rebel, 3);
    EXPECT_EQ(triggers.size(), 1u);
}

TEST_F(FortWorld, TheTopBarTellsWhatTheGarrisonDoes)
{
    Fort& fort = Garrison("Echo");
    ZoneSimulate& s = fixture.Zone("Echo").local();
    s.fight_active = true;
    EXPECT_EQ(fort.GetTopBarStatus()->second, "Garrison - Under attack");
    EXPECT_EQ(fort.GetStatus(), "Garrison under siege");
    s.fight_active = false;
    // One supporting soldier is enough to change the text. Both support counts are cleared below
    // before the plain garrison text is expected.
    s.num_int_support = 1;
    EXPECT_EQ(fort.GetTopBarStatus()->second, "Garrison - Supporting neighbouring Soldiers");
    s.num_int_support = 0;
    s.num_nat_support = 0;
    EXPECT_EQ(fort.GetTopBarStatus()->first, "garrison");
    EXPECT_EQ(fort.GetTopBarStatus()->second, "Garrison");
    EXPECT_EQ(fort.GetStatus(), "Located in " + s.real_zone_name);
}

} // namespace
} // namespace korvun::game::test
