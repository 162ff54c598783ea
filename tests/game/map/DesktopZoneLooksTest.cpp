/*
 * Checks the looks laid over the desktop FloodPlains level: zone tints and outlines, water, roads,
 * trees, huts, rocks and props. The fixture loads the level, adds the looks and builds a height
 * lookup from the terrain mesh; most tests then walk the zones and compare drawn triangles with
 * that lookup. The helpers measure a mesh's stray from the terrain, its flat area and its height
 * at a point. Throughout, a lower z is nearer the camera, so lifts are negative and "over" means
 * less z. Two tests build tiny terrains by hand, where the expected result can be worked out on
 * paper.
 */
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneDecorations.h"
#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/map/ZoneShapes.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/zones/Road3d.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/map/zones/ZoneGroup.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneFill.h"
#include "game/world/ZoneSimulate.h"

#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PropertyBlock.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The desktop FloodPlains level with its zone looks made, headless.
class DesktopZoneLooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the load, so the level does not start from the state of an earlier test.
        GlobalState::Reset();
        eng::UseSceneFiles(harness.GetScenes());
        std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load("levels/FloodPlains3d");
        // Registered before the first step, so that the launch is waiting when the load completes.
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
        // At most six frames are given to the load; the assertion after the loop turns a stuck
        // load into a failure instead of a hang.
        for (int i = 0; i < 6 && !load->IsDone(); ++i)
            harness.Step();
        ASSERT_TRUE(load->IsDone() && load->Error().empty()) << load->Error();
        harness.Step();
        world = harness.GetScenes().FindOfType<WorldController>();
        ASSERT_NE(world, nullptr);
        // Set before the looks are added, so they are made for the desktop layout.
        world->desktopLayout = true;
        AddZoneLooks(*world);
        const eng::Mesh* terrain_mesh = TerrainMeshOf(*world);
        ASSERT_NE(terrain_mesh, nullptr) << "the desktop scene brings its terrain";
        terrain = std::make_unique<TerrainHeights>(*terrain_mesh);
    }
    void TearDown() override { GlobalState::Reset(); }

    // Declared before the harness and so destroyed after it, which keeps the packaged data in
    // place for the harness's whole life.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    eng::test::Harness harness;
    WorldController* world = nullptr;
    std::unique_ptr<TerrainHeights> terrain;
};

/// The largest distance, over points spread across each of the mesh's triangles, between the drawn surface and the
/// terrain lifted by `lift`; the points off the terrain are left out.
float WorstStrayFromTerrain(const eng::Mesh& mesh, const TerrainHeights& terrain, float lift)
{
    // Six steps to a side give 28 sample points per triangle, corners and edges included, so a
    // hill poking through the middle of a large triangle is noticed too.
    constexpr int kSteps = 6;
    float worst = 0.0f;
    const std::vector<eng::Vector3>& vertices = mesh.Vertices();
    const std::vector<int32_t> triangles = mesh.AllTriangles();
    // Written as t + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // mesh.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const eng::Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const eng::Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const eng::Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; i + j <= kSteps; ++j) {
                const float u = static_cast<float>(i) / kSteps;
                const float v = static_cast<float>(j) / kSteps;
                // The three weights add up to 1, so p lies in the triangle's plane: u = v = 0
                // gives a, u = 1 gives b, v = 1 gives c.
                const eng::Vector3 p = a * (1.0f - u - v) + b * u + c * v;
                // With ground at -10 and a lift of -1.5 the surface should be at -11.5, so a point
                // at -11.2 strays by 0.3. If no sample lies over the terrain the result stays 0,
                // so callers need another check that the mesh is where it belongs.
                if (const std::optional<float> ground = terrain.At({ p.x, p.y }))
                    worst = std::max(worst, std::fabs(p.z - (*ground + lift)));
            }
    }
    return worst;
}

TEST_F(DesktopZoneLooksTest, EachZonesTintedGroundAloneIsMarkedAsItsFill)
{
    for (const ZoneController* zone : world->zones) {
        SCOPED_TRACE(zone->ident());
        const std::vector<ZoneFill*> fills = zone->GetEntity().GetAllInChildren<ZoneFill>(true);
        // Fatal, because the next line reads the first element and an empty list has none.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills.front()->GetEntity().name, "Ground");
    }
}

