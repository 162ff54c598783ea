#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <span>

namespace eng {
class Camera;
}

namespace korvun::game {

/// Keeps a camera's drawing rectangle at the supported aspect ratio nearest to the screen's, with bars on the
/// sides of a wider screen or above and below a taller one.
class LetterboxCamera : public eng::Script {
    ENG_SCRIPT(LetterboxCamera, 0)

public:
    /// Screens within this of a supported aspect draw on the whole screen.
    static constexpr float kAspectTolerance = 0.005f;

    /// The normalised drawing rectangle for a screen aspect (width / height) and the supported aspects; the
    /// aspect chosen (the nearest, the first of equally near ones) in `chosen`.
    static eng::Rect LetterboxRect(float screenAspect, std::span<const float> supported, float& chosen);

    /// Fits the target camera to the screen as it is now.
    void UpdateAspect();
    /// The world point under a screen point, at the target camera's own depth.
    eng::Vector3 ScreenToLetterboxView(eng::Vector2 screen) const;

    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::Camera> targetCamera;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    float currentAspect = 1.0f;

protected:
    void OnCreated() override;
    void OnFrame() override;
};

} // namespace korvun::game
