/*
 * Checks which units may pass through a zone and which may end a move there.
 * CanSoldierStepThroughHere() is covered by a table: a row changes a newly built world, names the
 * party, its attachments and the zones involved, and states the answer. CanSoldierMoveHere() is
 * then tested on one world that is changed step by step, to show what it asks beyond the passing
 * rules. The cases about water and support depend on which zones touch in the fixture level.
 */
#include "game/world/ZoneController.h"

#include "game/app/tables/Partner.h"
#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = ZoneController::AttachmentType;

/// The fixture world with every zone revealed, before any rule is switched on.
struct RevealedWorld {
    RevealedWorld()
    {
        // An unrevealed zone may refuse entry by itself, which would hide the rule under test.
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = true;
    }
    ZoneController& Zone(const std::string& ident) const { return fixture.Zone(ident); }
    // Gives one direction of the connection. Asking for two zones that do not touch throws, and
    // the test fails with their names.
    Neighbour& Link(const std::string& from, const std::string& to) const
    {
        for (Neighbour& link : Zone(from).neighbours)
            if (link.Zone() == &Zone(to)) return link;
        throw std::runtime_error("no link " + from + "-" + to);
    }
    /// Both sides of the link become a water crossing.
    void MakeWater(const std::string& a, const std::string& b) const
    {
        // Each zone holds its own link object, so changing one alone would leave the other side as
        // land.
        Link(a, b).connectionTerrain = Neighbour::TerrainWeight::None;
        Link(b, a).connectionTerrain = Neighbour::TerrainWeight::None;
    }

    FixtureWorld fixture;
};

// With the world as a base class, the test bodies reach Zone() and fixture directly.
class MovementRules : public testing::Test, public RevealedWorld { };

struct StepCase {
    std::string name;
    // Runs on the new world before the question is asked. The second argument is the first one's
    // own fixture, passed along for shorter access to the region.
    std::function<void(RevealedWorld&, FixtureWorld&)> arrange;
    Partisan party;
    std::vector<AttachmentType> attachments;
    std::string zone;
    std::string origin; ///< Empty for none.
    // The zone this single step comes from, whose link is tested for water. The origin above
    // serves the limited-movement cases instead.
    std::string stepOrigin;
    bool passes;
};

