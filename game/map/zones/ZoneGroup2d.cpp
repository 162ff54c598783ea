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
#include <utility>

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
    MergePending();
    AddMember(zone);
    polygons.push_back({ eng::Handle<ZoneController>(&zone), {}, PathOf(zone.polygon) });
    Merge({ polygons.back().path });
}

void ZoneGroup2d::Add(WaterController& water)
{
    if (IsMember(water)) return;
    MergePending();
    AddMember(water);
    polygons.push_back({ {}, eng::Handle<WaterController>(&water), PathOf(water.polygon) });
    Merge({ polygons.back().path });
}

void ZoneGroup2d::Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining)
{
    const auto of
        = [](const ZoneController* zone) { return [zone](const Bundle& bundle) { return bundle.zone.Get() == zone; }; };
    bool changed = false;
    for (ZoneController* zone : leaving) {
        if (!IsMember(*zone)) continue;
        m_goneAlone = m_goneAlone || std::ranges::any_of(KnownAlone(), [zone](const eng::Handle<ZoneController>& a) {
            return a.Get() == zone;
        });
        RemoveMember(*zone);
        std::erase_if(polygons, of(zone));
        if (std::erase_if(m_joined, of(zone)) == 0)
            m_gone.push_back({ eng::Handle<ZoneController>(zone), {}, PathOf(zone->polygon) });
        changed = true;
    }
    for (ZoneController* zone : joining) {
        if (IsMember(*zone)) continue;
        AddMember(*zone);
        polygons.push_back({ eng::Handle<ZoneController>(zone), {}, PathOf(zone->polygon) });
        if (std::erase_if(m_gone, of(zone)) == 0) m_joined.push_back(polygons.back());
        changed = true;
    }
    if (changed) MarkMeshStale();
}

void ZoneGroup2d::MergePending()
{
    if (m_gone.empty() && m_joined.empty() && !m_goneAlone) return;
    const std::vector<Bundle> gone = std::exchange(m_gone, {});
    const std::vector<Bundle> joined = std::exchange(m_joined, {});
    const bool goneAlone = std::exchange(m_goneAlone, false);
    std::vector<std::vector<eng::Vector2>> toggles;
    std::vector<const ZoneController*> goneZones;
    for (const Bundle& bundle : gone) {
        toggles.push_back(bundle.path);
        if (const ZoneController* zone = bundle.zone.Get()) goneZones.push_back(zone);
    }
    // With water the zones' own outline, found from their edges, is merged with the shores: cheaper than
    // clipping the zones that joined into the outline as it stood. A zone that left while drawn alone, or that
    // no longer exists, cannot be toggled out of the loops: the members are merged again.
    if (!Waters().empty() || goneAlone || goneZones.size() != gone.size()) {
        RecreateFromScratch();
        return;
    }
    std::vector<const ZoneController*> held;
    for (const eng::Handle<ZoneController>& member : Members())
        if (const ZoneController* zone = member.Get()) held.push_back(zone);
    std::vector<std::vector<eng::Vector2>> paths;
    for (const Bundle& bundle : joined) {
        toggles.push_back(bundle.path);
        paths.push_back(bundle.path);
    }
    if (Toggle(toggles, goneZones, held)) {
        MarkMeshStale();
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
    if (KnownAlone().empty()) {
        std::vector<const std::vector<eng::Vector2>*> tiles;
        tiles.reserve(polygons.size());
        for (const Bundle& bundle : polygons)
            tiles.push_back(&bundle.path);
        solution = PolygonClipper::UnionOfTiles(tiles);
    }
    if (!solution) {
        std::vector<std::vector<eng::Vector2>> toggled = m_loops;
        toggled.insert(toggled.end(), toggles.begin(), toggles.end());
        solution = PolygonClipper::UnionEvenOdd(toggled);
    }
    if (!solution) return false;
    const std::vector<std::vector<eng::Vector2>> before = m_loops;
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
    const double area = areaOf(m_loops);
    const auto inside = [this](const ZoneController& zone) {
        const std::optional<eng::Vector2> point = InteriorPoint(zone);
        return point && InsideLoops(*point, m_loops);
    };
    bool exact = std::abs(area - expected) <= std::max(4.0 * kSliverArea, 1e-4 * std::abs(expected));
    for (const ZoneController* zone : gone)
        exact = exact && !inside(*zone);
    for (const ZoneController* zone : held) {
        const bool alone = std::ranges::any_of(
            KnownAlone(), [zone](const eng::Handle<ZoneController>& a) { return a.Get() == zone; });
        exact = exact && (alone || inside(*zone));
    }
    if (!exact) m_loops = before;
    return exact;
}

void ZoneGroup2d::Merge(const std::vector<std::vector<eng::Vector2>>& paths)
{
    const std::optional<std::vector<std::vector<eng::Vector2>>> solution = PolygonClipper::Union(m_loops, paths);
    if (solution)
        Keep(*solution);
    else
        LogFailure(-1);
    FindUnmerged();
    MarkMeshStale();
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
    // Every member is merged again, so no change is pending any more.
    m_gone.clear();
    m_joined.clear();
    m_goneAlone = false;
    m_loops.clear();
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
    MarkMeshStale();
}

void ZoneGroup2d::Keep(const std::vector<std::vector<eng::Vector2>>& solution)
{
    m_loops.clear();
    for (const std::vector<eng::Vector2>& loop : solution) {
        if (!IsSliver(loop, kFewestPoints)) {
            m_loops.push_back(loop);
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

std::shared_ptr<eng::Mesh> ZoneGroup2d::MakeMesh()
{
    std::vector<std::vector<eng::Vector2>> loops = m_loops;
    for (const eng::Handle<ZoneController>& member : KnownAlone())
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
    return Combine(parts, "ZoneGroup2d");
}

} // namespace korvun::game
