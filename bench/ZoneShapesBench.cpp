// Zone shapes at map size: a shape file of 29 zones with about 3,000 outline points, imported and
// triangulated; point-in-zone lookups; the union of the 29 zones' border loops; and the outline of a chequer
// of them that touch at their corners.

#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/PolygonClipper.h"
#include "foundation/geometry/SvgPolygon.h"

#include "foundation/core/Rand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::Vector2;
using korvun::engine::SvgPolygon;

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr int kPointsPerSide = 25;
constexpr float kCell = 200.0f;
const Vector2 kMapSize { kColumns * kCell, kRows* kCell };

/// A point along the lattice edge from node (x0, y0) to its neighbour, wobbling by the same amount whichever
/// zone walks it, so that neighbours share their borders point for point.
Vector2 EdgePoint(int x0, int y0, bool horizontal, int k)
{
    const float t = static_cast<float>(k) / kPointsPerSide;
    // Calm near the corners, so that the edges meeting there never cross.
    const float wobble = 10.0f * std::sin(3.14159265f * t)
        * std::sin(static_cast<float>(x0 * 7 + y0 * 13 + (horizontal ? 3 : 5)) + t * 9.0f);
    if (horizontal) return { (static_cast<float>(x0) + t) * kCell, static_cast<float>(y0) * kCell + wobble };
    return { static_cast<float>(x0) * kCell + wobble, (static_cast<float>(y0) + t) * kCell };
}

/// One zone per lattice cell but the last: 29 zones, about 100 points each, drawn in SVG units (y down).
const std::string& MapShapeFile()
{
    static const std::string text = [] {
        std::ostringstream svg;
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                if (row == kRows - 1 && column == kColumns - 1) continue;
                std::vector<Vector2> loop;
                for (int k = 0; k < kPointsPerSide; ++k)
                    loop.push_back(EdgePoint(column, row, true, k));
                for (int k = 0; k < kPointsPerSide; ++k)
                    loop.push_back(EdgePoint(column + 1, row, false, k));
                for (int k = kPointsPerSide; k > 0; --k)
                    loop.push_back(EdgePoint(column, row + 1, true, k));
                for (int k = kPointsPerSide; k > 0; --k)
                    loop.push_back(EdgePoint(column, row, false, k));
                svg << "  <polygon id=\"zone-" << row << "-" << column << "\" points=\"";
                for (const Vector2& p : loop)
                    svg << p.x << "," << (kMapSize.y - p.y) << " ";
                svg << "\"/>\n";
            }
        svg << "</svg>\n";
        return svg.str();
    }();
    return text;
}

SvgPolygon::List MapZones()
{
    static const SvgPolygon::List zones = SvgPolygon::ParseFromXml(MapShapeFile(), kMapSize).GetValue();
    return zones;
}

void BM_ImportMapShapeFile(benchmark::State& state)
{
    for (auto _ : state) {
        auto shapes = SvgPolygon::ParseFromXml(MapShapeFile(), kMapSize);
        benchmark::DoNotOptimize(shapes);
    }
    size_t points = 0;
    for (const auto& zone : MapZones())
        points += zone->coordinates.size();
    state.counters["zones"] = static_cast<double>(MapZones().size());
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ImportMapShapeFile)->Unit(benchmark::kMillisecond);

void BM_TriangulateMapZones(benchmark::State& state)
{
    const SvgPolygon::List zones = MapZones();
    for (auto _ : state)
        for (const auto& zone : zones) {
            korvun::engine::MeshTool2d tool(*zone);
            benchmark::DoNotOptimize(tool.GenerateMesh());
        }
}
BENCHMARK(BM_TriangulateMapZones)->Unit(benchmark::kMillisecond);

