#pragma once

#include "game/map/ZoneEffects.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/render/PropertyBlock.h"

#include <memory>

namespace eng {
class MeshRenderer;
}

namespace korvun::engine {
class ShaderEffect;
}

namespace korvun::game {

/// The zone effects of one decoration mesh, driven through its renderer's property block so that decorations
/// sharing a material stay one material.
class ZoneEffects3d : public ZoneEffects {
    ENG_SCRIPT(ZoneEffects3d, 5)

public:
    ZoneEffects3d();
    ~ZoneEffects3d() override;

    void Create() override;
    void ShowScanner(bool doShow) override;
    void ShowBars(bool doShow) override;
    void ShowBars(float seconds) override;
    void ShowGrayscale(bool doShow) override;
    void ShowScanner(float seconds) override;
    void ForceGrayScale(int doShow) override;

    eng::Handle<eng::MeshRenderer> meshRenderer;
    std::unique_ptr<korvun::engine::ShaderEffect> scanner;
    std::unique_ptr<korvun::engine::ShaderEffect> bars;
    eng::PropertyBlock grayscaleBlock;
    korvun::engine::Interpolator<float> grayfader;

protected:
    void OnFrame() override;

private:
    void SetDesaturate(float value);
    int m_desaturate = 0;
};

} // namespace korvun::game