TEST_F(DesktopZoneLooksTest, EachZonesGroundAndSelectionOutlineLieOnTheTerrainAtTheirOwnHeights)
{
    struct Case {
        const char* look;
        float lift; ///< Towards the camera: the outline lies over the ground, so neither hides the other.
    };
    // The lifts are 2 apart and each may stray by less than 1: the ground keeps between -2.5 and
    // -0.5 off the terrain and the outline between -4.5 and -2.5, so the two cannot cross.
    // Changing a lift or the tolerance has to keep that gap.
    for (const Case& c : { Case { "Ground", -1.5f }, Case { "Selection Outline", -3.5f } }) {
        SCOPED_TRACE(c.look);
        int checked = 0;
        for (const ZoneController* zone : world->zones) {
            const eng::MeshFilter* drawn = nullptr;
            for (eng::MeshFilter* found : zone->GetEntity().GetAllInChildren<eng::MeshFilter>(true))
                if (found->GetEntity().name == c.look) drawn = found;
            ASSERT_TRUE(drawn != nullptr && drawn->mesh) << zone->ident() << " has no such look";
            // An empty mesh has no triangles to sample and would pass the stray check with 0.
            ASSERT_GT(drawn->mesh->VertexCount(), 0) << zone->ident();
            // Within a unit of its lift, so it never sinks into a hill nor floats off it.
            EXPECT_LT(WorstStrayFromTerrain(*drawn->mesh, *terrain, c.lift), 1.0f)
                << zone->ident() << " leaves the terrain's surface";
            ++checked;
        }
        // Keeps the test from passing on a world whose zone list is empty or nearly so.
        EXPECT_GT(checked, 20) << "FloodPlains has its zones";
    }
}

/// The area a mesh covers seen from the camera's side, each triangle counted once, whichever its winding.
double FlatArea(const eng::Mesh& mesh)
{
    double area = 0.0;
    const std::vector<eng::Vector3>& vertices = mesh.Vertices();
    const std::vector<int32_t> triangles = mesh.AllTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const eng::Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const eng::Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const eng::Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        // Half the cross product of two edges, without z, so a sloping triangle counts by its
        // shadow on the map. The corners (0, 0), (4, 0), (0, 3) give 12 * 0.5 = 6. Overlapping
        // triangles add up twice, which is how the callers notice doubled pieces.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
    }
    return area;
}

// The area by the shoelace formula, for an outline that does not cross itself. The square (60,
// 10), (90, 10), (90, 40), (60, 40) sums to -300 + 2700 + 1200 - 1800 = 1800, half of which is
// 900. The sign only tells the winding and is dropped.
double OutlineArea(const std::vector<eng::Vector2>& outline)
{
    double twice = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const eng::Vector2 a = outline[i];
        // The remainder joins the last point back to the first, so outlines are given without
        // repeating their start.
        const eng::Vector2 b = outline[(i + 1) % outline.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) * 0.5;
}

TEST_F(DesktopZoneLooksTest, EachZonesTintCoversItsZoneOnceOnTheTerrainsOwnPieces)
{
    size_t pieces = 0;
    for (const ZoneController* zone : world->zones) {
        const eng::MeshFilter* tint = nullptr;
        for (eng::MeshFilter* found : zone->GetEntity().GetAllInChildren<eng::MeshFilter>(true))
            if (found->GetEntity().name == "Ground") tint = found;
        ASSERT_TRUE(tint != nullptr && tint->mesh) << zone->ident();
        // A gap shows the bare terrain; a piece drawn twice a darker tint.
        const double zone_area = OutlineArea(ZoneShapes::WorldPoints(zone->polygon));
        // A gap makes the sum too small and an overlap too large, so one comparison catches both.
        // The tolerance is a thousandth of the zone: 10 for an area of 10,000.
        EXPECT_NEAR(FlatArea(*tint->mesh), zone_area, zone_area * 1e-3) << zone->ident();
        // A hundred times stricter than the one-unit limit used for the ground and outline
        // together; only pieces cut along the terrain's own edges can meet it on uneven land.
        EXPECT_LT(WorstStrayFromTerrain(*tint->mesh, *terrain, -1.5f), 0.01f)
            << zone->ident() << " is cut along the terrain's own triangles, so it lies on them";
        pieces += tint->mesh->AllTriangles().size() / 3;
    }
    // The rasteriser's frame grows with the pieces: the terrain triangles under the zones, and a few more where a
    // border crosses one, where sampling the hills made thousands per zone and the outline's own triangles cut
    // along the terrain's four times the terrain's count.
    const size_t terrain_pieces = TerrainMeshOf(*world)->AllTriangles().size() / 3;
    EXPECT_LT(pieces, 2 * terrain_pieces) << pieces << " pieces over " << terrain_pieces << " terrain triangles";
}

/// The mesh its body draws under `child`, or null.
const eng::Mesh* BodyMesh(const WaterController& body, const char* child)
{
    // A child without a mesh is passed over. The pointer is only borrowed: the filter's shared
    // mesh owns it, so it must not be kept once that mesh is replaced.
    for (eng::MeshFilter* found : body.GetEntity().GetAllInChildren<eng::MeshFilter>(true))
        if (found->GetEntity().name == child && found->mesh) return found->mesh.get();
    return nullptr;
}

