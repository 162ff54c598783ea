#pragma once

#include "eng/core/Math.h"

#include <memory>

namespace korvun::engine {

class MutableMesh;
class Triangle;

/// A full mesh vertex, shared by reference (std::shared_ptr) between the triangles, builders and outlines
/// that use it.
class Vertex {
public:
    /// Everything zero, the colour transparent black.
    Vertex() = default;
    explicit Vertex(eng::Vector3 position_)
        : position(position_)
    {
    }
    Vertex(eng::Vector3 position_, eng::Vector2 uv1_)
        : position(position_)
        , uv1(uv1_)
    {
    }
    Vertex(eng::Vector3 position_, eng::Vector2 uv1_, eng::Vector2 uv2_)
        : position(position_)
        , uv1(uv1_)
        , uv2(uv2_)
    {
    }
    /// The vertex of parent at a planar point: depth, normal, UVs and colour blended by its barycentric weights.
    Vertex(eng::Vector2 planar, const Triangle& parent);
    /// Vertex index of a mesh, its position through the matrix as a direction (translation has no effect);
    /// absent channels read as zero, the colour as white.
    Vertex(const eng::Matrix4x4& matrix, const MutableMesh& source, int index);

    std::shared_ptr<Vertex> Clone() const { return std::make_shared<Vertex>(*this); }
    Vertex& SetUv1(eng::Vector2 uv)
    {
        uv1 = uv;
        return *this;
    }
    Vertex& SetUv1(float u1, float v1) { return SetUv1({ u1, v1 }); }
    Vertex& SetUv2(eng::Vector2 uv)
    {
        uv2 = uv;
        return *this;
    }
    Vertex& SetUv2(float u2, float v2) { return SetUv2({ u2, v2 }); }
    /// A copy moved by offset.
    Vertex operator+(eng::Vector3 offset) const;
    Vertex operator-(eng::Vector3 offset) const;

    /// Each position component differs by less than epsilon.
    bool IsCloseTo(const Vertex& other, float epsilon) const { return IsSimilar(position, other.position, epsilon); }
    /// Position, normal and the four UV sets within epsilon per component, and equal colours.
    bool IsApproximately(const Vertex& other, float epsilon) const;
    static bool IsSimilar(eng::Vector3 a, eng::Vector3 b, float epsilon);
    static bool IsSimilar(eng::Vector2 a, eng::Vector2 b, float epsilon);

    eng::Vector3 position;
    eng::Vector3 normal;
    eng::Vector2 uv1;
    eng::Vector2 uv2;
    eng::Vector2 uv3;
    eng::Vector2 uv4;
    eng::Color color { 0.0f, 0.0f, 0.0f, 0.0f };
};

using VertexRef = std::shared_ptr<Vertex>;

} // namespace korvun::engine
