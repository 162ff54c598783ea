#pragma once

#include "eng/core/Math.h"

namespace korvun::game {

/// What the in-game windows ask of the map camera: lock its panning and zooming while they are open, and zoom
/// it out over the map when they show. The map camera answers it once it joins the game screen.
class IWindowCamera {
public:
    virtual ~IWindowCamera() = default;
    /// Locks (true) or unlocks panning and zooming together.
    virtual void LockInteraction(bool locked) = 0;
    /// 0 fully zoomed in, 1 fully out.
    virtual float GetZoom() const = 0;
    /// Moves to a waypoint at a world point with a zoom, at a speed.
    virtual void AnimateTo(eng::Vector2 position, float zoom, float speed) = 0;
};

} // namespace korvun::game
