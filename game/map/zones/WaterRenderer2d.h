#pragma once

#include "game/app/settings/WaterRenderer.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>

namespace eng {
class MeshRenderer;
class Texture;
} // namespace eng

namespace korvun::game {

/// The phone map's water: its ripples run on the game's animation clock, it greys by "_GrayIntensity" and dries
/// up by "_DroughtIntensity" while a drought lasts.
class WaterRenderer2d : public WaterRenderer {
    ENG_SCRIPT(WaterRenderer2d, 0)

public:
    WaterRenderer2d();
    ~WaterRenderer2d() override;

    void ApplyGrayscale(bool toApply) override;
    void SetDroughtMode(bool isEnabled);
    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::MeshRenderer> meshRenderer;
    korvun::engine::Interpolator<float> grayfader;
    korvun::engine::Interpolator<float> droughtfader;
    float time = 0.0f;
    float cycleTime = 5.0f;
    std::shared_ptr<eng::Texture> defaultTex;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    int m_animTime = 0;
    int m_grayIntensity = 0;
    int m_droughtIntensity = 0;
};

} // namespace korvun::game
