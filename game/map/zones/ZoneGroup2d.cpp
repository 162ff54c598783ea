#include "game/map/zones/ZoneGroup2d.h"

#include "game/map/zones/WaterController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::PolygonClipper;

namespace {

constexpr size_t kFewestPoints = 5;

/// The zone's outline in whole map units. Rounded, not truncated: neighbours' shared corners carry float noise
/// (62 and 61.9999), and only rounding keeps them one point, so no sliver opens between them.
std::vector<eng::Vector2> PathOf(const korvun::engine::SvgPolygon& shape)
{
    std::vector<eng::Vector2> path;
    path.reserve(shape.coordinates.size());
    for (const eng::Vector2& point : shape.coordinates) {
        const eng::Vector2 world = shape.position + point;
        path.push_back({ std::round(world.x), std::round(world.y) });
    }
    return path;
}

} // namespace

void ZoneGroup2d::Add(ZoneController& zone)
{
    if (IsMember(zone)) return;
    AddMember(zone);
    polygons.push_back({ eng::Handle<ZoneController>(&zone), {}, PathOf(zone.polygon) });
    Merge({ polygons.back().path });
}

void ZoneGroup2d::Add(WaterController& water)
{
    if (IsMember(water)) return;
    AddMember(water);
    polygons.push_back({ {}, eng::Handle<WaterController>(&water), PathOf(water.polygon) });
    Merge({ polygons.back().path });
}

void ZoneGroup2d::Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining)
{
    std::vector<std::vector<eng::Vector2>> toggles;
    std::vector<const ZoneController*> gone;
    bool goneAlone = false;
    for (ZoneController* zone : leaving) {
        if (!IsMember(*zone)) continue;
        goneAlone = goneAlone || std::ranges::any_of(DrawnAlone(), [zone](const eng::Handle<ZoneController>& a) {
            return a.Get() == zone;
        });
        RemoveMember(*zone);
        std::erase_if(polygons, [zone](const Bundle& bundle) { return bundle.zone.Get() == zone; });
        toggles.push_back(PathOf(zone->polygon));
        gone.push_back(zone);
    }
    std::vector<const ZoneController*> held;
    for (const eng::Handle<ZoneController>& member : Members())
        if (const ZoneController* zone = member.Get()) held.push_back(zone);
    std::vector<std::vector<eng::Vector2>> paths;
    for (ZoneController* zone : joining) {
        if (IsMember(*zone)) continue;
        AddMember(*zone);
        polygons.push_back({ eng::Handle<ZoneController>(zone), {}, PathOf(zone->polygon) });
        paths.push_back(polygons.back().path);
        toggles.push_back(paths.back());
        held.push_back(zone);
    }
    if (toggles.empty()) return;
    // With water the zones' own outline, found from their edges, is merged with the shores: cheaper than
    // clipping the zones that joined into the outline as it stood.
    if (!Waters().empty()) {
        RecreateFromScratch();
        return;
    }
    if (!goneAlone && Toggle(toggles, gone, held)) {
        RebuildMesh();
        return;
    }
    if (!gone.empty())
        RecreateFromScratch();
    else
        Merge(paths);
}

bool ZoneGroup2d::Toggle(const std::vector<std::vector<eng::Vector2>>& toggles,
    std::span<const ZoneController* const> gone, std::span<const ZoneController* const> held)
{
    // Water lies over the zones along it, so an outline with water is always merged again from its members.
    if (!Waters().empty()) return false;
    // The map's zones tile it, corner for corner: their union is then their edges that no two share, found far
    // more cheaply than by clipping. Zones drawn alone stay out of the loops, so the clipper takes those.
    std::optional<std::vector<std::vector<eng::Vector2>>> solution;
    if (DrawnAlone().empty()) {
        std::vector<const std::vector<eng::Vector2>*> tiles;
        tiles.reserve(polygons.size());
        for (const Bundle& bundle : polygons)
            tiles.push_back(&bundle.path);
        solution = PolygonClipper::UnionOfTiles(tiles);
    }
    if (!solution) {
        std::vector<std::vector<eng::Vector2>> toggled = clipper;
        toggled.insert(toggled.end(), toggles.begin(), toggles.end());
        solution = PolygonClipper::UnionEvenOdd(toggled);
    }
    if (!solution) return false;
    const std::vector<std::vector<eng::Vector2>> before = clipper;
    Keep(*solution);
    // The toggle is exact only where the zones tile the map without overlapping: the area changes by the zones'
    // own, every zone held lies in the outline (unless drawn alone) and none that left does.
    const auto areaOf = [](const std::vector<std::vector<eng::Vector2>>& loops) {
        double area = 0.0;
        for (const std::vector<eng::Vector2>& loop : loops)
            area += PolygonClipper::SignedArea(loop);
        return area;
    };
    double expected = areaOf(before);
    for (size_t i = 0; i < toggles.size(); ++i)
        expected += (i < gone.size() ? -1.0 : 1.0) * std::abs(PolygonClipper::SignedArea(toggles[i]));
    const double area = areaOf(clipper);
    const auto inside = [this](const ZoneController& zone) {
        const std::optional<eng::Vector2> point = InteriorPoint(zone);
        return point && InsideLoops(*point, clipper);
    };
    bool exact = std::abs(area - expected) <= std::max(4.0 * kSliverArea, 1e-4 * std::abs(expected));
    for (const ZoneController* zone : gone)
        exact = exact && !inside(*zone);
    for (const ZoneController* zone : held) {
        const bool alone = std::ranges::any_of(
            DrawnAlone(), [zone](const eng::Handle<ZoneController>& a) { return a.Get() == zone; });
        exact = exact && (alone || inside(*zone));
    }
    if (!exact) clipper = before;
    return exact;
}

