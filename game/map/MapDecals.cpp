#include "game/map/MapDecals.h"

#include "game/view/RuntimeDecalCombiner.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Decal.h"

namespace korvun::game {

namespace {

constexpr const char* kGroundDecalsObject = "Map Decals";

} // namespace

void MapDecals::OnCreated()
{
    const std::vector<eng::Decal*> decals = GetEntity().GetAllInChildren<eng::Decal>();
    // The combined objects are made at the scenes' top; under this object they leave with the level.
    for (eng::Entity* combined : korvun::engine::RuntimeDecalCombiner().Combine(decals))
        combined->GetTransform().SetParent(&GetTransform(), true);
}

MapDecals* AddGroundDecals(WorldController& world)
{
    if (world.meta == nullptr) return nullptr;
    eng::Transform* holder = world.meta->GetTransform().Find(kGroundDecalsObject);
    if (holder == nullptr) return nullptr;
    if (MapDecals* made = holder->GetEntity().Get<MapDecals>()) return made;
    return &holder->GetEntity().Add<MapDecals>();
}

} // namespace korvun::game
