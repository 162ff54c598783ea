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
    /// The rectangle the element is laid out in; none for a root.
    static const eng::UiRect* ParentOf(const eng::UiRect& element);

    /// Where a panel parks clear of the screen's top and bottom bands, in its parent's local space: its top edge
    /// on the top band's bottom edge, or its bottom edge on the bottom band's top edge (x 0).
    struct BandAnchors {
        eng::Vector2 top;
        eng::Vector2 bottom;
    };
    /// Lays the panel out first, so the sizes are final; a missing band leaves its anchor at `previous`'s.
    static BandAnchors AnchorsBetweenBands(
        eng::UiRect& panel, const eng::UiRect* topBand, const eng::UiRect* bottomBand, BandAnchors previous);
};

} // namespace korvun::engine
