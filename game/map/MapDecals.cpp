#include "game/map/MapDecals.h"

#include "game/view/RuntimeDecalCombiner.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Decal.h"

namespace korvun::game {

void MapDecals::OnCreated()
{
    const std::vector<eng::Decal*> decals = GetEntity().GetAllInChildren<eng::Decal>();
    // The combined objects are made at the scenes' top; under this object they leave with the level.
    for (eng::Entity* combined : korvun::engine::RuntimeDecalCombiner().Combine(decals))
        combined->GetTransform().SetParent(&GetTransform(), true);
}

} // namespace korvun::game
