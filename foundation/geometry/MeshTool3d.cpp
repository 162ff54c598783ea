/*
 * Keeps a surface as loose triangles plus a grid that finds them by place, and answers depth
 * lookups and cuts along an outline. Extract and Cutout share one path: FindInvolved picks
 * triangles, Slice copies and splits them, a centroid test drops one side, and the neighbours are
 * computed afresh. The triangle list and the grid must change together, which Insert, Triangulate
 * and RemoveTriangleAt see to. Neighbour lists are not updated by those edits, so
 * ComputeTriangleNeighbours has to follow before FindInvolved relies on them.
 */
#include "foundation/geometry/MeshTool3d.h"

#include "foundation/geometry/Edge.h"
#include "foundation/geometry/Extrema.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"

#include "foundation/core/Benchmark.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

namespace {

std::vector<Vector2> AbsoluteOutline(const SvgPolygon& polygon)
{
    std::vector<Vector2> points;
    points.reserve(polygon.coordinates.size());
    for (const Vector2& c : polygon.coordinates)
        points.push_back(c + polygon.position);
    return points;
}

Vector2 Planar(const VertexRef& v)
{
    return { v->position.x, v->position.y };
}

float SqDistance(Vector2 a, Vector2 b)
{
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

MeshTool3d::MeshTool3d(const MutableMesh& source)
    : MeshTool3d(source, eng::Matrix4x4::Identity(), std::nullopt)
{
}

MeshTool3d::MeshTool3d(const eng::MeshFilter& meshFilter)
    : MeshTool3d(MutableMesh(meshFilter))
{
}

// Vertices are imported one for one, unused ones too, so the source's indices stay valid here.
// Corners are taken backwards, indices 0, 1, 2 becoming the triangle (2, 1, 0), which reverses the
// winding. One or two leftover indices at the end are ignored.
MeshTool3d::MeshTool3d(
    const MutableMesh& source, const eng::Matrix4x4& localToWorld, std::optional<TriangleGrid> emptyGrid)
    : triangleGrid(emptyGrid ? std::move(*emptyGrid) : DefaultGrid())
{
    vertices.reserve(source.vertices.size());
    for (size_t i = 0; i < source.vertices.size(); ++i)
        vertices.push_back(std::make_shared<Vertex>(localToWorld, source, static_cast<int>(i)));
    const auto corner = [&](size_t index) -> const VertexRef* {
        const int32_t number = source.triangles[index];
        if (number < 0 || static_cast<size_t>(number) >= vertices.size()) return nullptr;
        return &vertices[static_cast<size_t>(number)];
    };
    for (size_t t = 0; t + 2 < source.triangles.size(); t += 3) {
        const VertexRef* a = corner(t + 2);
        const VertexRef* b = corner(t + 1);
        const VertexRef* c = corner(t);
        // A mesh whose indices point past its vertices is damaged; its other triangles still serve.
        if (!a || !b || !c) {
            Log::Error("Ignoring triangle {0} with a corner past the mesh's {1} vertices when importing.", t / 3,
                vertices.size());
            continue;
        }
        auto triangle = std::make_shared<Triangle>(*a, *b, *c);
        const float area = triangle->Area();
        if (area > 0)
            triangles.push_back(std::move(triangle));
        else
            Log::Debug("Ignoring triangle with {0} area when importing.", area);
    }
    ComputeTriangleNeighbours(true);
}

// Only the triangles are taken over: vertices starts empty and later holds just the points added
// by Insert and Triangulate.
MeshTool3d::MeshTool3d(std::vector<TriangleRef> triangles_, std::optional<TriangleGrid> emptyGrid)
    : triangles(std::move(triangles_))
    , triangleGrid(emptyGrid ? std::move(*emptyGrid) : DefaultGrid())
{
    ComputeTriangleNeighbours(true);
}

// With remakeGrid false the grid must already hold exactly the current triangles, since candidates
// come from it alone. A corner outside the grid is skipped with a warning, and the other corners
// still find neighbours.
void MeshTool3d::ComputeTriangleNeighbours(bool remakeGrid)
{
    Benchmark scope(std::string("ComputeTriangleNeighbours(remakeGrid:") + (remakeGrid ? "True" : "False") + ")");
    if (remakeGrid) {
        triangleGrid.Clear();
        triangleGrid.Add(triangles);
    }
    for (const TriangleRef& t : triangles)
        t->neighbours.clear();
    for (const TriangleRef& t : triangles) {
        std::vector<std::pair<int, int>> visited;
        for (int corner = 0; corner < 3; ++corner) {
            const auto cell = triangleGrid.GetCellCoordinatesAt(Planar((*t)[corner]));
            if (!cell) {
                Log::Warning("cell[{0}] is null?", corner);
                continue;
            }
            if (std::find(visited.begin(), visited.end(), *cell) != visited.end()) continue;
            visited.push_back(*cell);
            for (const TriangleRef& other :
                triangleGrid.triangles[static_cast<size_t>(cell->first)][static_cast<size_t>(cell->second)]) {
                if (other == t || !t->IsNeighbourOf(*other, epsilon)) continue;
                // A neighbour can be listed in several of the visited cells, so it is checked
                // against those already found.
                const bool known = std::any_of(t->neighbours.begin(), t->neighbours.end(),
                    [&](const std::weak_ptr<Triangle>& n) { return n.lock() == other; });
                if (!known) t->neighbours.push_back(other);
            }
        }
    }
}

Vertex MeshTool3d::SampleAt(Vector2 p, bool& success) const
{
    for (const TriangleRef& t : triangles)
        if (t->Contains(p)) {
            success = true;
            return Vertex(p, *t);
        }
    success = false;
    return Vertex(Vector3 { p.x, p.y, 0 });
}

// Tells a miss apart from a surface that really lies at depth 0, which SampleAt's returned vertex
// alone cannot.
std::optional<Vector3> MeshTool3d::PositionAt(Vector2 p) const
{
    bool success = false;
    const Vertex v = SampleAt(p, success);
    if (!success) return std::nullopt;
    return v.position;
}

// Containment wins outright; the nearest triangle is a fallback for points that rounding leaves
// just outside an edge. An empty mesh gives -1.
int MeshTool3d::GetTriangleAt(Vector2 pos, float epsilon_) const
{
    Extrema<int> nearest;
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i]->Contains(pos)) return static_cast<int>(i);
        nearest.Consider(triangles[i]->SqDistanceTo(pos), static_cast<int>(i));
    }
    // The tolerance is compared with a squared distance.
    if (!nearest.minimaData.empty() && nearest.minima < epsilon_) return nearest.minimaData.front();
    return -1;
}

