/*
 * Checks the road network of the fixture map, from the segments under each zone to the junctions
 * between them, the zone links they mark, the routes built from them and the ribbons drawn for
 * them. Small helpers turn segments, junctions and clusters into short texts, so the tests can
 * compare whole networks with tables written by hand. The junction table is the base for the rest:
 * link flags and road routes can be traced from it. Step counts and clusters of zones are checked
 * on the same map, with and without its water crossing.
 */
#include "game/world/Road.h"
#include "game/world/ZoneSteps.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "eng/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A segment by its zone and its place among the zone's segments: "B1" is Bravo's second segment.
std::string Label(const Road* road)
{
    // A null segment, or one without a zone, reads as "none", so a failed lookup shows up as text
    // in the comparison.
    if (road == nullptr || road->zone == nullptr) return "none";
    const auto& roads = road->zone->roads;
    // A segment that its zone does not list gets the list's length as its number, such as "B3" in
    // a zone of three.
    const auto at = std::find(roads.begin(), roads.end(), road) - roads.begin();
    return road->zone->ident().substr(0, 1) + std::to_string(at);
}

std::string Labels(const std::vector<Road*>& roads)
{
    std::string out;
    for (const Road* road : roads)
        out += (out.empty() ? "" : " ") + Label(road);
    return out;
}

/// A segment's junctions in the order found, as "other:originIndex>remoteIndex".
std::string Junctions(const Road& road)
{
    std::string out;
    for (const RoadNeighbour& junction : road.connections) {
        // A junction is stored from the side of the segment that holds it, so originCoordIndex
        // counts this road's vertices and remoteCoordIndex those of the other.
        EXPECT_EQ(junction.origin, &road);
        out += (out.empty() ? "" : " ") + Label(junction.Other(&road)) + ":" + std::to_string(junction.originCoordIndex)
            + ">" + std::to_string(junction.remoteCoordIndex);
    }
    return out;
}

// Writes a cluster as the first letters of its zones in the order found, so an expected
// "[ABDC][F]" pins the search order as well as the members.
std::string Clusters(const std::vector<std::vector<ZoneController*>>& clusters)
{
    std::string out;
    for (const auto& cluster : clusters) {
        out += "[";
        for (const ZoneController* zone : cluster)
            out += zone->ident().substr(0, 1);
        out += "]";
    }
    return out;
}

// GoogleTest builds this class anew for every TEST_F, so a test may clear roads or rebuild meshes
// without disturbing the next one.
class RoadNetworkTest : public ::testing::Test {
protected:
    std::vector<ZoneController*> Chain(std::initializer_list<const char*> idents)
    {
        std::vector<ZoneController*> path;
        for (const char* ident : idents)
            path.push_back(&fixture.Zone(ident));
        return path;
    }
    // at() throws for an index the zone lacks, which fails the test instead of reading past the
    // list.
    Road& Segment(const std::string& ident, size_t index) { return *fixture.Zone(ident).roads.at(index); }

    FixtureWorld fixture;
};

TEST_F(RoadNetworkTest, SegmentsBecomeChildObjectsOfTheirZonesInStoredOrder)
{
    const char* expected[][2]
        = { { "Alpha", "Road to Bravo" }, { "Bravo", "Road to Alpha" }, { "Charlie", "Road to Bravo" },
              { "Delta", "Road to Alpha" }, { "Echo", "Road to Bravo" }, { "Foxtrot", "Road to Echo" } };
    for (const auto& [ident, first] : expected) {
        SCOPED_TRACE(ident);
        ZoneController& zone = fixture.Zone(ident);
        ASSERT_FALSE(zone.roads.empty());
        EXPECT_EQ(zone.roads.front()->GetEntity().name, first);
        // The tie is kept twice, by the transform's parent and by the segment's zone pointer, and
        // the two must agree.
        EXPECT_EQ(zone.roads.front()->GetTransform().Parent(), &zone.GetTransform());
        EXPECT_EQ(zone.roads.front()->zone, &zone);
    }
    EXPECT_EQ(fixture.Zone("Echo").roads.size(), 3u);
}

