#pragma once

#include "eng/core/Math.h"

namespace korvun::engine {

/// Five points of a shape on screen that a tutorial popup or an arrow can point at: the middles of its
/// bounding box's sides and its centre.
struct UIAnchors {
    eng::Vector3 top;
    eng::Vector3 right;
    eng::Vector3 bottom;
    eng::Vector3 left;
    eng::Vector3 center;

    bool operator==(const UIAnchors&) const = default;
};

} // namespace korvun::engine
