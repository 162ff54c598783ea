/*
 * Switches the world's debug views on a fresh FixtureWorld and measures what each switch leaves
 * behind. Strokes and texts are counted per key in the shared DebugGizmos drawer, colours are read
 * from the lattice texture or from a child entity's mesh, and messages from a LogCapture. Where a
 * view's size depends on the map, the expected count is worked out from the fixture's own hexes,
 * zones and links before the mode is chosen. The drawer is shared, so the counts hold only if a
 * view clears its shapes when another replaces it.
 */
#include "game/world/DebugRenderMode.h"
#include "game/world/DebugViewHover.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/Neighbour.h"
#include "game/world/Road.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/DebugGizmos.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game::test {
namespace {

using korvun::engine::DebugGizmos;

/// The number of shapes the debug drawer holds under a key.
size_t ShapesUnder(const std::string& key)
{
    // Zero means that nothing is drawn, whether the drawer does not exist, the key was never used
    // or its shapes were cleared. The tests rely on that to check clearing without telling these
    // cases apart.
    const DebugGizmos* drawer = DebugGizmos::sharedInstance();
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
    // Choosing the current mode again must neither stack a second set of strokes (44 instead of
    // 22) nor log another change.
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::ConvoyRoads), DebugRenderMode::ConvoyRoads);
    EXPECT_EQ(ShapesUnder("roadconnections"), 22u) << "asking again draws nothing more";
    EXPECT_EQ(log.CountContaining("Info", "Debug rendermode changed to 'ConvoyRoads'"), 1);

    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::Idents), DebugRenderMode::Idents);
    EXPECT_EQ(ShapesUnder("zone-idents"), 6u);
    // Zone idents have a key of their own while zone positions use the general one, so this switch
    // shows both the old key emptied and the new one filled.
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::ZonePosition), DebugRenderMode::ZonePosition);
    EXPECT_EQ(ShapesUnder("zone-idents"), 0u);
    EXPECT_EQ(ShapesUnder("debugrendermode"), 6u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::RoadNeighbours), DebugRenderMode::RoadNeighbours);
    EXPECT_GT(ShapesUnder("road-debug-neighbours-key"), 0u);
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::Center), DebugRenderMode::Center);
    EXPECT_EQ(ShapesUnder("road-debug-neighbours-key"), 0u);
    // The centre view files its shapes under keys that start with a zone's name, so one known zone
    // stands for the view here.
    EXPECT_GT(ShapesUnder("Alpha: midpoint"), 0u);
}

TEST(WorldDebugRender, ViewsThatNeedASelectionReportNormal)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    test_support::LogCapture log;
    EXPECT_EQ(world.SetDebugRenderMode(DebugRenderMode::SupportArrows), DebugRenderMode::Normal);
    // The two views fall back differently. Support arrows reset the stored mode as well, whereas
    // random points answer Normal but stay the stored mode and log a warning. The returned and the
    // stored mode can therefore differ.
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
    // Looks each hex up in the lattice texture by its index and takes a non-zero pixel as
    // coloured. The result is gathered with an or because the visit goes through the hexes without
    // an early exit.
    const auto any_coloured = [&world] {
        bool coloured = false;
        world.lattice->ForEachHex([&](Hex& hex) {
            const uint32_t pixel = world.lattice->TextureData()[static_cast<size_t>(hex.index)];
            coloured = coloured || pixel != 0;
        });
        return coloured;
    };
    EXPECT_TRUE(any_coloured());
    // Tokens is a mode the map does not draw, so no new colours can hide ones left over from the
    // zone hexes.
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
    // Holds a share of the mesh, so it stays valid for the checks below whatever the filter does.
    const std::shared_ptr<eng::Mesh> mesh = filter->mesh;
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->VertexCount(), 0);
    EXPECT_EQ(mesh->Colors().size(), static_cast<size_t>(mesh->VertexCount()));
    // The two kinds are told apart by red alone: tarmac has less of it than a trail.
    EXPECT_LT(tarmac.LookColor().r, trail.LookColor().r);
}

/// The mesh the hex views colour the map with, or none.
const eng::Mesh* HexColours(WorldController& world)
{
    // Looks at direct children only and matches by name. The pointer returned is still owned by
    // the filter, so callers fetch it again after a mode change instead of keeping it.
    for (const eng::Transform* child : world.GetEntity().GetTransform().Children())
        if (child->GetEntity().name == "Debug hex colours")
            if (const eng::MeshFilter* filter = child->GetEntity().Get<eng::MeshFilter>()) return filter->mesh.get();
    return nullptr;
}

/// How many hexes of the world's lattice hold.
int HexesWhere(WorldController& world, const std::function<bool(const Hex&)>& holds)
{
    int count = 0;
    world.lattice->ForEachHex([&](Hex& hex) { count += holds(hex) ? 1 : 0; });
    return count;
}

