/*
 * Steers a mover along a polyline. Follow projects the position onto the current segment, walks
 * ahead from there to a target point and blends the heading toward it. It also moves the segment
 * index on, and callers read the result through Direction.
 */
#include "game/map/PathingTool.h"

#include "foundation/core/Utils.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

namespace {

float Length(eng::Vector2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float SquaredDistance(eng::Vector2 a, eng::Vector2 b)
{
    const eng::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

void PathingTool::MoveOn(int32_t from)
{
    // With 4 points, moving on from 3 gives 0 on a loop and changes nothing otherwise.
    const auto n = static_cast<int32_t>(path.size());
    if (loopPath)
        pathIndex = from + 1 >= n ? 0 : from + 1;
    else if (from + 1 < n)
        pathIndex = from + 1;
}

bool PathingTool::Follow(float, eng::Vector2 currentPos)
{
    const auto n = static_cast<int32_t>(path.size());
    if (n == 0) return false;
    // The path is public and may have been replaced by a shorter one, so the index is clamped
    // first.
    const int32_t i = std::clamp(pathIndex, 0, n - 1);
    if (i + 1 == n && !loopPath) return false;
    const int32_t j = i + 1 < n ? i + 1 : 0;
    const eng::Vector2 near
        = korvun::Utils::SegmentNearestPoint(currentPos, path[static_cast<size_t>(i)], path[static_cast<size_t>(j)]);
    if (SquaredDistance(near, path[static_cast<size_t>(j)]) < 1e-10f) MoveOn(i);

    // The look-ahead walks on along the path without wrapping, past its end when the path runs out.
    float remaining = kLookAhead;
    eng::Vector2 from = near;
    int32_t to = j;
    while (true) {
        const float piece = Length(path[static_cast<size_t>(to)] - from);
        // Two units before a corner, 5 - 2 leaves a target 3 units into the next segment.
        if (remaining <= piece || to + 1 >= n) break;
        remaining -= piece;
        from = path[static_cast<size_t>(to)];
        ++to;
    }
    const eng::Vector2 along = path[static_cast<size_t>(to)] - from;
    const float length = Length(along);
    const eng::Vector2 unit = length > 0.0f ? along * (1.0f / length) : eng::Vector2 {};
    // (unit.y, -unit.x) is the heading turned a quarter clockwise: travel along +x shifts the
    // target toward -y.
    const eng::Vector2 target = from + unit * remaining + eng::Vector2 { unit.y, -unit.x } * kKeepRight;

    const eng::Vector2 toTarget = target - currentPos;
    const float distance = Length(toTarget);
    const eng::Vector2 desired = distance < 1e-5f ? eng::Vector2 {} : toTarget * (1.0f / distance);
    // At 0.35, a heading of (0, 0) wanting (1, 0) becomes 0.35, then 0.5775, so its length can be
    // below 1.
    direction = direction + (desired - direction) * std::clamp(steeringForce, 0.0f, 1.0f);

    // Both advances count from i, so one call never skips a segment.
    if (SquaredDistance(currentPos, near) > SquaredDistance(currentPos, target)) {
        if (loopPath)
            MoveOn(i);
        else
            pathIndex = std::min(i + 1, n - 1);
    }
    return true;
}

} // namespace korvun::game
