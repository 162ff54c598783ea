/*
 * Checks which debug shapes, hex colours and road meshes a world holds after its debug render mode
 * is switched. Each test builds its own FixtureWorld and asks SetDebugRenderMode for a view or
 * reads what the fixture already built. Shapes are counted by key in the shared DebugGizmos
 * drawer, hex colours are read from the lattice's texture data, and log lines come from a
 * LogCapture created before the first switch. The order of switches matters, because a view's
 * clearing can only be seen after that view has drawn.
 */
#include "game/world/DebugRenderMode.h"
#include "game/world/Road.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/DebugGizmos.h"

#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game::test {
namespace {

using korvun::engine::DebugGizmos;

/// The number of shapes the debug drawer holds under a key.
size_t ShapesUnder(const std::string& key)
{
    const DebugGizmos* drawer = DebugGizmos::sharedInstance();
    // Without a drawer the count is 0, the same as for a key that holds nothing. A check for 0
    // therefore says something only next to an earlier count above 0 under the same key.
    if (drawer == nullptr) return 0;
    for (const auto& [tag, data] : drawer->gizmos)
        if (tag == key) return data.gizmos.size();
    return 0;
}

TEST(WorldDebugRender, AModeIsDrawnOnceUnderItsKeysAndLeavingItClearsThem)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    test_support::LogCapture log;
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::ConvoyRoads), DebugRenderMode::ConvoyRoads);
    // Eleven of the twelve fixture segments meet another (Foxtrot's does not): two strokes each.
    EXPECT_EQ(ShapesUnder("roadconnections"), 22u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::ConvoyRoads), DebugRenderMode::ConvoyRoads);
    EXPECT_EQ(ShapesUnder("roadconnections"), 22u) << "asking again draws nothing more";
    // The capture spans both requests, so a count of 1 shows that the repeated request logged no
    // second change.
    EXPECT_EQ(log.CountContaining("Info", "Debug rendermode changed to 'ConvoyRoads'"), 1);

    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::Idents), DebugRenderMode::Idents);
    EXPECT_EQ(ShapesUnder("zone-idents"), 6u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::ZonePosition), DebugRenderMode::ZonePosition);
    // ZonePosition draws under a key of its own, so the 6 idents can only have gone by being
    // cleared, not by being overdrawn.
    EXPECT_EQ(ShapesUnder("zone-idents"), 0u);
    EXPECT_EQ(ShapesUnder("debugrendermode"), 6u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::RoadNeighbours), DebugRenderMode::RoadNeighbours);
    EXPECT_GT(ShapesUnder("road-debug-neighbours-key"), 0u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::Center), DebugRenderMode::Center);
    EXPECT_EQ(ShapesUnder("road-debug-neighbours-key"), 0u);
    EXPECT_GT(ShapesUnder("Alpha: midpoint"), 0u);
}

TEST(WorldDebugRender, ViewsThatNeedASelectionReportNormal)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    test_support::LogCapture log;
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::SupportArrows), DebugRenderMode::Normal);
    // The returned mode and the stored one are separate results. SupportArrows falls back to
    // Normal in both, while RandomPoints below returns Normal yet stays stored and logs a warning.
    EXPECT_EQ(world.debugRenderMode, DebugRenderMode::Normal) << "without a selection nothing stays";
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::RandomPoints), DebugRenderMode::Normal);
    EXPECT_EQ(world.debugRenderMode, DebugRenderMode::RandomPoints);
    EXPECT_EQ(log.CountContaining("Warning", "Can't draw random points, no zone is selected."), 1);
}

TEST(WorldDebugRender, LeavingTheHexViewsClearsTheHexColours)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    world.SetDebugRenderMode(DebugRenderMode::ZoneHexes);
    // Reads the texture afresh at each call, with the hex's index as the offset of its pixel. One
    // pixel other than 0 is enough for true.
    const auto any_coloured = [&world] {
        bool coloured = false;
        world.lattice->ForEachHex([&](Hex& hex) {
            const uint32_t pixel = world.lattice->TextureData()[static_cast<size_t>(hex.index)];
            coloured = coloured || pixel != 0;
        });
        return coloured;
    };
    // Without this check the one after the switch would also pass if ZoneHexes had never coloured
    // anything.
    EXPECT_TRUE(any_coloured());
    world.SetDebugRenderMode(DebugRenderMode::Tokens);
    EXPECT_FALSE(any_coloured());
}

TEST(WorldDebugRender, RoadRibbonsAreDrawnInTheColourOfTheirKind)
{
    FixtureWorld fixture;
    const Road& tarmac = *fixture.Zone("Bravo").roads.front();
    const Road& trail = *fixture.Zone("Charlie").roads.front();
    ASSERT_NE(tarmac.GetEntity().Get<eng::MeshRenderer>(), nullptr);
    const eng::MeshFilter* filter = tarmac.GetEntity().Get<eng::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const std::shared_ptr<eng::Mesh> mesh = filter->mesh;
    ASSERT_NE(mesh, nullptr);
    // An empty mesh would let the next check pass as 0 colours for 0 vertices.
    ASSERT_GT(mesh->VertexCount(), 0);
    EXPECT_EQ(mesh->Colors().size(), static_cast<size_t>(mesh->VertexCount()));
    EXPECT_LT(tarmac.LookColor().r, trail.LookColor().r);
}

} // namespace
} // namespace korvun::game::test
