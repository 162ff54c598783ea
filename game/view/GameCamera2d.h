#pragma once

#include "game/view/GameCamera.h"

#include "game/app/settings/ButtonEvents.h"

#include "foundation/core/TimeSeries.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <array>
#include <optional>
#include <utility>

namespace eng {
class UiRect;
}

namespace korvun::game {

/// The phone layout's map camera: an orthographic camera whose zoom limits follow from the world's size and the
/// part of the screen the interface leaves to the map. One finger pans (and flings when lifted), two pinch to
/// zoom, and the view never leaves the world. In a desktop window the mouse drags as a finger, the wheel zooms
/// about the pointer and the camera keys pan and zoom while held.
class GameCamera2d : public GameCamera {
    ENG_SCRIPT(GameCamera2d, 0)

public:
    /// Share of the full-zoom-out height seen at full zoom-in.
    static constexpr float kMinZoomShare = 0.4334f;
    /// Momentum components within this of zero stop the fling.
    static constexpr float kMomentumFloor = 0.01f;

    // ---- Touches ----
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;

    // ---- The camera ----
    float GetZoom() const override;
    /// Sets the orthographic size for a zoom of 0 (in) to 1 (out), within the limits.
    void SetZoom(float zoom);
    void InterpolateAnimation(const Waypoint& from, const Waypoint& to, float t) override;
    Waypoint MakeWaypoint(float speed) const override;
    void SetWorldSize(eng::Vector2 size) override;
    /// Keeps the listener so the camera keys pan and zoom while held.
    void SetupButtonEvents(ButtonEvents& events) override;

    /// Moves the camera by delta (or to it, with setPosition), kept inside the hinterland bounds around
    /// `center`, or, with a `clearArea`, as far as brings the clear part of the view to the map's edges; whether
    /// the position changed.
    bool Translate(eng::Vector2 delta, bool setPosition);
    /// An interface rectangle's size and centre on the map; the whole screen for none.
    std::pair<eng::Vector2, eng::Vector2> GetSize(const eng::UiRect* rect) const;
    /// Its corners on the map: bottom-left, top-left, top-right, bottom-right.
    std::array<eng::Vector2, 4> GetCorners(const eng::UiRect* rect) const;
    /// The gesture's screen point: the midpoint of two touches, the one touch, or (0, 0).
    eng::Vector2 GetAnchor() const;
    /// How far the camera may stray from `center` along each axis at the present zoom.
    eng::Vector2 GetHinterlandBounds() const;
    /// The zoom limits that fit the stretched world into the viewport, and the centre to clamp around.
    void ComputeZoomLimits();
    /// The map point under a screen point.
    eng::Vector2 ScreenToWorld(eng::Vector2 screen) const;
    /// The screen point of a map point: what anchored interface objects and arrows follow.
    eng::Vector2 WorldToScreen(eng::Vector2 world) const;

    float rangeZoom() const { return maxZoom - minZoom; }
    float scale() const { return 301.0f / OrthographicSize(); }
    float vertExtent() const { return OrthographicSize(); }
    float horzExtent() const;

    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::UiRect> viewport; ///< Where on the screen the map shows.
    eng::Handle<eng::UiRect> fullscreen; ///< The whole screen.
    /// The part of the viewport no strip of the interface covers; none: the viewport. Its edges may travel to the
    /// map's at every zoom, full zoom-out included, so every zone can be brought clear of the interface.
    eng::Handle<eng::UiRect> clearArea;
    eng::Vector2 anchor;
    std::optional<korvun::engine::TouchEvent> a;
    std::optional<korvun::engine::TouchEvent> b;
    float minZoom = 0.0f; ///< Orthographic half-height fully zoomed in.
    float maxZoom = 5.0f; ///< Fully zoomed out; the scene's value is replaced by the computed one.
    float aspectRatio = 1.0f;
    float autoZoomOut = 0.9f;
    float autoZoomIn = 0.0f;
    float autoZoomAcceleration = 0.9f;
    eng::Vector2 center;
    float panSpeed = 0.9f;
    float panDecay = 0.9f;
    eng::Vector2 panMomentum;
    korvun::engine::TimeSeries displacements { 10, 0.15f };
    eng::Vector2 effectiveWorldsize;
    /// World size of the viewport at full zoom-out: the map fits in it (computed).
    eng::Vector2 effectiveMapsize;
    /// Camera keys: screen heights panned per second, and the zoom range crossed per second.
    float keyPanSpeed = 0.8f;
    float keyZoomSpeed = 0.8f;
    /// Share of the zoom range one notch of the mouse wheel crosses.
    float wheelZoomStep = 0.1f;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    ButtonEvents::ButtonCallback HeldKeyCallback();
    void ForgetButtonEvents();
    float OrthographicSize() const;
    void SetOrthographicSize(float size);
    eng::Vector2 Position() const;
    /// Zooms to the size while the map point under the screen point stays put; whether the size changed.
    bool ZoomAbout(eng::Vector2 screenPoint, float size);
    /// The touch's movement on the map since its last sample.
    eng::Vector2 WorldMovement(const korvun::engine::TouchEvent& touch) const;
    void GestureUpdate();
    /// Wheel and camera keys of a desktop window; whether the camera changed. The wheel over an interface panel
    /// is the panel's, as a drag begun there is.
    bool WindowInput();
    static bool MouseOverInterface();

    eng::Handle<ButtonEvents> m_keys;
    bool m_limits_waiting = false; ///< The viewport was not laid out yet: the limits are computed on a frame.
};

} // namespace korvun::game
