#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Material;
}

namespace korvun::game {

/// The water of a 3D map: the normal material when the video setting asks for high quality water, else the
/// optimised one, on the mesh renderer of its object.
class WaterRenderer3d : public eng::Script {
    ENG_SCRIPT(WaterRenderer3d, 0)
public:
    std::shared_ptr<eng::Material> waterMaterial;
    std::shared_ptr<eng::Material> optimisedWaterMaterial;

    void ApplyQualitySetting();
    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override { ApplyQualitySetting(); }
};

/// The cloud layer of a desktop map; the video setting for clouds shows or hides its object.
class CloudLayer : public eng::Script {
    ENG_SCRIPT(CloudLayer, 0)
};

} // namespace korvun::game
