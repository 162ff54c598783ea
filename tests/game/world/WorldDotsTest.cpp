/*
 * Tests the dots that stand for a world's insurgents and soldiers: their removal, journeys between
 * zones, saving and loading, and the route search beneath them. Tests reach the DotSystem through
 * the fixture's world and the DotMap through that system, and those that need a populated world
 * call StartContestedGame first. Head counts are compared as totals over zones, hiding places and
 * journeys, since a walking person moves from one of these to another. Route tests compare the hex
 * numbers that DotMap returns, which are not the same thing as the index stored in a Hex.
 */
#include "game/world/WorldDots.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/Journey.h"
#include "game/world/Hex.h"
#include "game/world/WorldSaves.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace korvun::game::test {
namespace {

TEST(WorldDots, KilledInsurgentsAreBookedInTheRegionWithTheKillCooldownCapped)
{
    struct Case {
        float stability;
        int32_t killed;
        int32_t cooldown;
    };
    // At stability 1.0, 15 killed add 20 to the cooldown. At 0.5, 3 killed add nothing, and at
    // 0.8, 2 killed add 2.
    for (const Case& c : { Case { 1.0f, 15, 20 }, Case { 0.5f, 3, 0 }, Case { 0.8f, 2, 2 } }) {
        SCOPED_TRACE(c.killed);
        // A new fixture for each case is needed because total_rebels_killed is compared as it
        // stands, not as a difference, so kills of an earlier case would add to it.
        FixtureWorld fixture;
        WorldSimulation& region = fixture.Region();
        region.stability_perc = c.stability;
        Simulator::SetGameturn(31);
        ZoneSimulate& charlie = fixture.Zone("Charlie").local();
        // Sets the number of persons Remove can take. Remove must return that same number, which
        // leaves the zone at 0.
        charlie.rebel_rebel = c.killed;
        const int32_t cooldownBefore = region.rebel_kill_cooldown;
        const float graveyardBefore = region.rebel_graveyard;
        EXPECT_EQ(charlie.Dots().Remove(charlie.DotIndex(), c.killed, DotSystem::rebel_pop), c.killed);
        EXPECT_EQ(charlie.rebel_rebel, 0) << "the zone reads its count back from the dot system";
        EXPECT_EQ(region.total_rebels_killed, c.killed);
        EXPECT_FLOAT_EQ(region.rebel_graveyard - graveyardBefore, static_cast<float>(c.killed));
        EXPECT_EQ(region.rebel_kill_cooldown - cooldownBefore, c.cooldown);
        EXPECT_EQ(charlie.rebel_last_killed_turn, 31);
    }
}

TEST(WorldDots, TheDotsSlidersSetTheLargestDot)
{
    FixtureWorld fixture;
    WorldDots dots(*fixture.world);
    DebugSliders sliders;
    dots.OnSliders(sliders);
    ASSERT_NE(sliders.Find("num_dots_weight"), nullptr);
    ASSERT_NE(sliders.Find("min_dot_weight"), nullptr);
    // The slider moves in floats but the limit is a whole number. The fraction is cut off, since
    // rounding 12.7 would give 13.
    ASSERT_TRUE(sliders.Move("max_persons", 12.7f));
    EXPECT_EQ(dots.dots().max_persons, 12);
    // Move still reports success for a value beyond the range, and the limit ends at 30.
    ASSERT_TRUE(sliders.Move("max_persons", 80.0f));
    EXPECT_EQ(dots.dots().max_persons, 30) << "held within the slider's range";
}

TEST(WorldDots, TheLastAdvanceAndRetreatIntoAZoneAreSaved)
{
    FixtureWorld fixture;
    fixture.Persistent();
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    DotSystem& dots = *world.dotsystem;
    const int32_t alpha = fixture.Zone("Alpha").index;
    const int32_t echo = fixture.Zone("Echo").index;
    // The turn is set anew before each record, so 44 and 45 tell the advance from the retreat when
    // they are read back.
    Simulator::SetGameturn(44);
    dots.SetJourneyOrigin(alpha, echo, DotSystem::Intent::Advance, DotSystem::rebel_pop);
    Simulator::SetGameturn(45);
    // A retreat may have no origin zone. The saved turn 45 then shows that the retreat was
    // recorded at all.
    dots.SetJourneyOrigin(alpha, DotSystem::noZone, DotSystem::Intent::Retreat, DotSystem::army_pop);
    ASSERT_FALSE(SaveWorldToFile(world, "origins.vesko.save").HasError());
    // Emptying the system after the save means that the values checked below must come from the
    // file and not from memory.
    dots.Clear();

    const auto loaded = LoadWorldFromFile(world, "origins.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // Goes through the world again instead of using the reference bound before the load, so the
    // check holds even if loading puts another system in place.
    const DotSystem::ZoneDots& record = world.dotsystem->Zone(alpha);
    EXPECT_EQ(record.lastAdvanceOrigin[DotSystem::rebel_pop], echo);
    EXPECT_EQ(record.lastAdvanceGameTurn[DotSystem::rebel_pop], 44);
    EXPECT_EQ(record.lastRetreatOrigin[DotSystem::army_pop], DotSystem::noZone);
    EXPECT_EQ(record.lastRetreatGameTurn[DotSystem::army_pop], 45);
    EXPECT_EQ(world.dotsystem->Get(fixture.Zone("Charlie").index, DotSystem::rebel_pop), 6);
}

/// The first zone one step from the given one.
int32_t NeighbourOf(const FixtureWorld& fixture, const ZoneController& zone)
{
    // Follows the order of the world's zones, so the same world gives the same neighbour each
    // time. Returns noZone if no zone is exactly one step away.
    for (ZoneController* other : fixture.world->zones)
        if (zone.StepsTo(*other) == 1) return other->index;
    return DotSystem::noZone;
}

/// Charlie and its first neighbour, with the hexes at their centres, between which the route tests search.
struct CentresToANeighbour {
    int32_t from = DotMap::noZone;
    int32_t to = DotMap::noZone;
    int32_t start = DotMap::noHex;
    int32_t goal = DotMap::noHex;
};

CentresToANeighbour CharlieToANeighbour(const FixtureWorld& fixture)
{
    const DotMap& map = *fixture.world->dotsystem->Map();
    CentresToANeighbour centres;
    centres.from = fixture.Zone("Charlie").index;
    centres.to = NeighbourOf(fixture, fixture.Zone("Charlie"));
    centres.start = map.HexAt(map.ZonePosition(centres.from));
    // Without a neighbour the goal stays noHex, so callers must check the zone before they search
    // for a route.
    if (centres.to != DotMap::noZone) centres.goal = map.HexAt(map.ZonePosition(centres.to));
    return centres;
}

/// Persons of the index in the zones' dots, hiding and travelling.
int32_t Everyone(const DotSystem& dots, int32_t p)
{
    int32_t persons = 0;
    for (int32_t zone = 0; zone < dots.NumZones(); ++zone)
        persons += dots.Get(zone, p) + dots.Hiding(zone, p);
    // Travellers are added once for the whole system, outside the loop over zones. The sum stays
    // the same when persons set out or arrive, which makes it fit to detect lost or doubled ones.
    return persons + dots.CountTravelingPopulation(p);
}

TEST(WorldDots, InsurgentsWalkTheLatticeToANeighbourAndArriveThere)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    DotSystem& dots = *fixture.world->dotsystem;
    const int32_t charlie = fixture.Zone("Charlie").index;
    const int32_t target = NeighbourOf(fixture, fixture.Zone("Charlie"));
    ASSERT_NE(target, DotSystem::noZone);
    // Taken before the journey starts, so that persons lost or doubled on setting out are noticed
    // as well as those on the way.
    const int32_t everyone = Everyone(dots, DotSystem::rebel_pop);
    const int32_t there = dots.Get(target, DotSystem::rebel_pop);
    const auto journey = dots.Advance(charlie, target, 4, DotSystem::rebel_pop);
    ASSERT_EQ(journey->NumPersons(), 4);
    ASSERT_FALSE(journey->ShouldBeDeleted()) << "the lattice has a route between neighbours";
    for (const auto& dot : *journey->dots) {
        ASSERT_TRUE(dot->CurrentRoute().has_value());
        for (const int32_t hex : *dot->CurrentRoute()) {
            const int32_t zone = fixture.world->dotsystem->Map()->HexZone(hex);
            // A route between neighbours may cross hexes that belong to no zone, but it may not
            // cut through a third zone.
            EXPECT_TRUE(zone == DotSystem::noZone || zone == charlie || zone == target) << "hex " << hex;
        }
    }
    // The limit of 3000 frames at 0.1 each, 300 in total, keeps a journey that never arrives from
    // hanging the test. The assertion after the loop then fails.
    for (int frame = 0; frame < 3000 && !journey->ShouldBeDeleted(); ++frame) {
        dots.Frame(0.1f, 0.1f);
        // Checking at each frame names the first frame where the total is off, which a single
        // check after arrival could not do.
        ASSERT_EQ(Everyone(dots, DotSystem::rebel_pop), everyone) << "frame " << frame;
    }
    ASSERT_TRUE(journey->ShouldBeDeleted());
    EXPECT_EQ(dots.Get(target, DotSystem::rebel_pop), there + 4);
    EXPECT_EQ(dots.Traveling(target, DotSystem::rebel_pop), 0);
    EXPECT_EQ(dots.Traveling(charlie, DotSystem::rebel_pop), 0);
    EXPECT_EQ(dots.Zone(target).lastAdvanceOrigin[DotSystem::rebel_pop], charlie);
    EXPECT_FALSE(dots.RunSelfCheck("arrived"));
}

TEST(WorldDots, ASaveWithTheTravellersLentToTheirZonesLoadsWithTheJourneyOnItsWayAndNobodyDoubled)
{
    FixtureWorld fixture;
    fixture.Persistent();
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    DotSystem& dots = *world.dotsystem;
    const int32_t charlie = fixture.Zone("Charlie").index;
    const auto journey = dots.Advance(charlie, NeighbourOf(fixture, fixture.Zone("Charlie")), 3, DotSystem::rebel_pop);
    // Ten frames get the journey under way without finishing it, so the save catches travellers
    // between zones.
    for (int frame = 0; frame < 10; ++frame)
        dots.Frame(0.1f, 0.1f);
    ASSERT_FALSE(journey->ShouldBeDeleted());
    // Both totals must be taken before the release below, because during the loan the travellers
    // are handed to their zones and the counts could shift.
    const int32_t everyone = Everyone(dots, DotSystem::rebel_pop);
    const int32_t travelling = dots.CountTravelingPopulation(DotSystem::rebel_pop);
    ASSERT_GT(travelling, 0);
    // The save has to fall between the release and Unrelease for the file to hold the loan.
    // Unrelease then takes it back in the running world, where the total must be unchanged.
    journey->ReleaseButDontDrop();
    ASSERT_FALSE(SaveWorldToFile(world, "travellers.vesko.save").HasError());
    journey->Unrelease();
    EXPECT_EQ(Everyone(dots, DotSystem::rebel_pop), everyone);

    const auto loaded = LoadWorldFromFile(world, "travellers.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    ASSERT_EQ(world.dotsystem->Journeys().size(), 1u) << "the journey goes on";
    EXPECT_FALSE(world.dotsystem->Journeys().front()->releasebundles) << "the loan ended as the save's did";
    EXPECT_EQ(world.dotsystem->CountTravelingPopulation(DotSystem::rebel_pop), travelling);
    EXPECT_EQ(Everyone(*world.dotsystem, DotSystem::rebel_pop), everyone) << "nobody lost or doubled";
    EXPECT_FALSE(world.dotsystem->RunSelfCheck("loaded"));
}

// Compares by value, with no tolerance for the terrain weight, as both sides are expected to be
// facts of one hex read twice. Different hexes can have equal facts, so a match does not prove
// that it is the same hex.
bool SameFacts(const DotMap::HexFacts& a, const DotMap::HexFacts& b)
{
    return a.zone == b.zone && a.insideZone == b.insideZone && a.road == b.road && a.border == b.border
        && a.terrainWeight == b.terrainWeight;
}

// Records what Path hands to its cost function and compares that with the facts of the hexes on
// the finished route. It does so once without and once with the hexes outside the zones
// considered.
TEST(WorldDots, ARouteSearchWeighsEachStepByTheFactsOfTheHexItStepsOntoAndTheZoneItLeaves)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    DotMap& map = *fixture.world->dotsystem->Map();
    const CentresToANeighbour centres = CharlieToANeighbour(fixture);
    ASSERT_NE(centres.to, DotMap::noZone);
    const int32_t charlie = centres.from;
    const int32_t target = centres.to;
    const int32_t start = centres.start;
    const int32_t goal = centres.goal;
    ASSERT_NE(start, DotMap::noHex);
    ASSERT_NE(goal, DotMap::noHex);
    for (const bool outside : { false, true }) {
        std::vector<DotMap::Step> steps;
        // The callback notes the step and charges 1 for it, so no step is dearer than another and
        // the recording does not favour any hex.
        const std::vector<int32_t> route = map.Path(start, goal, outside, [&steps](const DotMap::Step& step) {
            steps.push_back(step);
            return 1.0f;
        });
        ASSERT_GE(route.size(), 2u) << "outside " << outside;
        EXPECT_EQ(route.front(), start);
        EXPECT_EQ(route.back(), goal);
        for (const DotMap::Step& step : steps) {
            // The start and end zones belong to the whole search and are the same in each step.
            // Only currentZone follows the hex being left.
            EXPECT_EQ(step.startZone, charlie);
            EXPECT_EQ(step.endZone, target);
        }
        // Every step the route took was weighed from the hex it left onto the facts of the hex it reached.
        for (size_t i = 1; i < route.size(); ++i) {
            const DotMap::HexFacts reached = map.Facts(route[i], outside);
            // The flag concerns the hex stepped onto. In a route of 5 hexes, i runs from 1 to 4,
            // and the step at i = 4 reaches the goal and must carry it.
            const bool ends = route[i] == start || route[i] == goal;
            // The search also weighs steps that the route does not use, so it is enough that one
            // recorded step fits.
            const bool weighed = std::any_of(steps.begin(), steps.end(), [&](const DotMap::Step& step) {
                return SameFacts(step.next, reached) && step.currentZone == map.HexZone(route[i - 1])
                    && step.atEnds == ends;
            });
            EXPECT_TRUE(weighed) << "step " << i << " onto hex " << route[i] << ", outside " << outside;
        }
        const DotMap::HexFacts first = map.Facts(start, outside);
        const DotMap::HexFacts last = map.Facts(goal, outside);
        // The reverse check: a step flagged as being at an end must have the facts of the start or
        // the goal, so the flag cannot be set for just any hex.
        for (const DotMap::Step& step : steps)
            if (step.atEnds) {
                EXPECT_TRUE(SameFacts(step.next, first) || SameFacts(step.next, last));
            }
    }
}

// JourneyPath and Path with the weighing's Cost as callback must agree hex by hex. A change to how
// one of them computes costs, or chooses between equally cheap routes, has to be matched in the
// other.
TEST(WorldDots, AJourneysRouteIsTheRouteItsWeighingGivesAsAStepCost)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    DotMap& map = *fixture.world->dotsystem->Map();
    const int32_t charlie = fixture.Zone("Charlie").index;
    const int32_t start = map.HexAt(map.ZonePosition(charlie));
    ASSERT_NE(start, DotMap::noHex);
    const auto soldiers = [&map](int32_t zone) { return map.SoldiersIn(zone); };
    struct Case {
        int32_t to;
        DotMap::JourneyWeighing weighing;
    };
    std::vector<Case> cases;
    for (const ZoneController* zone : fixture.world->zones) {
        if (zone->index == charlie) continue;
        // The weighing distinguishes journeys between neighbours from longer ones, so the flag is
        // worked out for each destination.
        const bool neighbour = map.StepsBetween(charlie, zone->index) == 1;
        for (const bool outside : { false, true })
            cases.push_back({ zone->index, { neighbour, outside } });
    }
    // Each zone other than Charlie gives two cases, so this asks for at least two destinations.
    ASSERT_GE(cases.size(), 4u);
    int32_t routed = 0;
    for (const Case& c : cases) {
        const int32_t goal = map.HexAt(map.ZonePosition(c.to));
        ASSERT_NE(goal, DotMap::noHex);
        const std::vector<int32_t> asked = map.Path(start, goal, c.weighing.considerOutsideZone,
            [&](const DotMap::Step& step) { return c.weighing.Cost(step, soldiers); });
        EXPECT_EQ(map.JourneyPath(start, goal, c.weighing), asked)
            << "to zone " << c.to << ", two zones " << c.weighing.twoZones << ", outside "
            << c.weighing.considerOutsideZone;
        // Two empty routes also compare as equal. Counting the routes found keeps the test from
        // passing when no search finds any.
        if (!asked.empty()) ++routed;
    }
    EXPECT_GT(routed, 0) << "some journey has a route to compare";
}

