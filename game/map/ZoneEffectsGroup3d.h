#pragma once

#include "game/map/ZoneEffects.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"

#include <memory>
#include <vector>

namespace eng {
class Material;
}

namespace korvun::engine {
class ShaderEffect;
}

namespace korvun::game {

/// The zone effects of every mesh below one object: their materials are copied once, each copy shared by the
/// renderers that used its source, and the copies are driven directly.
class ZoneEffectsGroup3d : public ZoneEffects {
    ENG_SCRIPT(ZoneEffectsGroup3d, 5)

public:
    ZoneEffectsGroup3d();
    ~ZoneEffectsGroup3d() override;

    void Create() override;
    void ShowScanner(bool doShow) override;
    void ShowBars(bool doShow) override;
    void ShowBars(float seconds) override;
    void ShowGrayscale(bool doShow) override;
    void ShowScanner(float seconds) override;

    /// Every renderer below the object, inactive ones included, gets its own copy of each material it used.
    void GatherMaterials();

    korvun::engine::Interpolator<float> grayfader;
    std::vector<std::shared_ptr<eng::Material>> materials;
    std::unique_ptr<korvun::engine::ShaderEffect> scanner;
    std::unique_ptr<korvun::engine::ShaderEffect> bars;

    static constexpr const char* kCopySuffix = "-ZoneEffectsGroup3d";

protected:
    void OnFrame() override;
};

} // namespace korvun::game
