/*
 * Drives an orthographic map camera from up to two touches, the mouse wheel, held keys and queued
 * moves. Translate clamps the position to the map, and ZoomAbout changes the size while keeping a
 * screen point in place. Both rely on limits that ComputeZoomLimits derives from the laid-out
 * interface, waiting while that has no size. OnFrame retries a waiting computation, reads wheel
 * and keys, then plays either a queued move or the glide left by the last touch. Positions are
 * kept in the camera's local frame; touches arrive in screen pixels and pass through
 * ScreenToWorld.
 */
#include "game/view/GameCamera2d.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Screen.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::TouchEvent;

namespace {

eng::Vector2 Screen()
{
    return { static_cast<float>(std::max(eng::Screen::Width(), 1)),
        static_cast<float>(std::max(eng::Screen::Height(), 1)) };
}

eng::Vector2 Flat(eng::Vector3 v)
{
    return { v.x, v.y };
}
eng::Vector2 Flat(eng::ScreenPoint p)
{
    return { p.x, p.y };
}

float SquaredDistance(eng::Vector2 p, eng::Vector2 q)
{
    const eng::Vector2 d = p - q;
    return d.x * d.x + d.y * d.y;
}

} // namespace

// ---- Touches ----

GameCamera2d::Outcome GameCamera2d::TouchBegin(TouchEvent& touch)
{
    if (!a)
        a = touch;
    else if (!b)
        b = touch;
    else
        return Outcome::Ignored;
    // A second finger shifts the anchor from the first finger to the midpoint; taking it anew here
    // keeps that shift from counting as a pan. Clearing the momentum stops a glide at the touch.
    anchor = GetAnchor();
    panMomentum = {};
    displacements.Add(WorldMovement(touch), static_cast<float>(eng::Time::timeSinceSceneLoad()));
    return Outcome::Claim;
}

GameCamera2d::Outcome GameCamera2d::TouchMove(TouchEvent& touch)
{
    displacements.Add(WorldMovement(touch), static_cast<float>(eng::Time::timeSinceSceneLoad()));
    if (a && a->raw.finger_id == touch.raw.finger_id)
        a = touch;
    else if (b && b->raw.finger_id == touch.raw.finger_id)
        b = touch;
    GestureUpdate();
    return Outcome::Claim;
}

void GameCamera2d::TouchEnd(TouchEvent& touch)
{
    if (a && a->raw.finger_id == touch.raw.finger_id) a.reset();
    if (b && b->raw.finger_id == touch.raw.finger_id) b.reset();
    if (!a && b) {
        a = b;
        b.reset();
    }
    // Taken anew for the fingers left: with fingers at x 100 and 300 the anchor is 200, and once
    // the first lifts it is 300, so the next move does not pan by 100 pixels.
    anchor = GetAnchor();
    if (enableMapPan && !a && !b && displacements.Count() > 0) {
        // The glide starts when the last finger lifts. The sign is turned because the camera moves
        // against the finger to make the map follow it.
        panMomentum = displacements.Get(static_cast<float>(eng::Time::timeSinceSceneLoad())) * -panSpeed;
        displacements.Clear();
    }
}

// Both points are converted with the camera as it stands, so its position drops out and the pixel
// step is left in world units.
eng::Vector2 GameCamera2d::WorldMovement(const TouchEvent& touch) const
{
    const eng::Vector2 now = Flat(touch.raw.position);
    return ScreenToWorld(now) - ScreenToWorld(now - Flat(touch.raw.delta_position));
}

void GameCamera2d::GestureUpdate()
{
    const eng::Vector2 now_anchor = GetAnchor();
    bool zoomed = false;
    if (a && b && enableMapZoom) {
        const auto previous
            = [this](const TouchEvent& t) { return ScreenToWorld(Flat(t.raw.position) - Flat(t.raw.delta_position)); };
        const auto current = [this](const TouchEvent& t) { return ScreenToWorld(Flat(t.raw.position)); };
        // Positive when the fingers close in, which raises the size and zooms out. Distances of 6
        // before and 4 now give 2, and the size grows by 1: half, since an orthographic size is
        // half the view's height.
        const float closer
            = eng::Vector2::Distance(previous(*a), previous(*b)) - eng::Vector2::Distance(current(*a), current(*b));
        if (closer != 0.0f) {
            ++interactionGeneration;
            ZoomAbout(now_anchor, std::clamp(OrthographicSize() + 0.5f * closer, minZoom, maxZoom));
            zoomed = true;
        }
    }
    // The zoom comes first, so this pan is converted at the new size. The limit is on the squared
    // distance: 1e-10 means a hundred-thousandth of a pixel.
    if (SquaredDistance(now_anchor, anchor) >= 1e-10f && enableMapPan) {
        ++interactionGeneration;
        Translate(ScreenToWorld(anchor) - ScreenToWorld(now_anchor), false);
        anchor = now_anchor;
        InvokeChangeListeners();
        return;
    }
    anchor = now_anchor;
    if (zoomed) InvokeChangeListeners();
}

