/*
 * Checks how a route is measured and how it is smoothed into a curve. Small hand-made routes give
 * lengths and points that can be worked out on paper, and the last test measures routes which the
 * fixture world's own search has found. ComputeLength takes both kinds, since it needs only
 * waypoints whose node has a position.
 */
#include "game/view/PathRouteExtensions.h"

#include "game/world/PathSearch.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using korvun::engine::PathRouteExtensions;

/// A route of the searches' shape: waypoints carrying a node with a position.
struct Node {
    eng::Vector2 at;
    eng::Vector2 position() const { return at; }
};
struct Waypoint {
    // Points at a node without owning it, so the tests declare their nodes before the routes that
    // use them.
    const Node* hex = nullptr;
};
struct Route {
    std::deque<Waypoint> waypoints;
};

TEST(PathRouteExtensionsTest, ARouteMeasuresItsStraightLegs)
{
    const Node a { { 0, 0 } }, b { { 3, 4 } }, c { { 3, 10 } };
    struct Case {
        Route route;
        float length;
    };
    // Fewer than two waypoints make no leg and measure 0. From a to b is a 3-4-5 triangle, and
    // from b to c is 6 straight along y, so the last row is 5 + 6 = 11.
    const Case cases[] = {
        { Route {}, 0.0f },
        { Route { { Waypoint { &a } } }, 0.0f },
        { Route { { Waypoint { &a }, Waypoint { &b } } }, 5.0f },
        { Route { { Waypoint { &a }, Waypoint { &b }, Waypoint { &c } } }, 11.0f },
    };
    for (const Case& c_ : cases)
        EXPECT_FLOAT_EQ(PathRouteExtensions::ComputeLength(c_.route), c_.length) << c_.route.waypoints.size();
}

TEST(PathRouteExtensionsTest, ASmoothedRouteRunsFromItsStartToItsEndThroughTheLegsMiddles)
{
    const Node a { { 0, 0 } }, b { { 10, 0 } }, c { { 10, 10 } };
    const auto curve = PathRouteExtensions::Smooth(Route { { Waypoint { &a }, Waypoint { &b }, Waypoint { &c } } });
    const eng::Vector2 start = curve(0.0f), end = curve(1.0f);
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(start.y, 0.0f, 1e-4f);
    EXPECT_NEAR(end.x, 10.0f, 1e-4f);
    EXPECT_NEAR(end.y, 10.0f, 1e-4f);
    // Halfway round the corner: between the first leg's middle (5, 0) and the second's (10, 5), pulled towards
    // the corner.
    const eng::Vector2 corner = curve(0.375f);
    EXPECT_NEAR(corner.x, 8.75f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.25f, 1e-4f);
}

TEST(PathRouteExtensionsTest, AZoneRouteOfTheFixtureLevelMeasuresItsLegsBetweenZones)
{
    using namespace korvun::game;
    test::FixtureWorld fixture;
    // Each step costs 1 whatever zones it joins, so the cost given to the search says nothing
    // about distance.
    const PathHelper::ZoneCostMethod unit
        = [](const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour&) { return 1.0f; };
    ZoneController& alpha = fixture.Zone("Alpha");
    ASSERT_FALSE(alpha.neighbours.empty());
    ZoneController* next = alpha.neighbours.front().Zone();
    ASSERT_NE(next, nullptr);
    const PathRoute<ZoneController> step = fixture.world->Path(alpha, *next, unit, false, false);
    ASSERT_TRUE(step.foundDestination());
    EXPECT_FLOAT_EQ(
        PathRouteExtensions::ComputeLength(step), eng::Vector2::Distance(alpha.position(), next->position()));

    ZoneController& far = fixture.Zone("Foxtrot");
    const PathRoute<ZoneController> across = fixture.world->Path(alpha, far, unit, false, false);
    ASSERT_TRUE(across.foundDestination());
    // More than two waypoints means at least one zone in between. The strict comparison below also
    // needs such a zone to lie off the straight line, as waypoints in a row along it would measure
    // exactly the same.
    ASSERT_GT(across.Count(), 2);
    EXPECT_GT(PathRouteExtensions::ComputeLength(across), eng::Vector2::Distance(alpha.position(), far.position()))
        << "a route round the zones between is longer than the straight line";
}

} // namespace
