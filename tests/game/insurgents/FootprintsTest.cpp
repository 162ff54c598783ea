/*
 * Checks where footprints fall along a route and how the entities that draw them are reused. The
 * RouteStrategy tests need no engine scene: they pass points in and collect the marks handed to a
 * callback, or turn a chain of zones into control points. The FootprintsOnTheMap tests run the
 * Footprints component inside an engine harness with fixture data, draw routes for different
 * parties, and look at the resulting entities, their sprites, their parent and the pool they come
 * from.
 */
#include "game/insurgents/Footprints.h"
#include "game/insurgents/RouteStrategy.h"

#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

struct Mark {
    float x;
    float y;
    float heading; ///< Degrees about z.
    bool flipped;
};

struct SpacingCase {
    const char* name;
    std::vector<eng::Vector2> points;
    std::vector<Mark> expected;
};

// Gathers the marks in the order in which Route reports them. On the way it checks that their
// numbers run 0, 1, 2 without gaps and that they all lie at z 0. A route that yields no mark gives
// an empty list.
std::vector<Mark> Marks(const RouteStrategy& strategy, const std::vector<eng::Vector2>& points)
{
    std::vector<Mark> marks;
    int32_t expectedNumber = 0;
    strategy.Route(points, [&](eng::Vector3 at, eng::Quaternion rotation, bool flipped, int32_t k) {
        EXPECT_EQ(k, expectedNumber++);
        EXPECT_EQ(at.z, 0.0f);
        marks.push_back({ at.x, at.y, rotation.EulerAngles().z, flipped });
    });
    return marks;
}

// The strategy is built with a side offset of 6 and a spacing of 100. Going east, the right hand
// is south, so the marks stand at y -6, then 6, then -6, and the right-hand ones are flipped. No
// mark stands at the start. With a middle point at 150, the 50 left over after the first mark
// count on, so the second still stands at 200.
TEST(RouteStrategy, MarksStandEverySpacingAlternatelyRightAndLeftFacingAlongTheRoute)
{
    // Straight routes stay straight under the smoothing, so the marks can be worked out by hand.
    const std::vector<SpacingCase> cases {
        { "two points 300 apart: one at the very end too", { { 0.0f, 0.0f }, { 300.0f, 0.0f } },
            { { 100.0f, -6.0f, 0.0f, true }, { 200.0f, 6.0f, 0.0f, false }, { 300.0f, -6.0f, 0.0f, true } } },
        { "upwards: the right hand lies east", { { 10.0f, 0.0f }, { 10.0f, 250.0f } },
            { { 16.0f, 100.0f, 90.0f, true }, { 4.0f, 200.0f, 90.0f, false } } },
        { "the distance carries over a middle point", { { 0.0f, 0.0f }, { 150.0f, 0.0f }, { 300.0f, 0.0f } },
            { { 100.0f, -6.0f, 0.0f, true }, { 200.0f, 6.0f, 0.0f, false }, { 300.0f, -6.0f, 0.0f, true } } },
        { "westwards", { { 0.0f, 0.0f }, { -120.0f, 0.0f } }, { { -100.0f, 6.0f, 180.0f, true } } },
        { "shorter than the spacing", { { 0.0f, 0.0f }, { 99.0f, 0.0f } }, {} },
        { "a single point", { { 5.0f, 5.0f } }, {} },
        { "no points", {}, {} },
    };
    for (const SpacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Mark> marks = Marks(RouteStrategy(6.0f, 100.0f), c.points);
        // Stops this test on a wrong count, because the loop below indexes both lists with the
        // same k.
        ASSERT_EQ(marks.size(), c.expected.size());
        for (size_t k = 0; k < marks.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(marks[k].x, c.expected[k].x, 1e-3f);
            EXPECT_NEAR(marks[k].y, c.expected[k].y, 1e-3f);
            // Brings the angle into 0 to 360, so that a westward heading reported as -180 or as
            // 180 compares equal to 180.
            EXPECT_NEAR(std::fmod(marks[k].heading + 360.0f, 360.0f), c.expected[k].heading, 1e-2f);
            EXPECT_EQ(marks[k].flipped, c.expected[k].flipped);
        }
    }
}

