#pragma once

#include "foundation/geometry/MutableMesh.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

class SvgPolygon;

/// Flat meshes of a zone or region shape: the filled shape, ear-clipped, with three UV sets, and outline
/// ribbons of a given thickness inside or outside the loop.
class MeshTool2d {
public:
    enum class OverlapStrategy : int32_t {
        None = 0,
        Centroid = 1, ///< Offset points whose moves cross are merged at their mean (folded corners).
    };
    /// The side of an outline ribbon, for loops running counter-clockwise (the shapes' own direction); on a
    /// clockwise loop the two swap.
    enum class Outline : int32_t {
        Inside = 0,
        Outside = 1,
    };

    explicit MeshTool2d(const SvgPolygon& polygon);
    MeshTool2d(const std::vector<eng::Vector2>& coordinates_, eng::Vector2 position_, eng::Vector2 worldsize_);
    MeshTool2d(std::vector<eng::Vector3> coordinates_, eng::Vector2 position_, eng::Vector2 worldsize_);
    explicit MeshTool2d(const std::vector<eng::Vector2>& coordinates_)
        : MeshTool2d(coordinates_, {}, {})
    {
    }
    explicit MeshTool2d(std::vector<eng::Vector3> coordinates_)
        : MeshTool2d(std::move(coordinates_), {}, {})
    {
    }

    /// Map UVs: the whole world extent maps to [0, 1]; nothing without a world size or when UVs exist.
    void ComputeUvs();
    /// 0 below three points; otherwise -1 counter-clockwise, 1 clockwise (or degenerate).
    int ComputeLoopDirection() const;
    /// Reverses the points (the moved points lose their z) and the UVs.
    void ReverseLoopDirection();
    bool FixLoopDirection();

    /// The filled shape: "Procedural mesh", triangulated by ear clipping; with UVs, also the map UVs, the
    /// points over their largest distance from the shape's origin, and the points over their bounding box.
    MutableMesh GenerateMesh();
    /// A ribbon along the loop: six vertices and two triangles per edge, UV1 the map UVs and UV2 (0, 1) on the
    /// loop and (0, 0) on the offset line (swapped by flipNormals). A corner moves along its bisector by
    /// thickness / sin(half angle), at most thickness x thickness / 2.
    MutableMesh GenerateOutline(
        float thickness, Outline outlineSide, bool flipNormals, OverlapStrategy overlap, int centroidSpan) const;

    std::vector<eng::Vector3> coordinates; ///< The closed loop, relative to position.
    std::vector<eng::Vector2> uvs; ///< Empty until ComputeUvs.
    eng::Vector2 worldsize;
    eng::Vector2 position;
};

} // namespace korvun::engine