TEST(MovementRulesTable, PassingThroughAZoneFollowsIntelWaterTerrainControlAndEruption)
{
    const auto nothing = [](RevealedWorld&, FixtureWorld&) {};
    // Many rows come in near pairs that differ in one condition, so a wrong answer points to a
    // single rule.
    const std::vector<StepCase> cases {
        { "a revealed zone", nothing, Partisan::International, {}, "Bravo", "", "", true },
        { "no intel",
            [](RevealedWorld& t, FixtureWorld& f) {
                t.Zone("Bravo").local().full_intel = false;
                // Set outright, so the row does not lean on the region's default.
                f.Region().soldier_can_enter_no_intel = false;
            },
            Partisan::International, {}, "Bravo", "", "", false },
        { "no intel allowed by the region",
            [](RevealedWorld& t, FixtureWorld& f) {
                t.Zone("Bravo").local().full_intel = false;
                f.Region().soldier_can_enter_no_intel = true;
            },
            Partisan::International, {}, "Bravo", "", "", true },
        { "across water", [](RevealedWorld& t, FixtureWorld&) { t.MakeWater("Alpha", "Bravo"); },
            Partisan::International, {}, "Bravo", "", "Alpha", false },
        { "across water with the river crossing",
            [](RevealedWorld& t, FixtureWorld& f) {
                t.MakeWater("Alpha", "Bravo");
                f.Region().soldiers_traverse_water = true;
            },
            Partisan::National, {}, "Bravo", "", "Alpha", true },
        { "an expert across water whatever the region",
            [](RevealedWorld& t, FixtureWorld& f) {
                // A national soldier passes in the same world in the row above, so here the party
                // makes the difference.
                t.MakeWater("Alpha", "Bravo");
                f.Region().soldiers_traverse_water = true;
            },
            Partisan::Expert, {}, "Bravo", "", "Alpha", false },
        { "water test skipped when the step starts here",
            [](RevealedWorld& t, FixtureWorld&) { t.MakeWater("Alpha", "Bravo"); }, Partisan::Expert, {}, "Bravo", "",
            "Bravo", true },
        { "a tank in a roadless forest",
            [](RevealedWorld& t, FixtureWorld&) {
                t.Zone("Bravo").tags = { "forest" };
                // The tank is stopped below 0.3, not at it: 0.29 fails here and exactly 0.3 passes
                // in the next row.
                t.Zone("Bravo").local().road_assessment = 0.29f;
            },
            Partisan::International, { AttachmentType::Tank }, "Bravo", "", "", false },
        { "a tank in a forest with roads of exactly 0.3",
            [](RevealedWorld& t, FixtureWorld&) {
                t.Zone("Bravo").tags = { "forest" };
                t.Zone("Bravo").local().road_assessment = 0.3f;
            },
            Partisan::International, { AttachmentType::Tank }, "Bravo", "", "", true },
        { "a tank that ignores terrain",
            [](RevealedWorld& t, FixtureWorld& f) {
                t.Zone("Bravo").tags = { "mountain" };
                f.Region().tanks_ignore_terrain = true;
            },
            Partisan::International, { AttachmentType::Tank }, "Bravo", "", "", true },
        { "a soldier without a tank in the mountains",
            [](RevealedWorld& t, FixtureWorld&) { t.Zone("Bravo").tags = { "mountain" }; }, Partisan::National, {},
            "Bravo", "", "", true },
        { "an expert under insurgent control",
            [](RevealedWorld& t, FixtureWorld&) { t.Zone("Bravo").local().zone_rebel_control = true; },
            Partisan::Expert, {}, "Bravo", "", "", false },
        { "coalition kept out of insurgent zones",
            [](RevealedWorld& t, FixtureWorld& f) {
                // The row above refuses an expert with no region flag set; for coalition soldiers
                // the flag is switched on too.
                t.Zone("Bravo").local().zone_rebel_control = true;
                f.Region().coalition_prevent_move_rebel_control = true;
            },
            Partisan::International, {}, "Bravo", "", "", false },
        { "national soldiers skip the control test",
            [](RevealedWorld& t, FixtureWorld& f) {
                // The next row asks the same of an international soldier in the same world and is
                // refused, so this flag binds by party.
                t.Zone("Bravo").local().zone_gov_control = true;
                f.Region().coalition_prevent_move_gov_control = true;
            },
            Partisan::National, {}, "Bravo", "", "", true },
        { "coalition kept out of stable zones",
            [](RevealedWorld& t, FixtureWorld& f) {
                t.Zone("Bravo").local().zone_gov_control = true;
                f.Region().coalition_prevent_move_gov_control = true;
            },
            Partisan::International, {}, "Bravo", "", "", false },
        { "an active eruption",
            [](RevealedWorld& t, FixtureWorld& f) {
                // An eruption takes two switches here, one for the region and one for the zone.
                f.Region().eruption_enabled = true;
                t.Zone("Bravo").local().eruption_zone_active = true;
            },
            Partisan::National, {}, "Bravo", "", "", false },
        { "an active eruption in fire suits",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().eruption_enabled = true;
                f.Region().eruption_fire_prox_suit = true;
                t.Zone("Bravo").local().eruption_zone_active = true;
            },
            Partisan::National, {}, "Bravo", "", "", true },
        { "limited movement: nothing held or occupied near",
            [](RevealedWorld&, FixtureWorld& f) { f.Region().unit_limited_movement = true; }, Partisan::International,
            {}, "Charlie", "", "", false },
        { "limited movement: a fort next door",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // Echo touches Charlie over land, so its fort turns the refusal of the row above
                // into a pass.
                t.Zone("Echo").local().num_forts = 1;
            },
            Partisan::International, {}, "Charlie", "", "", true },
        { "limited movement: a fort across water supports nobody",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // Foxtrot touches Charlie through a link of terrain None, so its fort does not
                // count as support.
                t.Zone("Foxtrot").local().num_forts = 1;
            },
            Partisan::International, {}, "Charlie", "", "", false },
        { "limited movement: only the origin is occupied",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // The one soldier placed nearby stands in the zone the unit is leaving, and that
                // zone is not counted. If it were, a unit could serve as its own support.
                t.Zone("Bravo").local().num_int_soldiers = 1;
            },
            Partisan::International, {}, "Charlie", "Bravo", "", false },
        { "limited movement: another neighbour is occupied",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // National soldiers support a coalition unit as well, and one of them is enough.
                t.Zone("Echo").local().num_nat_soldiers = 1;
            },
            Partisan::International, {}, "Charlie", "", "", true },
        { "limited movement: an origin cut off from support",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // Support at the target does not suffice: Charlie has a fort, but the unit starts
                // from Alpha, which this row leaves without any.
                t.Zone("Charlie").local().num_forts = 1;
            },
            Partisan::International, {}, "Charlie", "Alpha", "", false },
        { "limited movement does not bind the billionaire's coalition",
            [](RevealedWorld& t, FixtureWorld& f) {
                f.Region().unit_limited_movement = true;
                // Two rules are on at once, limited movement and the ban on stable zones, and a
                // coalition unit of this partner passes both.
                f.world->partner = &Partner::Billionaire();
                t.Zone("Bravo").local().zone_gov_control = true;
                f.Region().coalition_prevent_move_gov_control = true;
            },
            Partisan::International, {}, "Bravo", "Alpha", "", true },
    };
    for (const StepCase& c : cases) {
        // A new world for each row keeps its flags, tags and terrain from reaching the next one.
        RevealedWorld fresh;
        c.arrange(fresh, fresh.fixture);
        // Null stands for no zone; otherwise the pointer leads into fresh and must not be kept
        // past this row.
        const ZoneController* origin = c.origin.empty() ? nullptr : &fresh.Zone(c.origin);
        const ZoneController* step = c.stepOrigin.empty() ? nullptr : &fresh.Zone(c.stepOrigin);
        EXPECT_EQ(fresh.Zone(c.zone).CanSoldierStepThroughHere(c.party, c.attachments, origin, step), c.passes)
            << c.name;
    }
}

