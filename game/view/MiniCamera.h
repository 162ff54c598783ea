#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace eng {
class Camera;
class Transform;
} // namespace eng

namespace korvun::engine {

/// The scene side of a small live picture in a window: a camera drawing a small scene into the texture a
/// window's picture shows. The kinds animate the picture while `animate` is set; the window's `MiniView`
/// switches the camera's object on and off with the window.
class MiniCamera : public eng::Script {
    ENG_SCRIPT(MiniCamera, 0)

public:
    void ResumeAnimate() { animate = true; }
    void StopAnimate() { animate = false; }
    /// Fits the camera to a picture rectangle (interface units) at a scale; nothing in the base.
    virtual void SetAspectRatio(eng::Rect rect, float scale);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Camera> camera;
    eng::Handle<eng::Transform> world; ///< The small scene shown.
    eng::Vector2 miniCamSize; ///< The camera's visible width and height, in scene units.
    eng::Vector2 worldSize; ///< Half the scene's extent less half the visible size, per axis.
    bool animate = false;
};

/// A still news picture: nothing to fit and nothing to move.
class MiniNewsCamera final : public MiniCamera {
    ENG_SCRIPT(MiniNewsCamera, 0)

public:
    void SetAspectRatio(eng::Rect, float) override { }
};

} // namespace korvun::engine
