/*
 * Drives a perspective camera over the map plane z = 0 by blending two poses, detail at zoom 0 and
 * overview at zoom 1, and adding a pan offset. Each frame either an animation along waypoints or
 * InteractiveStep changes zoom and pan; ClampPan limits the pan for the current zoom and ApplyPose
 * writes the result to the camera. FitTo scales both poses to the map's bounds and works out the
 * pan limits, so it belongs before play. The order of zoom, ClampPan, ApplyPose matters
 * throughout, since the limits read the zoom and the pointer rays read the camera.
 */
#include "game/map/cameras/LerpCamera3d.h"

#include "game/view/CameraAim.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Screen.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/render/Ray.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvun::game {

namespace {

using I = ButtonEvent::Ident;
using korvun::engine::LookRotation;
// The order is that of the direction table in GetKeyboardPanDirection, which is read by the same
// index; change both together.
constexpr I kPanKeys[] = { I::camera_forward, I::camera_left, I::camera_back, I::camera_right };
constexpr I kZoomKeys[] = { I::camera_zoom_in, I::camera_zoom_out };
/// The zooms the fit checks: the whole range the targets may reach.
constexpr float kFitZooms[] = { -0.05f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f };

/// The box around what a view sees of the map.
eng::Rect ExtentOf(const std::array<eng::Vector2, 4>& corners)
{
    float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (const eng::Vector2& corner : corners) {
        minx = std::min(minx, corner.x);
        maxx = std::max(maxx, corner.x);
        miny = std::min(miny, corner.y);
        maxy = std::max(maxy, corner.y);
    }
    return { minx, miny, maxx - minx, maxy - miny };
}

// Without a listener no key counts as held, so the camera can run before SetupButtonEvents.
bool Held(const ButtonEvents* keys, I ident)
{
    return keys != nullptr && keys->IsPressed(ButtonEvent::Get(ident));
}

} // namespace

void LerpCamera3d::Preset::Reflect(eng::Fields& f)
{
    f.Add("position", position);
    f.Add("lookat", lookat);
    f.Add("fov", fov);
}

void LerpCamera3d::Preset::Apply(eng::Camera& camera, eng::Vector3 panBy) const
{
    camera.fieldOfView = fov;
    eng::Transform& transform = camera.GetEntity().GetTransform();
    transform.SetLocalPosition(position);
    // The rotation comes from the pose before the pan, and the pan then moves the position only,
    // so panning slides the view without turning it.
    transform.SetLocalRotation(LookRotation(lookat - position, { 0.0f, 1.0f, 0.0f }));
    transform.SetLocalPosition(position + panBy);
}

const LerpCamera3d::Preset& LerpCamera3d::defaultOverview()
{
    // The camera stands on the negative z side looking at the origin, here about 36 units away and
    // leaning some 14 degrees from the map's normal; the detail pose below is about 9.6 units away
    // and leans some 42 degrees.
    static const Preset preset { { 0.0f, -8.91f, -34.6f }, { 0.0f, 0.0f, 0.0f }, 20.0f };
    return preset;
}

const LerpCamera3d::Preset& LerpCamera3d::defaultDetail()
{
    static const Preset preset { { 0.0f, -6.4f, -7.12f }, { 0.0f, 0.0f, 0.0f }, 27.39f };
    return preset;
}

// The fitted presets start as the defaults too, so SwitchToDefault has a pose to return to before
// FitTo has run.
LerpCamera3d::LerpCamera3d()
    : overview(defaultOverview())
    , detail(defaultDetail())
    , fittedOverview(defaultOverview())
    , fittedDetail(defaultDetail())
{
}

LerpCamera3d::~LerpCamera3d() = default;

LerpCamera3d::Preset LerpCamera3d::Interpolate(const Preset& a, const Preset& b, float t) const
{
    // Position follows t beyond 0 and 1 while the aim and the field of view stop there: at t =
    // 1.25 the default poses put z at -7.12 - 27.48 * 1.25 = -41.47, still aimed and opened as in
    // the overview. The clamp also keeps a negative base out of pow, which would give NaN for a
    // fractional fovSwoop.
    const float tc = std::clamp(t, 0.0f, 1.0f);
    Preset out;
    out.position = a.position + (b.position - a.position) * t;
    out.lookat = a.lookat + (b.lookat - a.lookat) * tc;
    out.fov = a.fov + (b.fov - a.fov) * std::pow(tc, fovSwoop);
    return out;
}

