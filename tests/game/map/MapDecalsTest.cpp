#include "tests/game/map/DesktopLevelTest.h"

#include "game/map/ZoneShapes.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Decal.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

constexpr const char* kCombinedGroundDecals = "Combined Decals Root [GroundDecals]";

class MapDecalsTest : public DesktopLevelTest { };

/// Each desktop map's ground pictures are combined with the map's looks into one object drawing them all, lying on
/// the terrain where each decal was placed, and the decals' own objects are off, so they are drawn once, not twice.
TEST_P(MapDecalsTest, TheLoadedLevelDrawsItsGroundDecalsCombinedOnTheTerrain)
{
    WorldController* world = LoadWithLooks();
    ASSERT_NE(world, nullptr);
    eng::Transform* map_decals = nullptr;
    for (eng::Entity* root : world->GetEntity().GetScene().RootEntities())
        if (eng::Transform* found = root->GetTransform().Find("Map Decals")) map_decals = found;
    ASSERT_NE(map_decals, nullptr) << GetParam().scene << " places its ground decals";
    const std::vector<eng::Decal*> decals = map_decals->GetEntity().GetAllInChildren<eng::Decal>(true);
    EXPECT_GE(decals.size(), 30u) << GetParam().scene << ": scorch marks, tracks, fields and craters";
    for (const eng::Decal* decal : decals)
        EXPECT_FALSE(decal->GetEntity().ActiveInHierarchy())
            << GetParam().scene << ": " << decal->GetEntity().name << " is drawn by the combined object instead";

    std::vector<eng::MeshRenderer*> combined;
    for (eng::MeshRenderer* renderer : map_decals->GetEntity().GetAllInChildren<eng::MeshRenderer>())
        if (renderer->GetEntity().name == kCombinedGroundDecals) combined.push_back(renderer);
    ASSERT_EQ(combined.size(), 1u) << GetParam().scene << ": one object for the one atlas";
    ASSERT_NE(combined[0]->SharedMaterial(), nullptr);
    EXPECT_EQ(combined[0]->SharedMaterial()->name, "GroundDecals");
    const eng::MeshFilter* filter = combined[0]->GetEntity().Get<eng::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    const std::vector<eng::Vector3>& vertices = filter->mesh->Vertices();
    ASSERT_EQ(vertices.size(), decals.size() * 4) << "every decal's quad, once";

    // Each quad's corners sit around its decal's own point, and none below the ground.
    const eng::Matrix4x4& to_world = combined[0]->GetTransform().LocalToWorldMatrix();
    const eng::Mesh* terrain_mesh = TerrainMeshOf(*world);
    ASSERT_NE(terrain_mesh, nullptr);
    const TerrainHeights terrain(*terrain_mesh);
    int buried = 0;
    int over_tint = 0;
    for (std::size_t d = 0; d < decals.size(); ++d) {
        eng::Vector3 centre;
        for (std::size_t k = 0; k < 4; ++k) {
            const eng::Vector3 corner = to_world.MultiplyPoint3x4(vertices[d * 4 + k]);
            centre = centre + corner * 0.25f;
            const std::optional<float> ground = terrain.At({ corner.x, corner.y });
            if (ground && corner.z > *ground + 0.05f) ++buried;
            // The zones' tints lie 1.5 above the ground; a picture reaching through them would hide them.
            if (ground && corner.z < *ground - 1.5f) ++over_tint;
        }
        const eng::Vector3 placed = decals[d]->GetTransform().Position();
        EXPECT_LT((centre - placed).Magnitude(), 0.05f) << GetParam().scene << ": " << decals[d]->GetEntity().name;
    }
    EXPECT_EQ(buried, 0) << GetParam().scene << ": decal corners under the terrain";
    EXPECT_EQ(over_tint, 0) << GetParam().scene << ": decal corners over the zones' tints";
}

INSTANTIATE_TEST_SUITE_P(DesktopLevels, MapDecalsTest, EveryDesktopLevel(), DesktopLevelName);

} // namespace
} // namespace korvun::game::test
