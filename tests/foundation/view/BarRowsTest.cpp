/*
 * Checks the geometry that two chart graphics produce. The bar test lays out a rect, reads the
 * mesh back and compares the extent and colour of each group of four vertices with a table. The
 * segment tests look at the corners of a single quad, then at the lists of queued and drawn
 * segments while frames are stepped by hand.
 */
#include "foundation/view/Lines2D.h"
#include "foundation/view/SimpleBars.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/test/Harness.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using korvun::engine::Lines2D;
using korvun::engine::SimpleBars;

class SimpleBarsTest : public eng::test::UiFixture { };

TEST_F(SimpleBarsTest, EachBarTakesItsShareOfTheWidthAndTheColourOfItsValue)
{
    eng::UiRect& rect = MakeRect("Frames", { 0, 0 }, { 0, 0 }, { 200, 200 }, { 100, 64 }, { 0, 0 });
    SimpleBars& bars = AddTo<SimpleBars>(rect);
    // The expected figures follow from these values on a rect 100 wide. Each bar gets 100 / 4 =
    // 25, and its height is its value less the smallest one, so 30 gives 30 - 1 = 29 and 1 gives
    // 0.
    bars.SetNumbers({ 30.0f, 30.5f, 55.5f, 1.0f });
    Layout();
    std::shared_ptr<const eng::Mesh> mesh = bars.GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Vertices().size(), 16u);
    struct Expected {
        float x0, x1, height;
        eng::Color colour;
    };
    const std::vector<Expected> expected {
        { 0, 25, 29, bars.barColorLow }, // at most 30 is low
        { 25, 50, 29.5f, bars.barColorMed }, { 50, 75, 54.5f, bars.barColorHigh },
        { 75, 100, 0, bars.barColorLow }, // the minimum has no height
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // The limits start inverted, so the first vertex read replaces both ends.
        float x_min = 1e9f, x_max = -1e9f, y_min = 1e9f, y_max = -1e9f;
        // Bar i owns the four vertices from i * 4, so the mesh has to keep the order of the
        // values.
        for (size_t v = i * 4; v < i * 4 + 4; ++v) {
            x_min = std::min(x_min, mesh->Vertices()[v].x);
            x_max = std::max(x_max, mesh->Vertices()[v].x);
            y_min = std::min(y_min, mesh->Vertices()[v].y);
            y_max = std::max(y_max, mesh->Vertices()[v].y);
            EXPECT_EQ(mesh->Colors()[v], expected[i].colour);
        }
        EXPECT_FLOAT_EQ(x_min, expected[i].x0);
        EXPECT_FLOAT_EQ(x_max, expected[i].x1);
        EXPECT_FLOAT_EQ(y_min, 0.0f);
        EXPECT_NEAR(y_max - y_min, expected[i].height, 1e-4f);
    }
    bars.SetNumbers({});
    EXPECT_TRUE(bars.GetMesh()->Vertices().empty()) << "no values, no bars";
}

TEST(Lines2DTest, ASegmentIsAsWideAsAskedTimesTheRenderersThickness)
{
    struct Case {
        const char* name;
        float width;
        float thickness;
        float across;
    };
    const std::vector<Case> cases {
        { "4 wide at thickness 1", 4.0f, 1.0f, 4.0f },
        { "4 wide at thickness 2", 4.0f, 2.0f, 8.0f },
        { "ends together: no area", 4.0f, 1.0f, 0.0f },
    };
    eng::test::Harness harness;
    Lines2D& lines = eng::CreateEntity("Lines").Add<Lines2D>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.thickness = c.thickness;
        // An across of 0 doubles as the marker for a segment whose ends coincide; the others run
        // 20 units along x.
        const eng::Vector2 to = c.across == 0.0f ? eng::Vector2 { 10, 10 } : eng::Vector2 { 30, 10 };
        const std::vector<eng::Vector2> corners = lines.Corners(Lines2D::MakeBundle({ 10, 10 }, to, {}, c.width));
        ASSERT_EQ(corners.size(), 4u);
        // Corners 0 and 2 face each other across the width at the same end. A diagonal of a 20 by
        // 4 quad would measure about 20.4, not 4.
        const float dx = corners[0].x - corners[2].x;
        const float dy = corners[0].y - corners[2].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), c.across, 1e-5f);
    }
}

TEST(Lines2DTest, QueuedSegmentsAreDrawnInOneFrameOnly)
{
    eng::test::Harness harness;
    harness.GetBackend().KeepDrawList(true); // the lines are drawn while the frame's list is built
    Lines2D& lines = eng::CreateEntity("Lines").Add<Lines2D>();
    lines.DrawLine({ 0, 0 }, { 10, 0 });
    harness.Step(1);
    // The step moved the segment out of the queue into the list of the frame just drawn, which the
    // next step replaces.
    EXPECT_EQ(lines.previousSegments.size(), 1u);
    EXPECT_TRUE(lines.segments.empty());
    EXPECT_FLOAT_EQ(lines.previousSegments.front().thickness, 1.0f) << "half of the default width 2";
    harness.Step(1);
    EXPECT_TRUE(lines.previousSegments.empty()) << "not queued again: gone";
}

} // namespace
