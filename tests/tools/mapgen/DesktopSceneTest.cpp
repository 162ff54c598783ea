/*
 * Checks the generated desktop scene by reading its files back as JSON and measuring what they
 * describe, with no golden copy to compare against. The terrain's vertices and triangles are
 * rebuilt into a mesh tool, which then gives the ground's depth at a map point for the other
 * layers and the zones' hubs to be held against. The camera looks along +z, so a smaller z is
 * nearer to it and a height is a negated z. The level test sets the desktop scene beside the phone
 * scene of the same map, then follows the camera's line of sight to the ground.
 */
#include "tools/mapgen/DesktopScene.h"

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/LevelScene.h"

#include "tests/tools/mapgen/SmallMapFixture.h"

#include "foundation/geometry/MeshTool3d.h"
#include "foundation/geometry/Triangle.h"
#include "foundation/geometry/TriangleGrid.h"
#include "foundation/geometry/Vertex.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>

namespace {

using namespace korvun::mapgen;
using eng::Vector2;
using eng::Vector3;
using Json = nlohmann::ordered_json;

using korvun::mapgen::test::SmallMap;

/// The desktop files by their paths, read as JSON.
std::map<std::string, Json> DesktopFiles(const GeneratedMap& map)
{
    // Keyed by path, so a test can ask for one file by name, and at() throws when the generator
    // did not make it. Text that is not JSON throws in parse and fails the test that asked.
    std::map<std::string, Json> files;
    for (const MapFile& file : DesktopSceneFiles(map))
        files[file.path] = Json::parse(std::string(file.bytes.begin(), file.bytes.end()));
    return files;
}

std::vector<Vector3> Vertices(const Json& mesh)
{
    // The file's order is kept, because the triangle indices in the mesh count into this list.
    std::vector<Vector3> vertices;
    for (const Json& v : mesh["vertices"])
        vertices.push_back({ v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>() });
    return vertices;
}

/// The terrain mesh as read back from its file, in the terrain mesh tool, to sample its surface.
korvun::engine::MeshTool3d TerrainOf(const Json& mesh)
{
    // One shared vertex is made for each position in the file, so triangles that name the same
    // index hold the same vertex object and not equal copies of it.
    std::vector<korvun::engine::VertexRef> vertices;
    for (Vector3 p : Vertices(mesh))
        vertices.push_back(std::make_shared<korvun::engine::Vertex>(p));
    std::vector<korvun::engine::TriangleRef> triangles;
    // Only the first submesh is read, so the sampled ground is what that submesh covers.
    const Json& indices = mesh["submeshes"][0];
    // Three indices make a triangle. Testing t + 2 keeps the reads inside the list: with 7 indices
    // the loop runs for 0 and 3 and leaves the odd last one alone.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        triangles.push_back(std::make_shared<korvun::engine::Triangle>(vertices[indices[t].get<std::size_t>()],
            vertices[indices[t + 1].get<std::size_t>()], vertices[indices[t + 2].get<std::size_t>()]));
    return korvun::engine::MeshTool3d(std::move(triangles), korvun::engine::TriangleGrid(900, 900, 30, 30, 0, 0));
}

const std::string kMeshes = "data/meshes/levels/Small3d/";

/// Borders and roads are laid on the terrain, just toward the camera from it, so the ground never hides them
/// and they never float; the rivers' water lies above their beds.
TEST(DesktopScene, BordersRoadsAndWaterLieOnTheTerrainsSurface)
{
    std::map<std::string, Json> files = DesktopFiles(SmallMap());
    const korvun::engine::MeshTool3d terrain = TerrainOf(files.at(kMeshes + "Terrain.json"));
    // The gap allowed between the ground and a layer, measured as ground z less layer z. Over
    // ground at z -5 a border vertex at -5.8 has a gap of 0.8 and passes. The two ranges do not
    // meet, so borders also stay nearer the camera than roads.
    struct Layer {
        const char* file;
        float lift_low;
        float lift_high;
    };
    for (const Layer& layer : { Layer { "Borders.json", 0.7f, 0.9f }, Layer { "Roads.json", 0.4f, 0.6f } }) {
        const std::vector<Vector3> vertices = Vertices(files.at(kMeshes + layer.file));
        // Without a least count, an empty mesh would pass the loop below unseen.
        ASSERT_GT(vertices.size(), 100u) << layer.file;
        int sampled = 0;
        for (Vector3 v : vertices) {
            // There is no ground to measure where the point is off the terrain. Such vertices are
            // passed over here and show up as a shortfall in the count after the loop.
            const std::optional<Vector3> ground = terrain.PositionAt({ v.x, v.y });
            if (!ground) continue;
            ++sampled;
            ASSERT_GE(ground->z - v.z, layer.lift_low) << layer.file << " at " << v.x << ", " << v.y;
            ASSERT_LE(ground->z - v.z, layer.lift_high) << layer.file << " at " << v.x << ", " << v.y;
        }
        EXPECT_EQ(sampled, static_cast<int>(vertices.size())) << layer.file << " lies off the terrain";
    }
    const std::vector<Vector3> water = Vertices(files.at(kMeshes + "Water.json"));
    ASSERT_GT(water.size(), 10u);
    const GeneratedMap small = SmallMap();
    // The river's course comes from a second run of the fixture, which describes the same map
    // because equal sketches generate equal maps.
    const std::vector<Vector2>& course = small.sketch.rivers.at(0).points;
    // The course's first and last points are left out. Writing i + 1 < size, not i < size - 1,
    // keeps an empty course from wrapping the unsigned size around.
    for (std::size_t i = 1; i + 1 < course.size(); ++i) {
        const std::optional<Vector3> bed = terrain.PositionAt(course[i]);
        ASSERT_TRUE(bed);
        // A smaller z is higher, so the water has to be less than the bed. One water vertex stands
        // for the whole surface, which takes the water to be level.
        EXPECT_LT(water[0].z, bed->z) << "the water hides the bed at " << course[i].x << ", " << course[i].y;
    }
}

