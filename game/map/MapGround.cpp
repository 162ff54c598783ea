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
        ground = &entity.Add<MapGround>();
        if (const eng::Mesh* mesh = TerrainMeshOf(world))
            ground->m_heights = std::make_shared<const TerrainHeights>(*mesh);
    }
    return ground->m_heights.get();
}

} // namespace korvun::game
