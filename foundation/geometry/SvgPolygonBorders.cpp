// The operations that relate two outlines or derive new ones: shared borders, offsets, merges, sharp corners
// and smoothed point arrays.

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/CatmullRom.h"
#include "foundation/geometry/GeometryUtils.h"
#include "foundation/geometry/PolygonClipper.h"
#include "foundation/geometry/SvgPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace korvun::engine {

using eng::Vector2;

namespace {

/// The mathematical modulo, always in [0, m).
int Wrap(int value, int m)
{
    // The remainder in C++ keeps the sign of the dividend: -1 % 5 is -1, which becomes 4 here. m
    // must be positive.
    const int r = value % m;
    return r < 0 ? r + m : r;
}

// The limit applies to the squared distance, so points closer than 0.00001 units count as one.
bool Same(Vector2 a, Vector2 b)
{
    return GeometryUtils::SqrDistance(a, b) < 1e-10f;
}

} // namespace

// Each corner is measured on the points as already changed: a moved point is the `previous` of the
// next corner, and point 0 is the `next` of the last one. The bounds are not refreshed.
int SvgPolygon::RemoveAcuteAngles(float degreeThreshold)
{
    const size_t n = coordinates.size();
    int moved = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 previous = coordinates[(i + n - 1) % n];
        const Vector2 next = coordinates[(i + 1) % n];
        const Vector2 u = coordinates[i] - previous;
        const Vector2 v = coordinates[i] - next;
        const double lengths = std::sqrt(static_cast<double>(Vector2::Dot(u, u)) * Vector2::Dot(v, v));
        double angle = 0.0;
        // A corner that coincides with a neighbour has no angle; it keeps 0 and is therefore moved
        // for any positive threshold.
        if (lengths >= 1e-15) {
            // Rounding can push the quotient slightly past 1, where acos gives no number, hence
            // the clamp. For the tip (10,1) between (0,0) and (0,2) the cosine is 99/101, about
            // 11.4 degrees, so a threshold of 30 moves it to (0,1).
            const double cosine = std::clamp(static_cast<double>(Vector2::Dot(u, v)) / lengths, -1.0, 1.0);
            angle = std::acos(cosine) * 180.0 / 3.14159265358979323846;
        }
        if (degreeThreshold > angle) {
            coordinates[i] = (previous + next) * 0.5f;
            ++moved;
        }
    }
    return moved;
}

SvgPolygon::BorderDetail SvgPolygon::SharedBorder(const std::shared_ptr<const SvgPolygon>& a,
    const std::shared_ptr<const SvgPolygon>& b, float maxDivergence, bool spam)
{
    BorderDetail detail;
    detail.a = a;
    detail.b = b;
    const int size_a = static_cast<int>(a->coordinates.size());
    const int size_b = static_cast<int>(b->coordinates.size());
    if (size_a == 0 || size_b == 0) return detail;
    auto world_a = [&](int i) { return a->coordinates[static_cast<size_t>(Wrap(i, size_a))] + a->position; };
    auto world_b = [&](int j) { return b->coordinates[static_cast<size_t>(Wrap(j, size_b))] + b->position; };

    // Compares every pair of points, so the cost grows with the product of both sizes. On equal
    // distances the first pair found stays.
    int closest_a = 0;
    int closest_b = 0;
    float closest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < size_a; ++i)
        for (int j = 0; j < size_b; ++j) {
            const float distance = GeometryUtils::SqrDistance(world_a(i), world_b(j));
            if (distance < closest) {
                closest = distance;
                closest_a = i;
                closest_b = j;
            }
        }
    // Both ends start at the closest pair, so outlines that part at once give a run of zero steps
    // and no segments.
    detail.offsets_a = { closest_a, closest_a };
    detail.offsets_b = { closest_b, closest_b };

    // The two outlines run in opposite senses along a shared border, so a steps back while b steps on.
    for (const int direction : { 1, -1 }) {
        int cursor_a = closest_a;
        int cursor_b = closest_b;
        float walked_a = 0.0f;
        float walked_b = 0.0f;
        // The limit ends the walk on outlines that stay close all the way round, such as two equal
        // rings. A step moves only one of the two cursors, so the 100 are shared between a and b.
        for (int step = 0; step < 100; ++step) {
            const int next_a = Wrap(cursor_a - direction, size_a);
            const int next_b = Wrap(cursor_b + direction, size_b);
            const Vector2 from_a = world_a(cursor_a);
            const Vector2 to_a = world_a(next_a);
            const Vector2 from_b = world_b(cursor_b);
            const Vector2 to_b = world_b(next_b);
            const float total_a = walked_a + Vector2::Distance(from_a, to_a);
            const float total_b = walked_b + Vector2::Distance(from_b, to_b);
            // The outline whose next point lies at the shorter walked distance moves, which keeps
            // both level although their points are spaced differently. If a would reach 3 and b 5,
            // a moves; if a would then reach 7, b moves.
            const bool advance_a = total_a <= total_b;
            // The new point is measured against the edge the other outline is about to walk, not
            // against its corners, so a long straight edge still matches a finely divided one.
            const float divergence = advance_a
                ? Vector2::Distance(to_a, Utils::SegmentNearestPoint(to_a, from_b, to_b))
                : Vector2::Distance(to_b, Utils::SegmentNearestPoint(to_b, from_a, to_a));
            // Written as a negation so that a distance that is not a number also ends the walk.
            if (!(divergence < maxDivergence)) break;
            if (advance_a) {
                cursor_a = next_a;
                walked_a = total_a;
            } else {
                cursor_b = next_b;
                walked_b = total_b;
            }
        }
        // The walk that steps a back fills end 1, the one that steps it on fills end 0. The run
        // therefore goes backwards through a's points from offsets_a[0] to offsets_a[1], and
        // forwards through b's.
        const size_t end = direction == 1 ? 1 : 0;
        detail.offsets_a[end] = cursor_a;
        detail.offsets_b[end] = cursor_b;
    }

    // Wrapping counts the steps across point 0. With 10 points and offsets_a {2, 8}, -6 becomes 4,
    // and the segments run 2 to 1, 0, 9 and 8; world_a wraps the negative indices on the way.
    const int steps = Wrap(detail.offsets_a[0] - detail.offsets_a[1], size_a);
    for (int k = 0; k < steps; ++k) {
        const LineSegment segment(world_a(detail.offsets_a[0] - k), world_a(detail.offsets_a[0] - k - 1));
        detail.edgeLength += segment.Length();
        detail.linesegments.push_back(segment);
    }
    if (spam)
        Log::Debug("Border range from {0} to {1} with {2} steps.", detail.offsets_a[0], detail.offsets_a[1], steps);
    return detail;
}

