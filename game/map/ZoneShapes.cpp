/*
 * Builds the meshes of zone fills and border bands from 2D outlines, either flat at a given depth
 * or laid over the terrain. TerrainHeights files the terrain's triangles in a grid once, and its
 * height, hiding and draping queries then look only at nearby cells. A fill is cleaned, cut into
 * ears and draped as a whole; if that fails, each ear is draped alone, and an ear that fails too
 * is halved until it fits the ground. A band takes the same per-triangle path. Smaller z is nearer
 * to the viewer throughout.
 */
#include "game/map/ZoneShapes.h"

#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/Triangulator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvun::game {

namespace {
using eng::Vector2;
using eng::Vector3;

/// Terrain triangles are found through a grid of about this many cells a side.
constexpr int kTerrainCells = 64;
/// A mitre is cut off at this many times the band's width, so sharp corners do not spike.
constexpr float kMitreLimit = 3.0f;

// Twice the signed area of the triangle spanned by a and b, positive when b lies counter-clockwise
// of a: (1, 0) and (0, 1) give 1. The side tests, areas and weights below all rest on this sign.
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// A vector too short to have a direction becomes zero instead of dividing by almost nothing; Band
// looks for that zero when it picks a mitre.
Vector2 Normalised(Vector2 v)
{
    const float length = v.Magnitude();
    return length > 1e-6f ? v * (1.0f / length) : Vector2 { 0, 0 };
}

/// The outline without repeated points and without a closing copy of its first point.
std::vector<Vector2> Cleaned(const std::vector<Vector2>& outline)
{
    std::vector<Vector2> points;
    // Each point is compared with the last one kept, not the last one read, so a run of tiny steps
    // cannot slip through as a whole. Points (0, 0), (1, 0), (1, 0.0005), (0, 1), (0, 0) come out
    // as three.
    for (Vector2 p : outline)
        if (points.empty() || Vector2::Distance(points.back(), p) > 1e-3f) points.push_back(p);
    while (points.size() > 1 && Vector2::Distance(points.front(), points.back()) <= 1e-3f)
        points.pop_back();
    return points;
}

void AddTriangle(std::vector<int32_t>& triangles, int32_t a, int32_t b, int32_t c)
{
    triangles.insert(triangles.end(), { a, b, c });
}

std::shared_ptr<eng::Mesh> MakeMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles, eng::Color colour)
{
    auto mesh = std::make_shared<eng::Mesh>();
    // Sized before the vertices are moved away, since the mesh needs one colour for each of them.
    std::vector<eng::Color> colours(vertices.size(), colour);
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

/// How far a draped piece, flat between its corners, may stray from the ground under it: well inside the smallest
/// lift between the terrain and the looks over it, so no look sinks into a hill nor into the look below it.
constexpr float kDrapeTolerance = 0.25f;
/// A triangle is cut at most this many times over (into 4^n pieces).
constexpr int kMostCuts = 8;

/// Whether the flat piece a, b, c stays within kDrapeTolerance of the ground, sampled at least half a `step` apart
/// over the whole piece.
bool LiesOnGround(Vector2 a, Vector2 b, Vector2 c, const ShapeGround& ground)
{
    const float longest = std::max({ Vector2::Distance(a, b), Vector2::Distance(b, c), Vector2::Distance(c, a) });
    // Twice as many samples as steps fit in the longest edge: an edge of 10 with a step of 4 gives
    // 5 samples, 2 apart. The minimum of 2 makes sure the edge midpoints are tested, as the
    // corners match the ground by construction.
    const int samples = std::max(2, static_cast<int>(std::ceil(2.0f * longest / ground.step)));
    const float za = ground.ZAt(a);
    const float zb = ground.ZAt(b);
    const float zc = ground.ZAt(c);
    for (int i = 0; i <= samples; ++i)
        for (int j = 0; i + j <= samples; ++j) {
            const float u = static_cast<float>(i) / static_cast<float>(samples);
            const float v = static_cast<float>(j) / static_cast<float>(samples);
            // The three weights add up to 1, so the same weights give both the point in the plane
            // and the height of the flat piece there.
            const float w = 1.0f - u - v;
            const Vector2 p = a * w + b * u + c * v;
            if (std::fabs(ground.ZAt(p) - (za * w + zb * u + zc * v)) > kDrapeTolerance) return false;
        }
    return true;
}

/// Cuts a triangle into four until each piece lies on the ground: flat land keeps large pieces, hills are cut finer.
void Subdivide(Vector2 a, Vector2 b, Vector2 c, const ShapeGround& ground, std::vector<Vector2>& out, int depth = 0)
{
    // The depth limit ends the cutting even where the ground still strays, for instance at a sheer
    // step, and holds one triangle to at most 65536 pieces.
    if (depth >= kMostCuts || LiesOnGround(a, b, c, ground)) {
        out.insert(out.end(), { a, b, c });
        return;
    }
    const Vector2 ab = (a + b) * 0.5f;
    const Vector2 bc = (b + c) * 0.5f;
    const Vector2 ca = (c + a) * 0.5f;
    Subdivide(a, ab, ca, ground, out, depth + 1);
    Subdivide(ab, b, bc, ground, out, depth + 1);
    Subdivide(ca, bc, c, ground, out, depth + 1);
    // The middle piece; like the three corner pieces it keeps the winding of a, b, c, so all of
    // them face the same way.
    Subdivide(ab, bc, ca, ground, out, depth + 1);
}

/// Appends the flat triangle a, b, c laid on the ground: cut along the terrain's own triangles (many times fewer
/// pieces than sampling it, which is what the software rasteriser spends its frame on), or, where part of it lies
/// off the terrain, cut finer until each piece lies on the ground.
void LayOnGround(Vector2 a, Vector2 b, Vector2 c, const ShapeGround& ground, std::vector<Vector3>& vertices)
{
    // The terrain must be set, which Fill and Band check before they come here. A failed Drape
    // takes back what it had appended, so the fallback below does not lie on top of half a result.
    if (ground.terrain->Drape(a, b, c, ground.depth, vertices)) return;
    std::vector<Vector2> pieces;
    Subdivide(a, b, c, ground, pieces);
    for (Vector2 p : pieces)
        vertices.push_back({ p.x, p.y, ground.ZAt(p) });
}

/// A mesh of the triangles laid one after another.
std::shared_ptr<eng::Mesh> DrapedMesh(std::vector<Vector3> vertices, eng::Color colour)
{
    std::vector<int32_t> triangles;
    // No vertex is shared between triangles, so the indices just count up and there are as many of
    // them as vertices.
    triangles.reserve(vertices.size());
    for (int32_t k = 0; k + 2 < static_cast<int32_t>(vertices.size()); k += 3)
        AddTriangle(triangles, k, k + 1, k + 2);
    return MakeMesh(std::move(vertices), std::move(triangles), colour);
}
} // namespace

