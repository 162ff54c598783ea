// SVG shape files: the import of any text, and every accepted polygon through the queries and meshes the map
// runs on it.

#include "fuzz/FuzzSupport.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/SvgPolygon.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

using korvun::engine::SvgPolygon;

/// Coordinates the clipper and the integer border conversion are meant for: finite and map-sized.
bool MapSized(const SvgPolygon& polygon)
{
    auto fits = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; };
    if (!fits(polygon.position.x) || !fits(polygon.position.y)) return false;
    for (const eng::Vector2& p : polygon.coordinates)
        if (!fits(p.x) || !fits(p.y)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    const auto shapes = SvgPolygon::ParseFromXml(vesko_fuzz::Text(data, size), { 1200.0f, 800.0f });
    if (shapes.HasError()) {
        if (shapes.ErrorText().empty()) vesko_fuzz::Broken("a refused shape file gives no reason");
        return 0;
    }
    std::set<std::string> idents;
    // The clipper's offsets cost most of an input; one polygon of each input reaches all of their code.
    bool offset_one = false;
    for (const auto& polygon : shapes.GetValue()) {
        if (polygon->coordinates.empty()) vesko_fuzz::Broken("an accepted polygon has no points");
        if (!idents.insert(polygon->ident).second) vesko_fuzz::Broken("two accepted polygons share an id");
        if (polygon->worldsize != eng::Vector2 { 1200.0f, 800.0f }) vesko_fuzz::Broken("the map size was not kept");

        const eng::Vector2 centre = polygon->ComputeCentroid();
        (void)polygon->Contains(centre);
        (void)polygon->NearestPointOnBorder(centre);
        (void)polygon->IntersectionAll(centre, centre + eng::Vector2 { 100.0f, 50.0f });
        korvun::engine::Rand rng(7);
        const eng::Vector2 inner = polygon->RandomPoint(rng, 20);
        if (inner != polygon->position && !polygon->Contains(inner))
            vesko_fuzz::Broken("a random inner point lies outside");

        // Ear clipping is cubic in the worst case; map zones have a few hundred points at most.
        if (polygon->coordinates.size() > 300) continue;
        korvun::engine::MeshTool2d tool(*polygon);
        const korvun::engine::MutableMesh mesh = tool.GenerateMesh();
        for (int32_t index : mesh.triangles)
            if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size())
                vesko_fuzz::Broken("a triangle names a point the shape does not have");
        (void)tool.GenerateOutline(4.0f, korvun::engine::MeshTool2d::Outline::Inside, false,
            korvun::engine::MeshTool2d::OverlapStrategy::Centroid, 5);

        if (offset_one || !MapSized(*polygon)) continue;
        offset_one = true;
        (void)polygon->ToBorder();
        (void)polygon->Grow(5.0f);
        (void)polygon->ShrinkSlowAndAccurate(5.0f);
    }
    if (shapes.GetValue().size() >= 2 && MapSized(*shapes.GetValue()[0]) && MapSized(*shapes.GetValue()[1])) {
        (void)SvgPolygon::Merge(shapes.GetValue()[0], shapes.GetValue()[1]);
        (void)SvgPolygon::Merge(SvgPolygon::List { shapes.GetValue()[0], shapes.GetValue()[1] },
            { eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity() });
    }
    return 0;
}
