/*
 * Checks that debug shapes recorded under tags through static calls are later drawn tag by tag
 * through a painter. The static calls act on a shared instance, which the fixture creates on first
 * use of Gizmos, so a test calls that before it records anything. RecordingPainter turns what is
 * drawn into lines of text, which makes order, colour and coordinates comparable. Drawing is
 * started by DrawAll directly or, in one test, by the engine's own frame step.
 */
#include "foundation/core/DebugGizmos.h"

#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using eng::Vector3;

/// Records what the shapes draw, one line of text per call.
class RecordingPainter final : public IGizmoPainter {
public:
    eng::Color DrawingColor() const override { return color; }
    void SetDrawingColor(eng::Color c) override { color = c; }
    void Line(Vector3 a, Vector3 b) override { Note("line " + P(a) + " " + P(b)); }
    void SolidCube(Vector3 center, float edge) override { Note("cube " + P(center) + " " + std::to_string(edge)); }
    void Sphere(Vector3 center, float radius) override { Note("sphere " + P(center) + " " + std::to_string(radius)); }
    void Text(Vector3 position, std::string_view text, int32_t size) override
    {
        Note("text " + std::string(text) + " " + P(position) + " " + std::to_string(size));
    }

    std::vector<std::string> calls;
    // Doubles as the painter's current drawing colour. Its default must read as white for the
    // shape recorded without a colour.
    eng::Color color;

private:
    static std::string P(Vector3 v)
    {
        // Casting to int drops fractions, so the tests use whole coordinates to keep the text
        // exact.
        return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ","
            + std::to_string(static_cast<int>(v.z)) + ")";
    }
    void Note(std::string call)
    {
        // The colour is read when the shape is drawn. Red and green both above half count as
        // white, green without red as green; blue is not looked at.
        const char* name = color.r > 0.5f && color.g > 0.5f ? "white " : (color.g > 0.5f ? "green " : "other ");
        calls.push_back(name + std::move(call));
    }
};

/// A polygon as the shape library draws it: an outline at a depth.
struct Triangle {
    // No base class is needed: DrawPolygon takes it for its DrawGizmos method.
    std::vector<eng::Vector2> points { { 0, 0 }, { 4, 0 }, { 0, 3 } };
    void DrawGizmos(IGizmoPainter& painter, eng::Color color, float z, eng::Color, float) const
    {
        painter.SetDrawingColor(color);
        for (size_t i = 0; i < points.size(); ++i) {
            // The outline starts with the closing edge: for i = 0, (0 + 3 - 1) % 3 = 2, so it runs
            // from (0,3) to (0,0). Adding the size first matters, as 0 - 1 in size_t would wrap to
            // a huge number whose remainder by 3 is 0.
            const eng::Vector2 from = points[(i + points.size() - 1) % points.size()];
            painter.Line({ from.x, from.y, z }, { points[i].x, points[i].y, z });
        }
    }
};

class DebugGizmosTest : public ::testing::Test {
protected:
    // Creates the component on the first call and returns the same one afterwards. The pointer
    // does not own it; the entity does.
    DebugGizmos& Gizmos()
    {
        if (!m_gizmos) m_gizmos = &eng::CreateEntity("Gizmos").Add<DebugGizmos>();
        return *m_gizmos;
    }

    eng::test::Harness harness;
    RecordingPainter painter;
    const eng::Color green { 0, 1, 0, 1 };

private:
    DebugGizmos* m_gizmos = nullptr;
};

TEST(DebugGizmosWithoutInstance, RecordingDoesNothing)
{
    // Runs without the fixture, so nobody has made an instance. If one existed, the checks below
    // would prove nothing, hence ASSERT.
    ASSERT_EQ(DebugGizmos::sharedInstance(), nullptr);
    DebugGizmos::DrawLine("borders", Vector3 {}, Vector3 { 1, 1, 1 }, std::nullopt);
    EXPECT_FALSE(DebugGizmos::Clear("borders"));
    EXPECT_FALSE(DebugGizmos::SetEnabled("borders", false));
}