TEST_F(RoadNetworkTest, JunctionsMatchTheHandComputedNetwork)
{
    // Segments meet where one ends within 16 units of a vertex of the other: B2 ends 16 short of C0 and joins,
    // E2 ends 16.01 short of F0 and does not.
    const struct {
        const char* zone;
        size_t index;
        // The text Junctions() gives, order included: "B0:2>0" means that vertex 2 of this segment
        // meets vertex 0 of B0.
        const char* junctions;
    } cases[] = {
        { "Alpha", 0, "A1:0>0 B0:2>0" },
        { "Alpha", 1, "A0:0>0 D0:2>2" },
        { "Bravo", 0, "A0:0>2 B1:2>0 B2:2>0" },
        { "Bravo", 1, "B0:0>2 B2:0>0 E0:2>2" },
        { "Bravo", 2, "B0:0>2 B1:0>0 C0:2>0" },
        { "Charlie", 0, "B2:0>2" },
        { "Delta", 0, "A1:2>2 D1:0>0" },
        { "Delta", 1, "D0:0>0 E1:2>2" },
        { "Echo", 0, "B1:2>2 E1:0>0 E2:0>0" },
        { "Echo", 1, "D1:2>2 E0:0>0 E2:0>0" },
        { "Echo", 2, "E0:0>0 E1:0>0" },
        { "Foxtrot", 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.index));
        EXPECT_EQ(Junctions(Segment(c.zone, c.index)), c.junctions);
    }
    EXPECT_FLOAT_EQ(Segment("Bravo", 2).FindConnection(&Segment("Charlie", 0))->distance, 16.0f);
    EXPECT_TRUE(Segment("Charlie", 0).IsConnectedTo(&Segment("Bravo", 2)));
    EXPECT_FALSE(Segment("Echo", 2).IsConnectedTo(&Segment("Foxtrot", 0)));
}

TEST_F(RoadNetworkTest, OnlyJunctionsAcrossABorderMarkTheLinksBothWays)
{
    // The true rows follow from the junctions A0 with B0, A1 with D0, B2 with C0, B1 with E0 and
    // D1 with E1. The false rows are neighbours whose border no junction crosses; one inside a
    // single zone, such as B0 with B1, marks nothing.
    const struct {
        const char* from;
        const char* to;
        bool road;
    } cases[] = {
        { "Alpha", "Bravo", true },
        { "Alpha", "Delta", true },
        { "Bravo", "Charlie", true },
        { "Bravo", "Echo", true },
        { "Delta", "Echo", true },
        { "Bravo", "Delta", false },
        { "Charlie", "Echo", false },
        { "Charlie", "Foxtrot", false },
        { "Echo", "Foxtrot", false },
    };
    for (const auto& c : cases) {
        // Both zones of a border hold a Neighbour entry of their own, so the flag has to be right
        // on two objects.
        for (const auto& [from, to] : { std::pair { c.from, c.to }, std::pair { c.to, c.from } }) {
            SCOPED_TRACE(std::string(from) + " to " + to);
            const Neighbour* link = nullptr;
            for (const Neighbour& candidate : fixture.Zone(from).neighbours)
                if (candidate.Zone() == &fixture.Zone(to)) link = &candidate;
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->hasRoadConnection, c.road);
        }
    }
    // A road-only zone route therefore avoids the roadless Echo-Foxtrot crossing and finds none.
    const PathHelper::ZoneCostMethod unit
        = [](const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour&) { return 1.0f; };
    // Every crossing costs 1, so cost cannot rule a route out and the road restriction alone
    // decides: Charlie is reached by way of Bravo, Foxtrot is not.
    EXPECT_FALSE(
        fixture.world->Path(fixture.Zone("Alpha"), fixture.Zone("Foxtrot"), unit, false, true).foundDestination());
    EXPECT_TRUE(
        fixture.world->Path(fixture.Zone("Alpha"), fixture.Zone("Charlie"), unit, false, true).foundDestination());
}