// Relies on a counter-clockwise loop: on a clockwise one the sine changes sign and a positive
// offset shrinks the outline.
std::shared_ptr<SvgPolygon> SvgPolygon::Grow(float offset) const
{
    const size_t n = coordinates.size();
    std::vector<Vector2> grown;
    grown.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = coordinates[i];
        const Vector2 previous = coordinates[(i + n - 1) % n];
        const Vector2 next = coordinates[(i + 1) % n];
        const Vector2 to_next = GeometryUtils::Normalized(next - p);
        const Vector2 to_previous = GeometryUtils::Normalized(previous - p);
        const Vector2 bisector = GeometryUtils::Normalized(to_next + to_previous);
        // The sine of half the corner angle, negative at a convex corner. At (0,0) between (2,0)
        // and (0,2) it is about -0.707, so the factor is -1.414 and an offset of 1 moves the point
        // to (-1,-1), setting both edges back by exactly 1.
        const float sine = to_next.y * bisector.x - to_next.x * bisector.y;
        float factor = 1.0f;
        // On a straight run the two directions cancel and leave no usable bisector, so the point
        // moves along the normal of its next edge, which points outward on a counter-clockwise
        // loop.
        Vector2 direction { to_next.y, -to_next.x };
        if (std::fabs(sine) >= 1e-4f) {
            factor = 1.0f / sine;
            direction = bisector;
        }
        // Keeps sharp corners from shooting far out: no point moves more than 1.87 times the
        // offset. Corners below about 65 degrees reach this limit, and their edges then move by
        // less than the offset.
        factor = std::clamp(factor, -1.87f, 1.87f);
        grown.push_back(p + direction * (factor * offset));
    }
    auto polygon = std::make_shared<SvgPolygon>(position, std::move(grown), worldsize);
    polygon->ident = ident;
    return polygon;
}

std::shared_ptr<SvgPolygon> SvgPolygon::GrowSlowAndAccurate(float offset) const
{
    const std::vector<PolygonClipper::Path> paths = PolygonClipper::OffsetMitred(coordinates, offset);
    if (paths.empty()) {
        Log::Warning("Offsetting polygon '{0}' by {1} left no outline.", ident, offset);
        return nullptr;
    }
    // The outline with the most points is not necessarily the largest in area; on a tie the
    // earlier one is kept.
    size_t chosen = 0;
    if (paths.size() != 1) {
        Log::Warning(
            "Offsetting gave {0} outlines instead of one for polygon '{1}'; using the one with the most points.",
            paths.size(), ident);
        for (size_t i = 1; i < paths.size(); ++i)
            if (paths[i].size() > paths[chosen].size()) chosen = i;
    }
    auto polygon = std::make_shared<SvgPolygon>(position, paths[chosen], worldsize);
    polygon->ident = ident;
    return polygon;
}