TerrainHeights::TerrainHeights(const eng::Mesh& terrain)
{
    const std::vector<Vector3>& vertices = terrain.Vertices();
    const std::vector<int32_t> indices = terrain.AllTriangles();
    // With nothing to file the grid stays empty, and the queries test for that: heights come back
    // as none, nothing is hidden and draping fails.
    if (vertices.empty() || indices.size() < 3) return;
    Vector2 max = { vertices[0].x, vertices[0].y };
    m_min = max;
    for (const Vector3& v : vertices) {
        m_min = { std::min(m_min.x, v.x), std::min(m_min.y, v.y) };
        max = { std::max(max.x, v.x), std::max(max.y, v.y) };
    }
    m_columns = kTerrainCells;
    m_rows = kTerrainCells;
    // The lower limit keeps the cell size above zero for terrain with no extent along an axis,
    // since positions are divided by it.
    m_cell_size
        = { std::max((max.x - m_min.x) / kTerrainCells, 1e-3f), std::max((max.y - m_min.y) / kTerrainCells, 1e-3f) };
    m_cells.resize(static_cast<size_t>(m_columns * m_rows));
    // Minus infinity lets the first triangle filed in a cell set its depth, whatever its sign.
    m_cell_deepest.assign(m_cells.size(), -std::numeric_limits<float>::infinity());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Triangle triangle { vertices[static_cast<size_t>(indices[t])],
            vertices[static_cast<size_t>(indices[t + 1])], vertices[static_cast<size_t>(indices[t + 2])] };
        const int index = static_cast<int>(m_triangles.size());
        m_triangles.push_back(triangle);
        const float left = std::min({ triangle.a.x, triangle.b.x, triangle.c.x });
        const float right = std::max({ triangle.a.x, triangle.b.x, triangle.c.x });
        const float bottom = std::min({ triangle.a.y, triangle.b.y, triangle.c.y });
        const float top = std::max({ triangle.a.y, triangle.b.y, triangle.c.y });
        // A triangle goes into each cell its bounding box touches, so its index can stand in
        // several. The clamp brings the far edge back in: for terrain 640 wide the cells are 10
        // wide, and x = 640 gives 64, which becomes 63.
        const int c0 = std::clamp(static_cast<int>((left - m_min.x) / m_cell_size.x), 0, m_columns - 1);
        const int c1 = std::clamp(static_cast<int>((right - m_min.x) / m_cell_size.x), 0, m_columns - 1);
        const int r0 = std::clamp(static_cast<int>((bottom - m_min.y) / m_cell_size.y), 0, m_rows - 1);
        const int r1 = std::clamp(static_cast<int>((top - m_min.y) / m_cell_size.y), 0, m_rows - 1);
        const float deepest = std::max({ triangle.a.z, triangle.b.z, triangle.c.z });
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const auto cell = static_cast<size_t>(r * m_columns + c);
                m_cells[cell].push_back(index);
                m_cell_deepest[cell] = std::max(m_cell_deepest[cell], deepest);
            }
    }
}