TEST_F(RoadNetworkTest, RoadRoutesAlongZoneChains)
{
    // The first route starts on A0 and crosses to B0. B0 has no junction with Echo, so it changes
    // to B1 inside Bravo and from there reaches E0.
    const struct {
        const char* name;
        std::vector<ZoneController*> path;
        // True ends the route on the segment that enters the last zone. False carries it on over a
        // further border: Bravo to Alpha then adds A1 and D0 after A0.
        bool finish;
        const char* roads;
    } cases[] = {
        { "through Bravo into Echo", Chain({ "Alpha", "Bravo", "Echo" }), true, "A0 B0 B1 E0" },
        { "one zone, finishing in it", Chain({ "Echo" }), true, "E0" },
        { "on beyond the last zone", Chain({ "Bravo", "Alpha" }), false, "B0 A0 A1 D0" },
        { "no road into the next zone", Chain({ "Echo", "Foxtrot" }), true, "E0" },
        { "reverse of the first", Chain({ "Echo", "Bravo", "Alpha" }), true, "E0 B1 B0 A0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Labels(fixture.world->PathToRoads(c.path, c.finish)), c.roads);
    }
}

TEST_F(RoadNetworkTest, RoadRoutesWithoutAStartAreRefusedWithTheirReason)
{
    test_support::LogCapture log;
    EXPECT_TRUE(fixture.world->PathToRoads({}, true).empty());
    EXPECT_TRUE(log.Contains("Error", "Path is empty. No roads to be returned."));
    // Emptying the zone's list is enough to leave the route without a segment to start from.
    fixture.Zone("Foxtrot").roads.clear();
    EXPECT_TRUE(fixture.world->PathToRoads(Chain({ "Foxtrot", "Echo" }), true).empty());
    EXPECT_TRUE(log.Contains("Error", "Starting zone has no roads. Cannot compute roads along path."));
    // Cleared so that the message expected below must come from the next call.
    log.Clear();
    // A gap further along is milder than a missing start: the segments found up to it are still
    // returned, and the gap is logged at debug level.
    EXPECT_EQ(Labels(fixture.world->PathToRoads(Chain({ "Echo", "Foxtrot" }), true)), "E0");
    EXPECT_TRUE(log.Contains("Debug", "did not find road leading into 'Foxtrot'. Resulting roads incomplete."));
}

TEST_F(RoadNetworkTest, ChainPointsRunFromTheFirstSegmentToTheLastAndShareEndsOnce)
{
    Road& a0 = Segment("Alpha", 0);
    Road& b0 = Segment("Bravo", 0);
    // The flag is set before RecreateMesh so that the rebuilt curve holds the segment's own points
    // and no extension.
    for (Road* road : { &a0, &b0 }) {
        road->useExtensions = false;
        road->RecreateMesh();
        ASSERT_EQ(road->curve.size(), 9u); // two polyline segments of five points with a shared middle
    }
    const std::vector<eng::Vector3> forward = Road::RoadsToVertices({ &a0, &b0 });
    // The curves share the point where they meet: 9 + 9 - 1 = 17. Point 8 is that shared end, and
    // point 9 must already lie further on.
    ASSERT_EQ(forward.size(), 17u);
    EXPECT_EQ(forward.front(), (eng::Vector3 { -140.0f, 92.0f, 0.0f }));
    EXPECT_EQ(forward[8], (eng::Vector3 { -80.0f, 92.0f, 0.0f }));
    EXPECT_NE(forward[9], forward[8]);
    EXPECT_EQ(forward.back(), (eng::Vector3 { -10.0f, 92.0f, 0.0f }));

    // Given in the other order, both curves are walked from their far ends, so point i equals
    // forward point 16 - i.
    const std::vector<eng::Vector3> backward = Road::RoadsToVertices({ &b0, &a0 });
    ASSERT_EQ(backward.size(), 17u);
    for (size_t i = 0; i < forward.size(); ++i)
        EXPECT_EQ(backward[i], forward[forward.size() - 1 - i]) << i;

    // A chain of one segment yields no points at all, not the segment's own curve.
    EXPECT_TRUE(Road::RoadsToVertices({ &a0 }).empty());
}

TEST_F(RoadNetworkTest, StepsBetweenZonesAreBreadthFirstOverLandOrAlsoAcrossWater)
{
    // Rows: from each zone in zone order to Alpha ... Foxtrot. Charlie and Foxtrot touch only across water.
    const std::vector<std::vector<int>> land = {
        { 0, 1, 2, 1, 2, 3 },
        { 1, 0, 1, 1, 1, 2 },
        { 2, 1, 0, 2, 1, 2 },
        { 1, 1, 2, 0, 1, 2 },
        { 2, 1, 1, 1, 0, 1 },
        { 3, 2, 2, 2, 1, 0 },
    };
    const auto& zones = fixture.world->zones;
    // The zones' positions serve as row and column numbers of the table, so their count must hold
    // before the loops use them.
    ASSERT_EQ(zones.size(), 6u);
    for (size_t from = 0; from < zones.size(); ++from) {
        for (size_t to = 0; to < zones.size(); ++to) {
            SCOPED_TRACE(zones[from]->ident() + " to " + zones[to]->ident());
            EXPECT_EQ(zones[to]->StepsTo(*zones[from]), land[from][to]);
            // Zones 2 and 5 are Charlie and Foxtrot. The water crossing cuts their 2 steps through
            // Echo to 1 and brings no other pair closer: Bravo to Foxtrot is 2 either way.
            const bool crossing = (from == 2 && to == 5) || (from == 5 && to == 2);
            EXPECT_EQ((*zones[to]->steps)(static_cast<int32_t>(ZoneSteps::Mode::water), static_cast<int32_t>(from)),
                crossing ? 1 : land[from][to]);
        }
    }
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    EXPECT_EQ(fixture.world->StepsToHeadquarters(fixture.Zone("Alpha")), 2);
}

TEST(ZoneStepsTest, ZonesNoLinkReachesStayUnreachedAndBadModesAreRefused)
{
    FixtureWorld fixture;
    std::vector<ZoneController*> zones = fixture.world->zones;
    // Takes away the links with a weight above zero. What stays is the crossing between Charlie
    // and Foxtrot, which counts in the water mode but not on land.
    for (ZoneController* zone : zones)
        zone->neighbours.erase(std::remove_if(zone->neighbours.begin(), zone->neighbours.end(),
                                   [](const Neighbour& link) { return link.weight() > 0.0f; }),
            zone->neighbours.end());
    // The steps are computed again from the reduced links, and the zones answer from the new
    // result below.
    ZoneStepsController islands(zones);
    islands.SetUpZoneDistances(zones);
    ZoneController& charlie = fixture.Zone("Charlie");
    ZoneController& foxtrot = fixture.Zone("Foxtrot");
    // 255 marks a zone that the search did not reach, while a zone's distance to itself stays 0.
    EXPECT_EQ(foxtrot.StepsTo(charlie), 255);
    EXPECT_EQ((*foxtrot.steps)(static_cast<int32_t>(ZoneSteps::Mode::water), charlie.index), 1);
    EXPECT_EQ(charlie.StepsTo(charlie), 0);

    test_support::LogCapture log;
    islands.BreadthFirstSearch(zones, 2, [](const Neighbour&) { return true; });
    EXPECT_EQ(log.CountContaining("Error", "Mode index 2 (unknown) is out of bounds"), 1);
}

TEST_F(RoadNetworkTest, ClustersJoinZonesPassingTheTestOverLandLinksOnly)
{
    // The inner function keeps its own copy of the text, because it is called after in() has
    // returned. An empty text matches no zone.
    const auto in = [](std::string idents) {
        return [idents](const ZoneController& zone) { return idents.find(zone.ident()[0]) != std::string::npos; };
    };
    // A zone joins a cluster if it passes member, and consider limits which zones are looked at.
    // Without Echo, Foxtrot has no land link left and stands alone, while Alpha, Bravo, Delta and
    // Charlie still hang together through Bravo.
    const struct {
        const char* name;
        WorldController::ZonePredicate member;
        WorldController::ZonePredicate consider;
        const char* clusters;
    } cases[] = {
        { "all but Bravo", in("ACDEF"), in("ABCDEF"), "[ADECF]" },
        { "water does not join", in("ACF"), in("ABCDEF"), "[A][C][F]" },
        { "Echo not considered", in("ABCDEF"), in("ABCDF"), "[ABDC][F]" },
        { "nowhere", in(""), in("ABCDEF"), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Clusters(fixture.world->ComputeClusters(c.member, c.consider)), c.clusters);
    }
    EXPECT_EQ(Clusters(fixture.world->ComputeClusters(in("BE"))), "[BE]");
}

TEST_F(RoadNetworkTest, RibbonsAreAsWideAsTheRoadAndTexturedAlongIt)
{
    Road& road = Segment("Charlie", 0);
    road.useExtensions = false;
    road.roadThickness = 4.0f;
    road.textureShift = 16.0f;
    road.deckingStretch = 128.0f;
    const eng::Mesh straight = road.CreateRoadMesh({ { 0.0f, 0.0f }, { 10.0f, 0.0f } }, 1.0f);
    ASSERT_EQ(straight.VertexCount(), 4); // two points are not smoothed: one quad
    // roadThickness is measured from the middle line to one edge, so 4 makes a ribbon 8 units wide
    // at scale 1.
    for (const eng::Vector3& v : straight.Vertices())
        EXPECT_FLOAT_EQ(std::abs(v.y), 4.0f);
    // The coordinate along the road is (textureShift + distance) / deckingStretch: (16 + 0) / 128
    // = 0.125 at the start and (16 + 10) / 128 = 0.203125 at the end.
    EXPECT_FLOAT_EQ(straight.UVs(0).front().x, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(straight.UVs(0).back().x, 26.0f / 128.0f);
    // The two triangles share the edge between vertices 0 and 1. The order of the indices sets the
    // winding, so it is compared exactly.
    EXPECT_EQ(straight.Triangles(), (std::vector<int32_t> { 0, 1, 2, 3, 1, 0 }));

    // Halving the scale doubles the width.
    const eng::Mesh wide = road.CreateRoadMesh({ { 0.0f, 0.0f }, { 10.0f, 0.0f }, { 20.0f, 0.0f } }, 0.5f);
    // The offset is 4 / 0.5 = 8. Three points do pass through the smoothing, hence the tolerance.
    for (const eng::Vector3& v : wide.Vertices())
        EXPECT_NEAR(std::abs(v.y), 8.0f, 1e-4f);

    test_support::LogCapture log;
    // One waypoint gives no direction to lay a ribbon along, so the mesh comes back empty with a
    // note in the log.
    EXPECT_EQ(road.CreateRoadMesh({ { 1.0f, 1.0f } }, 1.0f).VertexCount(), 0);
    EXPECT_EQ(log.CountContaining("Verbose", "received 1 waypoint(s). Things may now visually explode."), 1);
}

TEST(RoadCurveTest, QuantisedPointsStepEvenlyAlongEachPair)
{
    // With 2 steps a pair gives four points: its start, then the points at 0, 1/2 and 1 of the
    // way. The first pair yields (0,0), (0,0), (2,0), (4,0), and the corner (4,0) therefore stands
    // in the list three times.
    const std::vector<eng::Vector2> points = Road::QuantiseCurvePoints({ { 0, 0 }, { 4, 0 }, { 4, 2 } }, 2);
    const std::vector<eng::Vector2> expected
        = { { 0, 0 }, { 0, 0 }, { 2, 0 }, { 4, 0 }, { 4, 0 }, { 4, 0 }, { 4, 1 }, { 4, 2 } };
    EXPECT_EQ(points, expected);
}

} // namespace
} // namespace korvun::game::test