float LerpCamera3d::Aspect() const
{
    // The camera's own aspect comes first, then the window's, and 16:9 while the window has no
    // height, so the result never divides by zero here.
    const eng::Camera* camera = cam.Get();
    if (camera != nullptr) return camera->Aspect();
    const int h = eng::Screen::Height();
    return h > 0 ? static_cast<float>(eng::Screen::Width()) / static_cast<float>(h) : 16.0f / 9.0f;
}

// Casts a ray through each corner of `through`, a part of the view in fractions from 0 to 1 with
// its origin at the bottom left, and returns where they meet the map: bottom left, top left, top
// right, bottom right. It works from the presets and its arguments, not from the current zoom or
// pan, so any pose can be tried without moving the camera.
std::optional<std::array<eng::Vector2, 4>> LerpCamera3d::Footprint(
    float at, eng::Vector2 panAt, eng::Rect through) const
{
    const Preset pose = Interpolate(detail, overview, at);
    const eng::Quaternion rotation = LookRotation(pose.lookat - pose.position, { 0.0f, 1.0f, 0.0f });
    const eng::Vector3 from = pose.position + eng::Vector3 { panAt.x, panAt.y, 0.0f };
    // The field of view is the full vertical angle in degrees, so dividing by 360 gives the half
    // angle in radians. At 20 degrees the half height at distance 1 is tan(10°), about 0.176.
    const float half = std::tan(pose.fov * std::numbers::pi_v<float> / 360.0f);
    const float aspect = Aspect();
    std::array<eng::Vector2, 4> corners;
    // The part's edges as signed fractions of the half view, from -1 (left, bottom) to 1 (right, top).
    const float left = through.x * 2 - 1, right = (through.x + through.width) * 2 - 1, bottom = through.y * 2 - 1,
                top = (through.y + through.height) * 2 - 1;
    const float signs[4][2] = { { left, bottom }, { left, top }, { right, top }, { right, bottom } };
    for (size_t i = 0; i < 4; ++i) {
        const eng::Vector3 dir = rotation * eng::Vector3 { signs[i][0] * half * aspect, signs[i][1] * half, 1.0f };
        // A corner that never meets the map sees past the horizon.
        if (dir.z <= 1e-6f || from.z >= 0.0f) return std::nullopt;
        // With the camera at negative z and the ray heading to positive z, t is positive: from z =
        // -34.6 with dir.z = 1 the ray meets the map at t = 34.6.
        const float t = -from.z / dir.z;
        corners[i] = { from.x + dir.x * t, from.y + dir.y * t };
    }
    return corners;
}

// Returns the nearest allowed pan for the current `zoom`, so a caller that changes the zoom must
// store it first. A NaN axis counts as 0, which keeps it from spreading into the pose and every
// later pan.
eng::Vector2 LerpCamera3d::ClampPan(float x, float y) const
{
    if (std::isnan(x)) {
        korvun::engine::Log::Debug("NaN in camera pan on X axis");
        x = 0.0f;
    }
    if (std::isnan(y)) {
        korvun::engine::Log::Debug("NaN in camera pan on Y axis");
        y = 0.0f;
    }
    // Under an interface the bounds alone hold the clear part of the view, at every zoom.
    const std::optional<eng::Rect> clear = cameraBounds ? ClearArea() : std::nullopt;
    eng::Vector2 out { x, y };
    // With no clear area in use, the insets shrink linearly to nothing at zoom 1. An inset of 10
    // to the right at zoom 0.25 and sceneScale 2 allows 0.75 * 2 * 10 = 15 map units; below zoom 0
    // the factor stays at its full value.
    if (!clear) {
        if (zoom >= 1.0f) return {};
        const float f = std::clamp(1.0f - zoom, 0.0f, 1.0f) * sceneScale;
        const float top = f * panDetailInsets[0], right = f * panDetailInsets[1], bottom = f * panDetailInsets[2],
                    left = f * panDetailInsets[3];
        out = { std::clamp(x, -left, right), std::clamp(y, -bottom, top) };
    }
    if (!cameraBounds) return out;
    // The view's footprint (its clear part under an interface) at this zoom without pan, and how far it may move
    // before it leaves the bounds.
    const std::optional<std::array<eng::Vector2, 4>> seen
        = Footprint(zoom, {}, clear.value_or(eng::Rect { 0, 0, 1, 1 }));
    // A view that reaches past the horizon has no finite footprint to hold inside the bounds, so
    // the pan falls back to none.
    if (!seen) return {};
    const eng::Rect box = ExtentOf(*seen);
    const float minx = box.x, maxx = box.x + box.width, miny = box.y, maxy = box.y + box.height;
    const eng::Rect& b = *cameraBounds;
    // When the view is larger than the bounds the limits cross, and std::clamp must not be called
    // with them; the middle centres the view instead. A footprint from -60 to 60 in bounds from
    // -50 to 50 gives limits 10 and -10, hence 0.
    const auto keep
        = [](float value, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(value, lo, hi); };
    // Panning moves the footprint by the same amount, so the limits are plain differences: bounds
    // from -50 to 50 and a footprint from -20 to 30 allow a pan from -30 to 20.
    out.x = keep(out.x, b.x - minx, b.x + b.width - maxx);
    out.y = keep(out.y, b.y - miny, b.y + b.height - maxy);
    return out;
}