// Tells whether the terrain lies in front of the whole triangle, by comparing the terrain's
// deepest point over the triangle's bounding box with the triangle's nearest corner. The answer
// leans towards false, as a wrongly hidden shape would vanish while a wrongly kept one only costs
// drawing.
bool TerrainHeights::Hides(Vector3 a, Vector3 b, Vector3 c, float margin) const
{
    if (m_cells.empty()) return false;
    for (const Vector3& corner : { a, b, c })
        if (!At({ corner.x, corner.y })) return false;
    const auto cell_of = [](float value, float origin, float size, int count) {
        return std::clamp(static_cast<int>(std::floor((value - origin) / size)), 0, count - 1);
    };
    const int c0 = cell_of(std::min({ a.x, b.x, c.x }), m_min.x, m_cell_size.x, m_columns);
    const int c1 = cell_of(std::max({ a.x, b.x, c.x }), m_min.x, m_cell_size.x, m_columns);
    const int r0 = cell_of(std::min({ a.y, b.y, c.y }), m_min.y, m_cell_size.y, m_rows);
    const int r1 = cell_of(std::max({ a.y, b.y, c.y }), m_min.y, m_cell_size.y, m_rows);
    // The margin is taken off here, so the terrain has to be in front by more than that amount.
    const float nearest = std::min({ a.z, b.z, c.z }) - margin;
    bool deeper_in_cells = false;
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const auto cell = static_cast<size_t>(r * m_columns + col);
            // A cell without terrain hides nothing.
            if (m_cells[cell].empty()) return false;
            deeper_in_cells = deeper_in_cells || m_cell_deepest[cell] >= nearest;
        }
    // The cheap bound is enough when even the deepest corner filed in these cells is in front; the
    // triangles are looked at one by one only when it is not.
    if (!deeper_in_cells) return true;
    // The cells' bound holds the deepest corner of triangles that reach far beyond the box: each triangle over
    // the box lies, there, no deeper than its plane at the box's corners.
    const Vector2 low { std::min({ a.x, b.x, c.x }), std::min({ a.y, b.y, c.y }) };
    const Vector2 high { std::max({ a.x, b.x, c.x }), std::max({ a.y, b.y, c.y }) };
    for (int index : Near(low, high)) {
        const Triangle& t = m_triangles[static_cast<size_t>(index)];
        // Near returns everything filed in the touched cells, including triangles whose own box
        // misses this one; they say nothing about the ground here.
        if (std::max({ t.a.x, t.b.x, t.c.x }) < low.x || std::min({ t.a.x, t.b.x, t.c.x }) > high.x
            || std::max({ t.a.y, t.b.y, t.c.y }) < low.y || std::min({ t.a.y, t.b.y, t.c.y }) > high.y)
            continue;
        float deepest = std::max({ t.a.z, t.b.z, t.c.z });
        // A plane is deepest over a box at one of the box's corners. A slope going from z = 0 to
        // 10 over 100 units reaches only 2 over a box from x = 10 to 20, so a shape at 5 counts as
        // hidden there although the slope's deepest corner is 10. The smaller of both bounds is
        // used.
        const Vector2 ta { t.a.x, t.a.y }, tb { t.b.x, t.b.y }, tc { t.c.x, t.c.y };
        const float area = Cross(tb - ta, tc - ta);
        // A triangle seen edge-on has no usable plane, so its own deepest corner stands.
        if (std::fabs(area) >= 1e-6f) {
            float on_plane = -std::numeric_limits<float>::infinity();
            for (const Vector2 corner : { low, high, Vector2 { low.x, high.y }, Vector2 { high.x, low.y } }) {
                const float u = Cross(tc - tb, corner - tb) / area;
                const float v = Cross(ta - tc, corner - tc) / area;
                on_plane = std::max(on_plane, u * t.a.z + v * t.b.z + (1.0f - u - v) * t.c.z);
            }
            deepest = std::min(deepest, on_plane);
        }
        if (deepest >= nearest) return false;
    }
    return true;
}

