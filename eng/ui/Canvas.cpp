/*
 * Fits a screen-space canvas to the pixels it covers. Apply takes the area from the camera's
 * viewport or the whole screen, derives a scale from its size, and writes both to the canvas's
 * rectangle and transform. Enabling the canvas registers it with the UiSystem, and disabling takes
 * it out again.
 */
#include "eng/ui/Canvas.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/render/Camera.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Canvas::ScaleFor(Vector2 screen_pixels) const
{
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen_pixels.x <= 0.0f
        || screen_pixels.y <= 0.0f)
        return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float by_width = std::log2(screen_pixels.x / referenceResolution.x);
    float by_height = std::log2(screen_pixels.y / referenceResolution.y);
    // For a reference of 800x600 on 1600x600 pixels with a match of 0.5, by_width is 1 and
    // by_height 0, so the scale is 2^0.5, about 1.41.
    return std::exp2(by_width + (by_height - by_width) * match);
}

std::optional<Rect> Canvas::CameraViewport() const
{
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return std::nullopt;
    const Camera* camera = worldCamera.Get();
    if (!camera || camera->targetTexture) return std::nullopt;
    return camera->PixelRect();
}

Rect Canvas::Area(Vector2 screen_pixels) const
{
    // The type is written eng::Rect because inside the class plain Rect names the member function.
    if (std::optional<eng::Rect> viewport = CameraViewport()) return *viewport;
    return { 0.0f, 0.0f, screen_pixels.x, screen_pixels.y };
}

void Canvas::Apply(Vector2 screen_pixels)
{
    eng::Rect area = Area(screen_pixels);
    Vector2 pixels { area.width, area.height };
    // Scaled by the covered area, so a canvas in a letterboxed viewport follows that viewport and
    // not the screen. A scaleFactor of zero or less gives 1, which keeps the division below
    // defined.
    float scale = ScaleFor(pixels);
    m_applied_scale = scale;
    UiRect& rect = Rect();
    Vector2 size = pixels / scale;
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.Pivot() != Vector2 { 0.5f, 0.5f }) rect.SetPivot({ 0.5f, 0.5f });
    Transform& transform = GetTransform();
    // The pivot is the middle, so the position is the area's centre; z stays as it was.
    Vector3 centre { area.x + area.width * 0.5f, area.y + area.height * 0.5f, transform.LocalPosition().z };
    if (transform.LocalPosition() != centre) transform.SetLocalPosition(centre);
    Vector3 scale3 { scale, scale, 1.0f };
    if (transform.LocalScale() != scale3) transform.SetLocalScale(scale3);
}

UiRect& Canvas::Rect()
{
    if (UiRect* rect = FindExact<UiRect>(GetEntity())) return *rect;
    return GetEntity().Add<UiRect>();
}

void Canvas::OnCreated()
{
    Rect();
}

void Canvas::OnEnabled()
{
    UiSystem::Of(GetEntity().GetScene().GetEngine()).AddCanvas(*this);
}

void Canvas::OnDisabled()
{
    // Find may give null, and then there is nothing to leave.
    if (UiSystem* system = UiSystem::Find(GetEntity().GetScene().GetEngine())) system->RemoveCanvas(*this);
}

void Canvas::Reflect(Fields& fields)
{
    fields.Add("sortOrder", sortOrder);
    fields.Add("scaleMode", scaleMode);
    fields.Add("scaleFactor", scaleFactor);
    fields.Add("referenceResolution", referenceResolution);
    fields.Add("matchWidthOrHeight", matchWidthOrHeight).Min(0).Max(1);
    fields.Add("renderMode", renderMode);
    fields.Add("worldCamera", worldCamera);
    fields.Add("planeDistance", planeDistance);
}

} // namespace eng
