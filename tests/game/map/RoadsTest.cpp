/*
 * Checks how a road's assessment moves its level and what the road then wears. A road steps from
 * its present level to the one its type allows, then picks a material: phone roads load one by
 * name, with a fallback, and desktop roads copy their type's material and set its parameters. The
 * last test looks at the mesh of the desktop road. Since the result depends on the starting level,
 * tests set roadLevel or rely on the order of their rows.
 */
#include "game/map/overlays/MapOverlays.h"
#include "game/map/zones/Road2d.h"
#include "game/map/zones/Road3d.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game::test {
namespace {

using test_support::HasText;
using test_support::LogCapture;

/// The resource a road draws with now.
std::string MaterialOf(const Road& road)
{
    // A material without a resource path, such as one made at run time, is told apart by its own
    // name. No renderer or no material gives an empty string.
    const auto* renderer = road.GetEntity().Get<eng::MeshRenderer>();
    const std::shared_ptr<eng::Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    return material != nullptr ? eng::Resources::PathOf(material.get()).value_or(material->name) : "";
}

TEST(Roads, ARoadClimbsOrFallsAsFarAsTheAssessmentAllows)
{
    eng::test::Harness harness;
    eng::Entity& entity = eng::CreateEntity("road");
    Road2d& road = entity.Add<Road2d>();
    // Each type has its own thresholds. At 0.3 a Road climbs from 0 to 2, while Tarmac, which
    // needs 0.4 for level 2, would stop at 1. A fall can also pass several levels in one call, as
    // from 2 to 0 at an assessment of 0.
    const struct {
        RoadType type;
        int32_t from;
        float assessment;
        int32_t to;
    } cases[] = {
        { RoadType::Tarmac, 0, 0.5f, 2 }, // 0.05 and 0.4 reached in one call, 0.6 not
        { RoadType::Tarmac, 3, 1.0f, 3 },
        { RoadType::Tarmac, 3, 0.9f, 3 },
        { RoadType::Trail, 3, 0.9f, 2 }, // a trail keeps level 3 only from 1 on, and stays at 2 above 0.25
        { RoadType::Trail, 3, 1.0f, 3 },
        { RoadType::Road, 1, 0.04f, 0 },
        { RoadType::Trail, 1, 0.14f, 0 },
        { RoadType::Road, 0, 0.3f, 2 },
        { RoadType::Road, 2, 0.0f, 0 },
        { RoadType::Trail, 0, 0.0f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.from) + " "
            + std::to_string(c.assessment));
        road.roadType = c.type;
        // The same road serves all rows, so the starting level is written each time; otherwise the
        // result of the row before would leak in.
        road.roadLevel = c.from;
        road.SetRoadAssessment(c.assessment, true);
        EXPECT_EQ(road.roadLevel, c.to);
    }
    LogCapture log;
    road.roadType = RoadType::Tarmac;
    road.roadLevel = 5;
    road.SetRoadAssessment(0.5f, true);
    EXPECT_EQ(road.roadLevel, 2) << "an out-of-range level steps as level 3";
    EXPECT_TRUE(HasText(log.Lines(), "Warning", "Road level was out of bounds."));
}