std::optional<float> TerrainHeights::At(Vector2 point) const
{
    if (m_cells.empty()) return std::nullopt;
    // Rounded down before the cast, because the cast alone would turn -0.5 into 0 and take a point
    // left of the grid for one in its first column.
    const int c = static_cast<int>(std::floor((point.x - m_min.x) / m_cell_size.x));
    const int r = static_cast<int>(std::floor((point.y - m_min.y) / m_cell_size.y));
    // An index equal to the count is let through, as a point exactly on the far edge gets it; the
    // next line moves it into the last cell. Points a little further out fail the triangle tests
    // instead.
    if (c < 0 || r < 0 || c > m_columns || r > m_rows) return std::nullopt;
    const size_t cell = static_cast<size_t>(std::min(r, m_rows - 1) * m_columns + std::min(c, m_columns - 1));
    for (int index : m_cells[cell]) {
        const Triangle& t = m_triangles[static_cast<size_t>(index)];
        const Vector2 a { t.a.x, t.a.y }, b { t.b.x, t.b.y }, cc { t.c.x, t.c.y };
        const float area = Cross(b - a, cc - a);
        if (std::fabs(area) < 1e-6f) continue;
        // Weights of the corners a, b and c at the point: each is the area of the part opposite
        // its corner over the whole area. Dividing by the signed area makes them positive inside
        // for either winding.
        const float u = Cross(cc - b, point - b) / area;
        const float v = Cross(a - cc, point - cc) / area;
        const float w = 1.0f - u - v;
        // A little below zero, so that a point on an edge shared by two triangles is not refused
        // by both through rounding.
        constexpr float kSlack = -1e-4f;
        if (u >= kSlack && v >= kSlack && w >= kSlack) return u * t.a.z + v * t.b.z + w * t.c.z;
    }
    return std::nullopt;
}

// Gathers the triangles filed in the cells under a box, each once and in ascending order. The grid
// must not be empty, which Hides and DrapeInto check first. A box off the terrain is clamped to
// the border cells, so the result is a list of candidates that callers still have to test.
std::vector<int> TerrainHeights::Near(Vector2 low, Vector2 high) const
{
    const auto cell_of = [](float value, float origin, float size, int count) {
        return std::clamp(static_cast<int>(std::floor((value - origin) / size)), 0, count - 1);
    };
    const int c0 = cell_of(low.x, m_min.x, m_cell_size.x, m_columns);
    const int c1 = cell_of(high.x, m_min.x, m_cell_size.x, m_columns);
    const int r0 = cell_of(low.y, m_min.y, m_cell_size.y, m_rows);
    const int r1 = cell_of(high.y, m_min.y, m_cell_size.y, m_rows);
    std::vector<int> near;
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const std::vector<int>& cell = m_cells[static_cast<size_t>(r * m_columns + col)];
            near.insert(near.end(), cell.begin(), cell.end());
        }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

bool TerrainHeights::Drape(Vector2 a, Vector2 b, Vector2 c, float lift, std::vector<Vector3>& out) const
{
    return DrapeInto(a, b, c, lift, nullptr, out);
}