// Filling the gap with the last triangle avoids shifting the list but changes its order. Loops
// that remove while walking must run downwards, so that the triangle moved in is one they have
// already seen. The index must be in range.
void MeshTool3d::RemoveTriangleAt(size_t index)
{
    triangleGrid.Remove(triangles[index]);
    triangles[index] = triangles.back();
    triangles.pop_back();
}

// An empty result has two meanings: parent is null when no triangle was found, but set when the
// new depth is NaN and the triangle was left whole. In the NaN case the new vertex still stays in
// vertices.
std::vector<TriangleRef> MeshTool3d::Insert(Vector2 coordinate, TriangleRef& parent)
{
    const int i = GetTriangleAt(coordinate, epsilon);
    if (i < 0) {
        Log::Error("Could not insert coordinate. It does not lie inside any triangle. There are {0} triangles.",
            triangles.size());
        parent = nullptr;
        return {};
    }
    parent = triangles[static_cast<size_t>(i)];
    auto v = std::make_shared<Vertex>(coordinate, *parent);
    vertices.push_back(v);
    if (std::isnan(v->position.z)) {
        Log::Debug("NaN depth at ({0}, {1}); the triangle stays whole.", coordinate.x, coordinate.y);
        parent->DrawGizmos("NaN", eng::Color { 1, 0, 0, 1 });
        return {};
    }
    RemoveTriangleAt(static_cast<size_t>(i));
    // Each piece replaces one corner with v and keeps the order of the other two, so the parent's
    // winding is preserved.
    const VertexRef a = parent->a(), b = parent->b(), c = parent->c();
    std::vector<TriangleRef> made { std::make_shared<Triangle>(a, v, c), std::make_shared<Triangle>(a, b, v),
        std::make_shared<Triangle>(v, b, c) };
    for (const TriangleRef& t : made) {
        triangles.push_back(t);
        triangleGrid.Add(t);
    }
    return made;
}

