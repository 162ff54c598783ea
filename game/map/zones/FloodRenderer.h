#pragma once

#include "game/app/settings/WaterRenderer.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

/// The flood over a water body's banks: unseen until the flood starts, then it fades in over a second of real
/// time (so also while the game is paused) and flows on the game's animation clock.
class FloodRenderer : public WaterRenderer {
    ENG_SCRIPT(FloodRenderer, 0)

public:
    FloodRenderer();

    void ApplyFlood(bool toApply) override;
    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::MeshFilter> meshFilter;
    eng::Handle<eng::MeshRenderer> meshRenderer;
    int _AnimTime = 0;
    int _Alpha = 0;
    float time = 0.0f;
    float cycleTime = 5.0f;
    korvun::engine::Interpolator<float> alphafader;

protected:
    void OnCreated() override;
    void OnFrame() override;
};

} // namespace korvun::game