TEST(RouteStrategy, ASmoothedBentRouteKeepsTheSpacingAlongItsLength)
{
    const std::vector<eng::Vector2> bent { { 0.0f, 0.0f }, { 200.0f, 0.0f }, { 200.0f, 200.0f } };
    // The offset is 0 so that the gaps measure the spacing alone. With marks 6 to either side, a
    // gap along a straight would be the root of 50² + 12², about 51.4, and break the upper bound
    // below.
    const RouteStrategy onTheLine(0.0f, 50.0f);
    std::vector<eng::Vector3> spots;
    onTheLine.Route(bent, [&](eng::Vector3 at, eng::Quaternion, bool, int32_t) { spots.push_back(at); });
    // 400 at a spacing of 50 would give eight marks; the bound of six leaves room for the curve to
    // be somewhat shorter than the corner.
    ASSERT_GE(spots.size(), 6u) << "the smoothed curve is about 400 long";
    for (size_t k = 1; k < spots.size(); ++k) {
        // Straight-line gaps are at most the arc length between marks, and close to it on a gentle bend.
        const float gap = eng::Vector3::Distance(spots[k - 1], spots[k]);
        EXPECT_LE(gap, 50.0f + 1e-3f) << k;
        EXPECT_GT(gap, 40.0f) << k;
    }
}

/// A zone as a searched route sees it: a spot and links whose far zone and border middle are known.
struct RouteZone;
// Carries the member names that ControlPoints calls on a link, so a route can be built without a
// real map. It holds its far zone by pointer, because a zone in turn holds its links by value.
struct RouteLink {
    RouteZone* far = nullptr;
    eng::Vector2 middle;
    RouteZone* Zone() const { return far; }
    // Ignores the zone passed in and returns the stored middle, so the two directions of one
    // border can be given different middles.
    eng::Vector2 ComputeMidPoint(const RouteZone&) const { return middle; }
};
struct RouteZone {
    eng::Vector2 spot;
    std::vector<RouteLink> neighbours;
    eng::Vector2 position() const { return spot; }
};
// Despite its name, hex points to a whole zone here.
struct RouteStop {
    RouteZone* hex = nullptr;
};
struct ZoneRoute {
    std::vector<RouteStop> waypoints;
};

TEST(RouteStrategy, AZoneRouteRunsThroughEachZoneAndTheMiddleOfEachBorderCrossed)
{
    RouteZone a { { 0.0f, 0.0f }, {} };
    RouteZone b { { 300.0f, 0.0f }, {} };
    RouteZone c { { 300.0f, 300.0f }, {} };
    // The links are filled in once all three zones exist, since they need their addresses. Zone a
    // lists c before b, so taking the first link would give the wrong border. The border of a and
    // b has its middle at 140 seen from a and at 160 seen from b; the expected 140 shows that the
    // zone being left is asked.
    a.neighbours = { { &c, { 0.0f, 150.0f } }, { &b, { 140.0f, 0.0f } } };
    b.neighbours = { { &a, { 160.0f, 0.0f } }, { &c, { 300.0f, 150.0f } } };
    const ZoneRoute route { { { &a }, { &b }, { &c } } };
    EXPECT_EQ(RouteStrategy::ControlPoints(route),
        (std::vector<eng::Vector2> {
            { 0.0f, 0.0f }, { 140.0f, 0.0f }, { 300.0f, 0.0f }, { 300.0f, 150.0f }, { 300.0f, 300.0f } }))
        << "2 x zones - 1 points, each border's middle as the first zone of the pair sees it";
    EXPECT_TRUE(RouteStrategy::ControlPoints(ZoneRoute { { { &a } } }).empty()) << "one zone is no route";
    EXPECT_TRUE(RouteStrategy::ControlPoints(ZoneRoute {}).empty());
}