// Drives the roads through the zone's overlay event, the way the game state reaches them, instead
// of calling SetRoadAssessment.
TEST(Roads, ThePhoneRoadsWearTheirLevelsMaterialAndShowTrafficOnlyInPeacefulZones)
{
    FixtureWorld fixture;
    // The fixture's own data has no road materials, so the real data folder stands in for as long
    // as this object lives.
    test_support::ScopedPackagedData data(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    AddMapOverlays(*fixture.world);
    ZoneController& bravo = fixture.Zone("Bravo");
    ASSERT_FALSE(bravo.roads.empty());
    auto* road = dynamic_cast<Road2d*>(bravo.roads.front());
    ASSERT_NE(road, nullptr) << "the phone level's roads are the phone's";
    road->roadType = RoadType::Road;
    const std::string folder = Road2d::kMaterialFolder;
    ZoneSimulate& zone = bravo.local();
    // The level is not reset between rows; it moves from 2 to 3, then down to 1 and 0. Rows three
    // to five keep the assessment at 0.45 and change one sign of rebels at a time, so each alone
    // must take the cars away.
    const struct {
        float assessment;
        int32_t rebels;
        bool rebelControl;
        int32_t neighboursWithRebels;
        const char* material;
    } cases[] = {
        { 0.3f, 0, false, 0, "Road_road_2" },
        { 0.45f, 0, false, 0, "Road_road_3" },
        { 0.45f, 2, false, 0, "Road_road_3_no_cars" },
        { 0.45f, 0, true, 0, "Road_road_3_no_cars" },
        { 0.45f, 0, false, 1, "Road_road_3_no_cars" },
        { 0.1f, 0, false, 0, "Road_road_1" },
        { 0.0f, 0, false, 0, "Road_none" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        zone.road_assessment = c.assessment;
        zone.rebel_rebel = c.rebels;
        zone.zone_rebel_control = c.rebelControl;
        zone.neighbours_with_rebels = c.neighboursWithRebels;
        fixture.world->events.overlay.Invoke(zone, "Roads");
        EXPECT_EQ(MaterialOf(*road), folder + c.material);
        // The expectation is read off the material's name. Road_none carries no suffix, so a road
        // at level 0 in a peaceful zone still answers true.
        EXPECT_EQ(road->ShowsCars(), std::string(c.material).find("no_cars") == std::string::npos);
    }
    EXPECT_EQ(Road2d::MaterialName(RoadType::Tarmac, 2, true), "Road_tarmac_2");
    EXPECT_EQ(Road2d::MaterialName(RoadType::Trail, 3, false), "Road_trail_3_no_cars");
}

TEST(Roads, AMissingPhoneMaterialFallsBackToTheTrailsWithAWarningAndWithoutThemKeepsThePlainRibbon)
{
    FixtureWorld fixture; // the fixture's data holds no road materials
    LogCapture log;
    Road2d& road = *dynamic_cast<Road2d*>(fixture.Zone("Bravo").roads.front());
    // Remembered before any load is tried, as the reference for a ribbon that must stay as it was.
    const std::string plain = MaterialOf(road);
    road.roadType = RoadType::Tarmac;
    road.roadLevel = 1;
    // An assessment of 0.45 lifts tarmac from 1 to 2, since it passes 0.4 but not 0.6; that is why
    // the warning names Road_tarmac_2.
    road.SetRoadAssessment(0.45f, true);
    EXPECT_TRUE(HasText(log.Lines(), "Warning", "Could not load road material 'Road_tarmac_2'."));
    EXPECT_EQ(MaterialOf(road), plain) << "no trail material either: the ribbon keeps its colours";

    // A data folder that has the trail's material but not the level's own falls back to it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vesko-roads-fallback";
    std::filesystem::create_directories(folder / "materials" / "roads");
    std::filesystem::copy_file(std::filesystem::path(VESKO_SOURCE_DIR) / "data/materials/roads/Road_trail_3.json",
        folder / "materials/roads/Road_trail_3.json", std::filesystem::copy_options::overwrite_existing);
    {
        // The inner block ends the redirection before the folder is deleted below.
        test_support::ScopedPackagedData data(folder);
        // Back to 1 so that the call climbs to level 2 again. The fallback is the trail's level 3
        // material, although the road is at level 2.
        road.roadLevel = 1;
        road.SetRoadAssessment(0.45f, true);
        EXPECT_EQ(MaterialOf(road), std::string(Road2d::kMaterialFolder) + "Road_trail_3");
    }
    std::filesystem::remove_all(folder);
}

TEST(Roads, TheDesktopRoadsCopyTheirTypesMaterialPerLevel)
{
    eng::test::Harness harness;
    test_support::ScopedPackagedData data(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    eng::Entity& entity = eng::CreateEntity("road");
    Road3d& road = entity.Add<Road3d>();
    // The level is passed to the material as two switches: _Standard is 1 from level 2 on and
    // _Advanced at level 3. The car keyword needs both the argument and a type other than Trail.
    const struct {
        RoadType type;
        int32_t level;
        bool cars;
        float standard, advanced;
        bool carToggle;
    } cases[] = {
        { RoadType::Tarmac, 1, true, 0, 0, true }, { RoadType::Tarmac, 2, false, 1, 0, false },
        { RoadType::Road, 3, true, 1, 1, true },
        { RoadType::Trail, 3, true, 1, 1, false }, // trails never show traffic on the desktop
    };
    for (const auto& c : cases) {
        road.roadType = c.type;
        road.roadLevel = c.level;
        const std::shared_ptr<eng::Material> material = road.GetMaterial(c.cars);
        ASSERT_NE(material, nullptr);
        const std::shared_ptr<eng::Material>& source = c.type == RoadType::Tarmac ? road.materialTarmac
            : c.type == RoadType::Road                                            ? road.materialRoad
                                                                                  : road.materialTrail;
        EXPECT_NE(material, source) << "each call makes a new copy";
        // The suffix marks the copy, so it can be told from its source by name.
        EXPECT_EQ(material->name, source->name + "-Road3d");
        EXPECT_EQ(material->GetFloat("_Standard"), c.standard);
        EXPECT_EQ(material->GetFloat("_Advanced"), c.advanced);
        EXPECT_EQ(material->IsKeywordEnabled(Road3d::kCarToggle), c.carToggle);
    }
    // Level 0 gives the loaded Road_none itself, which is why it has a resource path to compare.
    // The road is still a Trail from the last row, and the type makes no difference here.
    road.roadLevel = 0;
    EXPECT_EQ(eng::Resources::PathOf(road.GetMaterial(true).get()), "materials/roads/Road_none");
}

TEST(Roads, TheDesktopDeckIsDrapedWithSlabsAlongBothEdges)
{
    eng::test::Harness harness;
    eng::Entity& entity = eng::CreateEntity("road");
    Road3d& road = entity.Add<Road3d>();
    // Three points with a bend, so the mesh covers more than a single straight piece.
    road.coordinates = { { 0.0f, 0.0f }, { 100.0f, 0.0f }, { 200.0f, 40.0f } };
    road.RecreateMesh();
    const auto* filter = entity.Get<eng::MeshFilter>();
    ASSERT_TRUE(filter != nullptr && filter->mesh != nullptr);
    const eng::Mesh& mesh = *filter->mesh;
    ASSERT_GT(mesh.VertexCount(), 0);
    // Twelve vertices make one step: four for the deck and four for each slab. Vertex 0 below
    // belongs to the deck and vertex 5 to a slab.
    EXPECT_EQ(mesh.VertexCount() % 12, 0) << "each step writes its deck and two slabs";
    // No terrain under the road: the deck keeps its z, the curve drops to -100 and the slabs hang below the deck.
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].z, 0.0f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[5].z, road.slapHeight);
    ASSERT_FALSE(road.curve.empty());
    EXPECT_FLOAT_EQ(road.curve.front().z, -100.0f);
    // Kept as a number because the mesh is built anew below; from there on it is read through the
    // filter, not through the old reference.
    const int with_slabs = mesh.VertexCount();
    road.sideSlabs = false;
    road.RecreateMesh();
    ASSERT_NE(filter->mesh, nullptr);
    // Without slabs a step has 4 vertices instead of 12, so three times the new count must equal
    // the old one.
    EXPECT_EQ(filter->mesh->VertexCount() * 3, with_slabs);
}

} // namespace
} // namespace korvun::game::test