TEST_F(DebugGizmosTest, ShapesDrawInTheirColoursTagsInRecordingOrder)
{
    DebugGizmos& gizmos = Gizmos();
    int changes = 0;
    eng::Connection heard = gizmos.OnChange.Connect([&](DebugGizmos&) { ++changes; });
    struct Segment {
        // Flat ends without a depth; the 5 passed to DrawLine becomes z for both of them.
        eng::Vector2 a, b;
    };
    DebugGizmos::DrawLine("zones", Segment { { 1, 2 }, { 3, 4 } }, green, 5);
    // Without a colour the shape takes the current debug-drawing colour (white, as the engine's pass starts).
    DebugGizmos::DrawCube("borders", { 7, 8, 9 }, std::nullopt, 2);
    DebugGizmos::DrawText("zones", "Alpha", { 1, 1, 0 }, green, 2);
    DebugGizmos::DrawPolygon("shapes", Triangle {}, green, -1, std::nullopt, 0.1f);
    // One change for each of the four recording calls; drawing has not happened yet.
    EXPECT_EQ(changes, 4);
    gizmos.DrawAll(painter);
    // Tags come in the order first used, so the text recorded third is drawn with "zones" before
    // the cube. The cube is white although green shapes were drawn before it, so their colour must
    // not carry over. Sizes are scaled on the way: text 2 arrives as 22, cube 2 as 0.08.
    EXPECT_THAT(painter.calls,
        ::testing::ElementsAre("green line (1,2,5) (3,4,5)", "green text Alpha (1,1,0) 22",
            "white cube (7,8,9) 0.080000", "green line (0,3,-1) (0,0,-1)", "green line (0,0,-1) (4,0,-1)",
            "green line (4,0,-1) (0,3,-1)"));
}

TEST_F(DebugGizmosTest, ALabelledListDrawsAClosedOutlineAndItsIndices)
{
    // Called for its side effect: without an instance DrawList would record nothing.
    Gizmos();
    const std::vector<Vector3> points { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } };
    DebugGizmos::DrawList("outline", points, green, true);
    Gizmos().DrawAll(painter);
    // Each line is followed by the index of the point it ends at, so the closing line back to the
    // start brings label 0 last.
    EXPECT_THAT(painter.calls,
        ::testing::ElementsAre("green line (0,0,0) (1,0,0)", "green text 1 (1,0,0) 11", "green line (1,0,0) (1,1,0)",
            "green text 2 (1,1,0) 11", "green line (1,1,0) (0,0,0)", "green text 0 (0,0,0) 11"));
}

TEST_F(DebugGizmosTest, DisabledTagsKeepTheirShapesAndClearedTagsGo)
{
    DebugGizmos& gizmos = Gizmos();
    DebugGizmos::DrawLine("a", Vector3 {}, Vector3 { 1, 0, 0 }, green);
    DebugGizmos::DrawLine("b", Vector3 {}, Vector3 { 2, 0, 0 }, green);
    EXPECT_TRUE(DebugGizmos::SetEnabled("a", false));
    // An unknown tag is answered with false.
    EXPECT_FALSE(DebugGizmos::SetEnabled("missing", false));
    gizmos.DrawAll(painter);
    EXPECT_THAT(painter.calls, ::testing::ElementsAre("green line (0,0,0) (2,0,0)"));
    ASSERT_EQ(gizmos.gizmos.size(), 2u);
    // Tag "a" was skipped in drawing but still owns its line.
    EXPECT_EQ(gizmos.gizmos[0].second.gizmos.size(), 1u);

    // Without a listener the tag goes, and the answer is false.
    EXPECT_FALSE(DebugGizmos::Clear("b"));
    EXPECT_EQ(gizmos.gizmos.size(), 1u);
    int changes = 0;
    eng::Connection heard = gizmos.OnChange.Connect([&](DebugGizmos&) { ++changes; });
    // With a listener connected the same kind of call answers true and is heard once.
    EXPECT_TRUE(DebugGizmos::Clear("a"));
    EXPECT_EQ(changes, 1);
    DebugGizmos::DrawLine("c", Vector3 {}, Vector3 { 1, 0, 0 }, green);
    // Without a tag, everything recorded goes.
    DebugGizmos::Clear();
    EXPECT_TRUE(gizmos.gizmos.empty());
}

TEST_F(DebugGizmosTest, TheEngineDebugPassDrawsTheShapesEveryFrame)
{
    DebugGizmos& gizmos = Gizmos();
    // The engine's pass has no painter argument as DrawAll does, so the recorder is set on the
    // component.
    gizmos.painter = &painter;
    harness.GetBackend().KeepDrawList(true); // the pass paints while the frame's list is built
    DebugGizmos::DrawLine("a", Vector3 {}, Vector3 { 1, 0, 0 }, green);
    harness.Step(2);
    // One line per frame over two frames: drawing does not use a shape up.
    EXPECT_EQ(painter.calls.size(), 2u);
}

TEST(DebugId, IdsRunFromZeroPerRun)
{
    const DebugId first("border");
    const DebugId second("mesh");
    // Numbers come from one shared counter, so they are checked relative to the last one given
    // out. No other id may be made between these two.
    EXPECT_EQ(first.ToString(), "border_" + std::to_string(DebugId::lastGeneratedId() - 1));
    EXPECT_EQ(second.id, "mesh_" + std::to_string(DebugId::lastGeneratedId()));
}

} // namespace
} // namespace korvun::engine