/// The terrain follows the zones' tags: the mountain zone stands well above the town.
TEST(DesktopScene, MountainZonesRiseAboveTheLowlands)
{
    const GeneratedMap map = SmallMap();
    std::map<std::string, Json> files = DesktopFiles(map);
    const korvun::engine::MeshTool3d terrain = TerrainOf(files.at(kMeshes + "Terrain.json"));
    // Height of the ground at a zone's hub, as the negated depth. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and cannot be used in a lambda that returns
    // one; a hub off the terrain counts as 0 after the failure is noted.
    const auto height = [&](const char* ident) {
        const std::optional<Vector3> at
            = terrain.PositionAt(map.zones[static_cast<std::size_t>(map.ZoneIndex(ident))].hub);
        EXPECT_TRUE(at) << ident;
        return at ? -at->z : 0.0f;
    };
    // The margin is in world units: a hub at z -35 against one at z -10 gives 35 > 30 and passes.
    EXPECT_GT(height("Beta"), height("Echo") + 20) << "heights are depths toward the camera";
    EXPECT_GT(height("Beta"), height("Alpha") + 20);
}

/// The desktop level is the phone level's world and zones with the terrain's objects added and a camera over
/// the map, inside the camera's bounds, that the level view shows it through.
TEST(DesktopScene, TheLevelIsThePhoneWorldWithItsTerrainAndACameraWithinItsBounds)
{
    const GeneratedMap map = SmallMap();
    std::map<std::string, Json> files = DesktopFiles(map);
    const Json phone = Json::parse(LevelSceneJson(map));
    const Json& desktop = files.at("data/levels/Small3d.json");
    // Both scenes keep the level's root as their second entity, with the zones as its first child,
    // so the same indices pick matching parts from each.
    const Json& root = desktop["entities"][1];
    const Json& meta = root["components"][0]["fields"];
    EXPECT_EQ(meta["zones"], phone["entities"][1]["components"][0]["fields"]["zones"]);
    EXPECT_EQ(root["children"][0], phone["entities"][1]["children"][0]) << "the zones are the phone scene's";
    EXPECT_EQ(meta["terrainMesh"], "Small/Terrain#eng.MeshFilter");
    EXPECT_EQ(meta["waterMesh"], "Small/Water#eng.MeshFilter");
    // Exactly one fill component belongs on the child named Water and none on its siblings. A
    // child without components reads as an empty list, so it counts as zero.
    for (const Json& child : root["children"]) {
        int fills = 0;
        for (const Json& component : child.value("components", Json::array()))
            fills += component["type"] == "korvun.game.WaterFill" ? 1 : 0;
        EXPECT_EQ(fills, child["name"] == "Water" ? 1 : 0) << child["name"] << " is marked as the water fill";
    }
    // A mesh field names its file without the data folder and the extension. Adding both must give
    // a path the generator made, or the scene would point at nothing.
    for (const Json& child : root["children"])
        for (const Json& component : child.value("components", Json::array()))
            if (component["type"] == "eng.MeshFilter") {
                const std::string mesh = component["fields"]["mesh"];
                EXPECT_TRUE(files.contains("data/" + mesh + ".json")) << mesh << " is not among the files";
            }

    const DesktopCameraBounds bounds = CameraBoundsOf(map);
    EXPECT_EQ(bounds.min.x, -300.0f);
    EXPECT_EQ(bounds.max.y, 300.0f);
    EXPECT_LT(bounds.min_height, bounds.max_height);
    // The camera is looked for as the last entity. The tag is asserted first, so the fields below
    // are not read from some other entity if the order changes.
    const Json& camera = desktop["entities"].back();
    ASSERT_EQ(camera["tag"], "MainCamera");
    const Json& fields = camera["components"][0]["fields"];
    EXPECT_EQ(fields["orthographic"], false);
    EXPECT_EQ(fields["sortMode"], "DepthTested");
    // Where the camera's view meets the ground: forward is the rotated +z axis.
    const float qx = camera["rotation"]["x"];
    const float qw = camera["rotation"]["w"];
    // This is the quaternion's turn of (0, 0, 1) with y and z taken as 0, a pure tilt about the x
    // axis. A tilt of -30 degrees has qx -0.259 and qw 0.966, which gives a forward of about (0,
    // 0.5, 0.87).
    const Vector3 forward { 0.0f, -2 * qx * qw, 1 - 2 * qx * qx };
    const Vector3 position { camera["position"]["x"], camera["position"]["y"], camera["position"]["z"] };
    // More than 0.5 means the view is within 60 degrees of straight down, and it also keeps the
    // division below away from zero.
    ASSERT_GT(forward.z, 0.5f) << "the camera looks down at the map";
    EXPECT_GT(forward.y, 0.0f) << "and north over it";
    // The distance along the view line to the plane z = 0. From z -100 with a forward z of 0.8 it
    // is 125, and it comes out positive only for a camera on the near side of the ground.
    const float along = -position.z / forward.z;
    const Vector3 aim = position + forward * along;
    EXPECT_GT(aim.x, bounds.min.x);
    EXPECT_LT(aim.x, bounds.max.x);
    EXPECT_GT(aim.y, bounds.min.y);
    EXPECT_LT(aim.y, bounds.max.y);
    // The bounds' height is compared with the distance along the tilted view line, not with the
    // camera's own z, which is smaller in size whenever the camera is tilted.
    EXPECT_NEAR(along, bounds.max_height, 1.0f) << "the overview stands at the bounds' greatest height";
}

} // namespace