void ZoneGroup2d::Merge(const std::vector<std::vector<eng::Vector2>>& paths)
{
    const std::optional<std::vector<std::vector<eng::Vector2>>> solution = PolygonClipper::Union(clipper, paths);
    if (solution)
        Keep(*solution);
    else
        LogFailure(-1);
    FindUnmerged();
    RebuildMesh();
}

void ZoneGroup2d::Remove(ZoneController& zone)
{
    if (!IsMember(zone)) return;
    RemoveMember(zone);
    const size_t before = polygons.size();
    std::erase_if(polygons, [&zone](const Bundle& bundle) { return bundle.zone.Get() == &zone; });
    if (polygons.size() == before) Log::Warning("Could not remove water bundle. It's not in the polygon.");
    RecreateFromScratch();
}

void ZoneGroup2d::Remove(WaterController& water)
{
    if (!IsMember(water)) return;
    RemoveMember(water);
    const size_t before = polygons.size();
    std::erase_if(polygons, [&water](const Bundle& bundle) { return bundle.water.Get() == &water; });
    if (polygons.size() == before) Log::Warning("Could not remove water bundle. It's not in the polygon.");
    RecreateFromScratch();
}

void ZoneGroup2d::RecreateFromScratch()
{
    Log::Debug("Recreate From Scratch called!");
    clipper.clear();
    ForgetDrawnAlone();
    if (!polygons.empty()) {
        std::vector<std::vector<eng::Vector2>> paths;
        std::vector<std::vector<eng::Vector2>> shores;
        std::vector<const std::vector<eng::Vector2>*> tiles;
        for (const Bundle& bundle : polygons) {
            const bool water = bundle.water.Get() != nullptr;
            (water ? shores : paths).push_back(bundle.path);
            if (!water) tiles.push_back(&bundle.path);
        }
        // The zones tile the map corner for corner: their outline is their unshared edges, found without the
        // clipper, which would otherwise take the zones in one at a time. Only where they do not tile so are
        // they clipped.
        const std::optional<std::vector<std::vector<eng::Vector2>>> outline = PolygonClipper::UnionOfTiles(tiles);
        // Water lies over the zones along it: merged apart from them it widens the outline instead of cutting
        // a hole where the two overlap.
        const auto solution = !shores.empty() ? PolygonClipper::Union(outline ? *outline : paths, shores)
            : outline                         ? outline
                                              : PolygonClipper::UnionEvenOdd(paths);
        if (solution)
            Keep(*solution);
        else
            LogFailure(-1);
        FindUnmerged();
    }
    RebuildMesh();
}

void ZoneGroup2d::Keep(const std::vector<std::vector<eng::Vector2>>& solution)
{
    clipper.clear();
    for (const std::vector<eng::Vector2>& loop : solution) {
        if (!IsSliver(loop, kFewestPoints)) {
            clipper.push_back(loop);
            continue;
        }
        Log::Verbose("Dropped dodgy polygon with only {0} vertices. Likely there's no visual impact - it's just a side "
                     "effect from merging polygons.",
            static_cast<int>(loop.size()));
    }
}

void ZoneGroup2d::LogFailure(int solutions) const
{
    Log::Error("The clipping algorithm returned false. Unsure what that means. There are {0} (ignored) solutions and "
               "{1} water/zones bits",
        solutions, static_cast<int>(polygons.size()));
}

void ZoneGroup2d::RebuildMesh()
{
    std::vector<std::vector<eng::Vector2>> loops = clipper;
    for (const eng::Handle<ZoneController>& member : DrawnAlone())
        if (const ZoneController* zone = member.Get()) loops.push_back(PathOf(zone->polygon));
    // A change of hands mostly redraws one loop of several: the others keep the ribbons already made. A ribbon
    // is only read for its points, pictures' places and triangles when the group's one mesh is combined, so it
    // stays the outline tool's own mesh, never made an engine mesh of its own.
    std::vector<Ribbon> drawn;
    for (std::vector<eng::Vector2>& loop : loops) {
        if (loop.size() < 3) continue;
        const auto kept = std::ranges::find_if(m_ribbons, [&](const Ribbon& ribbon) {
            return !ribbon.mesh.vertices.empty() && ribbon.loop == loop && ribbon.thickness == thickness
                && ribbon.overlap == overlap && ribbon.centroidSpan == centroidSpan;
        });
        MutableMesh mesh = kept != m_ribbons.end()
            ? std::move(kept->mesh)
            : MeshTool2d(loop).GenerateOutline(thickness, MeshTool2d::Outline::Inside, false, overlap, centroidSpan);
        drawn.push_back({ std::move(loop), std::move(mesh), thickness, overlap, centroidSpan });
    }
    m_ribbons = std::move(drawn);
    std::vector<MeshPart> parts;
    parts.reserve(m_ribbons.size());
    for (const Ribbon& ribbon : m_ribbons)
        parts.push_back({ ribbon.mesh.vertices, ribbon.mesh.uv1, ribbon.mesh.triangles });
    SetMesh(Combine(parts, "ZoneGroup2d"));
}

} // namespace korvun::game
