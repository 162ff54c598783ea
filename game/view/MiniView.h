#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Entity;
class Image;
} // namespace eng

namespace korvun::engine {

class MiniCamera;

/// A window's live picture: binds the picture area to a mini camera and switches the camera with the window,
/// so the camera draws only while its picture shows. Its animation runs while shown, except in a tutorial.
class MiniView final : public eng::Script {
    ENG_SCRIPT(MiniView, 0)

public:
    /// Brings the interface layout up to date and fits the camera to the picture's rectangle.
    void CalibrateCamera();
    void OnShow();
    void OnHide();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<MiniCamera> camera; ///< The window may hand it another.
    eng::Handle<eng::Image> rawImage;
    eng::Handle<eng::Entity> view;
    bool toggleCamera = true;
    float scale = 1.0f;
    float lastKnownScale = 1.0f;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
};

} // namespace korvun::engine
