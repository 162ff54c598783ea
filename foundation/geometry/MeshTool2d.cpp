/*
 * Turns a closed planar loop into mesh data: a filled shape by triangulation and a separate ribbon
 * along its border. The constructors funnel into one that stores loop, position and world size,
 * which both generators read. GenerateMesh caches map UVs in the object on the way, while
 * GenerateOutline works out its own and changes nothing. The ribbon's side depends on loop
 * direction, so FixLoopDirection has to run before GenerateOutline if that is unknown.
 */
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/core/Utils.h"

#include "foundation/geometry/Extrema.h"
#include "foundation/geometry/GeometryUtils.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

namespace {

std::vector<Vector3> Lifted(const std::vector<Vector2>& points)
{
    std::vector<Vector3> lifted;
    lifted.reserve(points.size());
    for (const Vector2& p : points)
        lifted.push_back({ p.x, p.y, 0.0f });
    return lifted;
}

Vector2 Planar(const Vector3& p)
{
    return { p.x, p.y };
}

} // namespace

MeshTool2d::MeshTool2d(const SvgPolygon& polygon)
    : MeshTool2d(polygon.coordinates, polygon.position, polygon.worldsize)
{
}

MeshTool2d::MeshTool2d(const std::vector<Vector2>& coordinates_, Vector2 position_, Vector2 worldsize_)
    : MeshTool2d(Lifted(coordinates_), position_, worldsize_)
{
}

MeshTool2d::MeshTool2d(std::vector<Vector3> coordinates_, Vector2 position_, Vector2 worldsize_)
    : coordinates(std::move(coordinates_))
    , worldsize(worldsize_)
    , position(position_)
{
}

// The world's origin is its centre, hence the half extent: with a world 100 wide, position.x 10
// and a point at x 15, u is (15 + 10 + 50) / 100 = 0.75. Points changed after the first call keep
// their old UVs until uvs is cleared.
void MeshTool2d::ComputeUvs()
{
    if (Vector2::Dot(worldsize, worldsize) < 1e-10f || !uvs.empty()) return;
    uvs.reserve(coordinates.size());
    for (const Vector3& c : coordinates) {
        const Vector2 world = Planar(c) + position + worldsize / 2.0f;
        uvs.push_back({ world.x / worldsize.x, world.y / worldsize.y });
    }
}

// Adds up twice the signed area between each side and the x axis, the last side running back to
// point 0. For (0, 0), (1, 0), (1, 1) the terms are 0, 0 and -1, so the result is -1.
int MeshTool2d::ComputeLoopDirection() const
{
    const size_t n = coordinates.size();
    if (n < 3) return 0;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = coordinates[i];
        const Vector3& q = coordinates[(i + 1) % n];
        sum += (q.x - p.x) * (p.y + q.y);
    }
    return sum >= 0.0f ? 1 : -1;
}

void MeshTool2d::ReverseLoopDirection()
{
    const size_t n = coordinates.size();
    for (size_t i = 0; i < n / 2; ++i) {
        const Vector2 a = Planar(coordinates[i]);
        const Vector2 b = Planar(coordinates[n - 1 - i]);
        coordinates[i] = { b.x, b.y, 0.0f };
        coordinates[n - 1 - i] = { a.x, a.y, 0.0f };
    }
    std::reverse(uvs.begin(), uvs.end());
}

// Returns whether the loop was reversed. A loop of zero area reports 1 and is therefore reversed
// too; fewer than three points report 0 and stay as they are.
bool MeshTool2d::FixLoopDirection()
{
    if (ComputeLoopDirection() != 1) return false;
    ReverseLoopDirection();
    return true;
}

MutableMesh MeshTool2d::GenerateMesh()
{
    ComputeUvs();
    MutableMesh mesh;
    mesh.name = "Procedural mesh";
    mesh.vertices = coordinates;
    mesh.triangles = Triangulator(coordinates).Triangulate();
    if (uvs.empty()) return mesh;

    mesh.uv1 = uvs;
    float largest_sq = 0.0f;
    Extrema<float> xs;
    Extrema<float> ys;
    for (const Vector3& c : coordinates) {
        largest_sq = std::max(largest_sq, c.x * c.x + c.y * c.y);
        ExtremaExtensions::Consider(xs, c.x);
        ExtremaExtensions::Consider(ys, c.y);
    }
    // The farthest point lands on the unit circle: if it is (3, 4), the radius is 5 and its UV2 is
    // (0.6, 0.8).
    const float radius = std::sqrt(largest_sq);
    for (const Vector3& c : coordinates) {
        mesh.uv2.push_back(Planar(c) / radius);
        mesh.uv3.push_back(
            { (c.x - xs.minima) / (xs.maxima - xs.minima), (c.y - ys.minima) / (ys.maxima - ys.minima) });
    }
    return mesh;
}

