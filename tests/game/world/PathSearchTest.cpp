/*
 * Tests the search code from its queue up to whole routes. The queue tests cover the order in
 * which entries leave, ties included, and what a full queue does. The grid tests run hex routes,
 * zone routes and reachability questions over one fixture map, and some change terrain or links
 * between searches to close and open ways. Reachability is asked both as a map of all zones and as
 * a question about one zone, and the answers are compared. The last test moves a point along a
 * polyline without any world.
 */
#include "game/world/PathSearch.h"
#include "game/world/MinPriorityQueue.h"
#include "game/world/PathSearchReach.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Entries are given in the order they are enqueued; the last field spells the letters in the order
// they must come out.
struct QueueCase {
    const char* name;
    std::vector<std::pair<char, float>> entries;
    std::string leaves;
};

TEST(MinPriorityQueueTest, LowestFirstAndEqualPrioritiesInEntryOrder)
{
    const QueueCase cases[] = {
        { "ascending", { { 'a', 1 }, { 'b', 2 }, { 'c', 3 } }, "abc" },
        { "descending", { { 'a', 3 }, { 'b', 2 }, { 'c', 1 } }, "cba" },
        { "all equal", { { 'a', 5 }, { 'b', 5 }, { 'c', 5 }, { 'd', 5 }, { 'e', 5 }, { 'f', 5 } }, "abcdef" },
        { "ties among others",
            { { 'a', 2 }, { 'b', 1 }, { 'c', 2 }, { 'd', 0.5f }, { 'e', 2 }, { 'f', 1 }, { 'g', 2 } }, "dbfaceg" },
        { "negative and zero", { { 'a', 0 }, { 'b', -1 }, { 'c', 0 }, { 'd', -1 } }, "bdac" },
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        MinPriorityQueue<char> queue(c.entries.size());
        for (const auto& [node, priority] : c.entries)
            ASSERT_TRUE(queue.Enqueue(node, priority));
        std::string leaves;
        while (!queue.Empty())
            leaves += queue.Dequeue();
        EXPECT_EQ(leaves, c.leaves);
    }
}

TEST(MinPriorityQueueTest, TieOrderHoldsWhenEntriesInterleaveWithDequeues)
{
    MinPriorityQueue<int> queue(8);
    queue.Enqueue(1, 3.0f);
    queue.Enqueue(2, 3.0f);
    EXPECT_EQ(queue.Dequeue(), 1);
    // Entry 2 has waited since before the dequeue, so it must still leave ahead of 3 and 5 at the
    // same priority. Entry 4 goes before all three because 1 is lower than 3.
    queue.Enqueue(3, 3.0f);
    queue.Enqueue(4, 1.0f);
    queue.Enqueue(5, 3.0f);
    std::vector<int> order;
    while (!queue.Empty())
        order.push_back(queue.Dequeue());
    EXPECT_EQ(order, (std::vector<int> { 4, 2, 3, 5 }));
}

