/*
 * Turns polygons into meshes and border points that lie on sampled 3D surfaces. An outline is
 * walked side by side, and each step takes the sample with the smallest z among the given tools.
 * Shrink shifts every point sideways and samples again, keeping the count, so index i means the
 * same place in both outlines. The mesh makers join matching points into quads, with texture
 * coordinates that follow the distance walked. Smaller z means nearer, both when a sample is
 * chosen and when a vertex is raised.
 */
#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/Extrema.h"
#include "foundation/geometry/MeshTool3d.h"
#include "foundation/geometry/SvgPolygon.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kTiny = 1e-5f;

Vector2 Planar(const Vertex& v)
{
    return { v.position.x, v.position.y };
}

Vector2 UnitOrZero(Vector2 v)
{
    const float length = v.Magnitude();
    return length <= kTiny ? Vector2 {} : v / length;
}

// Height is taken off z, so a positive height lifts towards smaller z: 2 raised by 0.5 is 1.5. The
// outline's own vertex stays as it was.
VertexRef Raised(const Vertex& v, float height)
{
    auto copy = std::make_shared<Vertex>(v);
    copy->position.z -= height;
    return copy;
}

VertexRef Ground(const Vertex& v)
{
    return std::make_shared<Vertex>(v);
}

VertexRef WithUv1(VertexRef v, float u, float w)
{
    v->uv1 = { u, w };
    return v;
}

/// Calls segment(i, j, u, next) for every side of the closed outline, u running along it in 3D.
template <class Segment> void WalkLoop(const std::vector<Vertex>& outline, Segment segment)
{
    float u = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        // The last side runs back to point 0 but ends at the full perimeter: sides of 3, 4 and 5
        // start at u 0, 3 and 7, and the last ends at 12, not 0.
        const float next = u + Vector3::Distance(outline[i].position, outline[j].position);
        segment(i, j, u, next);
        u = next;
    }
}

} // namespace

Vertex MeshTool3d::GetSampleClosestToCamera(
    const std::vector<const MeshTool3d*>& meshtools, Vector2 pos, const MeshTool3d*& usedMt)
{
    using Sample = std::pair<Vertex, const MeshTool3d*>;
    Extrema<size_t> onSurface;
    Extrema<size_t> offSurface;
    std::vector<Sample> samples;
    for (const MeshTool3d* tool : meshtools) {
        bool success = false;
        samples.emplace_back(tool->SampleAt(pos, success), tool);
        (success ? onSurface : offSurface).Consider(samples.back().first.position.z, samples.size() - 1);
    }
    // A sample that missed its surface counts only when every tool missed, even if its z is
    // smaller.
    const Extrema<size_t>& chosen = onSurface.minimaData.empty() ? offSurface : onSurface;
    if (chosen.minimaData.empty()) {
        usedMt = nullptr;
        return Vertex(Vector3 { pos.x, pos.y, 0 });
    }
    const Sample& sample = samples[chosen.minimaData.front()];
    usedMt = sample.second;
    return sample.first;
}

std::vector<Vertex> MeshTool3d::GenerateLineLoop(const SvgPolygon& svgpolygon) const
{
    std::vector<Vertex> loop;
    for (const Vector2& coordinate : svgpolygon.coordinates) {
        const Vector2 p = coordinate + svgpolygon.position;
        bool success = false;
        Vertex v = SampleAt(p, success);
        if (!success) {
            Log::Editor("Could not sample SvgPolygon coordinate in meshtool at ({0}, {1}). Skipping vertex.", p.x, p.y);
            continue;
        }
        loop.push_back(std::move(v));
    }
    // Comes back in the reverse of the polygon's order, and shorter where points were skipped.
    return { loop.rbegin(), loop.rend() };
}

