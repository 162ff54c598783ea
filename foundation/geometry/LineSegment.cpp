/*
 * Answers queries on a segment and serializes it, working directly on its two ends.
 */
#include "foundation/geometry/LineSegment.h"
#include "foundation/core/Utils.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

namespace korvun::engine {

eng::Vector2 LineSegment::operator[](int index) const
{
    if (index == 1) return b;
    if (index != 0) Log::Error("Linesegment indexing out-of-bounds at index {0}", index);
    return a;
}

eng::Vector2 LineSegment::Nearest(eng::Vector2 point) const
{
    return Utils::SegmentNearestPoint(point, a, b);
}

void LineSegment::Serialize(Context& context, Phase)
{
    // The order is a, then b; swapping these calls would change the sequence the context sees.
    context.Serialize(a);
    context.Serialize(b);
}

} // namespace korvun::engine
