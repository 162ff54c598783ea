#pragma once

#include "foundation/geometry/EventHandler.h"
#include "foundation/geometry/Stretchable.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Camera;
class Fields;
class Transform;
} // namespace eng

namespace korvun::game {

class ButtonEvents;

/// The base of the map cameras: it takes touches, knows the world's size, can be locked against panning and
/// zooming, plays queued camera moves (waypoints), tells its listeners of every change and stretches the
/// registered map objects once to suit the screen's aspect.
class GameCamera : public korvun::engine::EventHandler {
public:
    /// A camera pose to move to: `speed` is the share of the move done per second.
    struct Waypoint {
        Waypoint() = default;
        Waypoint(eng::Vector2 at, float zoomTo, float moveSpeed)
            : zoom(zoomTo)
            , position(at)
            , speed(moveSpeed)
        {
        }

        float zoom = 0.0f; ///< 0 fully zoomed in, 1 fully out.
        eng::Vector2 position;
        float speed = 1.0f;
        std::function<void(Waypoint&)> begin; ///< Called with the pose the move starts from.
        std::function<void(Waypoint&)> arrive; ///< Called with the waypoint itself on arrival.
        std::any data; ///< The caller's own.
    };

    /// Stretches a transform's x and y scale, keeping its z.
    class StretchableTransform : public korvun::engine::Stretchable {
    public:
        explicit StretchableTransform(eng::Transform& transform);
        void Stretch(eng::Vector2 stretch) override;

    private:
        eng::Handle<eng::Transform> m_transform;
    };

    using ChangeListener = std::function<void(GameCamera&)>;
    using ListenerId = uint64_t;

    /// Zoom: 0 fully zoomed in, 1 fully out.
    virtual float GetZoom() const = 0;
    /// Places the camera at the share t of the way between two poses.
    virtual void InterpolateAnimation(const Waypoint& from, const Waypoint& to, float t) = 0;
    /// The camera's pose now, to move at that speed.
    virtual Waypoint MakeWaypoint(float speed) const = 0;
    /// A pose that centres the view on a map point at a zoom; a camera whose waypoints are map points (the
    /// phone's) takes the point as it is.
    virtual Waypoint WaypointTo(eng::Vector2 mapPoint, float zoomTo, float speed) const
    {
        return Waypoint(mapPoint, zoomTo, speed);
    }
    /// Moves to the goal from the pose now; the goal's `begin` is not called.
    virtual void Animate(Waypoint goal);
    /// Moves through the waypoints in order from the pose now.
    virtual void Animate(std::deque<Waypoint> queue);
    /// Moves to the pose now: stops a move under way.
    void Animate(float speed) { Animate(MakeWaypoint(speed)); }
    virtual void SetWorldSize(eng::Vector2 size) { worldsize = size; }
    /// The desktop camera takes its key bindings here; the base takes none.
    virtual void SetupButtonEvents(ButtonEvents& events) { static_cast<void>(events); }

    /// The screen in pixels.
    static eng::Vector2 screensize();
    void LockInteraction(bool isLocked) { enableMapPan = enableMapZoom = !isLocked; }
    /// Locking first moves the camera fully out over the map's centre.
    void LockZoom(bool isLocked);

    /// Listeners are called in the order they were added, with this camera, after every change.
    ListenerId AddChangeListener(ChangeListener listener);
    bool RemoveChangeListener(ListenerId id);
    bool HasChangeListener(ListenerId id) const;
    void InvokeChangeListeners();

    void RegisterStretchable(std::shared_ptr<korvun::engine::Stretchable> stretchable);
    void RegisterStretchable(eng::Transform& transform);
    /// Stretches every registered object by `stretch`; meant to run once.
    void DoStretch();

    /// One step of the queued move; the derived camera calls it each frame while waypoints are queued.
    void UpdateAnimation();
    bool IsAnimating() const { return !waypoints.empty(); }

    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::Camera> cam;
    eng::Vector2 worldsize { 1920.0f, 1080.0f };
    std::vector<std::shared_ptr<korvun::engine::Stretchable>> stretchables;
    bool didStretch = false;
    eng::Vector2 stretch { 1.0f, 1.0f };
    uint32_t interactionGeneration = 0; ///< Raised by each pan or zoom step a gesture makes.
    bool enableMapZoom = true;
    bool enableMapPan = true;
    std::deque<Waypoint> waypoints;
    float animationTime = 0.0f; ///< Progress towards the head of the queue, 0 to 1.
    Waypoint animationSource;

private:
    struct Listener {
        ListenerId id = 0;
        ChangeListener callback;
    };
    std::vector<Listener> m_listeners;
    ListenerId m_next_listener = 1;
};

} // namespace korvun::game