std::shared_ptr<SvgPolygon> SvgPolygon::Merge(
    const std::shared_ptr<const SvgPolygon>& a, const std::shared_ptr<const SvgPolygon>& b)
{
    // Outlines count as shared while less than 5 units apart. The result takes its world size from
    // a, and its ident stays empty.
    const BorderDetail border = SharedBorder(a, b, 5.0f, false);
    const Vector2 centre = (a->position + b->position) / 2.0f;
    auto merged = std::make_shared<SvgPolygon>();
    merged->position = centre;
    merged->worldsize = a->worldsize;
    const int size_a = static_cast<int>(a->coordinates.size());
    const int size_b = static_cast<int>(b->coordinates.size());
    if (size_a == 0 || size_b == 0) return merged;

    // Which end of the shared run the walk of a leaves from; remainders keep the dividend's sign here.
    auto first_end = [](const std::array<int, 2>& offsets, int size) {
        return ((offsets[1] - offsets[0]) % size) < ((offsets[1] - offsets[0] + 1) % size) ? 1 : 0;
    };
    std::vector<Vector2>& points = merged->coordinates;
    // With 6 points and offsets_a {1, 5}, the differences 4 and 5 give f = 1: the walk starts at
    // point 1, ends at 5 and leaves out 0, which lies within the shared run.
    const int f = first_end(border.offsets_a, size_a);
    for (int i = 0; i < size_a; ++i) {
        const int index = (i + border.offsets_a[static_cast<size_t>(1 - f)]) % size_a;
        // Each source has its own position, so points go through world coordinates to the new
        // centre before they can be joined or compared.
        points.push_back(a->coordinates[static_cast<size_t>(index)] + a->position - centre);
        if (index != border.offsets_a[static_cast<size_t>(f)]) continue;
        // Reached when the walk of a arrives at its end; b's points are then spliced in. With 6
        // points and offsets_b {2, 4}, g is 1 and the points added are 4, 5, 0, 1 and 2.
        const int g = first_end(border.offsets_b, size_b);
        for (int j = 0; j < size_b; ++j) {
            const int index_b = (j + border.offsets_b[static_cast<size_t>(g)]) % size_b;
            const Vector2 point = b->coordinates[static_cast<size_t>(index_b)] + b->position - centre;
            if (index_b != border.offsets_b[static_cast<size_t>(1 - g)]) {
                if (!Same(point, points.back())) points.push_back(point);
                continue;
            }
            // The last point of b is also compared with the first of the result, because the loop
            // closes implicitly and must not repeat its start.
            if (!Same(point, points.front()) && !Same(point, points.back())) points.push_back(point);
            break;
        }
        break;
    }
    // Both loops run downwards, so erasing the later of two equal points shifts only indices
    // already handled for this i.
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i)
        for (int j = static_cast<int>(points.size()) - 1; j > i; --j)
            if (Same(points[static_cast<size_t>(i)], points[static_cast<size_t>(j)])) {
                Log::Warning("SvgPolygon contains duplicate coordinate. It has been removed. Rather this wouldn't ever "
                             "happen though.");
                points.erase(points.begin() + j);
            }
    return merged;
}