// Replaces both poses, sceneScale, the bounds and the pan insets. The footprints depend on the
// view's aspect, so `cam` should be set before the call; otherwise the window's shape is used.
void LerpCamera3d::FitTo(eng::Rect bounds, const eng::Camera& sceneCamera, bool widenToView)
{
    cameraBounds = bounds;
    const eng::Vector3 centre { bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, 0.0f };
    // The default poses at unit scale around the bounds' middle; the footprints scale with the poses about it.
    overview = defaultOverview();
    detail = defaultDetail();
    overview.fov = sceneCamera.fieldOfView > 0.0f ? sceneCamera.fieldOfView : overview.fov;
    sceneScale = 1.0f;
    // Starts from the unit defaults on each call, so scales do not multiply up when it runs twice,
    // and leaves the field of view alone, which keeps the scene camera's value in the overview.
    const auto at_scale = [&](float scale, eng::Vector2 middle) {
        for (Preset* pose : { &overview, &detail }) {
            const Preset& unit = pose == &overview ? defaultOverview() : defaultDetail();
            pose->position = eng::Vector3 { middle.x, middle.y, 0.0f } + unit.position * scale;
            pose->lookat = eng::Vector3 { middle.x, middle.y, 0.0f } + unit.lookat * scale;
        }
        sceneScale = scale;
    };
    // Centre the farthest view's footprint in the bounds, then take the largest scale at which every zoom fits.
    at_scale(1.0f, {});
    const std::optional<std::array<eng::Vector2, 4>> far = Footprint(zoomOverviewLimit, {});
    if (!far) return;
    float midx = 0.0f;
    for (const eng::Vector2& corner : *far)
        midx += corner.x / 4;
    const eng::Rect far_box = ExtentOf(*far);
    const float minx = far_box.x, maxx = far_box.x + far_box.width, miny = far_box.y, maxy = far_box.y + far_box.height;
    const float midy = (miny + maxy) / 2;
    // The overview shows the whole map: bounds of another shape than the view grow to the view's (the extra
    // strips show the scene's backdrop), so that nothing of the map is out of reach.
    if (widenToView && maxy > miny) {
        // A footprint of 160 by 100 has shape 1.6: bounds of 100 by 100 widen to 160 by 100, and
        // bounds of 200 by 100 grow to 200 by 125. They grow about their middle, so `centre` stays
        // valid.
        const float view_shape = (maxx - minx) / (maxy - miny);
        if (bounds.width < bounds.height * view_shape) {
            const float w = bounds.height * view_shape;
            bounds = { centre.x - w / 2, bounds.y, w, bounds.height };
        } else {
            const float h = bounds.width / view_shape;
            bounds = { bounds.x, centre.y - h / 2, bounds.width, h };
        }
        cameraBounds = bounds;
    }
    float scale = std::numeric_limits<float>::max();
    // Each corner allows the scale at which it just touches its edge, and the smallest one wins.
    // With bounds 100 wide, a corner 20 right of the middle allows 50 / 20 = 2.5 and one 25 left
    // allows -50 / -25 = 2, so 2 is kept. Zooms that see past the horizon set no limit.
    for (const float z : kFitZooms) {
        const std::optional<std::array<eng::Vector2, 4>> seen = Footprint(z, {});
        if (!seen) continue;
        for (const eng::Vector2& c : *seen) {
            const float dx = c.x - midx, dy = c.y - midy;
            if (dx > 0) scale = std::min(scale, (bounds.width / 2) / dx);
            if (dx < 0) scale = std::min(scale, (-bounds.width / 2) / dx);
            if (dy > 0) scale = std::min(scale, (bounds.height / 2) / dy);
            if (dy < 0) scale = std::min(scale, (-bounds.height / 2) / dy);
        }
    }
    if (scale == std::numeric_limits<float>::max()) return;
    // Scaling also multiplies the footprint's own offset from the origin, so that much is taken
    // off: with centre 10, offset 3 and scale 2 the poses move to 4, and 4 + 3 * 2 lands on 10
    // again.
    at_scale(scale, { centre.x - midx * scale, centre.y - midy * scale });
    // Close in, the view may travel to the bounds' edges; the insets shrink from there to nothing at the overview.
    const float was = zoom;
    zoom = 0.0f;
    if (const std::optional<std::array<eng::Vector2, 4>> near = Footprint(0.0f, {})) {
        const eng::Rect close = ExtentOf(*near);
        const float nearx = close.x, farx = close.x + close.width, lowy = close.y, highy = close.y + close.height;
        // The insets are stored per unit of scale, in the order top, right, bottom, left, because
        // ClampPan multiplies them by sceneScale again. Where the close view already reaches past
        // an edge, the inset is 0 rather than negative.
        const float to_unit = 1.0f / sceneScale;
        panDetailInsets = { std::max(0.0f, bounds.y + bounds.height - highy) * to_unit,
            std::max(0.0f, bounds.x + bounds.width - farx) * to_unit, std::max(0.0f, lowy - bounds.y) * to_unit,
            std::max(0.0f, nearx - bounds.x) * to_unit };
    }
    zoom = was;
    // Kept apart from the working poses, which the Record methods may overwrite, so that
    // SwitchToDefault can bring the fit back.
    fittedOverview = overview;
    fittedDetail = detail;
    ApplyPose();
}