TEST(WorldDebugRender, TheHexViewsColourTheMapHexByHex)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    const int hexes = HexesWhere(world, [](const Hex&) { return true; });
    // The border view is expected to colour border hexes that also lie inside a zone, so a border
    // hex outside the zones does not count.
    const int inside_borders = HexesWhere(world, [](const Hex& hex) { return hex.isInsideZone && hex.isBorder; });
    ASSERT_GT(hexes, 0);
    EXPECT_EQ(HexColours(world), nullptr) << "nothing until a hex view is chosen";
    struct Case {
        DebugRenderMode mode;
        int coloured;
    };
    // A hex is a centre and six corners, drawn as six triangles.
    for (const Case c : { Case { DebugRenderMode::ZoneHexes, hexes },
             Case { DebugRenderMode::BorderHexes, inside_borders }, Case { DebugRenderMode::Terrain, hexes } }) {
        SCOPED_TRACE(EngEnumInfo(eng::EnumTag<DebugRenderMode> {}).NameOf(static_cast<int64_t>(c.mode)).value_or(""));
        world.SetDebugRenderMode(c.mode);
        const eng::Mesh* mesh = HexColours(world);
        ASSERT_NE(mesh, nullptr);
        // Hexes share no vertices with their neighbours: 10 coloured hexes give 70 vertices and,
        // at six triangles of three indices, 180 indices.
        EXPECT_EQ(mesh->VertexCount(), 7 * c.coloured);
        EXPECT_EQ(mesh->Triangles().size(), static_cast<size_t>(18 * c.coloured));
        // Going back to Normal empties the mesh but keeps its child entity, so the next case
        // starts from no colours and a null mesh is expected only before the first hex view.
        world.SetDebugRenderMode(DebugRenderMode::Normal);
        ASSERT_NE(HexColours(world), nullptr);
        EXPECT_EQ(HexColours(world)->VertexCount(), 0) << "leaving the view takes the colours away";
    }
}

TEST(WorldDebugRender, TheNeighboursViewDrawsTheLinksAndSpellsOutTheZoneUnderThePointer)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    size_t links = 0;
    // Both ends may list the same link, so it is counted from the zone with the lower index: a
    // link between zones 2 and 5 counts at 2 and is skipped at 5.
    for (const ZoneController* zone : world.zones)
        for (const Neighbour& link : zone->neighbours)
            if (link.Zone() != nullptr && link.Zone()->index > zone->index) ++links;
    ASSERT_GT(links, 0u);
    world.SetDebugRenderMode(DebugRenderMode::Neighbours);
    // Each link once, and a ring of 24 strokes on every zone.
    EXPECT_EQ(ShapesUnder("debugrendermode"), links + 24 * world.zones.size());
    EXPECT_EQ(ShapesUnder("zone-debug-neighbours-key"), 0u);

    DebugViewHover* hover = world.GetEntity().Get<DebugViewHover>();
    ASSERT_NE(hover, nullptr);
    ZoneController& charlie = fixture.Zone("Charlie");
    EXPECT_EQ(DebugViewHover::ZoneAt(world.zones, charlie.position()), &charlie);
    // Follow gets the pointer's position directly, so the test needs no input or camera. An empty
    // position stands for a pointer that is over no zone.
    hover->Follow(world, charlie.position());
    const size_t spelled = ShapesUnder("zone-debug-neighbours-key");
    // Per neighbour: a line, an arrow head of two strokes, five texts and the shared edges.
    EXPECT_GE(spelled, 8 * charlie.neighbours.size());
    hover->Follow(world, charlie.position());
    EXPECT_EQ(ShapesUnder("zone-debug-neighbours-key"), spelled) << "the same zone is not drawn again";
    hover->Follow(world, std::nullopt);
    EXPECT_EQ(ShapesUnder("zone-debug-neighbours-key"), 0u) << "the pointer left the zones";

    // A selected zone keeps its drawing whatever the pointer does.
    world.SetZoneSelected(&fixture.Zone("Alpha"), FailReason::None, false);
    const size_t selected = ShapesUnder("zone-debug-neighbours-key");
    EXPECT_GT(selected, 0u);
    // The pointer is over Charlie while Alpha is selected, and the drawing must keep its size.
    hover->Follow(world, charlie.position());
    EXPECT_EQ(ShapesUnder("zone-debug-neighbours-key"), selected);
}

TEST(WorldDebugRender, TheHexesViewOutlinesEveryHexAndLabelsAFew)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    const auto hexes = static_cast<size_t>(HexesWhere(world, [](const Hex&) { return true; }));
    // One hex in sixteen on a regular grid gets a label: row 4, column 8 does, row 4, column 6
    // does not. That is well under the tenth allowed below.
    const auto labelled
        = static_cast<size_t>(HexesWhere(world, [](const Hex& hex) { return hex.row % 4 == 0 && hex.col % 4 == 0; }));
    world.SetDebugRenderMode(DebugRenderMode::Hexes);
    // Three strokes a hex are half of its six sides, so a side between two hexes need not be drawn
    // twice. Each label adds one shape.
    EXPECT_EQ(ShapesUnder("debugrendermode"), 3 * hexes + labelled);
    EXPECT_LT(labelled * 10, hexes) << "a label on every hex covers the map";
}

TEST(WorldDebugRender, OnlyTheViewsTheMapDrawsAreOffered)
{
    // Pairs a mode with whether it may be offered. TotalRenderModes is in the list to make sure
    // that the end marker of the enumeration is refused like an undrawn view.
    const std::pair<DebugRenderMode, bool> views[] = { { DebugRenderMode::Normal, true },
        { DebugRenderMode::Neighbours, true }, { DebugRenderMode::Terrain, true }, { DebugRenderMode::ZoneHexes, true },
        { DebugRenderMode::Hexes, true }, { DebugRenderMode::HexBlend, false }, { DebugRenderMode::Tokens, false },
        { DebugRenderMode::TotalRenderModes, false } };
    for (const auto& [mode, drawn] : views)
        EXPECT_EQ(IsDrawnDebugRenderMode(mode), drawn) << static_cast<int>(mode);
}

} // namespace
} // namespace korvun::game::test