std::pair<VertexRef, std::vector<TriangleRef>> MeshTool3d::Triangulate(int triangleIndex, Vector2 p)
{
    // Held by value, because RemoveTriangleAt overwrites the slot and the corners are still needed
    // afterwards.
    const TriangleRef t = triangles.at(static_cast<size_t>(triangleIndex));
    auto v = std::make_shared<Vertex>(p, *t);
    vertices.push_back(v);
    RemoveTriangleAt(static_cast<size_t>(triangleIndex));
    const VertexRef a = t->a(), b = t->b(), c = t->c();
    std::vector<TriangleRef> kept;
    for (TriangleRef candidate : { std::make_shared<Triangle>(a, v, c), std::make_shared<Triangle>(a, b, v),
             std::make_shared<Triangle>(v, b, c) }) {
        // A point on side a-b makes (a, b, v) flat; it is dropped and two pieces remain.
        if (candidate->Area() <= epsilon) continue;
        triangles.push_back(candidate);
        triangleGrid.Add(candidate);
        kept.push_back(std::move(candidate));
    }
    return { v, kept };
}

// A triangle qualifies by a corner inside the polygon or an outline point inside the triangle. One
// that is merely crossed by a side passes neither test and comes in through the neighbour rings,
// so recursionDepth decides how many of those are reached.
std::vector<TriangleRef> MeshTool3d::FindInvolved(const SvgPolygon& polygon, int recursionDepth) const
{
    const std::vector<Vector2> outline = AbsoluteOutline(polygon);
    std::vector<TriangleRef> ordered;
    std::unordered_set<const Triangle*> seen;
    const auto add = [&](const TriangleRef& t) {
        if (seen.insert(t.get()).second) ordered.push_back(t);
    };
    for (const TriangleRef& t : triangles) {
        bool involved = false;
        for (int corner = 0; corner < 3 && !involved; ++corner)
            involved = polygon.Contains(Planar((*t)[corner]), 1.0f);
        for (size_t k = 0; k < outline.size() && !involved; ++k)
            involved = t->Contains(outline[k]);
        if (involved) add(t);
    }
    std::vector<TriangleRef> frontier = ordered;
    for (int ring = 0; ring < recursionDepth; ++ring) {
        std::vector<TriangleRef> next;
        for (const TriangleRef& t : frontier)
            for (const std::weak_ptr<Triangle>& n : t->neighbours)
                if (TriangleRef neighbour = n.lock()) {
                    add(neighbour);
                    next.push_back(std::move(neighbour));
                }
        frontier = std::move(next);
    }
    return ordered;
}