// Cuts every nearby terrain triangle down to what lies inside a, b, c and appends the rest as
// triangles, raised by lift and wound as the terrain is. With by_triangle they go into the list of
// their terrain triangle instead of out. False means the pieces do not cover a, b, c exactly once;
// out is then back at its old length, but by_triangle keeps what it got.
bool TerrainHeights::DrapeInto(Vector2 a, Vector2 b, Vector2 c, float lift,
    std::vector<std::vector<Vector3>>* by_triangle, std::vector<Vector3>& out) const
{
    if (m_cells.empty()) return false;
    const float area = Cross(b - a, c - a);
    // Success with nothing appended, so one ear without area does not make the whole outline fail.
    if (std::fabs(area) < 1e-6f) return true; // covers no pixel
    if (area < 0.0f) std::swap(b, c); // the cuts below keep what lies left of each edge
    const std::vector<int> near = Near({ std::min({ a.x, b.x, c.x }), std::min({ a.y, b.y, c.y }) },
        { std::max({ a.x, b.x, c.x }), std::max({ a.y, b.y, c.y }) });

    // Marks where this call's own pieces begin, for taking them back on failure.
    const size_t first = out.size();
    const std::array<Vector2, 3> corners { a, b, c };
    float covered = 0.0f;
    std::vector<Vector3> piece;
    std::vector<Vector3> kept;
    for (int index : near) {
        const Triangle& t = m_triangles[static_cast<size_t>(index)];
        piece.assign({ t.a, t.b, t.c });
        // The terrain triangle cut by each edge of a, b, c in turn; along a flat piece height changes linearly.
        for (size_t edge = 0; edge < 3 && !piece.empty(); ++edge) {
            const Vector2 from = corners[edge];
            const Vector2 along = corners[(edge + 1) % 3] - from;
            const auto side = [&](const Vector3& p) { return Cross(along, Vector2 { p.x, p.y } - from); };
            kept.clear();
            for (size_t i = 0; i < piece.size(); ++i) {
                const Vector3& here = piece[i];
                const Vector3& next = piece[(i + 1) % piece.size()];
                const float side_here = side(here);
                const float side_next = side(next);
                // A corner on the edge itself counts as inside. Where two neighbours differ, the
                // crossing is added: sides 3 and -1 give s = 0.75. One side is below zero and the
                // other is not, so the divisor cannot be zero.
                if (side_here >= 0.0f) kept.push_back(here);
                if ((side_here >= 0.0f) != (side_next >= 0.0f)) {
                    const float s = side_here / (side_here - side_next);
                    kept.push_back(here + (next - here) * s);
                }
            }
            piece.swap(kept);
        }
        if (piece.size() < 3) continue;
        float piece_area = 0.0f;
        // Cutting a triangle by straight lines leaves it convex, so a fan from its first corner
        // covers it without overlap.
        for (size_t i = 1; i + 1 < piece.size(); ++i) {
            const Vector3& p0 = piece[0];
            const Vector3& p1 = piece[i];
            const Vector3& p2 = piece[i + 1];
            const float fan = Cross(Vector2 { p1.x - p0.x, p1.y - p0.y }, Vector2 { p2.x - p0.x, p2.y - p0.y });
            if (std::fabs(fan) < 1e-9f) continue;
            // Twice the area, as is the area it is checked against at the end; both must stay
            // doubled together.
            piece_area += std::fabs(fan);
            std::vector<Vector3>& into = by_triangle != nullptr ? (*by_triangle)[static_cast<size_t>(index)] : out;
            for (const Vector3* p : { &p0, &p1, &p2 })
                into.push_back({ p->x, p->y, p->z + lift });
        }
        covered += piece_area;
    }
    // Off the terrain, or over terrain triangles that overlap: the caller drapes it its own way.
    if (std::fabs(covered - std::fabs(area)) > 1e-3f * std::fabs(area)) {
        out.resize(first);
        return false;
    }
    return true;
}