// ---- The camera ----

float GameCamera2d::GetZoom() const
{
    const float range = rangeZoom();
    if (range <= 0.0f) return 0.0f;
    return (OrthographicSize() - minZoom) / range;
}

void GameCamera2d::SetZoom(float zoom)
{
    SetOrthographicSize(minZoom + rangeZoom() * std::clamp(zoom, 0.0f, 1.0f));
}

void GameCamera2d::InterpolateAnimation(const Waypoint& from, const Waypoint& to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The size is set before the position because the bounds Translate clamps to depend on it.
    // From zoom 0.2 to 1.0 at t 0.25 the zoom is 0.4.
    SetOrthographicSize(minZoom + rangeZoom() * (from.zoom + t * (to.zoom - from.zoom)));
    Translate(from.position + (to.position - from.position) * t, true);
}

GameCamera::Waypoint GameCamera2d::MakeWaypoint(float speed) const
{
    return { Position(), GetZoom(), speed };
}

// Once the interface is laid out, computing the limits also zooms fully out and recentres, so the
// view held before is lost.
void GameCamera2d::SetWorldSize(eng::Vector2 size)
{
    GameCamera::SetWorldSize(size);
    ComputeZoomLimits();
}

namespace {

constexpr ButtonEvent::Ident kCameraKeys[]
    = { ButtonEvent::Ident::camera_forward, ButtonEvent::Ident::camera_left, ButtonEvent::Ident::camera_back,
          ButtonEvent::Ident::camera_right, ButtonEvent::Ident::camera_zoom_in, ButtonEvent::Ident::camera_zoom_out };

} // namespace

ButtonEvents::ButtonCallback GameCamera2d::HeldKeyCallback()
{
    // The camera reads which of its keys are held each frame; listening is what makes the listener track them,
    // and the press is left to whoever else listens for the same key.
    return { this, "held camera key", [](const ButtonEvents::Key&) { return false; } };
}

void GameCamera2d::SetupButtonEvents(ButtonEvents& events)
{
    // Earlier registrations go first, so calling this again does not leave the camera listening
    // twice.
    ForgetButtonEvents();
    m_keys = events;
    for (const ButtonEvent::Ident ident : kCameraKeys)
        events.RegisterKeyDown(ButtonEvent::Get(ident), HeldKeyCallback());
}

void GameCamera2d::ForgetButtonEvents()
{
    ButtonEvents* events = m_keys.Get();
    m_keys = nullptr;
    if (events == nullptr) return;
    for (size_t i = 0; i < std::size(kCameraKeys); ++i)
        events->Remove(HeldKeyCallback());
}

// Moves by delta, or to it when setPosition is true. Returns false when the clamped target is the
// place the camera already has, which lets WindowInput report no change at the map's edge.
bool GameCamera2d::Translate(eng::Vector2 delta, bool setPosition)
{
    eng::Vector2 target = setPosition ? delta : Position() + delta;
    const eng::Vector2 bounds = GetHinterlandBounds();
    eng::Vector2 low = center - bounds, high = center + bounds;
    if (const eng::UiRect* clear = clearArea.Get(); clear != nullptr && effectiveMapsize.y > 0.0f) {
        // The clear part's corners from the camera at this zoom, and the positions that keep it on the map the
        // viewport holds at full zoom-out, centred on the camera's own origin: what the strips cover may look past.
        const std::array<eng::Vector2, 4> corners = GetCorners(clear);
        const eng::Vector2 from = Flat(GetTransform().Position());
        const eng::Vector2 near = corners[0] - from, far = corners[2] - from;
        const eng::Vector2 half = effectiveMapsize * 0.5f;
        // This can only widen the limits, so low stays at or below high, as clamp requires. With a
        // half map of 10 and the clear part's left edge 6 left of the camera, low x becomes -10 +
        // 6 = -4, unless the bounds already reach further.
        low = { std::min(low.x, -half.x - near.x), std::min(low.y, -half.y - near.y) };
        high = { std::max(high.x, half.x - far.x), std::max(high.y, half.y - far.y) };
    }
    target.x = std::clamp(target.x, low.x, high.x);
    target.y = std::clamp(target.y, low.y, high.y);
    if (target == Position()) return false;
    eng::Transform& transform = GetTransform();
    transform.SetLocalPosition({ target.x, target.y, transform.LocalPosition().z });
    return true;
}