/// The height of the mesh's surface over a point of the map, where one of its triangles covers it.
std::optional<float> SurfaceAt(const eng::Mesh& mesh, eng::Vector2 point)
{
    const std::vector<eng::Vector3>& vertices = mesh.Vertices();
    const std::vector<int32_t> triangles = mesh.AllTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const eng::Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const eng::Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const eng::Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        // Twice the signed area. Dividing by it below cancels the sign, so either winding gives
        // the same u and v.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A triangle seen edge-on covers no area of the map, and dividing by it would give
        // infinite or meaningless weights.
        if (std::fabs(area) < 1e-6f) continue;
        const float u = ((point.x - a.x) * (c.y - a.y) - (point.y - a.y) * (c.x - a.x)) / area;
        const float v = ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x)) / area;
        // Edges count as covered, and the first covering triangle wins. For a = (0, 0, 0), b =
        // (10, 0, -2), c = (0, 10, 0) and the point (5, 0), the area term is 100, u is 0.5 and v
        // is 0, so the height is -1.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f) return a.z + (b.z - a.z) * u + (c.z - a.z) * v;
    }
    return std::nullopt;
}

TEST_F(DesktopZoneLooksTest, ARiversSurfaceLiesClearlyOverItsFloodPlainInItsBed)
{
    WaterAnimator* water = WaterAnimator::Of(*world);
    ASSERT_NE(water, nullptr);
    int compared = 0;
    for (const eng::Handle<WaterController>& held : water->bodies) {
        // A handle can come back empty, so its body is checked before use.
        const WaterController* plain = held.Get();
        if (plain == nullptr || !plain->floodland) continue;
        // A flood plain is matched to its river by name alone: the plain's ident must be the
        // river's followed by " flood plain". Renaming one without the other would leave the pair
        // uncompared.
        const WaterController* river = nullptr;
        for (const eng::Handle<WaterController>& other : water->bodies)
            if (const WaterController* body = other.Get();
                body != nullptr && plain->ident == body->ident + " flood plain")
                river = body;
        if (river == nullptr) continue;
        const eng::Mesh* surface = BodyMesh(*river, "Water");
        const eng::Mesh* flood = BodyMesh(*plain, "Flood");
        ASSERT_TRUE(surface != nullptr && flood != nullptr) << plain->ident;
        // Nearer the camera (lower z) by a clear margin, so the depth test never lets the flood through in a
        // flicker of pixels along the far river.
        const std::vector<eng::Vector3>& vertices = surface->Vertices();
        const std::vector<int32_t> triangles = surface->AllTriangles();
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            // One sample per river triangle, at its centroid, which lies well inside and so avoids
            // the doubtful cases along shared edges.
            const eng::Vector3 point
                = (vertices[static_cast<size_t>(triangles[t])] + vertices[static_cast<size_t>(triangles[t + 1])]
                      + vertices[static_cast<size_t>(triangles[t + 2])])
                * (1.0f / 3.0f);
            if (const std::optional<float> under = SurfaceAt(*flood, { point.x, point.y })) {
                // With the flood at -9 the river has to be nearer than -9.5.
                EXPECT_LT(point.z, *under - 0.5f) << plain->ident << " at " << point.x << ", " << point.y;
                ++compared;
            }
        }
    }
    // Places the flood does not cover are skipped above, so this makes sure that enough pairs
    // really were compared.
    EXPECT_GT(compared, 10) << "FloodPlains' river lies in its flood plain";
}

TEST_F(DesktopZoneLooksTest, ARiverWhoseShoreOneSideHoldsLiesInsideThatSidesBandsUntilAShoreZoneChangesHands)
{
    WaterAnimator* water = WaterAnimator::Of(*world);
    ASSERT_NE(water, nullptr);
    WaterController* river = nullptr;
    // With several rivers the last in the list is used; flood plains are ruled out.
    for (const eng::Handle<WaterController>& held : water->bodies)
        if (WaterController* body = held.Get(); body != nullptr && !body->floodland) river = body;
    ASSERT_NE(river, nullptr);
    ASSERT_FALSE(river->neighbours.empty());
    ZoneGroups& slots = *world->GetEntity().Get<ZoneGroups>();
    ZoneGroup& insurgents = *slots.groups[ZoneGroups::kInsurgentSlot].Get();
    // The whole shore has to belong to one side before the river may join that side, so both flags
    // are set on each neighbouring zone.
    for (const WaterNeighbour& shore : river->neighbours) {
        shore.zone->local().zone_rebel_control = true;
        shore.zone->local().zone_gov_control = false;
    }
    // The groups take up the shore zones' new side first; the river's own simulation follows and
    // puts it into the group.
    slots.Follow();
    river->SimulateQ3(*world->simulation, *world);
    ASSERT_TRUE(insurgents.Contains(*river));
    // A point known to be inside the polygon is needed, since the average of a winding river's
    // corners can fall on dry land.
    const std::optional<eng::Vector2> in_river = ZoneGroup::InteriorPoint(river->polygon);
    ASSERT_TRUE(in_river);
    EXPECT_TRUE(ZoneGroup::InsideLoops(*in_river, insurgents.MergedLoops()));
    eng::MeshFilter* bands = insurgents.meshFilter.Get();
    ASSERT_NE(bands, nullptr);
    ASSERT_NE(bands->Current(), nullptr);
    EXPECT_GT(bands->Current()->VertexCount(), 0) << "the side's bands are drawn";

    // One shore zone is enough to break the hold. Its government flag is already false, so it now
    // belongs to neither side.
    river->neighbours.front().zone->local().zone_rebel_control = false;
    river->SimulateQ3(*world->simulation, *world);
    slots.Follow();
    // The river must be gone from both records, the group's members and its own group field, or
    // the two would disagree.
    EXPECT_FALSE(insurgents.Contains(*river));
    EXPECT_EQ(river->group, WaterController::kNoGroup);
}

