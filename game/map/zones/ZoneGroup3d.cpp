/*
 * Turns each member's outline into a loop of clipper vertices carrying a height and an inward
 * direction, unions those loops and lays a band mesh along the result. The single `Add` and
 * `Remove` calls merge at once, while `Change` only updates the membership and notes what is owed,
 * which `MergePending` settles later. A union cannot give back one member's share, so a departure
 * leads to `Remerge`, which rebuilds the loops from the current members. An addition is merged
 * into the loops already held, so pending work has to be settled before it.
 */
#include "game/map/zones/ZoneGroup3d.h"

#include "game/map/ZoneShapes.h"
#include "game/map/zones/WaterController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/BorderTool3d.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace korvun::game {

using korvun::engine::BorderTool3d;
using korvun::engine::BorderVertex;
using korvun::engine::Log;
using korvun::engine::PolygonClipper;

namespace {

constexpr size_t kFewestVertices = 6;

/// Rounded, so that neighbours' shared corners, which carry float noise, stay one point.
int32_t Quantized(float value)
{
    // Scaled values of 1999.6 and 2000.4 both give 2000, where a plain cast would give 1999 and
    // 2000 and split the corner in two.
    return static_cast<int32_t>(std::lround(static_cast<double>(value) * BorderVertex::clipperScaling));
}

// The edge turned a quarter counter-clockwise and brought to unit length: (0,0) to (2,0) gives
// (0,1). Coinciding points give a zero vector, so a repeated corner adds nothing to the bisector.
eng::Vector2 LeftNormal(eng::Vector2 from, eng::Vector2 to)
{
    const eng::Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0 ? eng::Vector2 { -d.y / length, d.x / length } : eng::Vector2 {};
}

} // namespace

// The overload below takes the left of each edge as the inside, so a clockwise shore is reversed
// first. The turning is done on a copy, and the water's own polygon keeps its order.
ZoneGroup3d::BorderLoop ZoneGroup3d::BorderLoopOf(const WaterController& water) const
{
    if (ZoneShapes::CounterClockwise(ZoneShapes::WorldPoints(water.polygon))) return BorderLoopOf(water.polygon);
    korvun::engine::SvgPolygon turned = water.polygon;
    std::reverse(turned.coordinates.begin(), turned.coordinates.end());
    return BorderLoopOf(turned);
}

ZoneGroup3d::BorderLoop ZoneGroup3d::BorderLoopOf(const korvun::engine::SvgPolygon& shape) const
{
    BorderLoop loop;
    const size_t n = shape.coordinates.size();
    loop.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const eng::Vector2 here = shape.position + shape.coordinates[i];
        // `n` is added before 1 is taken away because the index is unsigned: with four corners,
        // corner 0 looks back to (0 + 4 - 1) % 4 = 3.
        const eng::Vector2 before = shape.position + shape.coordinates[(i + n - 1) % n];
        const eng::Vector2 after = shape.position + shape.coordinates[(i + 1) % n];
        // The outline runs counter-clockwise, so its inside is on the left of each edge.
        eng::Vector2 bisector = LeftNormal(before, here) + LeftNormal(here, after);
        // Two unit normals do not sum to a unit vector: edges running (1,0) then (0,1) give (0,1)
        // + (-1,0) = (-1,1), scaled to about (-0.71,0.71). Where the outline doubles straight back
        // the normals cancel, and the direction stays zero instead of dividing by zero.
        const float length = std::sqrt(bisector.x * bisector.x + bisector.y * bisector.y);
        bisector = length > 0 ? bisector * (1.0f / length) : eng::Vector2 {};
        const float height = heightAt ? heightAt(here) : 0.0f;
        loop.emplace_back(korvun::engine::IntPoint3 { Quantized(here.x), Quantized(here.y), Quantized(height) },
            eng::Vector3 { bisector.x, bisector.y, 0 });
    }
    return loop;
}

void ZoneGroup3d::Add(ZoneController& zone)
{
    if (IsMember(zone)) return;
    // Settled before the zone becomes a member: a pending `Remerge` reads the member list, and
    // would otherwise merge the new zone once there and again below.
    MergePending();
    const std::vector<BorderLoop> loops { BorderLoopOf(zone.polygon) };
    AddMember(zone);
    MergeIn(&loops);
}

void ZoneGroup3d::Add(WaterController& water)
{
    if (IsMember(water)) return;
    MergePending();
    const std::vector<BorderLoop> loops { BorderLoopOf(water) };
    AddMember(water);
    MergeIn(&loops);
}

// Leaving zones are handled first, so a member named in both lists ends as a member, with a full
// merge pending.
void ZoneGroup3d::Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining)
{
    const auto of = [](const ZoneController* zone) {
        return [zone](const eng::Handle<ZoneController>& joined) { return joined.Get() == zone; };
    };
    bool changed = false;
    for (ZoneController* zone : leaving) {
        if (!IsMember(*zone)) continue;
        RemoveMember(*zone);
        // A zone that joined since the last merge is in no loop yet: nothing need be merged again for it.
        if (std::erase_if(m_joined, of(zone)) == 0) m_remergePending = true;
        changed = true;
    }
    for (ZoneController* zone : joining) {
        if (IsMember(*zone)) continue;
        AddMember(*zone);
        m_joined.emplace_back(zone);
        changed = true;
    }
    if (changed) MarkMeshStale();
}

