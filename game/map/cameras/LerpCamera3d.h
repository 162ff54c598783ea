#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/view/GameCamera.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <array>
#include <optional>
#include <string_view>

namespace eng {
class Camera;
class UiRect;
struct Ray;
} // namespace eng

namespace korvun::game {

class WorldController;

/// The desktop map's perspective camera. Its state is one zoom between two poses, detail (0) and overview (1),
/// and a pan offset: zooming swoops from a steep close-up to a wide tilted view, panning shifts the camera
/// sideways within bounds that shrink to nothing at the overview. The wheel and two keys zoom; dragging the map,
/// four keys and the screen's edges pan, and a released drag or key glides out. Besides the pan insets the view
/// never shows past the scene's camera bounds at any zoom: the overview is fitted inside them and every pan is
/// kept where the view's footprint on the map stays within them. Where the game's interface covers part of the
/// screen (`viewport` names the part it leaves clear), what it covers may look past the bounds: at every zoom, the
/// overview included, the clear part of the view may travel to the bounds' edges, so every zone can be brought
/// clear of the interface.
class LerpCamera3d : public GameCamera {
    ENG_SCRIPT(LerpCamera3d, 0)

public:
    /// A camera pose: where it stands, the point it looks at and its vertical field of view.
    struct Preset {
        void Reflect(eng::Fields& f);
        /// Stands the camera at the pose, looking at its point with world up (0, 1, 0), then moved by the pan.
        void Apply(eng::Camera& camera, eng::Vector3 pan) const;

        eng::Vector3 position;
        eng::Vector3 lookat;
        float fov = 60.0f;
    };
    static const Preset& defaultOverview();
    static const Preset& defaultDetail();
    static constexpr float kMomentumEpsilon = 0.01f;
    static constexpr float kZoomDeadBand = 0.01f;

    LerpCamera3d();
    ~LerpCamera3d() override;

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    float GetZoom() const override { return zoom; }
    void InterpolateAnimation(const Waypoint& from, const Waypoint& to, float t) override;
    Waypoint MakeWaypoint(float speed) const override;
    /// The pan that puts the map point in the middle of the view at that zoom (kept inside the bounds).
    Waypoint WaypointTo(eng::Vector2 mapPoint, float zoomTo, float speed) const override;
    void SetWorldSize(eng::Vector2 size) override { worldsize = size; }
    void SetupButtonEvents(ButtonEvents& events) override;

    /// The blend of two poses at t: the position unclamped (an overshooting zoom goes past the poses), the
    /// look-at point clamped and the field of view by the swoop.
    Preset Interpolate(const Preset& a, const Preset& b, float t) const;
    /// The pan inside the insets of the zoom now, and inside the camera bounds; NaN components become 0.
    eng::Vector2 ClampPan(float x, float y) const;
    /// Where the ray through the pointer (or a screen point) meets the map plane z = 0, in front of the camera.
    bool RayCast(eng::Vector3& point) const;
    bool RayCast(const eng::Ray& ray, eng::Vector3& point) const;
    float GetKeyboardZoomDirection() const;
    bool GetKeyboardPanDirection(eng::Vector2& dir) const;
    bool GetHotCornerPanDirection(eng::Vector2& dir);
    /// True when the pointer is over an interface element that blocks the map.
    bool AllowCameraInteraction() const;
    void ComputeZoomLimits() { }

    /// Fits the poses to a scene: the overview (at its farthest overshoot) sees as much of the bounds as fits in
    /// them from the scene camera's tilt, the detail pose comes as close as the default detail does, and the pan
    /// insets reach the bounds' edges close in. The bounds stay the camera's limits from then on; bounds the
    /// scene did not give are widened to the view's shape first.
    void FitTo(eng::Rect bounds, const eng::Camera& sceneCamera, bool widenToView = false);
    /// The corners of the map the camera sees at a zoom and pan (bottom left, top left, top right, bottom right)
    /// through a part of the screen (fractions of its width and height; the whole screen by default); none when a
    /// corner sees past the horizon.
    std::optional<std::array<eng::Vector2, 4>> Footprint(
        float at, eng::Vector2 panAt, eng::Rect through = { 0.0f, 0.0f, 1.0f, 1.0f }) const;
    /// The part of the screen the map is seen in, clear of the interface (`viewport`), as fractions of the screen;
    /// none without an interface over the map.
    std::optional<eng::Rect> ClearArea() const;
    /// Applies the blend at the zoom now with the pan, as each frame does, and shows its look-at point and field of
    /// view in `lookat` and `fov`.
    void ApplyPose();

    /// Authoring: the camera's place and field of view now, looking at `lookat`, become the overview pose (zoom 1)
    /// or the detail pose (zoom 0), which the camera then holds.
    void RecordOverview();
    void RecordDetail();
    /// Authoring: the overview or detail pose goes back to the default one as this map fits it, which the camera
    /// then holds, and `lookat` and `fov` show it.
    void SwitchToDefaultOverview();
    void SwitchToDefaultDetail();
    /// One frame of the interactive step with this frame time; whether the camera moved.
    bool InteractiveStep(float dt, bool focused);

    void Reflect(eng::Fields& f) override;

    eng::Handle<ButtonEvents> buttonEvents;
    Preset overview;
    Preset detail;
    /// The default poses as the map's bounds fit them (the defaults themselves before a fit).
    Preset fittedOverview;
    Preset fittedDetail;
    float fovSwoop = 1.0f;
    Preset interpolated;
    /// What the pose now looks at and its field of view, for the authoring tools.
    eng::Vector3 lookat;
    float fov = 60.0f;
    float zoom = 1.0f;
    float zoomTarget = 1.0f;
    float zoomDetailLimit = -0.05f;
    float zoomOverviewLimit = 1.25f;
    float zoomClampTimer = 0.0f;
    float zoomClampTimerDetail = 0.25f;
    float zoomClampTimerOverview = 0.25f;
    float zoomInSpeed = 23.0f;
    float zoomOutSpeed = 23.0f;
    float zoomSpring = 10.0f;
    float keyboardZoomSpeed = 0.25f;
    eng::Vector2 panGoal;
    float panDecay = 0.95f;
    float panSpeed = 10.0f;
    eng::Vector2 panMomentum;
    std::array<float, 4> panDetailInsets { 5.0f, 7.0f, 3.5f, 7.0f }; ///< top, right, bottom, left
    float keyboardPanSpeed = 0.5f;
    float hotcornerPanSpeed = 0.5f;
    float hotCornerDelay = 0.25f;
    float hotCornerTimer = 0.25f;
    eng::Vector2 pan;
    eng::Vector2 trackMouseAnchor;
    bool trackMouse = false;
    /// The map the view must stay inside; none keeps the insets alone.
    std::optional<eng::Rect> cameraBounds;
    /// The interface rectangle of the screen part the map is seen in, clear of the interface's strips; none: the
    /// whole screen, with no interface over the map.
    eng::Handle<eng::UiRect> viewport;
    /// Scene units per unit of the default poses (pan speeds and insets are in those units).
    float sceneScale = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    float Aspect() const;
    void Record(Preset& pose, float zoomAt, std::string_view said);
    void SwitchToDefault(Preset& pose, const Preset& fitted, float zoomAt);
    eng::Vector2 PointerPosition() const;
    void ForgetButtonEvents();
};

/// The desktop map's camera on the scene's camera, fitted to the scene's camera bounds (the zones' box widened
/// by `margin` when the scene gives none), made once.
LerpCamera3d& AddDesktopMapCamera(WorldController& world, eng::Camera& sceneCamera, float margin);

} // namespace korvun::game
