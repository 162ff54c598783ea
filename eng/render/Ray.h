#pragma once

#include "eng/core/Math.h"

namespace eng {

/// A half line: every origin + direction * t for t >= 0; the direction is of unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction { 0.0f, 0.0f, 1.0f };

    Ray() = default;
    Ray(Vector3 ray_origin, Vector3 ray_direction)
        : origin(ray_origin)
        , direction(ray_direction.Normalized())
    {
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace eng