std::vector<Vertex> MeshTool3d::GenerateOutline(
    const std::vector<Vertex>& coordinates, const std::vector<const MeshTool3d*>& samplers, float interval) const
{
    std::vector<Vertex> outline;
    const size_t n = coordinates.size();
    if (n == 0 || samplers.empty()) return outline;
    // One budget shared by all sides, so a tiny interval cuts the outline short instead of letting
    // it grow without limit.
    int steps = 100000;
    for (size_t side = 0; side < n && steps > 0; ++side) {
        // Side 0 runs from the last coordinate to the first, so the outline starts at the last
        // coordinate.
        const Vector2 start = Planar(coordinates[(side + n - 1) % n]);
        const Vector2 d = Planar(coordinates[side % n]) - start;
        const float length = d.Magnitude();
        const Vector2 along = length <= kTiny ? Vector2 {} : d / length;
        const Vector2 left = length <= kTiny ? Vector2 {} : Vector2 { -d.y, d.x } / length;
        // A side too short to walk has no samples; walking it would never reach its end.
        if (length <= kTiny) continue;
        for (float t = 0; steps > 0; t += interval) {
            --steps;
            // The end point is left to the next side, which samples it at t = 0. A side of length
            // 1 at interval 0.4 gives samples at 0, 0.4 and 0.8; 1.2 ends it.
            if ((along * t).Magnitude() / length >= 1.0f) break;
            outline.push_back(GetSampleClosestToCamera(samplers, start + along * t + left * kTiny));
            // An interval that adds nothing would sample one point forever.
            if (!(interval > 0)) break;
        }
    }
    return outline;
}

// Positive thickness moves points to the right of the walking direction (x right, y up), negative
// to the left, so a clockwise loop shrinks and a counter-clockwise one grows. Callers index the
// answer and the outline together, so no point may be dropped here.
std::vector<Vertex> MeshTool3d::Shrink(
    const std::vector<Vertex>& outline, const std::vector<const MeshTool3d*>& samplers, float thickness)
{
    std::vector<Vertex> moved;
    const size_t n = outline.size();
    if (samplers.empty()) return moved;
    moved.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 current = Planar(outline[i]);
        const Vector2 a = Planar(outline[(i + n - 1) % n]) - current;
        const Vector2 b = Planar(outline[(i + 1) % n]) - current;
        const Vector2 nA = UnitOrZero({ -a.y, a.x });
        const Vector2 nB = UnitOrZero({ b.y, -b.x });
        Vector2 offset;
        // On a straight run the point moves square to the previous side, or stays put where the
        // previous point is the same. The product is not divided by the lengths, so two sides of
        // 0.001 at a right angle (0.000001) land here too.
        if (std::abs(a.x * b.y - a.y * b.x) < kTiny) {
            offset = nA * thickness;
        } else {
            const Vector2 bisector = UnitOrZero(nA + (nB - nA) * 0.5f);
            const Vector2 unitA = UnitOrZero(a);
            // One over the sine of the angle between side and bisector would keep the full
            // thickness; the limit stops long spikes at sharp corners. A right angle gives 1.414,
            // cut to 1.25, so its corner ends about 0.88 of the thickness from each side.
            const float k = std::clamp(1.0f / (unitA.x * bisector.y - unitA.y * bisector.x), 0.75f, 1.25f);
            offset = bisector * (k * thickness);
        }
        moved.push_back(GetSampleClosestToCamera(samplers, current + offset));
    }
    return moved;
}

MeshBuilder MeshTool3d::GenerateRibbon(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
    float interval, float height, float slant) const
{
    const std::vector<Vertex> top = GenerateOutline(loop, samplers, interval);
    const std::vector<Vertex> foot = slant == 0 ? top : Shrink(top, samplers, slant);
    MeshBuilder builder(static_cast<int>(top.size() * 3));
    WalkLoop(top, [&](size_t i, size_t j, float u, float next) {
        // Each side makes four vertices of its own, shared by its two triangles only, so one
        // corner can end a quad with uv2.x at 1 and start the next at 0.
        VertexRef b0 = Ground(foot[i]), b1 = Ground(foot[j]), t1 = Raised(top[j], height), t0 = Raised(top[i], height);
        WithUv1(b0, u, 0)->uv2 = { 0, 0 };
        WithUv1(b1, next, 0)->uv2 = { 1, 0 };
        WithUv1(t1, next, 1)->uv2 = { 1, 1 };
        WithUv1(t0, u, 1)->uv2 = { 0, 1 };
        builder.AddTriangle(b0, t1, t0);
        builder.AddTriangle(b1, t1, b0);
    });
    return builder;
}

MeshBuilder MeshTool3d::GenerateStrip(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
    float interval, float inset, float outset) const
{
    std::vector<Vertex> outer = GenerateOutline(loop, samplers, interval);
    // Taken before outset moves the outer edge, so both distances count from the same outline:
    // inset 0.3 and outset 0.2 leave straight runs about 0.5 wide.
    const std::vector<Vertex> inner = Shrink(outer, samplers, inset);
    MeshBuilder builder(static_cast<int>(outer.size() * 3));
    if (outset != 0) outer = Shrink(outer, samplers, -outset);
    // The terrain's own UVs move to the second set; the first runs along the strip.
    const auto corner = [](const Vertex& v, float u, float w) {
        auto copy = std::make_shared<Vertex>(v);
        // Must come before uv1 is overwritten.
        copy->uv2 = copy->uv1;
        copy->uv1 = { u, w };
        return copy;
    };
    WalkLoop(outer, [&](size_t i, size_t j, float u, float next) {
        const VertexRef oi = corner(outer[i], u, 0), oj = corner(outer[j], next, 0), ii = corner(inner[i], u, 1),
                        ij = corner(inner[j], next, 1);
        builder.AddTriangle(oi, ij, ii);
        builder.AddTriangle(oj, ij, oi);
    });
    return builder;
}

