#pragma once

#include "foundation/core/Utils.h"
#include "foundation/geometry/SvgPolygon.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace geometry_test {

using eng::Vector2;
using korvun::engine::SvgPolygon;

/// The committed shape file of three zones on a 400 x 300 map (see tests/fixtures/shapes/zones.svg).
inline std::string ZonesFixturePath()
{
    return (std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "shapes" / "zones.svg").string();
}

inline const Vector2 kZonesWorldSize { 400.0f, 300.0f };

/// The fixture's polygons by ident; fails the test when the file does not import.
inline SvgPolygon::List ImportZones()
{
    const auto shapes = SvgPolygon::ParseFromFile(ZonesFixturePath(), kZonesWorldSize);
    EXPECT_FALSE(shapes.HasError()) << shapes.ErrorText();
    return shapes.GetValue();
}

inline std::shared_ptr<SvgPolygon> Find(const SvgPolygon::List& shapes, const std::string& ident)
{
    for (const auto& shape : shapes)
        if (shape->ident == ident) return shape;
    ADD_FAILURE() << "no shape " << ident;
    return std::make_shared<SvgPolygon>();
}

/// World points of a polygon.
inline std::vector<Vector2> WorldPoints(const SvgPolygon& polygon)
{
    std::vector<Vector2> points;
    for (const Vector2& p : polygon.coordinates)
        points.push_back(p + polygon.position);
    return points;
}

/// Shoelace area, positive for a counter-clockwise loop.
inline double SignedArea(const std::vector<Vector2>& points)
{
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i];
        const Vector2 q = points[(i + 1) % points.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return twice / 2.0;
}

/// No two edges that are not neighbours on the loop touch or cross.
inline bool IsSimple(const std::vector<Vector2>& points)
{
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (korvun::Utils::LineSegmentIntersection(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return false;
        }
    return true;
}

} // namespace geometry_test
