/*
 * Keeps the two triangle slots of a mesh edge and answers questions about its direction and planar
 * crossings.
 */
#include "foundation/geometry/Edge.h"
#include "foundation/core/Utils.h"

namespace korvun::engine {

eng::Vector3 Edge::normalized() const
{
    const eng::Vector3 d = p[1]->position - p[0]->position;
    const float length = d.Magnitude();
    return length > 0.00001f ? d / length : eng::Vector3 {};
}

bool Edge::AddTriangle(const TriangleRef& triangle)
{
    for (TriangleRef& slot : t)
        if (!slot) {
            slot = triangle;
            return true;
        }
    return false;
}

bool Edge::RemoveTriangle(const TriangleRef& triangle)
{
    // An emptied slot compares equal to a null reference, so without this check a null argument
    // would report a removal.
    if (!triangle) return false;
    for (TriangleRef& slot : t)
        if (slot == triangle) {
            slot.reset();
            return true;
        }
    return false;
}

std::optional<eng::Vector2> Edge::Intersects(eng::Vector2 a, eng::Vector2 b) const
{
    // z is dropped, so edges at different heights can still cross.
    return Utils::LineSegmentIntersection(
        { p[0]->position.x, p[0]->position.y }, { p[1]->position.x, p[1]->position.y }, a, b);
}

} // namespace korvun::engine