TEST_F(MovementRules, EndingAMoveAlsoAsksForAnEmptyCalmZone)
{
    // With nothing changed yet the answer is yes, so the refusals below come from the fields set
    // just before them.
    EXPECT_TRUE(Zone("Bravo").CanSoldierMoveHere(Partisan::International, {}, nullptr));
    Zone("Bravo").local().rebel_rebel = 2;
    // Insurgents do not keep soldiers from ending a move here, unlike the expert asked about next.
    EXPECT_TRUE(Zone("Bravo").CanSoldierMoveHere(Partisan::National, {}, nullptr));
    EXPECT_TRUE(Zone("Bravo").CanSoldierStepThroughHere(Partisan::Expert, {}, nullptr, nullptr))
        << "an expert may pass insurgents";
    EXPECT_FALSE(Zone("Bravo").CanSoldierMoveHere(Partisan::Expert, {}, nullptr)) << "but not stop among them";
    // Cleared first, so the next refusal comes from the expert already present and not from the
    // insurgents.
    Zone("Bravo").local().rebel_rebel = 0;
    Zone("Bravo").local().has_expert = true;
    EXPECT_FALSE(Zone("Bravo").CanSoldierMoveHere(Partisan::Expert, {}, nullptr));
    Zone("Bravo").local().has_expert = false;
    // With the other obstacles gone, one coalition soldier is enough to keep an expert from
    // stopping here.
    Zone("Bravo").local().num_int_soldiers = 1;
    EXPECT_FALSE(Zone("Bravo").CanSoldierMoveHere(Partisan::Expert, {}, nullptr));

    fixture.Region().eruption_enabled = true;
    fixture.Region().eruption_fire_prox_suit = true;
    // Charlie is untouched by the steps above. Both questions below are put to the same state, so
    // the different answers come from the method asked.
    Zone("Charlie").local().eruption_zone_active = true;
    EXPECT_TRUE(Zone("Charlie").CanSoldierStepThroughHere(Partisan::National, {}, nullptr, nullptr));
    EXPECT_FALSE(Zone("Charlie").CanSoldierMoveHere(Partisan::National, {}, nullptr))
        << "the fire suits let units pass an eruption, not stop in it";
}

} // namespace
} // namespace korvun::game::test
