/*
 * Reads the terrain mesh once into a height table kept on the world's entity, then answers from it
 * how high a mover stands at a map point.
 */
#include "game/map/MapGround.h"

#include "game/map/ZoneShapes.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"

namespace korvun::game {

const TerrainHeights* MapGround::Of(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    MapGround* ground = entity.Get<MapGround>();
    if (ground == nullptr) {
        // The component is added even when there is no terrain mesh, so a flat map is not searched
        // again at each call.
        ground = &entity.Add<MapGround>();
        if (const eng::Mesh* mesh = TerrainMeshOf(world))
            ground->m_heights = std::make_shared<const TerrainHeights>(*mesh);
    }
    return ground->m_heights.get();
}

std::optional<float> MapGround::StandAt(WorldController& world, eng::Vector2 at)
{
    if (!world.desktopLayout) return std::nullopt;
    const TerrainHeights* ground = Of(world);
    if (ground == nullptr) return std::nullopt;
    const std::optional<float> height = ground->At(at);
    if (!height) return std::nullopt;
    // The offset is negative: ground at 2 gives -2.5.
    return *height + kAboveLooks;
}

} // namespace korvun::game
