#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>

namespace eng {

class Camera;
class UiRect;

enum class CanvasScaleMode : int32_t {
    ConstantPixelSize, ///< One interface unit is scaleFactor pixels.
    ScaleWithScreenSize, ///< The reference resolution is stretched to the screen, matched by width or height.
};
ENG_ENUM(CanvasScaleMode, "CanvasScaleMode", { "ConstantPixelSize", 0 }, { "ScaleWithScreenSize", 1 })

enum class CanvasRenderMode : int32_t {
    ScreenSpaceOverlay, ///< Over the whole screen, after every camera.
    ScreenSpaceCamera, ///< Inside an interface camera's viewport (letterboxed screens), planeDistance before it.
};
ENG_ENUM(CanvasRenderMode, "CanvasRenderMode", { "ScreenSpaceOverlay", 0 }, { "ScreenSpaceCamera", 1 })

/// The root of a screen-space interface drawn over the world. The canvas sizes its own UiRect to the screen
/// in interface units and scales its Transform so that world units below it are screen pixels (origin at the
/// bottom-left corner). Canvases with a higher sortOrder draw later and take the pointer first. A canvas is a
/// root entity, or sits under untransformed parents.
class Canvas final : public Script {
    ENG_SCRIPT(Canvas, 0)

public:
    int32_t sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; ///< Pixels per unit with ConstantPixelSize.
    Vector2 referenceResolution { 800.0f, 600.0f }; ///< With ScaleWithScreenSize.
    /// With ScaleWithScreenSize: 0 scales by the width, 1 by the height, between blends them (in log space, so
    /// 0.5 of a screen twice as wide and half as high as the reference keeps scale 1).
    float matchWidthOrHeight = 0.0f;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// With ScreenSpaceCamera: the camera whose viewport the canvas fills (without one, or while it draws into
    /// a texture, the canvas covers the screen as an overlay does).
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f; ///< With ScreenSpaceCamera: world units before the camera.

    /// The screen pixels the canvas covers: the whole screen, or its camera's viewport.
    eng::Rect Area(Vector2 screen_pixels) const;
    /// The camera's viewport when the canvas is drawn through one (its graphics are clipped to it).
    std::optional<eng::Rect> CameraViewport() const;

    /// The scale this canvas takes on a screen of that many pixels.
    float ScaleFor(Vector2 screen_pixels) const;
    /// The scale of the last layout.
    float AppliedScale() const { return m_applied_scale; }
    /// Sizes and places the canvas for a screen; the interface's layout step calls this each frame.
    void Apply(Vector2 screen_pixels);
    /// The canvas's own rectangle (added with the canvas when the entity has none).
    UiRect& Rect();

    void Reflect(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float m_applied_scale = 1.0f;
};

} // namespace eng