// Runs the queue beside a plain list and compares the two orders of leaving. The list is scanned
// in full for each dequeue, which is slow but simple enough to serve as the reference.
TEST(MinPriorityQueueTest, ADeepQueueLeavesAsALowestFirstScanOfItsEntriesWould)
{
    struct Case {
        const char* name;
        int32_t entries;
        int32_t distinctPriorities;
        int32_t enqueuesPerDequeue;
    };
    const Case cases[] = {
        { "few priorities, dequeued now and then", 300, 4, 3 },
        { "many priorities, dequeued often", 300, 97, 2 },
        { "all entered before any leaves", 200, 7, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MinPriorityQueue<int32_t> queue(static_cast<size_t>(c.entries));
        std::vector<std::pair<float, int32_t>> waiting; // priority and entry, in entry order
        std::vector<int32_t> leaves;
        std::vector<int32_t> expected;
        const auto leaveOne = [&] {
            auto lowest = waiting.begin();
            // The strict comparison keeps the earliest of equal priorities, because the list stays
            // in entry order even after erasing. With <= the latest would win and the reference
            // would have the wrong tie order.
            for (auto it = waiting.begin(); it != waiting.end(); ++it)
                if (it->first < lowest->first) lowest = it;
            expected.push_back(lowest->second);
            waiting.erase(lowest);
            leaves.push_back(queue.Dequeue());
        };
        // A fixed seed and unsigned wraparound give the same priorities on every run. The
        // remainder keeps them to whole numbers below the case's count, so with 4 of them and 300
        // entries ties are frequent.
        uint32_t draw = 12345;
        for (int32_t entry = 0; entry < c.entries; ++entry) {
            draw = draw * 1103515245u + 12345u;
            const float priority = static_cast<float>((draw >> 16) % static_cast<uint32_t>(c.distinctPriorities));
            ASSERT_TRUE(queue.Enqueue(entry, priority));
            waiting.emplace_back(priority, entry);
            // With 300 entries and 3 per dequeue, 100 leave here and 200 in the drain below. With
            // 200 entries and 1000 per dequeue, nothing leaves until the drain.
            if ((entry + 1) % c.enqueuesPerDequeue == 0) leaveOne();
        }
        while (!waiting.empty())
            leaveOne();
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(leaves, expected);
    }
}

TEST(MinPriorityQueueTest, AFullQueueRefusesAndKeepsItsEntries)
{
    MinPriorityQueue<int> queue(2);
    EXPECT_TRUE(queue.Enqueue(1, 2.0f));
    EXPECT_TRUE(queue.Enqueue(2, 1.0f));
    // The refused entry has the lowest priority of the three, so a full queue does not push out a
    // worse entry for a better one.
    EXPECT_FALSE(queue.Enqueue(3, 0.0f));
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_TRUE(queue.Empty());
}

class GridPathTest : public testing::Test {
protected:
    FixtureWorld fixture { FixtureLaunch(), 10, "levels/Grid29_2d" };
    Lattice& grid = fixture.Grid();
};

// A route of no or one waypoint passes without a check, so callers first assert that the
// destination was found.
void ExpectConnected(const PathRoute<Hex>& route)
{
    for (size_t i = 1; i < route.waypoints.size(); ++i)
        EXPECT_TRUE(route.waypoints[i - 1].hex->IsNeighbourOf(*route.waypoints[i].hex)) << route.ToString();
}

TEST_F(GridPathTest, HexRoutesRunFromStartToGoalThroughNeighbours)
{
    struct Case {
        int32_t from_col, from_row, to_col, to_row;
    };
    const Case cases[] = { { 0, 0, 5, 0 }, { 0, 0, 0, 14 }, { 3, 7, 20, 2 }, { 23, 14, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_col << "," << c.from_row << " -> " << c.to_col << "," << c.to_row);
        Hex& from = *grid.AtCell(c.from_col, c.from_row);
        Hex& to = *grid.AtCell(c.to_col, c.to_row);
        const PathRoute<Hex> route = grid.Path(from, to, PathHelper::DefaultCost);
        ASSERT_TRUE(route.foundDestination());
        EXPECT_EQ(route.from, &from);
        EXPECT_EQ(route.Peek(), &from);
        EXPECT_EQ(route.Last(), &to);
        ExpectConnected(route);
        // Every step costs 1 with the default cost, so the goal's cost so far is the number of steps.
        EXPECT_FLOAT_EQ(route.waypoints.back().c, static_cast<float>(route.Count() - 1));
        EXPECT_FLOAT_EQ(route.cost(), route.waypoints.back().w);
        // The distance in cube coordinates is the largest of the three differences: 5, -3 and -2
        // make five steps. The route's count includes the start hex, hence the one taken off
        // below.
        const int32_t distance = std::max({ std::abs(from.hexCubeCoordinateX - to.hexCubeCoordinateX),
            std::abs(from.hexCubeCoordinateY - to.hexCubeCoordinateY),
            std::abs(from.hexCubeCoordinateZ - to.hexCubeCoordinateZ) });
        EXPECT_EQ(route.Count() - 1, distance) << "on an open lattice the greedy route is straight";
    }
}

TEST_F(GridPathTest, ARouteToItsOwnStartHasOneWaypointAndNoCost)
{
    Hex& hex = *grid.AtCell(4, 4);
    PathRoute<Hex> route = grid.Path(hex, hex, PathHelper::DefaultCost);
    EXPECT_EQ(route.Count(), 1);
    EXPECT_EQ(route.cost(), 0.0f);
    EXPECT_TRUE(route.foundDestination());
    EXPECT_EQ(route.Pop(), &hex);
    EXPECT_EQ(route.Count(), 0);
}

TEST_F(GridPathTest, AWallOfWaterMakesTheFarSideUnreachableAndAGapIsUsed)
{
    // Column 10 lies between the start in column 2 and the goal in column 20, so closing it cuts
    // every way across.
    for (int32_t row = 0; row < 15; ++row)
        grid.AtCell(10, row)->terrain = Hex::Terrain::Water;
    Hex& west = *grid.AtCell(2, 7);
    Hex& east = *grid.AtCell(20, 7);
    const PathRoute<Hex> blocked = grid.Path(west, east, PathHelper::DefaultCost);
    EXPECT_EQ(blocked.Count(), 0);
    EXPECT_FALSE(blocked.foundDestination());
    EXPECT_EQ(blocked.cost(), kInf);
    EXPECT_EQ(blocked.ToString(), "Route: (no waypoints)");

    grid.AtCell(10, 12)->terrain = Hex::Terrain::Default;
    const PathRoute<Hex> through_gap = grid.Path(west, east, PathHelper::DefaultCost);
    ASSERT_TRUE(through_gap.foundDestination());
    ExpectConnected(through_gap);
    bool crossed_at_gap = false;
    for (const PathAttributes<Hex>& waypoint : through_gap.waypoints) {
        EXPECT_NE(waypoint.hex->terrain, Hex::Terrain::Water);
        crossed_at_gap = crossed_at_gap || waypoint.hex == grid.AtCell(10, 12);
    }
    EXPECT_TRUE(crossed_at_gap);
}

TEST_F(GridPathTest, ARouteAnsweredEarlierIsNotChangedByLaterSearches)
{
    Hex& from = *grid.AtCell(0, 0);
    const PathRoute<Hex> first = grid.Path(from, *grid.AtCell(6, 6), PathHelper::DefaultCost);
    // The text is taken before the second search from the same hex. Had the route shared its
    // waypoints with the search's working state, that search could alter them and the texts would
    // differ.
    const std::string before = first.ToString();
    grid.Path(from, *grid.AtCell(20, 1), PathHelper::DefaultCost);
    EXPECT_EQ(first.ToString(), before);
}

TEST_F(GridPathTest, ZoneNeighbourRoutesStayInTheTwoZones)
{
    ZoneController& from = fixture.Zone("Z07");
    ZoneController& to = fixture.Zone("Z08");
    const PathRoute<Hex> route = from.PathTo(to);
    ASSERT_TRUE(route.foundDestination()) << route.ToString();
    ExpectConnected(route);
    for (const PathAttributes<Hex>& waypoint : route.waypoints) {
        // A hex can belong to no zone, and such a hex is allowed on the route; what must not
        // appear is a hex of a third zone.
        const ZoneController* zone = waypoint.hex->Zone();
        EXPECT_TRUE(zone == nullptr || zone == &from || zone == &to) << waypoint.hex->ToString();
    }
    // Z08 lies between Z07 and Z09 and the map has no edge hexes between them: no route keeps to the two.
    EXPECT_FALSE(from.PathTo(fixture.Zone("Z09")).foundDestination());
}

// With a cost of 1 per link, a zone route's cost is its number of links, so Z00 to Z02 through Z01
// costs 2.
float UnitCost(const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour&)
{
    return 1.0f;
}

std::vector<std::string> Idents(const PathRoute<ZoneController>& route)
{
    std::vector<std::string> idents;
    for (const PathAttributes<ZoneController>& waypoint : route.waypoints)
        idents.push_back(waypoint.hex->ident());
    return idents;
}

TEST_F(GridPathTest, ZoneRoutesCostsAndTheirTieOrder)
{
    WorldController& world = *fixture.world;
    const PathRoute<ZoneController> straight
        = world.Path(fixture.Zone("Z00"), fixture.Zone("Z02"), UnitCost, false, false);
    EXPECT_EQ(Idents(straight), (std::vector<std::string> { "Z00", "Z01", "Z02" }));
    EXPECT_FLOAT_EQ(straight.cost(), 2.0f);

    // Z00 reaches Z07 equally cheaply through Z01 and Z06; Z01 is its first stored link, so it wins.
    const PathRoute<ZoneController> tie = world.Path(fixture.Zone("Z00"), fixture.Zone("Z07"), UnitCost, false, false);
    EXPECT_EQ(Idents(tie), (std::vector<std::string> { "Z00", "Z01", "Z07" }));

    // An infinite cost on each link into Z01 closes the route that won the tie, leaving the
    // equally short one through Z06.
    auto avoid_z01 = [](const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour& link) {
        return link.Zone()->ident() == "Z01" ? kInf : 1.0f;
    };
    const PathRoute<ZoneController> detour
        = world.Path(fixture.Zone("Z00"), fixture.Zone("Z07"), avoid_z01, false, false);
    EXPECT_EQ(Idents(detour), (std::vector<std::string> { "Z00", "Z06", "Z07" }));
}

TEST_F(GridPathTest, WaterLinksAreCrossedOnlyWhenAsked)
{
    WorldController& world = *fixture.world;
    ZoneController& z00 = fixture.Zone("Z00");
    // Changing only Z00's own links is enough, since every route from Z00 has to leave by one of
    // them.
    for (Neighbour& link : z00.neighbours)
        link.connectionTerrain = Neighbour::TerrainWeight::None;
    EXPECT_FALSE(world.Path(z00, fixture.Zone("Z02"), UnitCost, false, false).foundDestination());
    EXPECT_TRUE(world.Path(z00, fixture.Zone("Z02"), UnitCost, true, false).foundDestination());
    // The links keep their terrain of None, so the third search allows water as the second did,
    // and it is the demand for a road that now stops it.
    for (Neighbour& link : z00.neighbours)
        link.hasRoadConnection = false;
    EXPECT_FALSE(world.Path(z00, fixture.Zone("Z02"), UnitCost, true, true).foundDestination());
}

TEST_F(GridPathTest, ReachabilityFollowsItsTest)
{
    WorldController& world = *fixture.world;
    ZoneController& origin = fixture.Zone("Z00");
    const ReachableMap none(origin, world.zones, [](auto&, auto&, auto&) { return false; });
    for (ZoneController* zone : world.zones)
        EXPECT_EQ(none.CanMove(*zone), zone == &origin) << zone->ident();
    // Only the top row passes: everything in it is reached, nothing below it.
    const ReachableMap top_row(
        origin, world.zones, [](const ZoneController& next, auto&, auto&) { return next.index < 6; });
    for (ZoneController* zone : world.zones)
        EXPECT_EQ(top_row.CanMove(*zone), zone->index < 6) << zone->ident();
    EXPECT_TRUE(ReachableEverywhere().CanMove(fixture.Zone("Z28")));
}

TEST_F(GridPathTest, AQuestionAboutOneZoneAnswersAsTheWholeMapAndSearchesNoFurtherThanIt)
{
    WorldController& world = *fixture.world;
    ZoneController& origin = fixture.Zone("Z00");
    struct Case {
        const char* name;
        ReachableMap::CanReach test;
    };
    // The callback gets the zone to enter, the origin and the zone being left, in that order, so
    // the fourth case lets the search take one step and no more.
    const std::vector<Case> cases {
        { "every link passes", [](auto&, auto&, auto&) { return true; } },
        { "no link passes", [](auto&, auto&, auto&) { return false; } },
        { "only the top row passes", [](const ZoneController& next, auto&, auto&) { return next.index < 6; } },
        { "only steps out of the origin pass",
            [](auto&, const ZoneController& from, const ZoneController& current) { return &from == &current; } },
        { "every second zone is closed", [](const ZoneController& next, auto&, auto&) { return next.index % 2 == 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts how often the whole map asks its test; no single question may ask more often,
        // which would mean it searched beyond what the map needed.
        int32_t wholeMapAsked = 0;
        const ReachableMap map(origin, world.zones, [&](auto& next, auto& from, auto& current) {
            ++wholeMapAsked;
            return c.test(next, from, current);
        });
        for (ZoneController* zone : world.zones) {
            int32_t asked = 0;
            const bool reaches
                = ReachesZone(origin, *zone, world.zones.size(), [&](auto& next, auto& from, auto& current) {
                      ++asked;
                      return c.test(next, from, current);
                  });
            EXPECT_EQ(reaches, map.CanMove(*zone)) << zone->ident();
            EXPECT_LE(asked, wholeMapAsked) << zone->ident();
        }
    }
    // A neighbour of the origin is answered before the search goes beyond the origin's own links.
    int32_t asked = 0;
    // The origin's links are looked at first, so the answer may cost at most one question per
    // link; a search that went on to a further zone could ask more.
    ZoneController& neighbour = *origin.neighbours.front().Zone();
    EXPECT_TRUE(ReachesZone(origin, neighbour, world.zones.size(), [&](auto&, auto&, auto&) {
        ++asked;
        return true;
    }));
    EXPECT_LE(asked, static_cast<int32_t>(origin.neighbours.size()));
    EXPECT_TRUE(ReachesZone(origin, origin, world.zones.size(), [](auto&, auto&, auto&) { return false; }))
        << "the origin itself";
}

// The index is the vertex a segment starts at, and Advance updates it in place. From (8, 0) with a
// distance of 5, 2 reach the corner at (10, 0) and the other 3 lead to (10, 3), so the index goes
// from 0 to 1. Landing exactly on a segment's end leaves the index alone, while running past the
// end sets it to 3, the number of vertices.
TEST(PathHelperTest, AdvanceAlongAPolyline)
{
    const std::vector<eng::Vector2> line { { 0, 0 }, { 10, 0 }, { 10, 5 } };
    struct Case {
        const char* name;
        int32_t index;
        eng::Vector2 position;
        float dt;
        eng::Vector2 expected;
        int32_t expected_index;
    };
    const Case cases[] = {
        { "within the first segment", 0, { 0, 0 }, 4, { 4, 0 }, 0 },
        { "exactly to the segment's end", 0, { 6, 0 }, 4, { 10, 0 }, 0 },
        { "onto the next segment", 0, { 8, 0 }, 5, { 10, 3 }, 1 },
        { "past the end", 0, { 0, 0 }, 100, { 10, 5 }, 3 },
        { "already at the last vertex", 2, { 10, 5 }, 1, { 10, 5 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t index = c.index;
        const eng::Vector2 p = PathHelper::Advance(index, line, c.position, c.dt);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_EQ(index, c.expected_index);
    }
}

} // namespace
} // namespace korvun::game::test