TEST(WorldDots, EachRouteSearchReadsTheHexesAnewSoATerrainChangedBetweenTwoSearchesMovesTheRoute)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    DotMap& map = *fixture.world->dotsystem->Map();
    const CentresToANeighbour centres = CharlieToANeighbour(fixture);
    ASSERT_NE(centres.to, DotMap::noZone);
    const int32_t start = centres.start;
    const int32_t goal = centres.goal;
    const DotMap::JourneyWeighing weighing { true, false };
    const std::vector<int32_t> first = map.JourneyPath(start, goal, weighing);
    // With three hexes or more the middle one is neither start nor goal: size 3 gives position 1,
    // size 4 gives position 2. Flooding an end would leave no way round it.
    ASSERT_GE(first.size(), 3u);
    // The route holds the map's hex numbers, so the hex to change is looked up by position and not
    // by its index.
    Hex* blocked = fixture.Grid().GetHexAt(map.HexPosition(first[first.size() / 2]));
    ASSERT_NE(blocked, nullptr);
    const Hex::Terrain was = blocked->terrain;
    blocked->terrain = Hex::Terrain::Water;
    const std::vector<int32_t> around = map.JourneyPath(start, goal, weighing);
    EXPECT_EQ(std::find(around.begin(), around.end(), first[first.size() / 2]), around.end())
        << "the search read the hex's water, not the land an earlier search saw";
    EXPECT_NE(around, first);
    blocked->terrain = was;
    // Getting the first route back also shows that equal input gives an equal route, and that the
    // search over water left nothing behind.
    EXPECT_EQ(map.JourneyPath(start, goal, weighing), first) << "and the land again once it is back";
}

