// Terrain cuts at map-piece size: a 40 x 40 quad terrain (3,200 triangles) cut along a 64-point zone
// outline, keeping the inside and the rest, and an outline draped over it every half unit.

#include "foundation/geometry/MeshTool3d.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using eng::Vector2;
using korvun::engine::MeshTool3d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;

constexpr int kCells = 40;

MeshTool3d RollingTerrain()
{
    MutableMesh mesh;
    // The grid spans -24 to 24 on both axes in steps of 1.2, so a zone reaching less than 9 units
    // from the origin lies wholly inside it and no cut runs off the edge.
    const float step = 48.0f / kCells;
    for (int y = 0; y <= kCells; ++y)
        for (int x = 0; x <= kCells; ++x) {
            const float px = -24.0f + step * static_cast<float>(x), py = -24.0f + step * static_cast<float>(y);
            mesh.vertices.push_back({ px, py, std::sin(px * 0.3f) * std::cos(py * 0.2f) });
        }
    // A row holds kCells + 1 vertices, since 40 cells need 41 corners: at(2, 1) is 43. This must
    // match the push order above, with x running fastest.
    const auto at = [](int x, int y) { return y * (kCells + 1) + x; };
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            // Both triangles share the diagonal from (x, y) to (x + 1, y + 1) and run
            // counter-clockwise seen from above, so the whole terrain faces one way.
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y), at(x + 1, y + 1) });
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y + 1), at(x, y + 1) });
        }
    return MeshTool3d(mesh);
}

/// A wobbly zone about 14 units across, counter-clockwise.
SvgPolygon Zone()
{
    std::vector<Vector2> outline;
    for (int k = 0; k < 64; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 64.0f;
        // The radius swings between 6 and 8 in five lobes. k stops at 63, so the first point is
        // not repeated at the end.
        const float r = 7.0f + std::sin(a * 5.0f);
        outline.push_back({ r * std::cos(a) + 0.37f, r * std::sin(a) - 0.21f });
    }
    return SvgPolygon({ 0, 0 }, outline);
}

void BM_ExtractZoneFromTerrain(benchmark::State& state)
{
    const MeshTool3d terrain = RollingTerrain();
    const SvgPolygon zone = Zone();
    // Terrain and zone are built before the loop, so their cost stays out of the timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(terrain.Extract(zone, 1).triangles.size());
}
BENCHMARK(BM_ExtractZoneFromTerrain)->Unit(benchmark::kMillisecond);

void BM_CutZoneOutOfTerrain(benchmark::State& state)
{
    const MeshTool3d terrain = RollingTerrain();
    const SvgPolygon zone = Zone();
    for (auto _ : state)
        benchmark::DoNotOptimize(terrain.Cutout(zone, 1).triangles.size());
}
BENCHMARK(BM_CutZoneOutOfTerrain)->Unit(benchmark::kMillisecond);

void BM_DrapeZoneOutline(benchmark::State& state)
{
    const MeshTool3d terrain = RollingTerrain();
    std::vector<korvun::engine::Vertex> loop;
    for (const Vector2& p : Zone().coordinates)
        loop.emplace_back(eng::Vector3 { p.x, p.y, 0 });
    for (auto _ : state)
        benchmark::DoNotOptimize(terrain.GenerateRibbon(loop, { &terrain }, 0.5f, 1.0f, 0.25f).indices.size());
}
BENCHMARK(BM_DrapeZoneOutline)->Unit(benchmark::kMillisecond);

} // namespace