// The interface's viewport as fractions of the window, the form Footprint takes: on a window 1920
// wide, an area from x = 480 to the right edge gives left 0.25 and width 0.75. Corner 0 is read as
// bottom left and corner 2 as top right, and parts outside the window are cut off.
std::optional<eng::Rect> LerpCamera3d::ClearArea() const
{
    const eng::UiRect* area = viewport.Get();
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    if (area == nullptr || w <= 0.0f || h <= 0.0f) return std::nullopt;
    const std::array<eng::Vector3, 4> corners = area->GetWorldCorners();
    const float left = std::clamp(corners[0].x / w, 0.0f, 1.0f), right = std::clamp(corners[2].x / w, 0.0f, 1.0f);
    const float bottom = std::clamp(corners[0].y / h, 0.0f, 1.0f), top = std::clamp(corners[2].y / h, 0.0f, 1.0f);
    // An area not laid out yet shows nothing clear: the camera keeps to the whole view until it is.
    if (right - left < 0.05f || top - bottom < 0.05f) return std::nullopt;
    return eng::Rect { left, bottom, right - left, top - bottom };
}

bool LerpCamera3d::RayCast(const eng::Ray& ray, eng::Vector3& point) const
{
    // Zeroed first, so a miss leaves the origin in `point` and not a stale value.
    point = {};
    // The map plane z = 0: parallel rays and hits behind the camera do not count.
    if (std::abs(ray.direction.z) < 1e-7f) return false;
    // Measured in lengths of the direction vector: from z = -10 with direction z 0.5 the plane is
    // 20 away.
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance <= 0.0f) return false;
    point = ray.origin + ray.direction * distance;
    return true;
}

eng::Vector2 LerpCamera3d::PointerPosition() const
{
    const eng::ScreenPoint at = GetEntity().GetScene().GetEngine().GetInput().MousePosition();
    return { at.x, at.y };
}

// Uses the camera as it stands now, so after a change of zoom or pan ApplyPose has to run before
// this sees it.
bool LerpCamera3d::RayCast(eng::Vector3& point) const
{
    const eng::Camera* camera = cam.Get();
    if (camera == nullptr) {
        point = {};
        return false;
    }
    const eng::Vector2 at = PointerPosition();
    return RayCast(camera->ScreenPointToRay({ at.x, at.y, 0.0f }), point);
}

float LerpCamera3d::GetKeyboardZoomDirection() const
{
    const ButtonEvents* keys = buttonEvents.Get();
    const bool in = Held(keys, I::camera_zoom_in), out = Held(keys, I::camera_zoom_out);
    // Zooming in is negative because the detail pose lies at zoom 0; both keys together cancel
    // out.
    return in == out ? 0.0f : in ? -1.0f : 1.0f;
}