MeshBuilder MeshTool3d::GenerateBeam(const std::vector<Vertex>& loop, const std::vector<const MeshTool3d*>& samplers,
    float thickness, float interval, float height) const
{
    const std::vector<Vertex> outer = GenerateOutline(loop, samplers, interval);
    const std::vector<Vertex> inner = Shrink(outer, samplers, thickness);
    MeshBuilder builder(static_cast<int>(outer.size() * 3));
    WalkLoop(outer, [&](size_t i, size_t j, float u, float next) {
        const Vertex &oi = outer[i], &oj = outer[j], &ii = inner[i], &ij = inner[j];
        // The raised face keeps the texture coordinates sampled from the surface; the walls below
        // get running ones.
        builder.AddTriangle(Raised(oi, height), Raised(ij, height), Raised(ii, height));
        builder.AddTriangle(Raised(oj, height), Raised(ij, height), Raised(oi, height));
        builder.AddTriangle(
            WithUv1(Ground(oi), u, 0), WithUv1(Raised(oj, height), next, 1), WithUv1(Raised(oi, height), u, 1));
        builder.AddTriangle(
            WithUv1(Raised(oj, height), next, 1), WithUv1(Ground(oi), u, 0), WithUv1(Ground(oj), next, 0));
        // The inner wall is wound the opposite way to the outer one, so it faces the other way.
        // Its u comes from the outer edge, which keeps the two walls' textures level.
        builder.AddTriangle(
            WithUv1(Ground(ii), u, 0), WithUv1(Raised(ii, height), u, 1), WithUv1(Raised(ij, height), next, 1));
        builder.AddTriangle(
            WithUv1(Ground(ij), next, 0), WithUv1(Ground(ii), u, 0), WithUv1(Raised(ij, height), next, 1));
    });
    return builder;
}

std::vector<BorderVertex> MeshTool3d::GenerateBorderVertices(
    const std::vector<const MeshTool3d*>& meshtools, const SvgPolygon& polygon, float sampleInset, float interval)
{
    std::vector<BorderVertex> border;
    if (meshtools.empty()) return border;
    std::vector<Vertex> outline;
    const size_t n = polygon.coordinates.size();
    for (size_t k = 0; k < n; ++k) {
        const Vector2 p = polygon.coordinates[k] + polygon.position;
        const Vector2 q = polygon.coordinates[(k + 1) % n] + polygon.position;
        // Rounded up and spread evenly, so gaps stay within a positive interval: length 5 at
        // interval 2 gives 3 samples, 1.67 apart.
        const float samples = std::ceil((q - p).Magnitude() / interval);
        // A zero interval gives infinity or not a number, which cannot become an int; such a side
        // adds nothing.
        if (!std::isfinite(samples)) continue;
        for (int s = 0; s < static_cast<int>(samples); ++s)
            outline.push_back(GetSampleClosestToCamera(meshtools, p + (q - p) * (static_cast<float>(s) / samples)));
    }
    // Its sign picks the side of the outline that Shrink moves to.
    const float direction = static_cast<float>(polygon.ComputeLoopDirection());
    const std::vector<Vertex> inset = Shrink(outline, meshtools, direction * sampleInset);
    // The clipper's integer grid: halves go to the even neighbour, as the clipper itself rounds.
    const auto quantize = [](float value) {
        return static_cast<int32_t>(std::nearbyint(value * static_cast<float>(BorderVertex::clipperScaling)));
    };
    border.reserve(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector3 v = outline[i].position;
        const Vector3 toward = inset[i].position - v;
        const float length = toward.Magnitude();
        // The direction is taken between two surface samples, so it follows the slope in z; it is
        // zero where they coincide.
        const Vector3 bisector = length <= kTiny ? Vector3 {} : toward / length;
        border.emplace_back(IntPoint3 { quantize(v.x), quantize(v.y), quantize(v.z) }, bisector);
    }
    return border;
}

} // namespace korvun::engine
