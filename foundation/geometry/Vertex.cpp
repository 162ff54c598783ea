/*
 * Builds vertices by blending a triangle's corners or reading a mesh, and moves and compares them.
 * The comparisons rest on strict per-component limits, except for colour, which has a fixed limit
 * of its own.
 */
#include "foundation/geometry/Vertex.h"

#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/Triangle.h"

#include <cmath>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

Vertex::Vertex(Vector2 planar, const Triangle& parent)
{
    const std::array<float, 3> w = parent.GetWeights(planar);
    const Vertex& a = *parent.a();
    const Vertex& b = *parent.b();
    const Vertex& c = *parent.c();
    // x and y are taken as given; only z is blended. Weights 0.5, 0.25, 0.25 over depths 0, 4, 8
    // give 3.
    position = { planar.x, planar.y, w[0] * a.position.z + w[1] * b.position.z + w[2] * c.position.z };
    // The blend is not scaled back to unit length, so unlike corner normals give a shorter one.
    normal = a.normal * w[0] + b.normal * w[1] + c.normal * w[2];
    uv1 = a.uv1 * w[0] + b.uv1 * w[1] + c.uv1 * w[2];
    uv2 = a.uv2 * w[0] + b.uv2 * w[1] + c.uv2 * w[2];
    uv3 = a.uv3 * w[0] + b.uv3 * w[1] + c.uv3 * w[2];
    uv4 = a.uv4 * w[0] + b.uv4 * w[1] + c.uv4 * w[2];
    color = { a.color.r * w[0] + b.color.r * w[1] + c.color.r * w[2],
        a.color.g * w[0] + b.color.g * w[1] + c.color.g * w[2], a.color.b * w[0] + b.color.b * w[1] + c.color.b * w[2],
        a.color.a * w[0] + b.color.a * w[1] + c.color.a * w[2] };
}

Vertex::Vertex(const eng::Matrix4x4& matrix, const MutableMesh& source, int index)
{
    const size_t i = static_cast<size_t>(index);
    position = matrix.MultiplyVector(source.vertices[i]);
    // A channel is either empty or must have an entry for this index.
    auto uv = [i](const std::vector<Vector2>& set) { return set.empty() ? Vector2 {} : set[i]; };
    uv1 = uv(source.uv1);
    uv2 = uv(source.uv2);
    uv3 = uv(source.uv3);
    uv4 = uv(source.uv4);
    normal = source.normals.empty() ? Vector3 {} : source.normals[i];
    color = source.colors.empty() ? eng::Color::White() : source.colors[i];
}

// Only the position moves; normal, UVs and colour are copied unchanged.
Vertex Vertex::operator+(Vector3 offset) const
{
    Vertex moved(*this);
    moved.position += offset;
    return moved;
}

Vertex Vertex::operator-(Vector3 offset) const
{
    Vertex moved(*this);
    moved.position -= offset;
    return moved;
}

// Strict, so an epsilon of 0 finds even equal vectors different.
bool Vertex::IsSimilar(Vector3 a, Vector3 b, float epsilon)
{
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
}

bool Vertex::IsSimilar(Vector2 a, Vector2 b, float epsilon)
{
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
}

bool Vertex::IsApproximately(const Vertex& other, float epsilon) const
{
    // Colour ignores epsilon: the squared differences must sum to less than about 1e-10, so a
    // single channel off by 0.001 (1e-6 squared) already fails.
    const float dr = color.r - other.color.r, dg = color.g - other.color.g, db = color.b - other.color.b,
                da = color.a - other.color.a;
    return IsSimilar(position, other.position, epsilon) && IsSimilar(normal, other.normal, epsilon)
        && IsSimilar(uv1, other.uv1, epsilon) && IsSimilar(uv2, other.uv2, epsilon)
        && IsSimilar(uv3, other.uv3, epsilon) && IsSimilar(uv4, other.uv4, epsilon)
        && dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

} // namespace korvun::engine