std::pair<eng::Vector2, eng::Vector2> GameCamera2d::GetSize(const eng::UiRect* rect) const
{
    const std::array<eng::Vector2, 4> corners = GetCorners(rect);
    const eng::Vector2 size { corners[2].x - corners[0].x, corners[2].y - corners[0].y };
    return { size, (corners[0] + corners[2]) * 0.5f };
}

std::array<eng::Vector2, 4> GameCamera2d::GetCorners(const eng::UiRect* rect) const
{
    std::array<eng::Vector2, 4> screen;
    if (rect != nullptr) {
        const std::array<eng::Vector3, 4> corners = rect->GetWorldCorners();
        for (size_t i = 0; i < corners.size(); ++i)
            screen[i] = Flat(corners[i]);
    } else {
        const eng::Vector2 s = Screen();
        screen = { eng::Vector2 { 0, 0 }, eng::Vector2 { 0, s.y }, s, eng::Vector2 { s.x, 0 } };
    }
    for (eng::Vector2& corner : screen)
        corner = ScreenToWorld(corner);
    return screen;
}

eng::Vector2 GameCamera2d::GetAnchor() const
{
    if (a && b) return (Flat(a->raw.position) + Flat(b->raw.position)) * 0.5f;
    if (a) return Flat(a->raw.position);
    if (b) return Flat(b->raw.position);
    return {};
}

eng::Vector2 GameCamera2d::GetHinterlandBounds() const
{
    // How far the camera may stray from center each way: half the world less half the view. A
    // width of 40 with a half view of 12 leaves 8; a half view of 25 leaves 0.
    return { std::max(0.0f, effectiveWorldsize.x / 2 - horzExtent()),
        std::max(0.0f, effectiveWorldsize.y / 2 - vertExtent()) };
}

void GameCamera2d::ComputeZoomLimits()
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    // An interface not laid out yet has no size to fit the map into: the camera stays as it is until it has.
    const auto unsized = [](eng::UiRect* rect) {
        // No rect counts as sized, since GetCorners then falls back to the whole screen.
        if (rect == nullptr) return false;
        rect->ForceUpdate();
        return !(rect->Size().x > 0.0f && rect->Size().y > 0.0f);
    };
    m_limits_waiting = unsized(viewport.Get()) || unsized(fullscreen.Get());
    if (m_limits_waiting) return;
    const eng::Vector2 screen = Screen();
    const float screen_aspect = screen.x / screen.y;
    // A plain pose for measuring. Only ratios of sizes seen from it go into kx and ky, so the size
    // chosen here does not affect them.
    SetOrthographicSize(screen.y);
    eng::Transform& transform = GetTransform();
    transform.SetLocalPosition({ 0.0f, 0.0f, transform.LocalPosition().z });
    camera->SetAspect(screen_aspect / aspectRatio);

    const auto [view_size, view_centre] = GetSize(viewport.Get());
    const eng::Vector2 full_size = GetSize(fullscreen.Get()).first;
    const float world_height = worldsize.y * std::abs(stretch.y);
    const float ky = view_size.y / full_size.y;
    const float kx = view_size.x / full_size.x;
    // The pixel width the map would have if its height filled the viewport. If that is too wide,
    // the width decides: a 1920 by 1080 map on a 1000 by 1000 screen, with aspectRatio, stretch
    // and both shares at 1, needs about 1778 pixels, so the half height is 960 and the view 1920
    // wide. Otherwise it would be 540.
    const float needed_width = worldsize.x * aspectRatio * std::abs(stretch.x) * (screen.y / world_height) * ky;
    const float half_height
        = needed_width > screen.x * kx ? (world_height * needed_width / screen.x) * 0.5f / kx : world_height * 0.5f;
    // The viewport is only the share ky of the view's height, so the whole view must be larger:
    // 540 with a share of 0.8 gives 675.
    SetOrthographicSize(half_height / ky);

    maxZoom = OrthographicSize();
    minZoom = maxZoom * kMinZoomShare;
    effectiveWorldsize = GetSize(fullscreen.Get()).first;
    effectiveMapsize = GetSize(viewport.Get()).first;
    // The clamp centre is kept in the camera's own (local) frame, so a camera placed under a moved parent
    // clamps around the parent's world centre just as one at the scene's origin clamps around the origin.
    center = Flat(transform.Position()) - GetSize(viewport.Get()).second;
    Translate(center, true);
}

