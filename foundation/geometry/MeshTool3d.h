#pragma once

#include "foundation/geometry/MeshBuilder.h"
#include "foundation/geometry/Triangle.h"
#include "foundation/geometry/TriangleGrid.h"

#include "eng/core/Math.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class MeshFilter;
}

namespace korvun::engine {

struct BorderVertex;
class Edge;
class MutableMesh;
class SvgPolygon;

/// An editable terrain mesh of single triangles with their neighbours: where the surface lies at a map
/// point, and cuts along a zone outline (Extract keeps the inside, Cutout the rest). x and y are the map,
/// z the depth, interpolated; every planar test ignores z.
class MeshTool3d {
public:
    static constexpr float epsilon = 2e-6f;

    explicit MeshTool3d(const MutableMesh& source);
    explicit MeshTool3d(const eng::MeshFilter& meshFilter);
    /// Imports the mesh: positions turn through the matrix (without its translation); zero-area triangles
    /// are dropped with a debug line. No grid means the default 50 x 50 grid of 20 x 20 cells.
    MeshTool3d(const MutableMesh& source, const eng::Matrix4x4& localToWorld, std::optional<TriangleGrid> emptyGrid);
    MeshTool3d(std::vector<TriangleRef> triangles_, std::optional<TriangleGrid> emptyGrid);

    static TriangleGrid DefaultGrid() { return TriangleGrid(50, 50, 20, 20, 0, 0); }

    /// Neighbours share a corner position and have a corner in one of the triangle's corner cells.
    void ComputeTriangleNeighbours(bool remakeGrid);

    Vertex SampleAt(eng::Vector2 p) const
    {
        bool success = false;
        return SampleAt(p, success);
    }
    /// The surface under p from the first triangle containing it; else (p, 0) with success false.
    Vertex SampleAt(eng::Vector2 p, bool& success) const;
    std::optional<eng::Vector3> PositionAt(eng::Vector2 p) const;
    /// The first triangle containing pos, else the first nearest one when its squared distance is below
    /// epsilon; -1 otherwise.
    int GetTriangleAt(eng::Vector2 pos, float epsilon_) const;
    /// Splits the triangle under the point into three around a new vertex; empty (with an error) when no
    /// triangle lies there.
    std::vector<TriangleRef> Insert(eng::Vector2 coordinate, TriangleRef& parent);
    /// Splits one triangle at p, keeping only the pieces with area; neighbours are left as they were.
    std::pair<VertexRef, std::vector<TriangleRef>> Triangulate(int triangleIndex, eng::Vector2 p);
    /// The triangles a cut along the polygon can touch, plus recursionDepth rings of neighbours, in order of
    /// first insertion.
    std::vector<TriangleRef> FindInvolved(const SvgPolygon& polygon, int recursionDepth) const;
    /// A new tool of copies of the involved triangles, split along the polygon's outline.
    MeshTool3d Slice(const SvgPolygon& polygon, const std::vector<TriangleRef>& involved, int recursionDepth) const;
    MeshTool3d Extract(const SvgPolygon& polygon, int recursionDepth) const;
    MeshTool3d Cutout(const SvgPolygon& polygon, int recursionDepth) const;
    MeshBuilder GenerateMesh() const;
    /// Every triangle's debug drawing under the tag.
    void DrawGizmos(std::string_view tag, eng::Color color) const;
    /// The vertex object both edges hold (identity, not position), or null.
    static VertexRef GetSharedVertex(const Edge& a, const Edge& b);

    // Lines and bands draped over a terrain made of one or more tools (the samplers, never empty); a map
    // point is taken from the surface nearest the camera (the smallest z). Raising by h means z - h.

    /// The surface vertex at pos nearest the camera and the tool it came from; outside every tool, the bare
    /// (x, y, 0) vertex of the first.
    static Vertex GetSampleClosestToCamera(const std::vector<const MeshTool3d*>& meshtools, eng::Vector2 pos)
    {
        const MeshTool3d* usedMt = nullptr;
        return GetSampleClosestToCamera(meshtools, pos, usedMt);
    }
    static Vertex GetSampleClosestToCamera(
        const std::vector<const MeshTool3d*>& meshtools, eng::Vector2 pos, const MeshTool3d*& usedMt);
    /// This tool's vertices under the polygon's points, in reverse order; points off the mesh are skipped
    /// with an editor message.
    std::vector<Vertex> GenerateLineLoop(const SvgPolygon& svgpolygon) const;
    /// Samples every interval units along each side of the closed loop, closing side first, nudged 1e-5 to
    /// the left of the direction of travel.
    std::vector<Vertex> GenerateOutline(
        const std::vector<Vertex>& coordinates, const std::vector<const MeshTool3d*>& samplers, float interval) const;
    static std::vector<Vertex> Shrink(const std::vector<Vertex>& outline, const MeshTool3d& sampler, float thickness)
    {
        return Shrink(outline, std::vector<const MeshTool3d*> { &sampler }, thickness);
    }
    /// Every point moved about thickness to the right of travel along its corner bisector (mitre clamped to
    /// 0.75..1.25), resampled on the terrain: inwards on a clockwise loop.
    static std::vector<Vertex> Shrink(
        const std::vector<Vertex>& outline, const std::vector<const MeshTool3d*>& samplers, float thickness);
    /// An upright band height tall along the outline, its foot moved in by slant.
    MeshBuilder GenerateRibbon(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
        float interval, float height, float slant) const;
    /// A flat band on the terrain from inset inside to outset outside the outline.
    MeshBuilder GenerateStrip(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
        float interval, float inset, float outset) const;
    /// A raised bar thickness wide and height tall: top face and both sides.
    MeshBuilder GenerateBeam(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
        float thickness, float interval, float height) const;
    /// The zone outline sampled every interval units, quantized for the clipper, with the unit bisector
    /// towards the point sampleInset inwards.
    static std::vector<BorderVertex> GenerateBorderVertices(
        const std::vector<const MeshTool3d*>& meshtools, const SvgPolygon& polygon, float sampleInset, float interval);

    std::vector<VertexRef> vertices;
    std::vector<TriangleRef> triangles;
    TriangleGrid triangleGrid;

private:
    /// Out of the grid and the list; the last triangle takes its place.
    void RemoveTriangleAt(size_t index);
};

} // namespace korvun::engine
