// A mover steered along a polyline as the map's ambient movers are: it moves by its heading each frame and
// the follower tells it where to turn and when the path is over.

#include "game/map/PathingTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvun::game::test {
namespace {

/// Moves a mover along the tool at `speed` units a frame until the path ends or `frames` pass; answers
/// the frames flown and leaves the mover where it stopped.
int32_t Fly(
    PathingTool& tool, eng::Vector2& at, float speed, int32_t frames, std::vector<eng::Vector2>* trail = nullptr)
{
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (!tool.Follow(0.1f, at)) return frame;
        at = at + tool.Direction() * speed;
        if (trail != nullptr) trail->push_back(at);
    }
    return frames;
}

TEST(PathingTool, AMoverFollowsATwoPointPathKeepingToItsRightAndIsToldWhenItEnds)
{
    PathingTool tool({ { 0, 0 }, { 100, 0 } });
    eng::Vector2 at { 0, 0 };
    std::vector<eng::Vector2> trail;
    const int32_t frames = Fly(tool, at, 1.0f, 400, &trail);
    EXPECT_LT(frames, 400) << "the path ends";
    EXPECT_EQ(tool.PathIndex(), 1);
    EXPECT_FALSE(tool.Follow(0.1f, at)) << "and stays ended";
    EXPECT_GT(at.x, 90.0f);
    // Halfway, the mover runs 2.5 units to the right of its way (below the line when heading along +x).
    const eng::Vector2 halfway = trail[trail.size() / 2];
    EXPECT_NEAR(halfway.y, -PathingTool::kKeepRight, 0.3f);
}

TEST(PathingTool, TheHeadingCoversItsSteeringShareOfTheGapEachCall)
{
    PathingTool tool({ { 0, 0 }, { 100, 0 } });
    const eng::Vector2 at { 0, 10 };
    ASSERT_TRUE(tool.Follow(0.1f, at));
    // Target 5 ahead of the nearest point and 2.5 to the right: (5, -2.5); desired is its unit vector from the mover.
    const eng::Vector2 toTarget { 5.0f, -12.5f };
    const float length = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    EXPECT_NEAR(tool.Direction().x, 0.35f * toTarget.x / length, 1e-5f);
    EXPECT_NEAR(tool.Direction().y, 0.35f * toTarget.y / length, 1e-5f);
    ASSERT_TRUE(tool.Follow(0.1f, at));
    EXPECT_NEAR(tool.Direction().x, (0.35f + 0.65f * 0.35f) * toTarget.x / length, 1e-5f) << "35 % of what is left";
}

TEST(PathingTool, ALoopingPathNeverEndsAndRunsBackFromItsLastPointToItsFirst)
{
    PathingTool tool({ { 0, 0 }, { 60, 0 }, { 60, 60 }, { 0, 60 } }, true);
    eng::Vector2 at { 0, 0 };
    bool sawLastSegment = false;
    bool cameBackToFirst = false;
    for (int32_t frame = 0; frame < 2000; ++frame) {
        ASSERT_TRUE(tool.Follow(0.1f, at)) << frame;
        at = at + tool.Direction() * 1.0f;
        if (tool.PathIndex() == 3) sawLastSegment = true;
        if (sawLastSegment && tool.PathIndex() == 0) cameBackToFirst = true;
    }
    EXPECT_TRUE(sawLastSegment);
    EXPECT_TRUE(cameBackToFirst);
    EXPECT_EQ(tool.Start().x, 0.0f);
    EXPECT_EQ(tool.End().y, 60.0f);
}

} // namespace
} // namespace korvun::game::test
