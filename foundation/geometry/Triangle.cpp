/*
 * Orders a triangle's corners on construction and answers geometric questions about it, mostly in
 * x and y. Nothing is cached: each query reads the current vertex positions, so moving a shared
 * vertex changes the next answer. The corner order is settled only in the constructor and is not
 * checked again when a vertex moves. Interpolated positions build on the barycentric weights, and
 * the plain distance builds on the squared one.
 */
#include "foundation/geometry/Triangle.h"
#include "foundation/core/Utils.h"

#include "foundation/core/DebugGizmos.h"
#include "foundation/core/Rand.h"
#include "foundation/geometry/Extrema.h"
#include "foundation/geometry/GeometryUtils.h"
#include "foundation/geometry/MutableMesh.h"

#include <cmath>
#include <utility>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

namespace {

Vector2 Planar(const VertexRef& v)
{
    return { v->position.x, v->position.y };
}

} // namespace

Triangle::Triangle(VertexRef a, VertexRef b, VertexRef c)
    : vertices { std::move(a), std::move(b), std::move(c) }
{
    // Exchanging a and c reverses the direction of travel and leaves b in the middle.
    if (Utils::SideToLine(Planar(vertices[0]), Planar(vertices[1]), Planar(vertices[2])) > 0)
        std::swap(vertices[0], vertices[2]);
}

std::shared_ptr<Triangle> Triangle::Copy(const Triangle& other)
{
    // The copy keeps the corners' order as they are, so it is built without the constructor's turn.
    const std::array<VertexRef, 3> corners { other.a()->Clone(), other.b()->Clone(), other.c()->Clone() };
    auto copy = std::make_shared<Triangle>(corners[0], corners[1], corners[2]);
    // The constructor may have swapped a and c, so the original order is written back over its
    // result.
    copy->vertices = corners;
    return copy;
}

std::array<float, 3> Triangle::GetWeights(Vector2 p) const
{
    const Vector3 a = vertices[0]->position, b = vertices[1]->position, c = vertices[2]->position;
    // Twice the signed area, which is zero when the corners lie on one line. For a (0,0), b (0,4),
    // c (4,0) it is -16, and the point (1,1) gets the weights 0.5, 0.25 and 0.25. A point outside
    // gets at least one negative weight.
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float w0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const float w1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    return { w0, w1, 1.0f - w0 - w1 };
}

// Finds the point on the triangle's plane above or below p, with z blended from the corners.
// Outside the triangle it extrapolates instead of clamping.
Vector3 Triangle::GetPosition(Vector2 p) const
{
    const std::array<float, 3> w = GetWeights(p);
    return vertices[0]->position * w[0] + vertices[1]->position * w[1] + vertices[2]->position * w[2];
}

float Triangle::Area() const
{
    const Vector3 a = vertices[0]->position, b = vertices[1]->position, c = vertices[2]->position;
    return std::fabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) * 0.5f;
}

// Checks on which side of each edge p lies by comparing signs, so either winding works. For a
// (0,0), b (0,4), c (4,0) and p (1,1) the values are s_ab -4, s_ac 4 and s_bc -8: ab and ac
// differ, bc agrees with ab, so p is inside. Zero counts as not positive, so in a clockwise
// triangle points on ac are outside, while the rest of the outline is inside.
bool Triangle::Contains(Vector2 p) const
{
    const Vector3 a = vertices[0]->position, b = vertices[1]->position, c = vertices[2]->position;
    const float s_ab = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
    const float s_ac = (p.y - a.y) * (c.x - a.x) - (p.x - a.x) * (c.y - a.y);
    const float s_bc = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    if ((s_ac > 0.0f) == (s_ab > 0.0f)) return false;
    return (s_bc > 0.0f) == (s_ab > 0.0f);
}

// Measures to the nearest of the three edges, so a point inside gets its distance to the outline,
// not 0.
float Triangle::SqDistanceTo(Vector2 p) const
{
    const Vector2 a = Planar(vertices[0]), b = Planar(vertices[1]), c = Planar(vertices[2]);
    Extrema<float> distances;
    for (const auto& [from, to] : { std::pair { a, b }, std::pair { a, c }, std::pair { b, c } })
        ExtremaExtensions::Consider(distances, GeometryUtils::SqrDistance(p, Utils::SegmentNearestPoint(p, from, to)));
    return distances.minima;
}

float Triangle::DistanceTo(Vector2 p) const
{
    return std::sqrt(SqDistanceTo(p));
}

bool Triangle::IsNeighbourOf(const Triangle& other, float epsilon) const
{
    for (int o = 0; o < 3; ++o)
        for (int t = 0; t < 3; ++t)
            if ((*this)[t]->IsCloseTo(*other[o], epsilon)) return true;
    return false;
}

bool Triangle::CoordinatesAreSame(const Triangle& other) const
{
    for (int i = 0; i < 3; ++i) {
        const Vector3 d = (*this)[i]->position - other[i]->position;
        // Corners are compared by index and include z, so the same corners in rotated order do not
        // match. The negated test makes a NaN position count as different.
        if (!(Vector3::Dot(d, d) < 9.99999944e-11f)) return false;
    }
    return true;
}

Vector2 Triangle::Centroid3d() const
{
    const Vector3 sum
        = vertices[0]->position * 0.333334f + vertices[1]->position * 0.333334f + vertices[2]->position * 0.333334f;
    return { sum.x, sum.y };
}

Vertex Triangle::Centroid() const
{
    return Vertex(Centroid3d(), *this);
}

Vector3 Triangle::RandomPoint() const
{
    const Vector3 a = vertices[0]->position, b = vertices[1]->position, c = vertices[2]->position;
    const float r1 = Rand::Float(0.0f, 1.0f);
    // Picks a point on the edge between b and a, then moves from it towards c. With evenly spread
    // draws, half the results fall in the quarter of the area next to c.
    const Vector3 q = b + (a - b) * r1;
    const float r2 = Rand::Float(0.0f, 1.0f);
    return q + (c - q) * r2;
}

void Triangle::DrawGizmos(std::string_view tag, eng::Color color) const
{
    for (size_t i = 0; i < 3; ++i)
        DebugGizmos::DrawLine(tag, vertices[i]->position, vertices[(i + 1) % 3]->position, color);
    for (const VertexRef& corner : vertices)
        DebugGizmos::DrawCube(tag, corner->position, std::nullopt, 1.0f);
}

} // namespace korvun::engine