/// A fill over a small tilted terrain of four triangles, whose outlines each triangle cuts in one part, in two
/// parts (the notch of a U) or not at all.
TEST(ZoneFillOnTerrain, CoversItsOutlineOnceOnTheTerrainsPlanesWhateverPartsItsTrianglesCut)
{
    eng::Mesh slope;
    // Heights rise along x, so a piece off its terrain triangle's plane shows as a stray.
    const auto z = [](float x, float y) { return -0.1f * x - 0.02f * y; };
    // Heights come from the one formula, so the vertex at (200, 100) is at -20 - 2 = -22 and the
    // surface has a slope along both axes.
    slope.SetVertices({ { 0, 0, z(0, 0) }, { 100, 0, z(100, 0) }, { 100, 100, z(100, 100) }, { 0, 100, z(0, 100) },
        { 200, 0, z(200, 0) }, { 200, 100, z(200, 100) } });
    // Two squares side by side, each cut along its rising diagonal; they share the edge at x = 100
    // through vertices 1 and 2.
    slope.SetTriangles({ 0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2 });
    const TerrainHeights terrain(slope);
    // Holds the lift and a pointer to the heights, so the terrain has to outlive it.
    const ShapeGround ground { -1.5f, &terrain };
    struct Case {
        const char* name;
        std::vector<eng::Vector2> outline;
    };
    // The areas are 900, 190 * 20 = 3800, 180 * 80 - 100 * 60 = 8400 and 20,000. In the U, the
    // triangle (100, 0), (200, 100), (100, 100) gets two separate parts: a strip of the base
    // between y = 10 and 30, and the right arm above (150, 50). A cutter that allows one part per
    // triangle would join or lose them there.
    const std::vector<Case> cases {
        { "a square inside one triangle", { { 60, 10 }, { 90, 10 }, { 90, 40 }, { 60, 40 } } },
        { "a band across all four", { { 5, 40 }, { 195, 40 }, { 195, 60 }, { 5, 60 } } },
        { "a U whose notch splits a triangle's part in two",
            { { 10, 10 }, { 190, 10 }, { 190, 90 }, { 150, 90 }, { 150, 30 }, { 50, 30 }, { 50, 90 }, { 10, 90 } } },
        { "the whole terrain", { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<eng::Mesh> fill = ZoneShapes::Fill(c.outline, eng::Color::White(), ground);
        const double area = OutlineArea(c.outline);
        EXPECT_NEAR(FlatArea(*fill), area, area * 1e-4) << "a gap or a piece laid twice";
        EXPECT_LT(WorstStrayFromTerrain(*fill, terrain, -1.5f), 0.01f);
    }
    const std::shared_ptr<eng::Mesh> whole = ZoneShapes::Fill(cases.back().outline, eng::Color::White(), ground);
    // Area and stray would not notice needless cuts, so the count is checked too: an outline that
    // matches the terrain's border must leave its triangles in one piece.
    EXPECT_EQ(whole->AllTriangles().size() / 3, 4u) << "the terrain's own triangles, each laid whole";
}

/// A triangle under a terrain of two slopes and a pit, hidden only where the terrain stands more than the margin
/// before it over all of it.
TEST(TerrainHides, ATriangleIsHiddenOnlyWhereTheTerrainStandsBeforeItOverAllOfIt)
{
    eng::Mesh terrain_mesh;
    // Flat at -10 but for one vertex, the pit at (150, 50), which sinks to +5: the terrain over (100..200, 0..100)
    // dips through the base plane around it. The first square's two triangles span 100 units each.
    terrain_mesh.SetVertices({ { 0, 0, -10 }, { 100, 0, -10 }, { 100, 100, -10 }, { 0, 100, -10 }, { 200, 0, -10 },
        { 200, 100, -10 }, { 150, 50, 5 } });
    // The first two triangles are the flat square; the other four form a fan around vertex 6, the
    // bottom of the pit.
    terrain_mesh.SetTriangles({ 0, 1, 2, 0, 2, 3, 1, 4, 6, 4, 5, 6, 5, 2, 6, 2, 1, 6 });
    const TerrainHeights terrain(terrain_mesh);
    struct Case {
        const char* name;
        eng::Vector3 a, b, c;
        bool hidden;
    };
    // With a margin of 1, the flat terrain at -10 hides a triangle at 0 but not one at -9.5, which
    // it precedes by only 0.5. On the pit's slope the height rises by 15 over 50 units from the
    // edge: 5 units in it is -8.5 and 10 units in it is -7, still more than 1 before 0. At the
    // bottom it is +5, behind the triangle. A corner at x = 210 has no terrain over it, so nothing
    // hides it.
    const std::vector<Case> cases {
        { "in the base plane under the flat square", { 10, 10, 0 }, { 20, 10, 0 }, { 10, 20, 0.25f }, true },
        { "under the flat square, a unit short of its height", { 10, 10, -9.5f }, { 20, 10, -9.5f }, { 10, 20, -9.5f },
            false },
        { "over the pit", { 145, 45, 0 }, { 155, 45, 0 }, { 150, 55, 0 }, false },
        { "on the pit's slope, under it by more than the margin", { 105, 90, 0 }, { 110, 90, 0 }, { 105, 95, 0 },
            true },
        { "reaching off the terrain", { 190, 90, 0 }, { 210, 90, 0 }, { 190, 95, 0 }, false },
        { "before the terrain", { 10, 10, -20 }, { 20, 10, -20 }, { 10, 20, -20 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(terrain.Hides(c.a, c.b, c.c, 1.0f), c.hidden);
    }
}

/// The desktop roads keep only the pieces of their ribbons that a camera above the terrain can see: every piece
/// left out lies under the terrain at every point of it.
TEST_F(DesktopZoneLooksTest, TheDesktopRoadsLeaveOutOnlyThePiecesOfTheirRibbonsUnderTheTerrain)
{
    harness.Step();
    size_t whole_triangles = 0, kept_triangles = 0;
    for (const ZoneController* zone : world->zones)
        for (Road* plain : zone->roads) {
            // The zones hold their roads by the base type, so the cast also proves which kind of
            // road the scene laid.
            auto* road = dynamic_cast<Road3d*>(plain);
            ASSERT_NE(road, nullptr) << "a desktop scene lays desktop roads";
            SCOPED_TRACE(road->GetEntity().name);
            const eng::MeshFilter* filter = road->GetEntity().Get<eng::MeshFilter>();
            const eng::MeshRenderer* renderer = road->GetEntity().Get<eng::MeshRenderer>();
            ASSERT_TRUE(filter != nullptr && filter->mesh && renderer != nullptr);
            // The complete ribbon is built again with the road's own methods, to compare with the
            // mesh it draws. A change to how the road builds its mesh must keep these two calls in
            // step with it.
            const eng::Mesh whole = road->RayTraceMesh(road->CreateRoadMesh(road->coordinates, 1.0f));
            const eng::Transform& placing = road->GetEntity().GetTransform();
            std::set<std::array<float, 9>> kept;
            // Identifies a triangle by its nine placed coordinates. The comparison is exact and
            // depends on the order of the corners, so it works only while the drawn mesh keeps the
            // ribbon's values and order; a kept triangle with turned corners would be taken for
            // one left out.
            const auto corners_of = [&](const eng::Mesh& mesh, const std::vector<int32_t>& triangles, size_t t) {
                std::array<float, 9> corners {};
                for (size_t i = 0; i < 3; ++i) {
                    const eng::Vector3 p
                        = placing.TransformPoint(mesh.Vertices()[static_cast<size_t>(triangles[t + i])]);
                    corners[3 * i] = p.x;
                    corners[3 * i + 1] = p.y;
                    corners[3 * i + 2] = p.z;
                }
                return corners;
            };
            // A road with its renderer off draws nothing, so its whole ribbon counts as left out
            // and has to be hidden.
            if (renderer->enabled) {
                const std::vector<int32_t> drawn = filter->mesh->AllTriangles();
                for (size_t t = 0; t + 2 < drawn.size(); t += 3)
                    kept.insert(corners_of(*filter->mesh, drawn, t));
            }
            const std::vector<int32_t> triangles = whole.AllTriangles();
            whole_triangles += triangles.size() / 3;
            // Counts the set, so two identical triangles in one road are one kept piece.
            kept_triangles += kept.size();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const std::array<float, 9> corners = corners_of(whole, triangles, t);
                if (kept.contains(corners)) continue;
                const eng::Vector3 a { corners[0], corners[1], corners[2] }, b { corners[3], corners[4], corners[5] },
                    c { corners[6], corners[7], corners[8] };
                // Fifteen points per triangle, its corners and edges among them.
                constexpr int kSteps = 4;
                for (int i = 0; i <= kSteps; ++i)
                    for (int j = 0; i + j <= kSteps; ++j) {
                        const float u = static_cast<float>(i) / kSteps;
                        const float v = static_cast<float>(j) / kSteps;
                        const eng::Vector3 p = a * (1.0f - u - v) + b * u + c * v;
                        const std::optional<float> ground = terrain->At({ p.x, p.y });
                        // Where there is no terrain nothing can hide the road, so such a piece may
                        // not be left out.
                        ASSERT_TRUE(ground.has_value()) << "a piece off the terrain was left out";
                        // The terrain must be nearer the camera by more than half a unit: for a
                        // road point at 0 it has to be below -0.5.
                        EXPECT_LT(*ground, p.z - 0.5f) << "a piece the terrain does not hide was left out";
                    }
            }
        }
    EXPECT_GT(whole_triangles, 5000u) << "FloodPlains has its roads";
    // FloodPlains' terrain stands over its roads' base plane but in a few points of its river beds.
    EXPECT_LT(kept_triangles * 10, whole_triangles);
}

/// The drawn mesh of the zone's child of that name, or null.
const eng::Mesh* ZoneMesh(const ZoneController& zone, const char* child)
{
    for (eng::MeshFilter* found : zone.GetEntity().GetAllInChildren<eng::MeshFilter>(true))
        if (found->GetEntity().name == child && found->mesh) return found->mesh.get();
    return nullptr;
}

TEST_F(DesktopZoneLooksTest, EachZonesTreesAndDecorationsStandOnItsDryLandClearOfItsMiddle)
{
    size_t trees = 0, forest_trees = 0, forests = 0, pieces = 0;
    for (const ZoneController* zone : world->zones) {
        SCOPED_TRACE(zone->ident());
        // The places are worked out anew here and compared with the mesh already drawn, which
        // works only because the same zone gives the same places again.
        const ZoneDecorations::Places places = ZoneDecorations::PlacesOf(*zone, *terrain, world->meta);
        struct Kind {
            const char* name;
            // A reference into the places above, which therefore have to live as long as the list
            // of kinds.
            const std::vector<eng::Vector3>& feet;
            const char* drawn;
            size_t vertices;
        };
        for (const Kind& kind : { Kind { "tree", places.trees, ZoneDecorations::kTreesName, 27 },
                 Kind { "hut", places.huts, "Huts", 28 }, Kind { "rock", places.rocks, "Rocks", 12 } }) {
            const eng::Mesh* mesh = ZoneMesh(*zone, kind.drawn);
            // Required even where a zone has no piece of the kind; its mesh then has to hold 0
            // vertices.
            ASSERT_NE(mesh, nullptr) << "the zone draws its " << kind.name << "s";
            for (const eng::Vector3& foot : kind.feet) {
                const eng::Vector2 at { foot.x, foot.y };
                EXPECT_TRUE(zone->Contains(at)) << "a " << kind.name << " stands in its own zone";
                EXPECT_GE(eng::Vector2::Distance(at, zone->position()), ZoneDecorations::kClearMiddle)
                    << "a " << kind.name << " keeps clear of the zone's middle";
                for (const WaterOutline& water : world->meta->water)
                    EXPECT_FALSE(water.polygon.Contains(at, 1.0f)) << "a " << kind.name << " stands in " << water.ident;
                const std::optional<float> ground = terrain->At(at);
                ASSERT_TRUE(ground.has_value());
                // The foot has the terrain's height with no lift, unlike the tint and the outline.
                EXPECT_FLOAT_EQ(foot.z, *ground) << "a " << kind.name << " stands on the ground, not in it";
            }
            // Every piece is drawn, each in its own vertices (a tree's trunk and crown, a hut's walls and roof, a
            // rock's sides), rising from its foot towards the camera.
            EXPECT_EQ(static_cast<size_t>(mesh->VertexCount()), kind.vertices * kind.feet.size());
            for (size_t piece = 0; piece < kind.feet.size(); ++piece) {
                float top = kind.feet[piece].z;
                // Pieces lie one after another in the order of their feet, so the third tree owns
                // vertices 54 to 80. The lowest z is the top: a foot at -10 needs a vertex below
                // -13.
                for (size_t v = 0; v < kind.vertices; ++v)
                    top = std::min(top, mesh->Vertices()[piece * kind.vertices + v].z);
                EXPECT_LT(top, kind.feet[piece].z - 3.0f) << "a " << kind.name << " stands up from the ground";
            }
        }
        trees += places.trees.size();
        pieces += places.huts.size() + places.rocks.size();
        if (zone->HasTag("forest")) {
            forest_trees += places.trees.size();
            ++forests;
        }
        EXPECT_EQ(places.trees.size(), ZoneDecorations::PlacesOf(*zone, *terrain, world->meta).trees.size())
            << "a zone grows the same trees every time";
    }
    EXPECT_GT(trees, 200u) << "FloodPlains' land grows trees";
    EXPECT_GT(pieces, 20u) << "and holds huts and rocks";
    // Fatal, because the average below divides by this count.
    ASSERT_GT(forests, 0u) << "FloodPlains has forests";
    // Both averages are whole-number divisions, and the second takes in the forests themselves.
    EXPECT_GT(forest_trees / forests, trees / world->zones.size()) << "forests grow the most";
}

TEST_F(DesktopZoneLooksTest, AZoneGreyWhenTheMapIsDrawnShowsItsGroundAndTreesGreyFromTheFirstFrame)
{
    // A single frame, so a zone that faded to grey over time would still be partly coloured and
    // fail.
    harness.Step();
    int grey = 0;
    for (const ZoneController* zone : world->zones) {
        SCOPED_TRACE(zone->ident());
        const auto* look = dynamic_cast<const ZoneRenderer3d*>(LookOf(*zone));
        ASSERT_NE(look, nullptr);
        const eng::MeshRenderer* ground = look->fillRenderer.Get();
        ASSERT_NE(ground, nullptr);
        const float shown = zone->grayScale() ? 1.0f : 0.0f;
        grey += zone->grayScale() ? 1 : 0;
        eng::PropertyBlock block;
        ground->GetPropertyBlock(block);
        EXPECT_FLOAT_EQ(block.GetFloat("_Desaturate"), shown) << "the ground";
        // The trees are separate renderers with their own property blocks, so greying the ground
        // alone does not reach them.
        for (const eng::Handle<eng::MeshRenderer>& held : look->treeRenderers) {
            if (held.Get() == nullptr) continue;
            held.Get()->GetPropertyBlock(block);
            EXPECT_FLOAT_EQ(block.GetFloat("_Desaturate"), shown) << held.Get()->GetEntity().name;
        }
    }
    // Without a grey zone the checks above would only have compared zeros.
    EXPECT_GT(grey, 0) << "the map opens with zones still grey";
}

TEST_F(DesktopZoneLooksTest, AZonesTreesAndDecorationsGreyWithItAndColourAgain)
{
    const eng::MeshRenderer* trees_of[2] = {};
    const ZoneEffectsGroup3d* group_of[2] = {};
    for (size_t i = 0; i < 2; ++i) {
        const ZoneController& zone = *world->zones[i];
        const auto* look = dynamic_cast<const ZoneRenderer3d*>(LookOf(zone));
        ASSERT_NE(look, nullptr);
        for (const eng::Handle<eng::MeshRenderer>& held : look->treeRenderers)
            if (held.Get() != nullptr && held.Get()->GetEntity().name == ZoneDecorations::kTreesName)
                trees_of[i] = held.Get();
        ASSERT_NE(trees_of[i], nullptr) << "the zone's look greys its trees";
        const std::vector<ZoneEffectsGroup3d*> groups = zone.GetEntity().GetAllInChildren<ZoneEffectsGroup3d>(true);
        ASSERT_EQ(groups.size(), 1u) << "the zone's decorations are one group";
        group_of[i] = groups.front();
        ASSERT_FALSE(group_of[i]->materials.empty());
    }
    // The two looks carry the value in different places: the trees in their renderer's property
    // block, the huts and rocks in their group's material.
    const auto desaturated = [&](size_t i) {
        eng::PropertyBlock block;
        trees_of[i]->GetPropertyBlock(block);
        return std::pair { block.GetFloat("_Desaturate"), group_of[i]->materials.front()->GetFloat("_Desaturate") };
    };
    struct Step {
        bool grey;
        float shown;
    };
    // The zone greys over two seconds and colours again as slowly; its neighbour in the list stays in colour.
    for (const Step& step : { Step { true, 1.0f }, Step { false, 0.0f } }) {
        SCOPED_TRACE(step.grey ? "greyed" : "in colour again");
        world->zones[0]->SetGrayScale(step.grey);
        // Set outright in both passes, since this zone may itself have started out grey.
        world->zones[1]->SetGrayScale(false);
        // Enough frames for the fade to end, as the values are then compared with exactly 0 or 1.
        harness.Step(180);
        EXPECT_FLOAT_EQ(desaturated(0).first, step.shown) << "the trees";
        EXPECT_FLOAT_EQ(desaturated(0).second, step.shown) << "the huts and rocks";
        EXPECT_FLOAT_EQ(desaturated(1).second, 0.0f) << "another zone's decorations";
    }
    // With one shared material, greying the first zone would grey the second zone's huts and rocks
    // as well.
    EXPECT_NE(group_of[0]->materials.front(), group_of[1]->materials.front())
        << "each zone greys its own copy of the decorations' material";
}

TEST_F(DesktopZoneLooksTest, AZonesPropShowsAMarketOnceSecureAndAMastOnceItsPeopleAlsoSupportTheGovernment)
{
    AddMapOverlays(*world);
    ZoneController* zone = nullptr;
    for (ZoneController* each : world->zones)
        if (zone == nullptr && ZoneDecorations::PlacesOf(*each, *terrain, world->meta).prop) zone = each;
    ASSERT_NE(zone, nullptr) << "FloodPlains' farms and towns hold props";
    // The slash makes this a path: the prop is looked up as a child of the decorations, not of the
    // zone itself.
    eng::Transform* prop = zone->GetEntity().GetTransform().Find(
        std::string(ZoneDecorations::kDecorationsName) + "/" + ZoneDecorations::kPropName);
    ASSERT_NE(prop, nullptr);
    struct Case {
        float security;
        float support;
        bool market;
        bool mast;
    };
    // Security of 0.7 shows the market and 0.69 does not. The mast needs the market's security as
    // well: support of 0.9 is not enough at 0.5, while 0.51 is at 0.8. The cases run on the same
    // prop, so it also has to hide again after being shown.
    for (const Case& c : { Case { 0.9f, 0.9f, true, true }, Case { 0.5f, 0.9f, false, false },
             Case { 0.7f, 0.3f, true, false }, Case { 0.69f, 0.3f, false, false }, Case { 0.8f, 0.51f, true, true } }) {
        SCOPED_TRACE(testing::Message() << "security " << c.security << ", support " << c.support);
        zone->local().security_level_perc = c.security;
        zone->local().population_support_percentage = c.support;
        // The fields are written directly, so the change has to be announced before the frames
        // that let the prop answer it.
        world->events.overlay.Invoke(zone->local(), "Widgets");
        harness.Step(2);
        // Market and mast are found in either state: they are switched on and off, not made and
        // removed.
        EXPECT_EQ(prop->Find("Market")->GetEntity().ActiveInHierarchy(), c.market) << "the market stall";
        EXPECT_EQ(prop->Find("Mast")->GetEntity().ActiveInHierarchy(), c.mast) << "the radio mast";
    }
}

/// The trees, huts and rocks draw only the faces turned towards the camera, which is right only while every one of
/// their faces winds the same way around its solid: seen from outside, as the ones the camera sees.
TEST_F(DesktopZoneLooksTest, EachZonesTreesHutsAndRocksWindEveryFaceOutwardsAndDrawOnlyTheFacesTurnedToTheCamera)
{
    size_t faces = 0;
    constexpr std::array<const char*, 3> kKinds { "Trees", "Huts", "Rocks" };
    for (const ZoneController* zone : world->zones) {
        const ZoneDecorations::Places places = ZoneDecorations::PlacesOf(*zone, *terrain, world->meta);
        // In the same order as the names above, since one index picks both.
        const std::array<const std::vector<eng::Vector3>*, 3> feet_of { &places.trees, &places.huts, &places.rocks };
        for (size_t k = 0; k < kKinds.size(); ++k) {
            SCOPED_TRACE(zone->ident() + " " + kKinds[k]);
            const std::vector<eng::Vector3>& feet = *feet_of[k];
            const eng::Mesh* mesh = ZoneMesh(*zone, kKinds[k]);
            // Without feet the search for the nearest one would return the end of the list, which
            // must not be read.
            if (mesh == nullptr || feet.empty()) continue;
            for (const eng::MeshRenderer* renderer : zone->GetEntity().GetAllInChildren<eng::MeshRenderer>(true))
                if (renderer->GetEntity().name == kKinds[k]) {
                    ASSERT_NE(renderer->SharedMaterial(), nullptr);
                    // With culling on, a face that winds the wrong way would vanish from view,
                    // which is why the winding is checked below.
                    EXPECT_TRUE(renderer->SharedMaterial()->CullsBackFaces());
                }
            const std::vector<eng::Vector3>& vertices = mesh->Vertices();
            const std::vector<int32_t> triangles = mesh->AllTriangles();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const eng::Vector3 a = vertices[static_cast<size_t>(triangles[t])];
                const eng::Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
                const eng::Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
                const eng::Vector3 middle = (a + b + c) / 3.0f;
                // Its solid's axis, at the face's height, lies inside it.
                const auto nearest = std::min_element(feet.begin(), feet.end(), [&](eng::Vector3 p, eng::Vector3 q) {
                    return eng::Vector2::Distance({ p.x, p.y }, { middle.x, middle.y })
                        < eng::Vector2::Distance({ q.x, q.y }, { middle.x, middle.y });
                });
                // The nearest foot stands for the face's own solid. The point is at the face's
                // height, so the difference from the middle is level: for a foot at (0, 0) and a
                // middle at (1, 0, -5) it is (1, 0, 0), and the cross product needs a negative x.
                // A level face would give 0 and fail.
                const eng::Vector3 inside { nearest->x, nearest->y, middle.z };
                // The map's z runs into the ground, so a face counter-clockwise seen from outside, as the camera
                // keeps it, has its right-handed cross product pointing into its solid.
                EXPECT_LT(eng::Vector3::Dot(eng::Vector3::Cross(b - a, c - a), middle - inside), 0.0f)
                    << "a face winds inwards near " << nearest->x << ", " << nearest->y;
                ++faces;
            }
        }
    }
    EXPECT_GT(faces, 5000u) << "FloodPlains has its trees";
}

} // namespace
} // namespace korvun::game::test
