/*
 * Checks the flight of a flock of birds, first as plain geometry and then as a living entity. The
 * path is computed from a target, the map's size and a draw, without needing a world. The second
 * test copies the flock's template, and Dispatch has to come first because it gives the copy its
 * path and shows it. Step then moves the flock along that path and answers whether it is still
 * flying, until the entity removes itself.
 */
#include "game/map/Birds.h"

#include "game/world/WorldMeta.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvun::game::test {
namespace {

TEST(Birds, AFlockComesInOverTheFarEdgeOnTheTargetsSideAndLeavesBeyondTheNearOne)
{
    // The start is given as a range in x because the draw decides where in it the flock comes in;
    // the other coordinates are exact.
    struct Case {
        const char* name;
        eng::Vector2 target;
        float startX0, startX1, startY, endY;
    };
    // The map is centred on the origin, so its edges lie at x = -500 and 500 and at y = -400 and
    // 400. The end at 650 is 250 beyond the edge.
    const eng::Vector2 world { 1000.0f, 800.0f };
    const Case cases[] = {
        { "lower left: in at the left of the top edge, out below the bottom", { -200.0f, -150.0f }, -500.0f, -200.0f,
            400.0f, -650.0f },
        { "upper right: in at the right of the bottom edge, out above the top", { 300.0f, 100.0f }, 300.0f, 500.0f,
            -400.0f, 650.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lowest draw, a middle one and one close to 1 cover the range of possible starts.
        for (const float draw : { 0.0f, 0.5f, 0.99f }) {
            const std::vector<eng::Vector2> path = Birds::FlightPath(c.target, world, draw);
            ASSERT_EQ(path.size(), 19u) << "two segments of ten points sharing their ends";
            EXPECT_GE(path.front().x, std::min(c.startX0, c.startX1));
            EXPECT_LE(path.front().x, std::max(c.startX0, c.startX1));
            EXPECT_FLOAT_EQ(path.front().y, c.startY);
            // Index 9 is the point the two segments share: the last of the first ten and the first
            // of the second.
            EXPECT_FLOAT_EQ(path[9].x, c.target.x) << "it passes over the target";
            EXPECT_FLOAT_EQ(path[9].y, c.target.y);
            EXPECT_FLOAT_EQ(path.back().x, c.target.x);
            EXPECT_FLOAT_EQ(path.back().y, c.endY);
        }
    }
}

TEST(Birds, TheFlockFliesTheWholePathStandingStillAtSpeedZeroAndThenRemovesItself)
{
    FixtureWorld fixture;
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate("prefabs/tokens/Flock");
    ASSERT_NE(original, nullptr);
    eng::Entity& entity = eng::Copy(*original);
    Birds* birds = entity.Get<Birds>();
    ASSERT_NE(birds, nullptr) << "the flock template carries the birds";
    // The handle can still be asked once the flock has removed itself, when the entity reference
    // and the birds pointer must no longer be used.
    const eng::Handle<eng::Entity> held(entity);
    birds->Dispatch(*fixture.world, fixture.Zone("Charlie"));
    EXPECT_TRUE(birds->shown);
    EXPECT_EQ(birds->animationState, Birds::kFlapState);
    const eng::SpriteRenderer* picture = entity.Get<eng::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const bool pictureShown = picture->enabled;
    EXPECT_TRUE(pictureShown);
    const eng::Vector3 start = entity.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(start.x, birds->path.front().x);

    EXPECT_TRUE(birds->Step(0.0f));
    EXPECT_EQ(entity.GetTransform().LocalPosition(), start) << "a paused game holds the flock where it is";

    EXPECT_TRUE(birds->Step(1.0f));
    const eng::Vector3 after = entity.GetTransform().LocalPosition();
    // Measured as a straight line while the path may bend, hence the tolerance of one unit.
    EXPECT_NEAR(eng::Vector2::Distance({ start.x, start.y }, { after.x, after.y }), 75.0f, 1.0f)
        << "75 map units a second along the path";

    bool flying = true;
    // 200 seconds at 75 units each come to 15000 units, far more than a path needs, so the limit
    // only matters if the flock never arrives.
    for (int second = 0; second < 200 && flying; ++second)
        flying = birds->Step(1.0f);
    EXPECT_FALSE(flying);
    fixture.harness.Step(1);
    EXPECT_EQ(held.Get(), nullptr) << "the flock is gone at the end of its path";
}

} // namespace
} // namespace korvun::game::test
