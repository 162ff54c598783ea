#pragma once

#include "game/app/settings/WaterRenderer.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/render/PropertyBlock.h"

#include <memory>

namespace eng {
class Material;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

/// The water of a 3D map: the normal material when the video setting asks for high quality water, else the
/// optimised one, on its mesh renderer (its object's own when none is named); it greys through the renderer's
/// "_Desaturate", which never falls below 0.4 so that the desktop's water keeps the muted tone of its terrain.
class WaterRenderer3d : public WaterRenderer {
    ENG_SCRIPT(WaterRenderer3d, 0)
public:
    WaterRenderer3d();

    eng::Handle<eng::MeshRenderer> meshRendererWater;
    std::shared_ptr<eng::Material> waterMaterial;
    std::shared_ptr<eng::Material> optimisedWaterMaterial;
    korvun::engine::Interpolator<float> grayfader;
    eng::PropertyBlock grayscaleWaterBlock;
    int grayscaleWaterId = 0;

    void ApplyQualitySetting();
    void ApplyGrayscale(bool toApply) override;
    void ForceGrayscale(bool toApply) override;
    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    eng::MeshRenderer* Renderer() const;
    void SetDesaturate(float value);
};

/// The cloud layer of a desktop map; the video setting for clouds shows or hides its object.
class CloudLayer : public eng::Script {
    ENG_SCRIPT(CloudLayer, 0)
};

} // namespace korvun::game