bool LerpCamera3d::GetKeyboardPanDirection(eng::Vector2& dir) const
{
    const ButtonEvents* keys = buttonEvents.Get();
    dir = {};
    bool any = false;
    const eng::Vector2 directions[] = { { 0, 1 }, { -1, 0 }, { 0, -1 }, { 1, 0 } };
    for (size_t i = 0; i < std::size(kPanKeys); ++i)
        if (Held(keys, kPanKeys[i])) {
            dir = dir + directions[i];
            any = true;
        }
    // Opposite keys sum to a zero direction but still answer true, so InteractiveStep sets the
    // momentum to zero and a running glide stops.
    return any;
}

// Pans when the pointer rests at a window edge, after a delay and with a soft start.
// InteractiveStep asks only when there is no drag and no pan key held, and the pointer is off the
// interface; the timer stands still in the frames where it does not ask.
bool LerpCamera3d::GetHotCornerPanDirection(eng::Vector2& dir)
{
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    const eng::Vector2 at = PointerPosition();
    dir = {};
    // A pointer off the window (or not yet over it) stands at no edge: its last or first position would pan on.
    if (!GetEntity().GetScene().GetEngine().GetInput().MousePresent()) {
        hotCornerTimer = hotCornerDelay;
        return false;
    }
    // The edge strip reaches about 2% to either side of the border: in a window 1000 wide, from
    // just over 980 to about 1020 on the right, and from -20 to just under 20 on the left.
    if (at.x > 0.98f * w && w >= 0.98f * at.x)
        dir.x = 1.0f;
    else if (at.x < 0.02f * w && at.x >= -0.02f * w)
        dir.x = -1.0f;
    if (at.y > 0.98f * h && h >= 0.98f * at.y)
        dir.y = 1.0f;
    else if (at.y < 0.02f * h && at.y >= -0.02f * h)
        dir.y = -1.0f;
    if (dir.x == 0.0f && dir.y == 0.0f) {
        hotCornerTimer = hotCornerDelay;
        return false;
    }
    hotCornerTimer -= eng::Time::deltaTime();
    if (hotCornerTimer >= 0.0f) return false;
    // Below zero the timer becomes the ramp: with a delay of 0.5 seconds the pan starts after 0.5,
    // runs at half strength at 0.75 and at full strength from 1 second on.
    dir = dir * std::clamp(-hotCornerTimer / hotCornerDelay, 0.0f, 1.0f);
    return true;
}

// Answers true while the mouse is over the interface, and InteractiveStep reads that as blocked:
// the wheel and the window edges are then ignored, keys and a drag already begun are not.
bool LerpCamera3d::AllowCameraInteraction() const
{
    eng::Touch mouse;
    mouse.finger_id = eng::Input::kMouseFinger;
    return korvun::engine::InputEvents::IsOverGui(mouse);
}

// The one step from zoom and pan to the camera; run it after changing either. `lookat` is stored
// with the pan included, which Record relies on.
void LerpCamera3d::ApplyPose()
{
    interpolated = Interpolate(detail, overview, zoom);
    lookat = interpolated.lookat + eng::Vector3 { pan.x, pan.y, 0.0f };
    fov = interpolated.fov;
    if (eng::Camera* camera = cam.Get()) interpolated.Apply(*camera, { pan.x, pan.y, 0.0f });
}

void LerpCamera3d::Record(Preset& pose, float zoomAt, std::string_view said)
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    // Both the camera's position and `lookat` already contain the pan, so together they describe
    // the pose exactly as seen.
    pose = { camera->GetEntity().GetTransform().LocalPosition(), lookat, camera->fieldOfView };
    // The pan is part of the recorded place now: the camera stays where it was.
    pan = {};
    panMomentum = {};
    // At the pose's own end of the range the blend returns it unchanged; setting the target as
    // well keeps the zoom spring from pulling the view away in the next frame.
    zoom = zoomTarget = zoomAt;
    ApplyPose();
    korvun::engine::Log::Editor(said);
}

void LerpCamera3d::RecordOverview()
{
    Record(overview, 1.0f, "RecordOverview camera position recorded");
}

void LerpCamera3d::RecordDetail()
{
    Record(detail, 0.0f, "RecordDetail camera position recorded");
}

// Restores the pose last stored by FitTo, or the built-in default before any fit, and drops pan
// and glide so that the view stands exactly on it.
void LerpCamera3d::SwitchToDefault(Preset& pose, const Preset& fitted, float zoomAt)
{
    pose = fitted;
    pan = {};
    panMomentum = {};
    zoom = zoomTarget = zoomAt;
    ApplyPose();
}