TEST(WorldDots, EveryHexOfTheLatticeKeepsANumberOfItsOwnThoughTwoShareAnIndex)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    const DotMap& map = *fixture.world->dotsystem->Map();
    Lattice& grid = fixture.Grid();
    std::vector<Hex*> placed;
    grid.ForEachHex([&](Hex& hex) {
        // Keeps only hexes that the grid itself returns for their position. A hex that is visited
        // but not found there has no position of its own to be numbered by.
        if (grid.GetHexAt(hex.position()) == &hex) placed.push_back(&hex);
    });
    ASSERT_GE(placed.size(), 2u);
    // A hex made outside the grid may carry an index that a hex of the grid holds too.
    placed.back()->index = placed.front()->index;
    // The set drops repeated numbers, so it is as large as the list of hexes only if no two share
    // one.
    std::set<int32_t> numbers;
    for (const Hex* hex : placed) {
        const int32_t number = map.HexAt(hex->position());
        ASSERT_NE(number, DotMap::noHex) << "hex " << hex->col << "," << hex->row;
        // Going from position to number and back must end at the same position. The first and last
        // hex, now with one index, would fail here if numbers were taken from it.
        EXPECT_EQ(map.HexPosition(number), hex->position()) << "hex " << hex->col << "," << hex->row;
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), placed.size());
}

} // namespace
} // namespace korvun::game::test