eng::Vector2 GameCamera2d::ScreenToWorld(eng::Vector2 screen) const
{
    const eng::Camera* camera = cam.Get();
    if (camera == nullptr) return screen;
    // The distance from the camera to the map plane at z 0: a camera at z -10 gives 10.
    const float depth = -camera->GetTransform().Position().z;
    return Flat(camera->ScreenToWorldPoint({ screen.x, screen.y, depth }));
}

eng::Vector2 GameCamera2d::WorldToScreen(eng::Vector2 world) const
{
    const eng::Camera* camera = cam.Get();
    if (camera == nullptr) return world;
    return Flat(camera->WorldToScreenPoint({ world.x, world.y, 0.0f }));
}

float GameCamera2d::horzExtent() const
{
    const eng::Vector2 screen = Screen();
    return OrthographicSize() / screen.y * screen.x;
}

float GameCamera2d::OrthographicSize() const
{
    const eng::Camera* camera = cam.Get();
    return camera != nullptr ? camera->orthographicSize : maxZoom;
}

void GameCamera2d::SetOrthographicSize(float size)
{
    if (eng::Camera* camera = cam.Get()) camera->orthographicSize = size;
}

eng::Vector2 GameCamera2d::Position() const
{
    return Flat(GetTransform().LocalPosition());
}

// Keeps the map point under screenPoint in place: if the pixel showed x 10 before and 8 after, the
// camera moves by 2. At the map's edge the clamp in Translate wins and the point slips.
bool GameCamera2d::ZoomAbout(eng::Vector2 screenPoint, float size)
{
    if (size == OrthographicSize()) return false;
    const eng::Vector2 before = ScreenToWorld(screenPoint);
    SetOrthographicSize(size);
    Translate(before - ScreenToWorld(screenPoint), false);
    return true;
}

// ---- Life and frames ----

void GameCamera2d::OnCreated()
{
    if (!cam.Get()) cam = GetEntity().Get<eng::Camera>();
    eng::Camera* camera = cam.Get();
    if (camera == nullptr) {
        Log::Error("The map camera {0} has no camera to drive.", GetEntity().name);
        return;
    }
    camera->orthographicSize = maxZoom;
    camera->ResetAspect();
    const eng::Vector2 screen = Screen();
    const float screen_aspect = screen.x / screen.y;
    // The stretch must be chosen before ComputeZoomLimits, which fits the stretched world. A 2400
    // by 1000 screen has an aspect of 2.4 and is widened by 1.25; 1920 by 1080 has 1.78 and leaves
    // the stretch as it was.
    if (screen_aspect > 2.3f) {
        stretch = { 1.25f, 1.0f };
        Log::Debug("Screen aspect > 2.3f");
    } else if (screen_aspect > 2.0f) {
        stretch = { 1.15f, 1.0f };
    } else if (screen_aspect < 1.4f) {
        stretch = { 1.0f, 1.2f };
    }
    Log::Info("Screen safe area aspect ratio is: {0:F4}, using stretch factor {1}. Screen size: {2}x{3}", screen_aspect,
        korvun::engine::Format("({0:F2}, {1:F2})", stretch.x, stretch.y), eng::Screen::Width(), eng::Screen::Height());
    if (eng::UiRect* rect = viewport.Get()) rect->ForceUpdate();
    if (eng::UiRect* rect = fullscreen.Get()) rect->ForceUpdate();
    ComputeZoomLimits();
}

void GameCamera2d::OnDestroyed()
{
    ForgetButtonEvents();
}