void LerpCamera3d::SwitchToDefaultOverview()
{
    SwitchToDefault(overview, fittedOverview, 1.0f);
}

void LerpCamera3d::SwitchToDefaultDetail()
{
    SwitchToDefault(detail, fittedDetail, 0.0f);
}

// One frame of player control: zoom first, then pan from a single source, in the order drag, keys,
// window edge, glide. Answers whether the view was worked on, which a drag held still also counts
// as.
bool LerpCamera3d::InteractiveStep(float dt, bool focused)
{
    const bool blocked = AllowCameraInteraction();
    const eng::Engine& engine = GetEntity().GetScene().GetEngine();
    const eng::Vector2 panBefore = pan;
    const float zoomBefore = zoom;
    bool moved = false;
    bool anchored = false;
    std::optional<eng::Vector3> pointer_before;
    if (enableMapZoom) {
        float axis = 0.0f;
        if (focused && !blocked)
            axis = engine.GetInput().WheelDelta().y * static_cast<float>(App::sharedSettings().invertScrolling);
        // Keys add to the wheel and work even with the pointer over the interface. A positive axis
        // moves towards the overview.
        if (focused && GetKeyboardZoomDirection() != 0.0f) axis += GetKeyboardZoomDirection() * keyboardZoomSpeed;
        zoomTarget = std::clamp(
            zoomTarget + axis * (axis > 0.0f ? zoomOutSpeed : zoomInSpeed) * dt, zoomDetailLimit, zoomOverviewLimit);
        // The zoom may overshoot 0 to 1 as far as its limits, then springs back. A timer value of
        // 0 means not started; it counts down only in frames without zoom input, and when it runs
        // out the target returns into the range, for instance from 1.1 to 1.
        if (zoom < 0.0f || zoom > 1.0f) {
            if (zoomClampTimer == 0.0f)
                zoomClampTimer = zoom > 0.0f ? zoomClampTimerOverview : zoomClampTimerDetail;
            else if (axis == 0.0f) {
                zoomClampTimer -= dt;
                if (zoomClampTimer <= 0.0f) {
                    zoomClampTimer = 0.0f;
                    zoomTarget = std::clamp(zoomTarget, 0.0f, 1.0f);
                }
            }
        }
        const float d = zoomTarget - zoom;
        if (d > kZoomDeadBand || d < -kZoomDeadBand) {
            eng::Vector3 before;
            // Taken before the zoom changes, since the same pointer position meets another map
            // point afterwards.
            if (RayCast(before)) pointer_before = before;
            // The cap at 1 stops a long frame from shooting past the target: a spring of 10 covers
            // 16% of the way in 0.016 seconds, and exactly all of it in 0.2.
            zoom += d * std::min(1.0f, zoomSpring * dt);
            // The allowed pan changes with the zoom, so it is limited anew before the pose is
            // applied; the ray below then sees the camera already zoomed.
            pan = ClampPan(pan.x, pan.y);
            ApplyPose();
            moved = true;
            eng::Vector3 after;
            // If the pointer was over x = 10 and is now over 12, the pan shifts by -2. During a
            // drag this is left out, because the drag below pulls the grabbed point back itself.
            if (!trackMouse && pointer_before && RayCast(after)) {
                // The map point under the pointer stays under it while zooming.
                pan = ClampPan(pan.x + pointer_before->x - after.x, pan.y + pointer_before->y - after.y);
                anchored = true;
            }
        }
    }
    bool panned = false;
    if (enableMapPan) {
        eng::Vector2 dir;
        if (trackMouse) {
            eng::Vector3 point;
            if (pointer_before)
                point = *pointer_before;
            else
                RayCast(point);
            // How far the grabbed point is from the pointer: with panGoal at zero, a point grabbed
            // at x = 5 and a pointer now over 3 give 2, and panning by 2 brings 5 under the
            // pointer again. It is also kept as momentum, so letting go carries on the motion.
            const eng::Vector2 m = trackMouseAnchor - panGoal - eng::Vector2 { point.x, point.y };
            panMomentum = m;
            eng::Vector2 step = m * (panSpeed * dt);
            // A step longer than the remaining way would swing past the grabbed point in a slow
            // frame, so it is cut to that way.
            if (eng::Vector2::Dot(step, step) > eng::Vector2::Dot(m, m)) step = m;
            pan = ClampPan(pan.x + step.x, pan.y + step.y);
            panned = true;
        } else if (focused && GetKeyboardPanDirection(dir)) {
            // Scaled with the map, so that panning covers the same share of a large map as of a
            // small one. The momentum stays set, and the view glides on once the keys are
            // released.
            panMomentum = dir * (keyboardPanSpeed * sceneScale);
            pan = ClampPan(pan.x + panMomentum.x * panSpeed * dt, pan.y + panMomentum.y * panSpeed * dt);
            panned = true;
        } else if (focused && !blocked && GetHotCornerPanDirection(dir)) {
            panMomentum = dir * (hotcornerPanSpeed * sceneScale);
            pan = ClampPan(pan.x + panMomentum.x * panSpeed * dt, pan.y + panMomentum.y * panSpeed * dt);
            // Compares squared lengths, hence sceneScale twice; the glide then ends at the same
            // apparent speed on maps of any size.
            panned = true;
        } else if (eng::Vector2::Dot(panMomentum, panMomentum) > kMomentumEpsilon * sceneScale * sceneScale) {
            // Raising the decay to the frame time makes the glide independent of the frame rate: a
            // decay of 0.25 leaves half the momentum after half a second, however many frames that
            // took.
            panMomentum = panMomentum * std::pow(panDecay, dt);
            pan = ClampPan(pan.x + panMomentum.x * panSpeed * dt, pan.y + panMomentum.y * panSpeed * dt);
            panned = true;
        }
    }
    // The zoom's correction and the pan are written to the camera together, before the listeners
    // hear of the change.
    if (panned || anchored) ApplyPose();
    moved = moved || panned;
    if (moved) {
        // A click on the map holds the pointer still: only a step that moved the view is the player's move.
        if (pan.x != panBefore.x || pan.y != panBefore.y || zoom != zoomBefore) ++interactionGeneration;
        InvokeChangeListeners();
    }
    return moved;
}