SvgPolygon::List SvgPolygon::Merge(const List& polygons, const std::vector<eng::Matrix4x4>& matrices)
{
    if (polygons.empty()) return {};
    // Surplus matrices are ignored; a missing one would be read past the end of the vector below.
    if (matrices.size() < polygons.size())
        throw std::invalid_argument("SvgPolygon::Merge needs one matrix for every polygon");
    std::vector<PolygonClipper::Path> paths;
    paths.reserve(polygons.size());
    // The paths carry whole numbers in thousandths of a unit, and the union's points are
    // multiplied by 0.001 afterwards. Keeping one path per polygon, in the same order, lets the
    // repaired indices address `polygons`.
    for (size_t i = 0; i < polygons.size(); ++i)
        paths.push_back(polygons[i]->ToPath(1000.0f, matrices[i]));
    std::vector<size_t> repaired;
    const std::optional<std::vector<PolygonClipper::Path>> united = PolygonClipper::UnionEvenOdd(paths, &repaired);
    for (const size_t index : repaired) {
        const std::string& ident = polygons[index]->ident;
        Log::Warning("The outline of zone '{0}' has spikes or touches or crosses itself; it was cut into simple "
                     "loops before the union",
            ident.empty() ? "#" + std::to_string(index) : ident);
    }
    if (!united) {
        Log::Error("The clipping algorithm returned false. Unsure what that means. There are {0} (ignored) solutions "
                   "and {1} SvgPolygons",
            0, polygons.size());
        return {};
    }
    List merged;
    for (const PolygonClipper::Path& path : *united) {
        // This also removes plain results, such as a rectangle of four points.
        if (path.size() <= 5) {
            Log::Verbose("Dropped dodgy SvgPolygon with only {0} vertices. Likely there's no visual impact - it's just "
                         "a side effect from merging polygons.",
                path.size());
            continue;
        }
        std::vector<Vector2> points;
        points.reserve(path.size());
        for (const Vector2& p : path)
            points.push_back(p * 0.001f);
        // The matrices and positions are already contained in the points, so the position is zero.
        // This constructor computes the bounds, unlike the merge of two polygons.
        merged.push_back(std::make_shared<SvgPolygon>(Vector2 {}, std::move(points)));
    }
    return merged;
}

std::vector<Vector2> SvgPolygon::BezierCurve(int quality) const
{
    const int count = quality * static_cast<int>(coordinates.size());
    std::vector<Vector2> curve;
    // The parameter stops short of 1: 4 points at quality 3 give 12 samples from 0 to 11/12. A
    // quality of zero or less gives an empty curve without dividing.
    for (int k = 0; k < count; ++k)
        curve.push_back(Utils::BezierCurve(coordinates, static_cast<float>(k) / static_cast<float>(count)));
    return curve;
}

std::vector<Vector2> SvgPolygon::MidPointCubicCurve(int quality) const
{
    const int count = quality * static_cast<int>(coordinates.size());
    std::vector<Vector2> curve;
    int leading_to_drop = 0;
    for (int k = 0; k < count; ++k) {
        Vector2 sample
            = Utils::MidPointCubicCurve(coordinates, static_cast<float>(k) / static_cast<float>(count), true);
        // A repeated sample is replaced by the midpoint of the last two once three are collected.
        // Before that there is too little to interpolate, so it is only counted and as many are
        // cut from the front at the end: P, P, P, Q becomes P, Q. The result can thus be up to two
        // samples short of `count`.
        if (!curve.empty() && Same(sample, curve.back())) {
            if (curve.size() >= 3)
                sample = (curve[curve.size() - 1] + curve[curve.size() - 2]) * 0.5f;
            else
                ++leading_to_drop;
        }
        curve.push_back(sample);
    }
    curve.erase(
        curve.begin(), curve.begin() + std::min<ptrdiff_t>(leading_to_drop, static_cast<ptrdiff_t>(curve.size())));
    return curve;
}

std::vector<Vector2> SvgPolygon::CatmullSpline(CatmullRomType type, int quality) const
{
    return CatmullRom::Interpolate(coordinates, quality, type);
}

std::vector<Vector2> SvgPolygon::CatmullSpline(int quality) const
{
    const int n = static_cast<int>(coordinates.size());
    std::vector<Vector2> curve;
    if (n == 0 || quality <= 0) return curve;
    curve.reserve(static_cast<size_t>(n * quality));
    auto at = [&](int i) { return coordinates[static_cast<size_t>(Wrap(i, n))]; };
    for (int i = 0; i < n; ++i) {
        const Vector2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // At s = 0 the formula reduces to p1, so the curve passes through every original point.
        // The value t = 1 is left out because it is the first sample of the next span. Samples
        // stay relative to the position.
        for (int s = 0; s < quality; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(quality);
            const float t2 = t * t;
            const float t3 = t2 * t;
            curve.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2
                                + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3)
                * 0.5f);
        }
    }
    return curve;
}

std::vector<BorderVertex> SvgPolygon::ToBorder() const
{
    std::vector<BorderVertex> border;
    border.reserve(coordinates.size());
    for (const Vector2& p : coordinates) {
        const Vector2 world = p + position;
        // The casts drop the fraction after the position is added, and the world coordinates must
        // fit into int32_t.
        border.emplace_back(static_cast<int32_t>(world.x), static_cast<int32_t>(world.y), 0);
    }
    return border;
}

// modspace must not be zero. With a 2, b 6 and modspace 10, the value 4 compares 4 >= 2 and
// passes, while 8 compares 4 >= 6 and fails.
bool SvgPolygon::InModRange(int a, int b, int value, int modspace)
{
    return (b - a) % modspace >= (value - a) % modspace;
}

} // namespace korvun::engine
