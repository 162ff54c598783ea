#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/core/Math.h"
#include "eng/render/Ray.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace eng {

class RenderTexture;

enum class CameraClearFlags {
    SolidColor, ///< Colour and depth cleared to `backgroundColor`.
    Depth, ///< Only depth cleared: draws over the cameras before it.
    Nothing,
};

enum class CameraSortMode {
    SortedByDepth, ///< No depth test: sorting layer, order, then back to front (2D map, interface).
    DepthTested, ///< Depth test and depth writes, in the same order (3D map).
};
ENG_ENUM(CameraClearFlags, "CameraClearFlags", { "SolidColor", 0 }, { "Depth", 1 }, { "Nothing", 2 })
ENG_ENUM(CameraSortMode, "CameraSortMode", { "SortedByDepth", 0 }, { "DepthTested", 1 })

/// A view of the scene. It looks along its transform's forward axis (+z), up its +y; screen points are pixels
/// from the bottom-left of the screen (or its target texture), z the distance along the view direction.
/// Cameras draw in order of `depth` into their viewport `rect` (normalised 0..1 of the target).
class Camera final : public Component {
    ENG_COMPONENT(Camera)

    bool enabled = true;
    bool orthographic = true;
    float orthographicSize = 5.0f; ///< Half the view height in world units.
    float fieldOfView = 60.0f; ///< Vertical, degrees.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect { 0.0f, 0.0f, 1.0f, 1.0f };
    uint32_t cullingMask = 0xFFFFFFFFu; ///< Bit n draws entities of layer n.
    /// Whether the layers set aside (`Layers::SetAside`) in the mask are drawn too: only the cameras that film
    /// such a layer, which whoever sets it aside marks.
    bool filmsSetAside = false;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor { 0.19f, 0.30f, 0.47f, 1.0f };
    CameraSortMode sortMode = CameraSortMode::SortedByDepth;
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled, active camera tagged "MainCamera"; null when there is none.
    static Camera* Main();

    /// Width over height: the pixel rect's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect.reset(); }

    /// The viewport in target pixels, and the target's size (the screen, or the target texture).
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    int TargetWidth() const;
    int TargetHeight() const;

    /// World to camera space (+z along the view, scale ignored) and camera space to clip space.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const; ///< screen.z: distance along the view from the camera.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane through the point, along the view for orthographic cameras.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    /// The layers this camera draws: its mask, less the layers set aside unless it films them.
    uint32_t DrawnLayers() const { return filmsSetAside ? cullingMask : cullingMask & ~Layers::SetAsideMask(); }
    /// Whether this camera draws entities of the layer.
    bool SeesLayer(int layer) const { return (DrawnLayers() & Layers::MaskOf(layer)) != 0; }
    bool IsDrawing() const;
    /// Draws what the camera sees into its target texture now, whether or not the camera is enabled (mini views,
    /// screen grabs); false, with a console error, without a target texture or a running engine.
    bool Render();

    void Reflect(Fields& fields) override;

private:
    std::optional<float> m_aspect;
};

} // namespace eng
