/*
 * Builds small grids and checks how squares are divided among zones, in which order a ring is
 * walked and which neighbours a square has. The parameterised suite repeats its checks for three
 * seeds, so nothing it asserts may hold for one layout only. The other tests use fixed grids small
 * enough to count by hand.
 */
#include "foundation/geometry/NearestSquaresMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using korvun::engine::NearestSquaresMap;
using Square = NearestSquaresMap::Square;

struct GridCase {
    const char* name;
    int32_t w;
    int32_t h;
    int32_t zones;
    int32_t assignedRings; ///< Rings 0 .. assignedRings - 1 get zones; every square further in stays unassigned.
};

class ZoneLayouts : public ::testing::TestWithParam<GridCase> { };

// Distance to the nearest edge, with 0 on the border. In the 5 x 5 grid the centre (2, 2) gives 2,
// which is not below that case's two assigned rings, so it must stay unassigned.
int32_t RingOf(const NearestSquaresMap& map, const Square& s)
{
    return std::min({ s.w, s.h, map.Width() - 1 - s.w, map.Height() - 1 - s.h });
}

TEST_P(ZoneLayouts, EveryZoneIsOnePatchStartingOnTheBorder)
{
    const GridCase& c = GetParam();
    for (int32_t seed : { 1, 7, 1234 }) {
        NearestSquaresMap map(c.w, c.h, c.zones, seed);
        ASSERT_EQ(map.Width(), c.w);
        ASSERT_EQ(map.Height(), c.h);
        for (const auto& column : map.grid)
            for (const Square& s : column)
                EXPECT_EQ(s.zone != NearestSquaresMap::Unassigned, RingOf(map, s) < c.assignedRings)
                    << c.name << " square " << s.w << "," << s.h;

        // The outer ring is cut into exactly one run per zone.
        const std::vector<Square*> outline = map.GetRing(0);
        int32_t changes = 0;
        // The modulo also compares the last square with the first, so a run that continues across
        // the start of the walk counts once. A single zone would give 0 changes rather than 1, so
        // this check needs cases with at least two zones.
        for (size_t i = 0; i < outline.size(); ++i)
            changes += outline[i]->zone != outline[(i + 1) % outline.size()]->zone ? 1 : 0;
        EXPECT_EQ(changes, c.zones) << c.name;

        // Each zone is connected through its neighbours and reaches the border.
        for (int32_t zone = 0; zone < c.zones; ++zone) {
            std::set<std::pair<int32_t, int32_t>> patch, reached;
            std::vector<Square*> open;
            for (auto& column : map.grid)
                for (Square& s : column)
                    if (s.zone == zone) {
                        patch.insert({ s.w, s.h });
                        if (open.empty() && RingOf(map, s) == 0) open.push_back(&s);
                    }
            // Has to be fatal, because open.front() on an empty vector is undefined.
            ASSERT_FALSE(open.empty()) << c.name << " zone " << zone;
            reached.insert({ open.front()->w, open.front()->h });
            while (!open.empty()) {
                Square* s = open.back();
                open.pop_back();
                // The insert succeeds only on the first visit, which queues each square once and
                // lets the loop end. Neighbours include diagonals, so squares touching at a corner
                // count as connected.
                for (Square* n : map.GetNeighbours(*s))
                    if (n->zone == zone && reached.insert({ n->w, n->h }).second) open.push_back(n);
            }
            EXPECT_EQ(reached, patch) << c.name << " zone " << zone;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, ZoneLayouts,
    ::testing::Values(GridCase { "fourByFourThreeZones", 4, 4, 3, 2 },
        GridCase { "fiveByFiveKeepsItsCentre", 5, 5, 2, 2 }, GridCase { "threeByTenOnlyTheOutline", 3, 10, 2, 1 },
        GridCase { "sixByNineFourZones", 6, 9, 4, 3 }),
    [](const ::testing::TestParamInfo<GridCase>& grid) { return std::string(grid.param.name); });

TEST(NearestSquaresMap, RingsWalkTheBorderOnceInOrder)
{
    NearestSquaresMap map(4, 3, 1, 5);
    std::vector<std::pair<int32_t, int32_t>> walked;
    for (const Square* s : map.GetRing(0))
        walked.emplace_back(s->w, s->h);
    const std::vector<std::pair<int32_t, int32_t>> expected { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 },
        { 3, 2 }, { 2, 2 }, { 1, 2 }, { 0, 2 }, { 0, 1 } };
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(map.GetRing(1).size(), 2u); // one row of two squares, nothing repeated
    EXPECT_TRUE(map.GetRing(2).empty());

    // On a grid one square wide the way down and the way back cover the same squares; a size of 4
    // shows that none is listed twice.
    NearestSquaresMap line(1, 4, 2, 5);
    EXPECT_EQ(line.GetRing(0).size(), 4u);
}

TEST(NearestSquaresMap, NeighboursStayInsideTheGrid)
{
    NearestSquaresMap map(4, 4, 2, 3);
    EXPECT_EQ(map.GetNeighbours(map.At(0, 0)).size(), 3u);
    EXPECT_EQ(map.GetNeighbours(map.At(0, 2)).size(), 5u);
    const std::vector<Square*> middle = map.GetNeighbours(map.At(1, 1));
    ASSERT_EQ(middle.size(), 8u);
    // Comparing addresses shows that the result points at the map's own squares, and the chosen
    // indices pin the order of the neighbours.
    EXPECT_EQ(middle[0], &map.At(1, 2));
    EXPECT_EQ(middle[3], &map.At(0, 1));
    EXPECT_EQ(middle[7], &map.At(2, 0));
}

TEST(NearestSquaresMap, EmptyGridsAndNoZonesAssignNothing)
{
    NearestSquaresMap none(4, 4, 0, 3);
    for (const auto& column : none.grid)
        for (const Square& s : column)
            EXPECT_EQ(s.zone, NearestSquaresMap::Unassigned);
    // With a width of 0 there is no border to start the three zones on.
    NearestSquaresMap empty(0, 5, 3, 3);
    EXPECT_TRUE(empty.GetRing(0).empty());
}

} // namespace