// Lays a whole outline on the terrain with fewer triangles than its ears would give. The ears are
// draped first and sorted by terrain triangle; then each terrain triangle gets the outline's part
// on it in one go, if that is cheaper and covers the same. If an ear cannot be draped, it returns
// false with out untouched.
bool TerrainHeights::DrapeOutline(
    const std::vector<Vector2>& outline, const std::vector<int32_t>& ears, float lift, std::vector<Vector3>& out) const
{
    const size_t n = outline.size();
    if (n < 3 || m_cells.empty()) return false;
    // What the ears lay on each terrain triangle, each piece of them the one the triangle's plane holds there.
    std::vector<std::vector<Vector3>> pieces(m_triangles.size());
    for (size_t t = 0; t + 2 < ears.size(); t += 3)
        if (!DrapeInto(outline[static_cast<size_t>(ears[t])], outline[static_cast<size_t>(ears[t + 1])],
                outline[static_cast<size_t>(ears[t + 2])], lift, &pieces, out))
            return false;
    // Crossing parity, for where a laid triangle lies.
    const auto within = [&](Vector2 p) {
        bool odd = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 u = outline[i];
            const Vector2 v = outline[j];
            // The strict comparison on one end only counts a corner shared by two edges once, and
            // it skips level edges, which would divide by zero.
            if ((u.y > p.y) != (v.y > p.y) && p.x < u.x + (v.x - u.x) * (p.y - u.y) / (v.y - u.y)) odd = !odd;
        }
        return odd;
    };
    const auto twice_area = [](const Vector3& a, const Vector3& b, const Vector3& c) {
        return std::fabs(Cross(Vector2 { b.x - a.x, b.y - a.y }, Vector2 { c.x - a.x, c.y - a.y }));
    };
    std::vector<Vector2> part;
    std::vector<Vector2> kept;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const std::vector<Vector3>& laid = pieces[index];
        if (laid.empty()) continue;
        const Triangle& t = m_triangles[index];
        Vector3 ta = t.a, tb = t.b, tc = t.c;
        // Turned counter-clockwise, so that the left of each edge is the inside for the cuts
        // below.
        if (Cross(Vector2 { tb.x - ta.x, tb.y - ta.y }, Vector2 { tc.x - ta.x, tc.y - ta.y }) < 0.0f) std::swap(tb, tc);
        const Vector2 a { ta.x, ta.y }, b { tb.x, tb.y }, c { tc.x, tc.y };
        // The outline cut by the terrain triangle's edges: the part of the zone on it, which the ears' cuts
        // would lay in several pieces.
        part = outline;
        const std::array<Vector2, 3> corners { a, b, c };
        // The same cutting as in DrapeInto, with the roles swapped: here the outline is cut by the
        // terrain triangle. An outline with dents can come out as several parts joined by edges
        // lying on each other, which is why the result is checked before it is used.
        for (size_t edge = 0; edge < 3 && !part.empty(); ++edge) {
            const Vector2 from = corners[edge];
            const Vector2 along = corners[(edge + 1) % 3] - from;
            kept.clear();
            for (size_t i = 0; i < part.size(); ++i) {
                const Vector2 here = part[i];
                const Vector2 next = part[(i + 1) % part.size()];
                const float side_here = Cross(along, here - from);
                const float side_next = Cross(along, next - from);
                if (side_here >= 0.0f) kept.push_back(here);
                if ((side_here >= 0.0f) != (side_next >= 0.0f))
                    kept.push_back(here + (next - here) * (side_here / (side_here - side_next)));
            }
            part.swap(kept);
        }
        // Repeated and straight-through corners cost triangles of no area.
        kept.clear();
        for (Vector2 p : part)
            if (kept.empty() || Vector2::Distance(kept.back(), p) > 1e-4f) kept.push_back(p);
        while (kept.size() > 1 && Vector2::Distance(kept.front(), kept.back()) <= 1e-4f)
            kept.pop_back();
        // A corner goes when the sine of its turn is at most 1e-6, straight on or straight back,
        // whatever the edge lengths. The scan starts again after each removal, because the
        // neighbours of corners already passed have changed.
        for (size_t i = 0; kept.size() >= 3 && i < kept.size();) {
            const Vector2 previous = kept[(i + kept.size() - 1) % kept.size()];
            const Vector2 next = kept[(i + 1) % kept.size()];
            const float scale = (kept[i] - previous).Magnitude() * (next - kept[i]).Magnitude();
            if (std::fabs(Cross(kept[i] - previous, next - kept[i])) <= 1e-6f * scale) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        float laid_area = 0.0f;
        for (size_t k = 0; k + 2 < laid.size(); k += 3)
            laid_area += twice_area(laid[k], laid[k + 1], laid[k + 2]);
        // On the terrain triangle's plane, as the ears' pieces lie.
        const float whole_twice = Cross(b - a, c - a);
        const auto height = [&](Vector2 p) {
            const float u = Cross(c - b, p - b) / whole_twice;
            const float v = Cross(a - c, p - c) / whole_twice;
            return u * ta.z + v * tb.z + (1.0f - u - v) * tc.z + lift;
        };
        std::vector<Vector3> whole;
        // A polygon of n corners takes n - 2 triangles, so it is tried only when that saves some:
        // six corners need 4, which beats 5 laid pieces but not 4.
        if (kept.size() >= 3 && kept.size() - 2 < laid.size() / 3) {
            std::vector<Vector3> flat;
            for (Vector2 p : kept)
                flat.push_back({ p.x, p.y, height(p) });
            const std::vector<int32_t> order = korvun::engine::Triangulator(flat).Triangulate();
            float whole_area = 0.0f;
            // Fewer triangles than n - 2 mean that the triangulation did not get through the
            // polygon.
            bool inside = order.size() == 3 * (flat.size() - 2);
            for (size_t k = 0; inside && k + 2 < order.size(); k += 3) {
                const Vector3& p = flat[static_cast<size_t>(order[k])];
                const Vector3& q = flat[static_cast<size_t>(order[k + 1])];
                const Vector3& r = flat[static_cast<size_t>(order[k + 2])];
                whole_area += twice_area(p, q, r);
                // The centre of each triangle must lie inside the outline, as a triangle bridging
                // a dent would cover ground that is not the zone's. The first one outside ends the
                // loop.
                inside = within({ (p.x + q.x + r.x) / 3.0f, (p.y + q.y + r.y) / 3.0f });
                whole.insert(whole.end(), { p, q, r });
            }
            // Laid as the ears lay it unless it covers just what they cover, inside the outline.
            if (!inside || std::fabs(whole_area - laid_area) > 1e-3f * laid_area) whole.clear();
        }
        const std::vector<Vector3>& chosen = whole.empty() ? laid : whole;
        out.insert(out.end(), chosen.begin(), chosen.end());
    }
    return true;
}