// Works on copies, so the source triangles stay whole. Outline points go in first and become
// corners; then triangle edges are split where the outline crosses them, pass after pass, until a
// pass creates nothing or 100 passes have run.
MeshTool3d MeshTool3d::Slice(const SvgPolygon& polygon, const std::vector<TriangleRef>& involved, int) const
{
    std::vector<TriangleRef> copies;
    copies.reserve(involved.size());
    for (const TriangleRef& t : involved)
        copies.push_back(Triangle::Copy(*t));
    MeshTool3d result(std::move(copies), std::nullopt);
    for (const Vector2& point : AbsoluteOutline(polygon)) {
        TriangleRef parent;
        result.Insert(point, parent);
    }
    int budget = 100;
    size_t created = result.triangles.empty() ? 0 : 1;
    while (created > 0) {
        if (budget-- <= 0) {
            Log::Error("Timeout exceeded when recursively triangulating. Try a bigger timeout.");
            break;
        }
        created = 0;
        // Walking down means new pieces, appended at the end, wait for the next pass. Each
        // triangle is split at most once per pass, as after a split its index belongs to another
        // triangle.
        for (size_t index = result.triangles.size(); index-- > 0;) {
            if (index >= result.triangles.size()) continue;
            const TriangleRef t = result.triangles[index];
            const std::array<std::pair<int, int>, 3> edges { { { 0, 1 }, { 0, 2 }, { 1, 2 } } };
            bool handled = false;
            for (const auto& [from, to] : edges) {
                const Vector2 p = Planar((*t)[from]), q = Planar((*t)[to]);
                for (const LineIntersectsPolygon& crossing : polygon.IntersectionAll(p, q)) {
                    // A crossing at an edge's end is already a corner, and splitting there would
                    // yield slivers again and again. The distance is squared, so the limit is
                    // about 0.0014 units.
                    if (SqDistance(crossing.location, p) <= epsilon || SqDistance(crossing.location, q) <= epsilon)
                        continue;
                    const std::array<float, 3> weights = t->GetWeights(crossing.location);
                    // Skipped triangles add nothing to created, so they cannot keep the passes
                    // going.
                    if (std::any_of(weights.begin(), weights.end(), [](float w) { return !std::isfinite(w); }))
                        Log::Debug("Found triangle with 0 weight. Skipping.");
                    else
                        created += result.Triangulate(static_cast<int>(index), crossing.location).second.size();
                    handled = true;
                    break;
                }
                if (handled) break;
            }
        }
    }
    result.ComputeTriangleNeighbours(false);
    return result;
}

MeshTool3d MeshTool3d::Extract(const SvgPolygon& polygon, int recursionDepth) const
{
    MeshTool3d result = Slice(polygon, FindInvolved(polygon, recursionDepth), recursionDepth);
    // After Slice the outline runs along triangle edges, so the centroid can speak for the whole
    // triangle.
    for (size_t i = result.triangles.size(); i-- > 0;)
        if (!polygon.Contains(result.triangles[i]->Centroid2d(), 1.0f)) result.RemoveTriangleAt(i);
    result.ComputeTriangleNeighbours(false);
    return result;
}

MeshTool3d MeshTool3d::Cutout(const SvgPolygon& polygon, int recursionDepth) const
{
    const std::vector<TriangleRef> involved = FindInvolved(polygon, recursionDepth);
    MeshTool3d result = Slice(polygon, involved, recursionDepth);
    for (size_t i = result.triangles.size(); i-- > 0;)
        if (polygon.Contains(result.triangles[i]->Centroid2d(), 1.0f)) result.RemoveTriangleAt(i);
    // Compares by object identity: involved holds the source's own triangles, while result holds
    // copies of them.
    std::unordered_set<const Triangle*> cut;
    for (const TriangleRef& t : involved)
        cut.insert(t.get());
    for (const TriangleRef& t : triangles) {
        if (cut.contains(t.get())) continue;
        // Triangles outside the cut are shared with the source tool, not copied. They join grid
        // and list alike, so the pass below can link them to the cut pieces across the seam.
        result.triangleGrid.Add(t);
        result.triangles.push_back(t);
    }
    result.ComputeTriangleNeighbours(false);
    return result;
}

// Built from the triangles, so vertices without one are left out. Three per triangle is the upper
// bound before welding: 200 triangles reserve for 600.
MeshBuilder MeshTool3d::GenerateMesh() const
{
    MeshBuilder builder(static_cast<int>(triangles.size() * 3));
    for (const TriangleRef& t : triangles)
        builder.AddTriangle(t->a(), t->b(), t->c());
    return builder;
}

// Edges (u, v) and (v, w) give v through the second test. If both edges hold the same pair, the
// result is a.p[0] in equal order and a.p[1] in reverse order.
VertexRef MeshTool3d::GetSharedVertex(const Edge& a, const Edge& b)
{
    if (a.p[0] == b.p[0]) return a.p[0];
    if (a.p[1] == b.p[0] || a.p[1] == b.p[1]) return a.p[1];
    if (a.p[0] == b.p[1]) return a.p[0];
    return nullptr;
}

void MeshTool3d::DrawGizmos(std::string_view tag, eng::Color color) const
{
    for (const TriangleRef& triangle : triangles)
        triangle->DrawGizmos(tag, color);
}

} // namespace korvun::engine
