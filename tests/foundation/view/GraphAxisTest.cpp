/*
 * Checks the mesh of a graph axis quad by quad against a rectangle of known size. Built draws,
 * lays out and returns the mesh, so a test calls it again after changing a setting. Quads are
 * picked by index, which makes their order part of the test: the frame's bars if there are any,
 * then the x ticks or lines, then the y ones.
 */
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/render/Mesh.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using korvun::ui::SimpleLinesAxis;

class GraphAxisTest : public eng::test::UiFixture {
protected:
    /// An axis over a 200 x 100 rectangle whose pivot is its lower-left corner.
    SimpleLinesAxis& MakeAxis()
    {
        eng::UiRect& rect = MakeRect("Axis", { 0, 0 }, { 0, 0 }, { 100, 100 }, { 200, 100 }, { 0, 0 });
        return AddTo<SimpleLinesAxis>(rect);
    }
    std::shared_ptr<const eng::Mesh> Built(SimpleLinesAxis& axis)
    {
        axis.Draw();
        Layout();
        return axis.GetMesh();
    }
    struct Box {
        // Starts inside out, so the first vertex replaces all four bounds.
        float x_min = 1e9f, x_max = -1e9f, y_min = 1e9f, y_max = -1e9f;
    };
    // Quad n owns vertices 4n to 4n + 3, so quad 3 reads 12 to 15. Taking the extremes makes the
    // order of its corners irrelevant.
    static Box QuadBox(const eng::Mesh& mesh, size_t quad)
    {
        Box box;
        for (size_t v = quad * 4; v < quad * 4 + 4; ++v) {
            const eng::Vector3 p = mesh.Vertices()[v];
            box.x_min = std::min(box.x_min, p.x);
            box.x_max = std::max(box.x_max, p.x);
            box.y_min = std::min(box.y_min, p.y);
            box.y_max = std::max(box.y_max, p.y);
        }
        return box;
    }
};

TEST_F(GraphAxisTest, TheSettingsChooseHowManyTicksLinesAndBarsAreDrawn)
{
    struct Case {
        const char* name;
        int32_t x_ticks, y_ticks;
        bool encase, x_axis, y_axis;
        size_t vertices;
    };
    // Without a frame, n divisions give n - 1 marks, as none is drawn at the far edge: (9 + 9) * 4
    // = 72. With one, the y lines include the last, so 0 and 1 divisions still give three bars and
    // one line, 4 * 4 = 16.
    const std::vector<Case> cases {
        { "defaults: 9 and 9 ticks", 10, 10, false, true, true, 72 },
        { "encased: 3 bars, 9 ticks and 10 lines", 10, 10, true, true, true, 12 + 36 + 40 },
        { "one x division draws no x tick", 1, 10, false, true, true, 36 },
        { "one y division without a frame draws no y tick", 10, 1, false, true, true, 36 },
        { "no divisions at all", 0, 0, false, true, true, 0 },
        { "axes switched off", 10, 10, false, false, false, 0 },
        { "only the frame and its top line", 0, 1, true, true, true, 16 },
    };
    // Shared by all cases, so each also shows that nothing of the previous mesh stays behind.
    SimpleLinesAxis& axis = MakeAxis();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        axis.xTicks = c.x_ticks;
        axis.yTicks = c.y_ticks;
        axis.encase = c.encase;
        axis.xAxis = c.x_axis;
        axis.yAxis = c.y_axis;
        const std::shared_ptr<const eng::Mesh> mesh = Built(axis);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Vertices().size(), c.vertices);
        EXPECT_EQ(mesh->Triangles().size(), c.vertices / 4 * 6);
        for (const eng::Color colour : mesh->Colors())
            EXPECT_EQ(colour, axis.color);
    }
}

TEST_F(GraphAxisTest, TicksHangOutsideTheEdgesAndGridLinesCrossTheRectangle)
{
    SimpleLinesAxis& axis = MakeAxis();
    axis.xTicks = 4;
    axis.yTicks = 5;
    axis.thickness = 2;
    std::shared_ptr<const eng::Mesh> mesh = Built(axis);
    ASSERT_EQ(mesh->Vertices().size(), (3u + 4u) * 4u);
    const Box first_x = QuadBox(*mesh, 0);
    EXPECT_FLOAT_EQ(first_x.x_min, 50 + 4 - 1) << "a quarter of the width, two thicknesses on, one wide";
    EXPECT_FLOAT_EQ(first_x.x_max, 50 + 4 + 1);
    EXPECT_FLOAT_EQ(first_x.y_min, -2.5f);
    EXPECT_FLOAT_EQ(first_x.y_max, 0);
    // Three x ticks come first, so quad 3 is the lowest y tick. It starts at 100 / 5 = 20 and
    // grows upwards by the thickness, whereas an x tick is centred on its position.
    const Box first_y = QuadBox(*mesh, 3);
    EXPECT_FLOAT_EQ(first_y.x_min, -2.5f);
    EXPECT_FLOAT_EQ(first_y.x_max, 0);
    EXPECT_FLOAT_EQ(first_y.y_min, 20);
    EXPECT_FLOAT_EQ(first_y.y_max, 22);

    axis.graphPaper = true;
    mesh = Built(axis);
    const Box grid_x = QuadBox(*mesh, 0);
    EXPECT_FLOAT_EQ(grid_x.y_min, 0);
    EXPECT_FLOAT_EQ(grid_x.y_max, 100) << "a grid line runs from the bottom to the top";
    const Box grid_y = QuadBox(*mesh, 3);
    EXPECT_FLOAT_EQ(grid_y.x_min, 0);
    EXPECT_FLOAT_EQ(grid_y.x_max, 200) << "and across the whole width";
}

TEST_F(GraphAxisTest, TheFrameClosesAtTheTopWithTheLastYLine)
{
    SimpleLinesAxis& axis = MakeAxis();
    axis.encase = true;
    const std::shared_ptr<const eng::Mesh> mesh = Built(axis);
    const Box bottom = QuadBox(*mesh, 0);
    EXPECT_FLOAT_EQ(bottom.x_max - bottom.x_min, 200);
    EXPECT_FLOAT_EQ(bottom.y_max - bottom.y_min, 1);
    // Its upper end passes the rectangle by one thickness to meet the outer side of the last y
    // line, which starts at 100.
    const Box right = QuadBox(*mesh, 2);
    EXPECT_FLOAT_EQ(right.x_max, 200);
    EXPECT_FLOAT_EQ(right.y_max, 101);
    const Box top = QuadBox(*mesh, mesh->Vertices().size() / 4 - 1);
    EXPECT_FLOAT_EQ(top.y_min, 100) << "the tenth y line lies along the top edge";
}

TEST_F(GraphAxisTest, TheOffsetPutsTheFrameOneThicknessDownAndLeft)
{
    SimpleLinesAxis& axis = MakeAxis();
    axis.encase = true;
    axis.thickness = 3;
    const Box plain = QuadBox(*Built(axis), 0);
    axis.offset = true;
    const Box moved = QuadBox(*Built(axis), 0);
    EXPECT_FLOAT_EQ(moved.x_min, plain.x_min - 3);
    EXPECT_FLOAT_EQ(moved.y_min, plain.y_min - 3);
    EXPECT_FLOAT_EQ(axis.Shift().x, -3);
    // The shift is worked out anew from the thickness; added up over the draws it would be 6 by
    // now.
    EXPECT_FLOAT_EQ(Built(axis)->Vertices()[0].x, plain.x_min - 3) << "drawing again does not move it further";
}

} // namespace