void GameCamera2d::OnFirstFrame()
{
    ComputeZoomLimits();
}

void GameCamera2d::OnFrame()
{
    if (m_limits_waiting) ComputeZoomLimits();
    const bool moved_by_window = WindowInput();
    // A queued move goes before the glide and calls the listeners itself, which also covers a
    // wheel or key step made just before.
    if (!waypoints.empty()) {
        UpdateAnimation();
        return;
    }
    if (std::abs(panMomentum.x) > kMomentumFloor || std::abs(panMomentum.y) > kMomentumFloor) {
        Translate(panMomentum, false);
        // The momentum is one frame's step, scaled by panDecay after each use until both parts are
        // down to kMomentumFloor.
        panMomentum = panMomentum * panDecay;
        InvokeChangeListeners();
        return;
    }
    if (moved_by_window) InvokeChangeListeners();
}

bool GameCamera2d::MouseOverInterface()
{
    eng::Touch mouse;
    mouse.finger_id = eng::Input::kMouseFinger;
    return korvun::engine::InputEvents::IsOverGui(mouse);
}

// Returns whether the view changed and leaves the listeners to OnFrame, so a wheel step and held
// keys in one frame are told once.
bool GameCamera2d::WindowInput()
{
    if (cam.Get() == nullptr) return false;
    const eng::Input& input = GetEntity().GetScene().GetEngine().GetInput();
    bool changed = false;
    const float wheel = input.WheelDelta().y;
    if (wheel != 0.0f && enableMapZoom && input.MousePresent() && !MouseOverInterface()) {
        const float size = std::clamp(OrthographicSize() - wheel * wheelZoomStep * rangeZoom(), minZoom, maxZoom);
        if (ZoomAbout(Flat(input.MousePosition()), size)) {
            ++interactionGeneration;
            changed = true;
        }
    }
    const ButtonEvents* keys = m_keys.Get();
    if (keys == nullptr) return changed;
    const auto held
        = [keys](ButtonEvent::Ident ident) { return keys->IsPressed(ButtonEvent::Get(ident)) ? 1.0f : 0.0f; };
    using I = ButtonEvent::Ident;
    const float dt = eng::Time::deltaTime();
    const eng::Vector2 direction { held(I::camera_right) - held(I::camera_left),
        held(I::camera_forward) - held(I::camera_back) };
    // Twice the size is the view's height, so keyPanSpeed counts view heights per second: a size
    // of 5 and a speed of 0.5 move the camera 5 units a second, and the pan feels alike at any
    // zoom.
    if ((direction.x != 0.0f || direction.y != 0.0f) && enableMapPan
        && Translate(direction * (keyPanSpeed * 2.0f * OrthographicSize() * dt), false)) {
        ++interactionGeneration;
        changed = true;
    }
    const float zoom_direction = held(I::camera_zoom_out) - held(I::camera_zoom_in);
    if (zoom_direction != 0.0f && enableMapZoom) {
        const float size
            = std::clamp(OrthographicSize() + zoom_direction * keyZoomSpeed * rangeZoom() * dt, minZoom, maxZoom);
        // Keys have no pointer to zoom about, so the middle of the screen stays put. At a limit
        // the clamped size equals the present one and ZoomAbout reports no change.
        if (ZoomAbout(Screen() * 0.5f, size)) {
            ++interactionGeneration;
            changed = true;
        }
    }
    return changed;
}

void GameCamera2d::Reflect(eng::Fields& f)
{
    // The base's fields come first. minZoom has no field, as ComputeZoomLimits derives it from
    // maxZoom.
    GameCamera::Reflect(f);
    f.Add("viewport", viewport);
    f.Add("fullscreen", fullscreen);
    f.Add("maxZoom", maxZoom);
    f.Add("aspectRatio", aspectRatio);
    f.Add("autoZoomOut", autoZoomOut);
    f.Add("autoZoomIn", autoZoomIn);
    f.Add("autoZoomAcceleration", autoZoomAcceleration);
    f.Add("panSpeed", panSpeed);
    f.Add("panDecay", panDecay);
    f.Add("keyPanSpeed", keyPanSpeed);
    f.Add("keyZoomSpeed", keyZoomSpeed);
    f.Add("wheelZoomStep", wheelZoomStep);
}

} // namespace korvun::game
