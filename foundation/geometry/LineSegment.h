#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

namespace korvun::engine {

/// A straight piece of a border between two world points.
class LineSegment : public Serializable {
public:
    LineSegment() = default;
    LineSegment(eng::Vector2 start, eng::Vector2 end)
        : a(start)
        , b(end)
    {
    }

    /// a for 0, b for 1; any other index logs an error and answers a.
    eng::Vector2 operator[](int index) const;
    float Length() const { return (b - a).Magnitude(); }
    float LengthSq() const
    {
        const eng::Vector2 d = b - a;
        return d.x * d.x + d.y * d.y;
    }
    /// b - a, not normalised.
    eng::Vector2 Direction() const { return b - a; }
    eng::Vector2 Nearest(eng::Vector2 point) const;

    void Serialize(Context& context, Phase phase) override;

    eng::Vector2 a;
    eng::Vector2 b;
};

/// Base of the answers of crossing tests.
class Intersection {
public:
    virtual ~Intersection() = default;
};

/// Where a segment crosses an outline: the world point and the crossed edge's two point indices (b follows a
/// around the loop).
class LineIntersectsPolygon : public Intersection {
public:
    eng::Vector2 location;
    int a = 0;
    int b = 0;
};

} // namespace korvun::engine
