#pragma once

#include "game/view/MiniCamera.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Handle.h"

#include <optional>

namespace eng {
class SpriteRenderer;
}

namespace korvun::engine {

/// A flat small scene seen from above: fitted to its picture at the first calibration, the camera then pans
/// slowly up and down over the ground and back, waiting a moment at each end.
class MiniCamera2d final : public MiniCamera {
    ENG_SCRIPT(MiniCamera2d, 0)

public:
    static constexpr float kEndWait = 0.5f;

    /// Scales the scene to the picture's shape and starts the pan; once only.
    void SetAspectRatio(eng::Rect rect, float scale) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::SpriteRenderer> ground;
    float movementSpeed = 0.05f;
    std::optional<Interpolator<float>> posLerp;

protected:
    void OnFrame() override;
};

} // namespace korvun::engine