void LerpCamera3d::OnFirstFrame()
{
    // A camera set earlier, as AddDesktopMapCamera does, is kept; otherwise the one on the same
    // entity serves. The view opens on the overview.
    if (cam.Get() == nullptr) cam = GetEntity().Get<eng::Camera>();
    zoom = 1.0f;
    pan = {};
    ApplyPose();
}

void LerpCamera3d::OnFrame()
{
    // While waypoints remain, the flight owns the frame and no player input is read.
    if (!waypoints.empty()) {
        UpdateAnimation();
        // A flight ends at rest: the glide of a drag before it would carry the view off where it arrived.
        panMomentum = {};
        return;
    }
    InteractiveStep(eng::Time::deltaTime(), true);
}

void LerpCamera3d::InterpolateAnimation(const Waypoint& from, const Waypoint& to, float t)
{
    const float tc = std::clamp(t, 0.0f, 1.0f);
    // The target moves with the zoom so that no spring is left over when the flight ends, and the
    // zoom is set before ClampPan because the limits depend on it. From zoom 1 to 0 at t = 0.25
    // both stand at 0.75.
    zoom = zoomTarget = from.zoom + tc * (to.zoom - from.zoom);
    const eng::Vector2 at = from.position + (to.position - from.position) * tc;
    pan = ClampPan(at.x, at.y);
    ApplyPose();
}

GameCamera::Waypoint LerpCamera3d::MakeWaypoint(float speed) const
{
    // Takes the zoom being headed for, so a waypoint made in the middle of a zoom holds its end
    // and not a passing value.
    return Waypoint(pan, zoomTarget, speed);
}

// Finds where the middle of the unpanned view meets the map at `zoomTo`, and pans by the
// difference: a target of (30, 10) and a middle of (5, -2) give (25, 12). The pan is not limited
// here; InterpolateAnimation does that on the way.
GameCamera::Waypoint LerpCamera3d::WaypointTo(eng::Vector2 mapPoint, float zoomTo, float speed) const
{
    const Preset pose = Interpolate(detail, overview, zoomTo);
    eng::Vector3 middle;
    const eng::Quaternion rotation = LookRotation(pose.lookat - pose.position, { 0.0f, 1.0f, 0.0f });
    if (!RayCast(eng::Ray(pose.position, rotation * eng::Vector3 { 0.0f, 0.0f, 1.0f }), middle)) middle = pose.lookat;
    return Waypoint({ mapPoint.x - middle.x, mapPoint.y - middle.y }, zoomTo, speed);
}

