#pragma once

#include "eng/core/Fields.h"
#include "eng/core/Math.h"

#include <vector>

namespace korvun::game {

/// Axis-aligned bounds of an outline in world units.
struct OutlineBounds {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    /// Left and bottom edges inclusive, right and top exclusive.
    bool Holds(eng::Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
};

/// A zone's outline as stored with the level: a closed loop of points in world coordinates.
struct ZoneOutline {
    void Reflect(eng::Fields& f) { f.Add("points", points); }

    OutlineBounds Bounds() const;
    /// Even-odd containment of the point in the loop scaled about the origin by `scale`.
    bool Contains(eng::Vector2 p, float scale = 1.0f) const;
    /// The nearest point of the loop's edges.
    eng::Vector2 NearestPointOnBorder(eng::Vector2 p) const;
    void Stretch(eng::Vector2 factors);

    std::vector<eng::Vector2> points;
};

/// One straight piece of a shared border.
struct LineSegment {
    void Reflect(eng::Fields& f)
    {
        f.Add("a", a);
        f.Add("b", b);
    }
    float Length() const;
    eng::Vector2 NearestPoint(eng::Vector2 p) const;
    eng::Vector2 a;
    eng::Vector2 b;
};

} // namespace korvun::game