// Off the terrain the ground counts as 0. With a depth of -2, a point over terrain at -5 gives -7
// and one beside it gives -2.
float ShapeGround::ZAt(Vector2 point) const
{
    if (terrain == nullptr) return depth;
    return terrain->At(point).value_or(0.0f) + depth;
}

// Adds up the doubled signed area edge by edge: the unit square (0, 0), (1, 0), (1, 1), (0, 1)
// gives 2, and the reverse order -2. An outline without area, or an empty one, counts as
// clockwise.
bool ZoneShapes::CounterClockwise(const std::vector<Vector2>& outline)
{
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i)
        area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return area > 0.0f;
}

std::shared_ptr<eng::Mesh> ZoneShapes::Fill(
    const std::vector<Vector2>& outline, eng::Color colour, const ShapeGround& ground)
{
    const std::vector<Vector2> points = Cleaned(outline);
    // Too few points give an empty mesh, not a null one, so callers can use the result without a
    // test.
    if (points.size() < 3) return MakeMesh({}, {}, colour);
    std::vector<Vector3> flat;
    flat.reserve(points.size());
    for (Vector2 p : points)
        flat.push_back({ p.x, p.y, 0 });
    const std::vector<int32_t> ears = korvun::engine::Triangulator(flat).Triangulate();
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    // Flat ground needs no cutting: each outline point becomes one vertex, shared by the ears that
    // index it.
    if (ground.terrain == nullptr) {
        for (Vector2 p : points)
            vertices.push_back({ p.x, p.y, ground.depth });
        for (size_t t = 0; t + 2 < ears.size(); t += 3)
            AddTriangle(triangles, ears[t], ears[t + 1], ears[t + 2]);
        return MakeMesh(std::move(vertices), std::move(triangles), colour);
    }
    if (ground.terrain->DrapeOutline(points, ears, ground.depth, vertices))
        return DrapedMesh(std::move(vertices), colour);
    // Reached with vertices still empty. Ears that lie wholly on the terrain still follow its
    // triangles; only the others are cut by sampling.
    for (size_t t = 0; t + 2 < ears.size(); t += 3)
        LayOnGround(points[static_cast<size_t>(ears[t])], points[static_cast<size_t>(ears[t + 1])],
            points[static_cast<size_t>(ears[t + 2])], ground, vertices);
    return DrapedMesh(std::move(vertices), colour);
}