GameCamera::Outcome LerpCamera3d::TouchBegin(korvun::engine::TouchEvent&)
{
    if (!enableMapPan) return Outcome::Ignored;
    eng::Vector3 point;
    // A drag begins only where the pointer meets the map, and the point it meets becomes the
    // anchor. The panning itself happens in InteractiveStep, so TouchMove merely keeps the claim.
    trackMouse = RayCast(point);
    trackMouseAnchor = { point.x, point.y };
    return trackMouse ? Outcome::Claim : Outcome::Ignored;
}

GameCamera::Outcome LerpCamera3d::TouchMove(korvun::engine::TouchEvent&)
{
    return enableMapPan && trackMouse ? Outcome::Claim : Outcome::Ignored;
}

void LerpCamera3d::TouchEnd(korvun::engine::TouchEvent& touch)
{
    // The momentum is left alone, so the next InteractiveStep turns the drag's last pull into a
    // glide.
    trackMouse = false;
    GameCamera::TouchEnd(touch);
}

void LerpCamera3d::SetupButtonEvents(ButtonEvents& events)
{
    // Lets go of the previous listener first, so that the camera is not left registered with two
    // of them.
    ForgetButtonEvents();
    buttonEvents = events;
    // Held keys are read each frame; listening makes the listener track them and leaves the press to others.
    for (const auto* idents : { &kPanKeys[0], &kZoomKeys[0] }) {
        // The loop sees only pointers to the first keys, so the length of each list is found by
        // comparing addresses; a further list needs its own case here.
        const size_t count = idents == &kPanKeys[0] ? std::size(kPanKeys) : std::size(kZoomKeys);
        for (size_t i = 0; i < count; ++i)
            events.RegisterKeyDown(ButtonEvent::Get(idents[i]),
                { this, "held camera key", [](const ButtonEvents::Key&) { return true; } });
    }
}

// May be called with no listener set, or twice. The handler is named by the same owner and label
// as in SetupButtonEvents, so change them in both places.
void LerpCamera3d::ForgetButtonEvents()
{
    ButtonEvents* events = buttonEvents.Get();
    buttonEvents = nullptr;
    if (events != nullptr) events->Remove({ this, "held camera key", [](const ButtonEvents::Key&) { return true; } });
}

void LerpCamera3d::OnDestroyed()
{
    // The handlers were registered with `this` as their owner, so they must be gone before the
    // camera is.
    ForgetButtonEvents();
}

void LerpCamera3d::Reflect(eng::Fields& f)
{
    // The fitted presets, sceneScale and the pan insets are not added below, since FitTo works
    // them out for the scene at hand.
    GameCamera::Reflect(f);
    f.Add("overview", overview);
    f.Add("detail", detail);
    f.Add("fovSwoop", fovSwoop);
    f.Add("zoomDetailLimit", zoomDetailLimit);
    f.Add("zoomOverviewLimit", zoomOverviewLimit);
    f.Add("zoomInSpeed", zoomInSpeed);
    f.Add("zoomOutSpeed", zoomOutSpeed);
    f.Add("zoomSpring", zoomSpring);
    f.Add("panDecay", panDecay);
    f.Add("panSpeed", panSpeed);
    f.Add("keyboardPanSpeed", keyboardPanSpeed);
    f.Add("hotcornerPanSpeed", hotcornerPanSpeed);
    f.Add("hotCornerDelay", hotCornerDelay);
}

LerpCamera3d& AddDesktopMapCamera(WorldController& world, eng::Camera& sceneCamera, float margin)
{
    // Calling again for the same scene camera returns the existing controller as it is, without a
    // new fit, even with another margin.
    LerpCamera3d* camera = sceneCamera.GetEntity().Get<LerpCamera3d>();
    if (camera != nullptr) return *camera;
    camera = &sceneCamera.GetEntity().Add<LerpCamera3d>();
    // Set before FitTo, whose footprints read the aspect from this camera.
    camera->cam = sceneCamera;
    // Bounds given by the scene are kept as they are; only those worked out from the zones may
    // grow to the view's shape.
    const bool scene_bounds = world.meta != nullptr && world.meta->cameraBounds.width > 0.0f;
    eng::Rect bounds = world.meta != nullptr ? world.meta->CameraBounds(world.zones, margin) : eng::Rect {};
    if (bounds.width > 0.0f && bounds.height > 0.0f) camera->FitTo(bounds, sceneCamera, !scene_bounds);
    // FitTo widens a copy of its own, so this size is that of the bounds before any widening; it
    // is zero without world data.
    camera->SetWorldSize({ bounds.width, bounds.height });
    return *camera;
}

} // namespace korvun::game
