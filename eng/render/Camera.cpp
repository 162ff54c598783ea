/*
 * Places a camera's view in the world and converts points and rays between world, viewport and
 * screen. Viewport coordinates run from 0 to 1 across the camera's pixel rectangle, and z in both
 * viewport and screen points is the depth along the camera's forward axis. The conversions repeat
 * the projection's arithmetic directly instead of using ProjectionMatrix, so a change to one has
 * to be made in the other. Main finds the tagged camera through a cached list, and Render draws a
 * single camera on demand.
 */
#include "eng/render/Camera.h"

#include "eng/core/ComponentIndex.h"
#include "eng/core/Console.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Scene.h"
#include "eng/render/DrawList.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace eng {

namespace {
// Half the height of the view at depth 1: 90 degrees gives 1, so at depth 5 the view reaches 5 up
// and 5 down.
float TanHalfFov(float degrees)
{
    return std::tan(degrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
}
} // namespace

namespace {
/// The engine's cameras as the component index last listed them: asking the index visits every kind of
/// component, and the main camera is asked for every frame, while cameras come and go seldom. The index's
/// change count also grows whenever a transform moves, so the list is kept while the same cameras live.
struct CameraList final : ComponentIndex::DerivedData {
    std::vector<Handle<Camera>> cameras;
    uint64_t changes = 0;
    bool listed = false;

    /// Camera is final, so the index's count of exactly that type covers every camera: with as many listed
    /// and all of them alive, no camera has joined or left, and the join order is the one listed.
    bool Holds(const ComponentIndex& index) const
    {
        static_assert(std::is_final_v<Camera>, "a type derived from Camera would join the index under its own type");
        if (!listed) return false;
        if (changes == index.Changes()) return true;
        // Equal counts alone are not enough: if one camera left and another joined, the count is
        // the same, but the handle of the one that left no longer resolves and the next check
        // fails.
        if (index.CountOf(ComponentType::Of<Camera>()) != cameras.size()) return false;
        return std::all_of(cameras.begin(), cameras.end(), [](const Handle<Camera>& camera) { return camera.Get(); });
    }
};
} // namespace

Camera* Camera::Main()
{
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    const ComponentIndex& index = engine->GetScenes().Index();
    CameraList& list = index.Derived<CameraList>();
    if (!list.Holds(index)) {
        const std::vector<Camera*> cameras = index.All<Camera>();
        list.cameras.assign(cameras.begin(), cameras.end());
        list.listed = true;
    }
    // Also stored when the old list was kept, so that after a moved transform the next call passes
    // on the quick comparison of counts.
    list.changes = index.Changes();
    // As Scenes::FindAllOfType filters them.
    for (const Handle<Camera>& handle : list.cameras) {
        Camera* camera = handle.Get();
        if (camera == nullptr) continue;
        const Entity& entity = camera->GetEntity();
        // Activity, the enabled flag and the tag can change while the same cameras live, so they
        // are read on each call and not cached with the list.
        if (camera->IsDestroyPending() || entity.IsDestroyPending() || !entity.ActiveInHierarchy()) continue;
        if (camera->enabled && entity.tag == "MainCamera") return camera;
    }
    return nullptr;
}

int Camera::TargetWidth() const
{
    if (targetTexture) return targetTexture->Width();
    RenderState* state = RenderState::TryCurrent();
    return state ? state->ScreenWidth() : 1;
}

int Camera::TargetHeight() const
{
    if (targetTexture) return targetTexture->Height();
    RenderState* state = RenderState::TryCurrent();
    return state ? state->ScreenHeight() : 1;
}

Rect Camera::PixelRect() const
{
    float width = static_cast<float>(TargetWidth());
    float height = static_cast<float>(TargetHeight());
    // The viewport is clipped to the target, as drawing clips it.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f) * width;
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f) * height;
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f) * width;
    float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f) * height;
    // A viewport wholly outside the target clamps to equal edges and gives an empty rectangle. One
    // from -0.5 to 0.5 on a target 200 wide gives x = 0 and width 100.
    return { x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f) };
}