MutableMesh MeshTool2d::GenerateOutline(
    float thickness, Outline outlineSide, bool flipNormals, OverlapStrategy overlap, int centroidSpan) const
{
    const int n = static_cast<int>(coordinates.size());
    MutableMesh mesh;
    if (n == 0) return mesh;
    // Limited to n - 1 so that wrap needs only one addition or subtraction: with 4 corners and a
    // span of 10, k runs from -3 to 2.
    const int span = centroidSpan < n ? centroidSpan : n - 1;
    const bool inside = outlineSide == Outline::Inside;
    const float half = thickness / 2.0f;
    std::vector<Vector2> corners(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        corners[static_cast<size_t>(i)] = Planar(coordinates[static_cast<size_t>(i)]);
    // Every index asked lies less than one loop away from 0..n-1.
    auto wrap = [n](int i) { return static_cast<size_t>(i < 0 ? i + n : (i >= n ? i - n : i)); };

    std::vector<Vector2> offsets(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector2 previous = corners[wrap(i - 1)], corner = corners[static_cast<size_t>(i)],
                      next = corners[wrap(i + 1)];
        const Vector2 e = GeometryUtils::Normalized(next - corner);
        const Vector2 q = GeometryUtils::Normalized(previous - corner);
        // e and q point to the two neighbours and b halves the angle between them, so v is the
        // sine of the half angle, signed by the way the corner bends. On a counter-clockwise
        // square with e (1, 0) and q (0, 1), v is about -0.707; the outside factor -1.414 times b
        // gives (-1, -1), one unit clear of both sides.
        const Vector2 b = GeometryUtils::Normalized(e + q);
        float v = e.y * b.x - e.x * b.y;
        if (inside) v = -v;
        Vector2 direction = b;
        float factor = 0.0f;
        // On a straight run or a spike folding back on itself the bisector gives no sideways
        // direction, so the normal to the right of e replaces it: (1, 0) gives (0, -1), outside a
        // counter-clockwise loop.
        if (std::fabs(v) < 0.0001f) {
            direction = { e.y, -e.x };
            factor = inside ? -1.0f : 1.0f;
        } else {
            factor = 1.0f / v;
        }
        // The inverse sine grows without bound as corners sharpen. With thickness 4 the factor
        // stops at 2, reached at a 60 degree corner, whose half angle has sine 0.5.
        factor = std::clamp(factor, -half, half);
        offsets[static_cast<size_t>(i)] = corner + direction * (factor * thickness);
    }

    if (overlap == OverlapStrategy::Centroid && span > 0) {
        std::vector<size_t> cluster;
        for (int i = 0; i < n; ++i) {
            const Vector2 corner = corners[static_cast<size_t>(i)];
            const Vector2 offset = offsets[static_cast<size_t>(i)];
            // The intersection test's own first refusal, made here: most corners' offsets lie far apart
            // across, and a long outline asks some thirty pairs a corner.
            const float across = offset.x - corner.x;
            const float low = across < 0 ? offset.x : corner.x, high = across < 0 ? corner.x : offset.x;
            cluster.clear();
            for (int k = -span; k <= span - 1; ++k) {
                if (k == 0) continue;
                const size_t j = wrap(i + k);
                const Vector2 other = corners[j];
                const Vector2 other_offset = offsets[j];
                const bool reversed = other.x - other_offset.x > 0;
                if (reversed ? (high < other_offset.x || other.x < low) : (high < other.x || other_offset.x < low))
                    continue;
                const std::optional<Vector2> crossing
                    = Utils::LineSegmentIntersection(corner, offset, other, other_offset);
                if (crossing && Vector2::Distance(*crossing, corner) > 1.0f) cluster.push_back(j);
            }
            if (cluster.empty()) continue;
            Vector2 sum = offset;
            for (size_t j : cluster)
                sum += offsets[j];
            const Vector2 mean = sum / static_cast<float>(cluster.size() + 1);
            // The mean is written back at once, so later corners test against the moved points and
            // the result depends on the order of the walk.
            offsets[static_cast<size_t>(i)] = mean;
            for (size_t j : cluster)
                offsets[j] = mean;
        }
    }

    const Vector2 loop_uv = flipNormals ? Vector2 { 0, 0 } : Vector2 { 0, 1 };
    const Vector2 offset_uv = flipNormals ? Vector2 { 0, 1 } : Vector2 { 0, 0 };
    auto lifted = [](Vector2 p) { return Vector3 { p.x, p.y, 0.0f }; };
    // Six vertices a corner, each with both pictures' places.
    const size_t vertexCount = 6 * static_cast<size_t>(n);
    mesh.vertices.reserve(vertexCount);
    mesh.uv2.reserve(vertexCount);
    mesh.uv1.reserve(vertexCount);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vector3& point_i = coordinates[static_cast<size_t>(i)];
        const Vector3& point_j = coordinates[static_cast<size_t>(j)];
        const Vector3 offset_i = lifted(offsets[static_cast<size_t>(i)]);
        const Vector3 offset_j = lifted(offsets[static_cast<size_t>(j)]);
        // Corners are repeated, not shared, so the indices below simply count up. The UV2 list
        // follows this same order of loop and offset points; change both together.
        for (const Vector3& v : { point_i, offset_j, offset_i, point_j, offset_j, point_i })
            mesh.vertices.push_back(v);
        for (const Vector2& uv : { loop_uv, offset_uv, offset_uv, loop_uv, offset_uv, loop_uv })
            mesh.uv2.push_back(uv);
    }
    mesh.triangles.resize(mesh.vertices.size());
    for (size_t k = 0; k < mesh.triangles.size(); ++k)
        mesh.triangles[k] = static_cast<int32_t>(k);
    for (const Vector3& v : mesh.vertices) {
        const Vector2 world = Planar(v) + position + worldsize / 2.0f;
        mesh.uv1.push_back({ world.x / worldsize.x, world.y / worldsize.y });
    }
    return mesh;
}

} // namespace korvun::engine
