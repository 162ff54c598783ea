/*
 * Turns a list of points into a curve function or a length.
 */
#include "game/view/PathRouteExtensions.h"

#include "foundation/core/Utils.h"

#include <memory>

namespace korvun::engine {

std::function<eng::Vector2(float)> PathRouteExtensions::Smooth(std::vector<eng::Vector2> points)
{
    // The returned function shares ownership of the points, so it and its copies stay valid after
    // the caller's route is gone.
    auto kept = std::make_shared<const std::vector<eng::Vector2>>(std::move(points));
    return [kept](float t) { return Utils::MidPointCubicCurve(std::span<const eng::Vector2>(*kept), t, false); };
}

float PathRouteExtensions::ComputeLength(std::span<const eng::Vector2> points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += eng::Vector2::Distance(points[i - 1], points[i]);
    return length;
}

} // namespace korvun::engine