// Builds a closed strip between two lines running at the distances from and to inside the outline,
// for either winding; a negative distance lies outside.
std::shared_ptr<eng::Mesh> ZoneShapes::Band(
    const std::vector<Vector2>& outline, float from, float to, eng::Color colour, const ShapeGround& ground)
{
    const std::vector<Vector2> points = Cleaned(outline);
    if (points.size() < 3) return MakeMesh({}, {}, colour);
    // The left normal of a counter-clockwise outline points inside it.
    const float inward = CounterClockwise(points) ? 1.0f : -1.0f;
    const size_t n = points.size();
    std::vector<Vector2> edges;
    edges.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 previous = points[(i + n - 1) % n];
        const Vector2 here = points[i];
        const Vector2 next = points[(i + 1) % n];
        const Vector2 d0 = Normalised(here - previous);
        const Vector2 d1 = Normalised(next - here);
        const Vector2 n0 { -d0.y, d0.x };
        const Vector2 n1 { -d1.y, d1.x };
        // The mitre halves the corner, and stretching it by 1 / cosine keeps the line at its full
        // distance from both edges. At a right-angled corner the cosine is 0.707 and the stretch
        // 1.414, so a distance of 2 moves (0, 0) to (2, 2).
        Vector2 mitre = Normalised(n0 + n1);
        // Where the outline turns straight back, the two normals cancel out to zero and the next
        // edge's normal takes over.
        if (mitre.Magnitude() < 0.5f) mitre = n1;
        const float cosine = Vector2::Dot(mitre, n1);
        // The limit of 3 takes hold once the cosine falls below a third, at corners sharper than
        // about 39 degrees.
        const float stretch = std::min(cosine > 1e-3f ? 1.0f / cosine : kMitreLimit, kMitreLimit);
        // Point i puts its from corner at 2i and its to corner at 2i + 1; both ways of building
        // the triangles below count on this order.
        edges.push_back(here + mitre * (from * inward * stretch));
        edges.push_back(here + mitre * (to * inward * stretch));
    }
    std::vector<Vector3> vertices;
    if (ground.terrain != nullptr) {
        // Each piece of the band cut along the terrain's own triangles, as a fill is: sampled at its corners alone
        // it would cut straight through the hills between them.
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            // Each outline edge gives a four-cornered piece, split along the line from 2i + 1 to
            // 2j, so that its two triangles meet without a gap.
            LayOnGround(edges[2 * i], edges[2 * i + 1], edges[2 * j], ground, vertices);
            LayOnGround(edges[2 * j], edges[2 * i + 1], edges[2 * j + 1], ground, vertices);
        }
        return DrapedMesh(std::move(vertices), colour);
    }
    vertices.reserve(2 * n);
    for (Vector2 edge : edges)
        vertices.push_back({ edge.x, edge.y, ground.depth });
    std::vector<int32_t> triangles;
    triangles.reserve(6 * n);
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<int32_t>(2 * i);
        // The last edge wraps round to the first pair: with four points, i = 3 gives a = 6 and b =
        // 0, so the triangles are 6, 7, 0 and 0, 7, 1.
        const auto b = static_cast<int32_t>(2 * ((i + 1) % n));
        AddTriangle(triangles, a, a + 1, b);
        AddTriangle(triangles, b, a + 1, b + 1);
    }
    return MakeMesh(std::move(vertices), std::move(triangles), colour);
}

std::vector<eng::Vector2> ZoneShapes::WorldPoints(const korvun::engine::SvgPolygon& shape)
{
    std::vector<eng::Vector2> points;
    points.reserve(shape.coordinates.size());
    for (eng::Vector2 point : shape.coordinates)
        points.push_back(shape.position + point);
    return points;
}

std::shared_ptr<eng::Material> ZoneShapes::MaterialOf(const char* shader, const std::string& name, eng::Color colour)
{
    auto material = std::make_shared<eng::Material>(eng::Resources::LoadShader(shader), name);
    material->SetMainColor(colour);
    return material;
}

// Hangs a new child entity with mesh and renderer under the parent and returns its renderer for
// further settings. The material must not be null. It may be shared between shapes, in which case
// the keyword set here holds for all of them.
eng::MeshRenderer& ZoneShapes::AddShape(eng::Entity& parent, const char* name, std::shared_ptr<eng::Mesh> mesh,
    std::shared_ptr<eng::Material> material, int order)
{
    eng::Entity& holder = eng::CreateEntity(name, &parent.GetTransform());
    holder.Add<eng::MeshFilter>().mesh = std::move(mesh);
    eng::MeshRenderer& renderer = holder.Add<eng::MeshRenderer>();
    // Done before the move two steps on, which leaves this pointer empty.
    material->EnableKeyword(kTwoCoats);
    renderer.SetSharedMaterial(std::move(material));
    renderer.sortingOrder = order;
    // A pulse or a ripple reads a clock that changes at every frame, which keeps its shape drawn as it is.
    renderer.drawsStill = true;
    return renderer;
}

// Returns the mesh of the first child named Terrain that has one, or null if there is none or the
// world has no meta yet. The pointer is borrowed from the filter, so it must not be kept beyond
// the filter's hold on that mesh.
const eng::Mesh* TerrainMeshOf(const WorldController& world)
{
    if (world.meta == nullptr) return nullptr;
    for (eng::MeshFilter* filter : world.meta->GetEntity().GetAllInChildren<eng::MeshFilter>(true))
        if (filter->GetEntity().name == "Terrain" && filter->mesh) return filter->mesh.get();
    return nullptr;
}

} // namespace korvun::game