/// The world's zone lookup: the box first, the outline only inside it.
void BM_PointInZoneLookup(benchmark::State& state)
{
    const SvgPolygon::List zones = MapZones();
    korvun::engine::Rand rng(11);
    std::vector<Vector2> points;
    for (int i = 0; i < 4096; ++i)
        points.push_back(
            { rng.RandomFloat(-kMapSize.x / 2, kMapSize.x / 2), rng.RandomFloat(-kMapSize.y / 2, kMapSize.y / 2) });
    size_t next = 0;
    for (auto _ : state) {
        const Vector2 p = points[next++ % points.size()];
        const SvgPolygon* found = nullptr;
        for (const auto& zone : zones)
            if (zone->absBounds().Contains(p) && zone->Contains(p)) {
                found = zone.get();
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointInZoneLookup);

void BM_UnionOfBorderLoops(benchmark::State& state)
{
    std::vector<std::vector<korvun::engine::BorderVertex>> loops;
    for (const auto& zone : MapZones()) {
        auto& loop = loops.emplace_back();
        for (const Vector2& p : zone->coordinates) {
            const Vector2 world = p + zone->position;
            // Rounded to a hundredth first, so that neighbours' shared points quantise alike.
            loop.emplace_back(static_cast<int32_t>(std::lround(world.x * 100.0f) * 100),
                static_cast<int32_t>(std::lround(world.y * 100.0f) * 100), 0);
        }
    }
    size_t outlines = 0;
    for (auto _ : state) {
        const auto united = korvun::engine::PolygonClipper::UnionBorderLoops(loops);
        outlines = united ? united->size() : 0;
        benchmark::DoNotOptimize(united);
    }
    state.counters["outlines"] = static_cast<double>(outlines);
    state.counters["loops"] = static_cast<double>(loops.size());
}
BENCHMARK(BM_UnionOfBorderLoops)->Unit(benchmark::kMillisecond);

/// The outline of every other zone, chequered so that most touch their neighbours only at a corner: from the
/// zones' unshared edges (arg 0), and through the clipper (arg 1) for comparison.
void BM_UnionOfChequeredZones(benchmark::State& state)
{
    using Path = korvun::engine::PolygonClipper::Path;
    std::vector<Path> tiles;
    const SvgPolygon::List zones = MapZones();
    for (size_t i = 0; i < zones.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        if ((row + column) % 2 != 0) continue;
        Path& path = tiles.emplace_back();
        // Rounded as the map's outlines round their zones, so that neighbours' shared corners agree.
        for (const Vector2& p : zones[i]->coordinates)
            path.push_back({ std::round(p.x + zones[i]->position.x), std::round(p.y + zones[i]->position.y) });
    }
    std::vector<const Path*> pointers;
    for (const Path& tile : tiles)
        pointers.push_back(&tile);
    const bool clipped = state.range(0) == 1;
    size_t outlines = 0;
    for (auto _ : state) {
        const auto united = clipped ? korvun::engine::PolygonClipper::UnionEvenOdd(tiles)
                                    : korvun::engine::PolygonClipper::UnionOfTiles(pointers);
        if (!united) {
            state.SkipWithError("the chequered zones did not unite");
            break;
        }
        outlines = united->size();
        benchmark::DoNotOptimize(united);
    }
    state.counters["outlines"] = static_cast<double>(outlines);
    state.counters["zones"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_UnionOfChequeredZones)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Two outlines crossing themselves many times over each other, as the shape fuzzer draws them: stars of 17 points
/// drawn in one stroke, each point joined to the fifth after it (68 crossings each), the second beside the first.
/// Traced at once from their edges (arg 0), and through the library's symmetric difference (arg 1) for comparison.
void BM_UnionOfOutlinesCrossingThemselves(benchmark::State& state)
{
    using Path = korvun::engine::PolygonClipper::Path;
    constexpr int kPoints = 17;
    constexpr int kStep = 5;
    std::vector<Path> stars;
    for (const float centre : { 0.0f, 300000.0f }) {
        Path& star = stars.emplace_back();
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 2.0 * 3.14159265358979 * (i * kStep % kPoints) / kPoints;
            star.push_back({ std::round(centre + 400000.0f * static_cast<float>(std::cos(angle))),
                std::round(400000.0f * static_cast<float>(std::sin(angle))) });
        }
    }
    const auto route = state.range(0) == 0 ? korvun::engine::PolygonClipper::Route::Shortest
                                           : korvun::engine::PolygonClipper::Route::Library;
    size_t outlines = 0;
    for (auto _ : state) {
        const auto united = korvun::engine::PolygonClipper::UnionEvenOdd(stars, nullptr, route);
        if (!united) {
            state.SkipWithError("the stars did not unite");
            break;
        }
        outlines = united->size();
        benchmark::DoNotOptimize(united);
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}
BENCHMARK(BM_UnionOfOutlinesCrossingThemselves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MergeZoneOutlines(benchmark::State& state)
{
    const SvgPolygon::List zones = MapZones();
    const std::vector<eng::Matrix4x4> placements(zones.size(), eng::Matrix4x4::Identity());
    size_t outlines = 0;
    for (auto _ : state) {
        const SvgPolygon::List merged = SvgPolygon::Merge(zones, placements);
        outlines = merged.size();
        benchmark::DoNotOptimize(merged);
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}
BENCHMARK(BM_MergeZoneOutlines)->Unit(benchmark::kMillisecond);

} // namespace