void ZoneGroup3d::MergePending()
{
    // The joined zones are members already, so merging every member again covers them too, and
    // `Remerge` empties their list.
    if (m_remergePending) {
        Remerge();
        return;
    }
    if (m_joined.empty()) return;
    std::vector<BorderLoop> loops;
    // The list is emptied as it is taken, so a later call does not merge the same zones again. A
    // zone that no longer exists is skipped.
    for (const eng::Handle<ZoneController>& joined : std::exchange(m_joined, {}))
        if (const ZoneController* zone = joined.Get()) loops.push_back(BorderLoopOf(zone->polygon));
    MergeIn(&loops);
}

void ZoneGroup3d::Remove(WaterController& water)
{
    if (!IsMember(water)) return;
    RemoveMember(water);
    Remerge();
}

// These loops belong to no member, so a later `Remerge`, which starts from the members alone, does
// not bring them back.
void ZoneGroup3d::Add(const std::vector<BorderLoop>* loops)
{
    MergePending();
    MergeIn(loops);
}

void ZoneGroup3d::MergeIn(const std::vector<BorderLoop>* loops)
{
    // The empty loop has no points to draw, and the return comes before the mesh is marked stale.
    if (loops == nullptr) {
        Log::Warning("Vertices that have been added are null! Adding empty list instead.");
        m_borderLoops.emplace_back();
        return;
    }
    // When the union fails, the loops held so far stay as they were.
    const std::optional<std::vector<BorderLoop>> solution = PolygonClipper::UnionBorderLoops(m_borderLoops, *loops);
    if (solution)
        Keep(*solution);
    else
        Log::Error("The clipping algorithm returned false. Unsure what that means. There are {0} (ignored) solutions "
                   "and {1} water/zones bits",
            -1, static_cast<int>(m_borderLoops.size()));
    FindUnmerged();
    MarkMeshStale();
}

void ZoneGroup3d::Remove(ZoneController& zone)
{
    if (!IsMember(zone)) return;
    RemoveMember(zone);
    Remerge();
}

void ZoneGroup3d::Remerge()
{
    // Every member is merged again, so no change is pending any more.
    m_joined.clear();
    m_remergePending = false;
    std::vector<BorderLoop> loops;
    for (const eng::Handle<ZoneController>& member : Members())
        if (const ZoneController* zone = member.Get()) loops.push_back(BorderLoopOf(zone->polygon));
    std::vector<BorderLoop> shores;
    for (const eng::Handle<WaterController>& member : Waters())
        if (const WaterController* water = member.Get()) shores.push_back(BorderLoopOf(*water));
    m_borderLoops.clear();
    ForgetDrawnAlone();
    // Water lies over the zones along it: merged apart from them it widens the outline instead of cutting a
    // hole where the two overlap.
    const std::optional<std::vector<BorderLoop>> solution
        = shores.empty() ? PolygonClipper::UnionBorderLoops(loops) : PolygonClipper::UnionBorderLoops(loops, shores);
    // Joined only after the union, which needs the two lists apart; from here `loops` is the
    // complete set that the failure branch counts and keeps.
    if (!shores.empty()) loops.insert(loops.end(), shores.begin(), shores.end());
    if (solution) {
        Keep(*solution);
    } else {
        Log::Debug("The clipping algorithm returned false. Unsure what that means. Added {0} polygons.",
            static_cast<int>(loops.size()));
        // Without a union each member keeps its own unmerged outline.
        m_borderLoops = std::move(loops);
    }
    FindUnmerged();
    MarkMeshStale();
}

// Flattens the border loops, dropping height and band direction. The result has one entry for each
// border loop in the same order, empty ones included.
std::vector<std::vector<eng::Vector2>> ZoneGroup3d::Loops() const
{
    std::vector<std::vector<eng::Vector2>> loops;
    for (const BorderLoop& loop : m_borderLoops) {
        std::vector<eng::Vector2>& points = loops.emplace_back();
        for (const BorderVertex& vertex : loop) {
            const eng::Vector3 position = vertex.position();
            points.push_back({ position.x, position.y });
        }
    }
    return loops;
}

// `solution` must not be `m_borderLoops` itself, which is cleared before the solution is read.
void ZoneGroup3d::Keep(const std::vector<BorderLoop>& solution)
{
    m_borderLoops.clear();
    for (const BorderLoop& loop : solution) {
        std::vector<eng::Vector2> points;
        for (const BorderVertex& vertex : loop)
            points.push_back({ vertex.position().x, vertex.position().y });
        if (!IsSliver(points, kFewestVertices)) {
            m_borderLoops.push_back(loop);
            continue;
        }
        Log::Verbose("Dropped dodgy polygon with only {0} vertices. Likely there's no visual impact - it's just a side "
                     "effect from merging polygons.",
            static_cast<int>(loop.size()));
    }
}

std::shared_ptr<eng::Mesh> ZoneGroup3d::MakeMesh()
{
    // Works on a copy: the outlines added below are for this drawing only and must not enter the
    // loops that later merges build on.
    std::vector<BorderLoop> loops = m_borderLoops;
    for (const eng::Handle<ZoneController>& member : KnownAlone())
        if (const ZoneController* zone = member.Get()) loops.push_back(BorderLoopOf(zone->polygon));
    std::vector<std::shared_ptr<eng::Mesh>> bands;
    std::vector<MeshPart> parts;
    for (const BorderLoop& loop : loops)
        if (loop.size() >= 3) {
            // `bands` keeps each mesh alive until `Combine` has read the parts made from it.
            bands.push_back(BorderTool3d(loop).Generate(inside, outside, slabHeight).ToMesh(false, false, false));
            parts.push_back(PartOf(*bands.back()));
        }
    return Combine(parts, "ZoneGroup3d");
}

} // namespace korvun::game
