#pragma once

#include "eng/core/Math.h"

namespace eng {
class Entity;
class UiRect;
} // namespace eng

namespace korvun::engine {

/// Where code puts interface elements. Layout places an element by its anchors and anchored position, so an
/// element with a rectangle is moved through those, never through its transform alone.
struct RectPlacement {
    /// Puts the element's pivot at a point of its parent rectangle's local space.
    static void PlaceLocally(eng::Entity& element, const eng::UiRect& parent, eng::Vector2 at);
    /// Puts the element's pivot at a world (interface) point.
    static void PlaceAt(eng::Entity& element, eng::Vector2 world);
};

} // namespace korvun::engine