class FootprintsOnTheMap : public testing::Test {
protected:
    FootprintsOnTheMap()
        : data(std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world")
    {
        prints = &eng::CreateEntity("Footprints").Add<Footprints>();
        harness.Step(1);
    }

    std::vector<eng::Vector2> Spots() const
    {
        std::vector<eng::Vector2> spots;
        for (eng::Entity* print : prints->ShownPrints()) {
            const eng::Vector3 p = print->GetTransform().Position();
            spots.push_back({ p.x, p.y });
        }
        return spots;
    }

    // Members are built in this order and destroyed in reverse, so the harness is there before the
    // data is set up and outlives it.
    eng::test::Harness harness;
    test_support::ScopedPackagedData data;
    // Not owned. It must not be used after the component is destroyed, which is why the first test
    // below watches a handle instead.
    Footprints* prints = nullptr;
};

TEST_F(FootprintsOnTheMap, EachPartyLeavesItsOwnPrintsAndAShorterRouteReusesTheFirstOnes)
{
    const std::vector<eng::Vector2> longRoute { { 0.0f, 0.0f }, { 500.0f, 0.0f } };
    prints->DrawRoute(longRoute, Partisan::National);
    ASSERT_EQ(Spots().size(), 5u);
    EXPECT_EQ(Spots()[0], (eng::Vector2 { 100.0f, -6.0f }));
    EXPECT_EQ(Spots()[1], (eng::Vector2 { 200.0f, 6.0f }));
    const std::vector<eng::Entity*> first = prints->ShownPrints();
    // Even prints are the right-hand ones, so they are the flipped ones.
    for (size_t k = 0; k < first.size(); ++k) {
        const auto* look = first[k]->Get<eng::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(eng::Resources::PathOf(look->sprite.get()), "sprites/footprints/nat_soldier");
        EXPECT_EQ(look->flipY, k % 2 == 0) << k;
    }

    // 200 upwards gives two marks, the first at x 6 because the right hand now lies east. Two of
    // the five prints are shown again with the new party's sprite.
    prints->DrawRoute(std::vector<eng::Vector2> { { 0.0f, 0.0f }, { 0.0f, 200.0f } }, Partisan::Expert);
    const std::vector<eng::Entity*> second = prints->ShownPrints();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]) << "prints are reused";
    EXPECT_EQ(second[1], first[1]);
    EXPECT_EQ(prints->spawnedPrints.size(), 5u) << "the rest wait, hidden";
    EXPECT_EQ(eng::Resources::PathOf(second[0]->Get<eng::SpriteRenderer>()->sprite.get()), "sprites/footprints/expert");
    EXPECT_EQ(Spots()[0], (eng::Vector2 { 6.0f, 100.0f }));

    prints->ClearRoute();
    EXPECT_TRUE(prints->ShownPrints().empty());
    EXPECT_EQ(prints->spawnedPrints.size(), 5u);
    prints->DrawRoute(longRoute, Partisan::International);
    EXPECT_EQ(prints->spawnedPrints.size(), 5u) << "a route as long as the longest makes no new print";

    // The handles are copied out first, because the component's own list goes away with it.
    const std::vector<eng::Handle<eng::Entity>> made = prints->spawnedPrints;
    eng::Handle<Footprints> self(*prints);
    prints->Destroy();
    harness.Step(1);
    EXPECT_FALSE(self);
    for (const eng::Handle<eng::Entity>& print : made)
        EXPECT_FALSE(print);
}

TEST_F(FootprintsOnTheMap, APrintRemovedElsewhereIsMadeAgainAtTheNextDrawing)
{
    const std::vector<eng::Vector2> route { { 0.0f, 0.0f }, { 300.0f, 0.0f } };
    prints->DrawRoute(route, Partisan::International);
    ASSERT_EQ(prints->ShownPrints().size(), 3u);
    // Removes the middle print of three behind the component's back. The next drawing has to
    // notice the dead handle and fill the gap; the pool ends at three entries, not four, so the
    // dead one does not linger.
    eng::Destroy(*prints->ShownPrints()[1]);
    harness.Step(1);
    prints->DrawRoute(route, Partisan::International);
    EXPECT_EQ(Spots(), (std::vector<eng::Vector2> { { 100.0f, -6.0f }, { 200.0f, 6.0f }, { 300.0f, -6.0f } }))
        << "the route is drawn whole, in order";
    EXPECT_EQ(prints->spawnedPrints.size(), 3u);
}

TEST_F(FootprintsOnTheMap, ThePrintsStandUnderTheTopLayerThereIsWhenTheFirstIsMade)
{
    const std::vector<eng::Vector2> route { { 0.0f, 0.0f }, { 300.0f, 0.0f } };
    // The layer appears after the footprints were made, before their first drawing.
    eng::Entity& top = eng::CreateEntity("Top");
    // The parent is looked up at this first drawing and not when the component is made; otherwise
    // the layer created just above would be missed.
    prints->DrawRoute(route, Partisan::International);
    ASSERT_EQ(prints->ShownPrints().size(), 3u);
    for (eng::Entity* print : prints->ShownPrints())
        EXPECT_EQ(print->GetTransform().Parent(), &top.GetTransform());
    EXPECT_EQ(prints->footprintRoot, &top.GetTransform());
}

TEST_F(FootprintsOnTheMap, WithoutATopLayerThePrintsStandAtTheSceneRoot)
{
    // The fixture creates no such layer, so the lookup finds nothing and the prints are still
    // shown, just without a parent.
    prints->DrawRoute(std::vector<eng::Vector2> { { 0.0f, 0.0f }, { 300.0f, 0.0f } }, Partisan::National);
    ASSERT_EQ(prints->ShownPrints().size(), 3u);
    for (eng::Entity* print : prints->ShownPrints())
        EXPECT_EQ(print->GetTransform().Parent(), nullptr);
    EXPECT_EQ(prints->footprintRoot, nullptr);
}

} // namespace
} // namespace korvun::game::test