float Camera::Aspect() const
{
    // A set aspect wins over the shape of the viewport; an empty viewport falls back to 1 to avoid
    // dividing by zero.
    if (m_aspect) return *m_aspect;
    Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const
{
    const Transform& transform = GetTransform();
    // Scale is left at one, so a scaled parent moves the camera but does not stretch what it sees.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    return CameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    float n = nearClipPlane;
    float f = farClipPlane;
    float range = std::abs(f - n) > 1e-6f ? f - n : 1e-6f;
    float aspect = Aspect() > 0.0f ? Aspect() : 1.0f;
    Matrix4x4 p;
    if (orthographic) {
        float size = std::abs(orthographicSize) > 1e-6f ? orthographicSize : 1e-6f;
        p.Set(0, 0, 1.0f / (size * aspect));
        p.Set(1, 1, 1.0f / size);
        // Maps depth to -1 at the near plane and 1 at the far one. With n = 1 and f = 11 the terms
        // are 0.2 and -1.2: depth 1 gives -1 and depth 11 gives 1.
        p.Set(2, 2, 2.0f / range);
        p.Set(2, 3, -(f + n) / range);
    } else {
        float focal = 1.0f / TanHalfFov(fieldOfView);
        p.Set(0, 0, focal / aspect);
        p.Set(1, 1, focal);
        // The same range after the divide by w. With n = 1 and f = 11 the terms are 1.2 and -2.2:
        // depth 11 gives (13.2 - 2.2) / 11 = 1.
        p.Set(2, 2, (f + n) / range);
        p.Set(2, 3, -2.0f * f * n / range);
        // Copies the view depth into w, so the later divide shrinks distant things; the 0 below
        // removes the constant part of w.
        p.Set(3, 2, 1.0f);
        p.Set(3, 3, 0.0f);
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float aspect = Aspect();
    float ndc_x = 0.0f;
    float ndc_y = 0.0f;
    if (orthographic) {
        ndc_x = local.x / (orthographicSize * aspect);
        ndc_y = local.y / orthographicSize;
    } else {
        float tan_half = TanHalfFov(fieldOfView);
        // A point level with the camera would divide by zero. Points behind it keep their negative
        // z, which mirrors x and y, so callers should look at the returned z before using them.
        float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        ndc_x = local.x / (z * tan_half * aspect);
        ndc_y = local.y / (z * tan_half);
    }
    return { ndc_x * 0.5f + 0.5f, ndc_y * 0.5f + 0.5f, local.z };
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    float ndc_x = viewport.x * 2.0f - 1.0f;
    float ndc_y = viewport.y * 2.0f - 1.0f;
    float aspect = Aspect();
    Vector3 local;
    if (orthographic) {
        local = { ndc_x * orthographicSize * aspect, ndc_y * orthographicSize, viewport.z };
    } else {
        float tan_half = TanHalfFov(fieldOfView);
        // The view widens with depth, so x and y scale with viewport.z; at z = 0 every viewport
        // point falls on the camera's own position.
        local = { ndc_x * viewport.z * tan_half * aspect, ndc_y * viewport.z * tan_half, viewport.z };
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    Rect pixels = PixelRect();
    // An empty viewport is treated as one pixel in size, so the result stays finite.
    float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return { (screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z };
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    Rect pixels = PixelRect();
    return { pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z };
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    Vector3 near_point = ViewportToWorldPoint({ viewport.x, viewport.y, nearClipPlane });
    // Orthographic rays are parallel, all along the camera's forward axis, and differ only in
    // where they start on the near plane.
    if (orthographic) return Ray(near_point, GetTransform().Rotation() * Vector3 { 0.0f, 0.0f, 1.0f });
    Vector3 far_point = ViewportToWorldPoint({ viewport.x, viewport.y, farClipPlane });
    // In perspective the ray runs through the same viewport point on both clip planes, so rays fan
    // out from the camera and start at the near plane, not at the camera.
    return Ray(near_point, far_point - near_point);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

bool Camera::IsDrawing() const
{
    return enabled && GetEntity().ActiveInHierarchy() && !IsDestroyPending();
}

bool Camera::Render()
{
    RenderState* state = RenderState::TryCurrent();
    // A target texture is required because this draws outside the frame. IsDrawing is not
    // consulted here.
    if (!state || !targetTexture) {
        Console::PrintError("Camera \"" + GetEntity().name
            + "\" cannot render on demand: " + (state ? "it has no target texture" : "no engine is running"));
        return false;
    }
    DrawList list;
    list.passes.push_back(state->PassOf(*this, GetEntity().GetScene().GetEngine().GetScenes()));
    state->DrawNow(std::move(list));
    return true;
}

void Camera::Reflect(Fields& fields)
{
    fields.Add("enabled", enabled);
    fields.Add("orthographic", orthographic);
    fields.Add("orthographicSize", orthographicSize).Min(0);
    fields.Add("fieldOfView", fieldOfView).Min(0).Max(180);
    fields.Add("nearClipPlane", nearClipPlane);
    fields.Add("farClipPlane", farClipPlane);
    fields.Add("rect", rect);
    fields.Add("cullingMask", cullingMask);
    fields.Add("depth", depth);
    fields.Add("clearFlags", clearFlags);
    fields.Add("backgroundColor", backgroundColor);
    fields.Add("sortMode", sortMode);
}

} // namespace eng
