#pragma once

#include "eng/core/Math.h"

#include <functional>

namespace eng {
class UiRect;
}

namespace korvun::engine {

/// Five points of a shape on screen that a tutorial popup, a cloak or an arrow can point at: the middles of its
/// bounding box's sides and its centre.
struct UIAnchors {
    eng::Vector3 top;
    eng::Vector3 right;
    eng::Vector3 bottom;
    eng::Vector3 left;
    eng::Vector3 center;

    bool operator==(const UIAnchors&) const = default;

    /// The box's five points, each passed through the transform (top, right, bottom, left, centre in turn).
    static UIAnchors FromRect(eng::Rect box, const std::function<eng::Vector3(eng::Vector3)>& transform);
    /// An interface element's box, from its bottom-left and top-right corners in world space (x and y only).
    static UIAnchors FromElement(const eng::UiRect& element);

    float width() const;
    float height() const;
    eng::Vector2 size() const { return { width(), height() }; }
    /// Strictly inside the box grown by `inset` on every side (a negative inset shrinks it).
    bool Contains(eng::Vector2 point, float inset = 0.0f) const;
};

} // namespace korvun::engine
