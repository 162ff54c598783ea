#include "game/app/settings/MapQualityTargets.h"

#include "game/app/shell/App.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "foundation/core/Log.h"

namespace korvun::game {

void WaterRenderer3d::Reflect(eng::Fields& f)
{
    f.Add("waterMaterial", waterMaterial);
    f.Add("optimisedWaterMaterial", optimisedWaterMaterial);
}

void WaterRenderer3d::ApplyQualitySetting()
{
    const std::shared_ptr<eng::Material>& chosen
        = App::sharedSettings().video.highqualityWater ? waterMaterial : optimisedWaterMaterial;
    eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>();
    if (!chosen || !renderer) {
        korvun::engine::Log::Error("Could not swap water material. It's not setup in the scene.");
        return;
    }
    renderer->SetSharedMaterial(chosen);
}

} // namespace korvun::game
