/*
 * Keeps a group's zone and water members and turns a derived group's merged loops into one mesh,
 * made only when asked for. Add and Remove do nothing here: a derived group overrides them, keeps
 * the lists through AddMember and RemoveMember, and calls MarkMeshStale once its loops change.
 * MergedLoops, DrawnAlone and DrawnMesh run MergePending before they read, so they reflect every
 * change so far. After a merge, FindUnmerged tests one interior point of each zone against the
 * loops and lists those left outside to be drawn alone.
 */
#include "game/map/zones/ZoneGroup.h"

#include "game/map/zones/WaterController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

ZoneGroup::ZoneGroup() = default;
ZoneGroup::~ZoneGroup() = default;

bool ZoneGroup::Contains(const ZoneController& zone) const
{
    return IsMember(zone);
}

void ZoneGroup::Add(ZoneController&) { }

void ZoneGroup::Remove(ZoneController&) { }

// Leaving zones go first, so a zone named in both lists ends as a member. This goes through the
// virtual Add and Remove one zone at a time; a group that can merge in one go overrides it.
void ZoneGroup::Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining)
{
    for (ZoneController* zone : leaving)
        Remove(*zone);
    for (ZoneController* zone : joining)
        Add(*zone);
}

bool ZoneGroup::Contains(const WaterController& water) const
{
    return IsMember(water);
}

void ZoneGroup::Add(WaterController&) { }

void ZoneGroup::Remove(WaterController&) { }

bool ZoneGroup::IsMember(const WaterController& water) const
{
    const eng::ObjectId id = water.GetObjectId();
    return std::ranges::any_of(
        m_waters, [id](const eng::Handle<WaterController>& member) { return member.Id() == id; });
}

// Does not look for duplicates: callers test IsMember first, or the water would be listed twice.
// Unlike a zone, a water joining or leaving does not move the members' version.
void ZoneGroup::AddMember(WaterController& water)
{
    m_waters.emplace_back(&water);
}

void ZoneGroup::RemoveMember(const WaterController& water)
{
    std::erase_if(m_waters, [&water](const eng::Handle<WaterController>& member) { return member.Get() == &water; });
}

std::vector<std::vector<eng::Vector2>> ZoneGroup::MergedLoops()
{
    MergePending();
    return Loops();
}

const std::vector<eng::Handle<ZoneController>>& ZoneGroup::DrawnAlone()
{
    MergePending();
    return m_alone;
}

std::shared_ptr<eng::Mesh> ZoneGroup::DrawnMesh()
{
    // Merging comes before the stale test because a merge may itself mark the mesh stale; the
    // other way round, this call would return the old mesh.
    MergePending();
    // The result is kept even when it is null, so an empty group is not built again on each call.
    // Until the first mark the mesh is null.
    if (m_meshStale) {
        m_meshStale = false;
        m_mesh = MakeMesh();
    }
    return m_mesh;
}

std::vector<std::vector<eng::Vector2>> ZoneGroup::Loops() const
{
    return {};
}

std::shared_ptr<eng::Mesh> ZoneGroup::MakeMesh()
{
    return nullptr;
}

void ZoneGroup::MarkMeshStale()
{
    m_meshStale = true;
    // The group object stands at the map's origin, so the loops' map points are the mesh's own.
    eng::Transform& transform = GetTransform();
    // Only x and y are reset; the depth given to the group object stays.
    const eng::Vector3 place = transform.LocalPosition();
    if (place.x != 0 || place.y != 0) transform.SetLocalPosition({ 0, 0, place.z });
    // Marked again whenever the filter is not (it may have been given to the group since, or have made the mesh).
    eng::MeshFilter* filter = meshFilter.Get();
    if (filter == nullptr || filter->IsStale()) return;
    // The callback holds a handle, not a bare pointer: if the group is gone when the filter asks,
    // the filter's mesh is left as it was.
    filter->MarkStale([group = eng::Handle<ZoneGroup>(this)](std::shared_ptr<eng::Mesh>& mesh) {
        if (ZoneGroup* held = group.Get()) mesh = held->DrawnMesh();
    });
}

bool ZoneGroup::IsMember(const ZoneController& zone) const
{
    // The zone is alive, so a member naming its id is it: no lookup of each member is needed.
    const eng::ObjectId id = zone.GetObjectId();
    return std::ranges::any_of(
        m_members, [id](const eng::Handle<ZoneController>& member) { return member.Id() == id; });
}

void ZoneGroup::AddMember(ZoneController& zone)
{
    m_members.emplace_back(&zone);
    ++m_membersVersion;
}

void ZoneGroup::RemoveMember(const ZoneController& zone)
{
    auto same = [&zone](const eng::Handle<ZoneController>& member) { return member.Get() == &zone; };
    // The version moves only when a zone was really taken out, so followers do not refresh for
    // nothing. The zone also leaves the list of those drawn alone, or it would still be drawn
    // after leaving.
    if (std::erase_if(m_members, same) > 0) ++m_membersVersion;
    std::erase_if(m_alone, same);
}

std::optional<eng::Vector2> ZoneGroup::InteriorPoint(const ZoneController& zone)
{
    return InteriorPoint(zone.polygon);
}

// Returns a point that Contains has confirmed, or none when there are fewer than three corners or
// every candidate fails. Callers must handle none.
std::optional<eng::Vector2> ZoneGroup::InteriorPoint(const korvun::engine::SvgPolygon& shape)
{
    if (shape.coordinates.size() < 3) return std::nullopt;
    const eng::Vector2 centroid = shape.ComputeCentroid();
    if (shape.Contains(centroid)) return centroid;
    // A bent outline: a point a little inside one of its corners.
    const size_t n = shape.coordinates.size();
    for (size_t i = 0; i < n; ++i) {
        const eng::Vector2 here = shape.position + shape.coordinates[i];
        const eng::Vector2 before = shape.position + shape.coordinates[(i + n - 1) % n];
        const eng::Vector2 after = shape.position + shape.coordinates[(i + 1) % n];
        const eng::Vector2 middle = (before + after) * 0.5f;
        // Steps from the corner towards the midpoint of its two neighbours, nearest first. For
        // corner (0, 0) with neighbours (10, 0) and (0, 10) the midpoint is (5, 5), so the first
        // candidate is (0.25, 0.25). At a corner that bends inwards the candidates can fall
        // outside, and the next corner is tried.
        for (const float share : { 0.05f, 0.2f, 0.5f }) {
            const eng::Vector2 candidate = here + (middle - here) * share;
            if (shape.Contains(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

bool ZoneGroup::IsSliver(const std::vector<eng::Vector2>& loop, size_t fewest)
{
    return korvun::engine::PolygonClipper::IsSliver(loop, fewest, kSliverArea);
}

bool ZoneGroup::InsideLoops(eng::Vector2 point, const std::vector<std::vector<eng::Vector2>>& loops)
{
    bool inside = false;
    // Casts a ray towards greater x and flips at each edge crossed, over all loops together, so
    // holes need no special case. With an outer square from 0 to 10 and a hole from 4 to 6, point
    // (5, 5) crosses x = 6 and x = 10 and is outside, while (2, 5) crosses three edges and is
    // inside. An empty loop is never entered.
    for (const std::vector<eng::Vector2>& loop : loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const eng::Vector2 a = loop[i];
            const eng::Vector2 b = loop[j];
            // One end strictly above and the other not: a corner shared by two edges is not
            // counted twice, and a level edge is skipped, which also keeps the division from being
            // by zero.
            if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

// Needs the loops already merged, as it reads them through Loops without merging. Zones already
// listed are skipped, which keeps the list free of duplicates and the warning to one until the
// list is cleared.
void ZoneGroup::FindUnmerged()
{
    const std::vector<std::vector<eng::Vector2>> loops = Loops();
    for (const eng::Handle<ZoneController>& member : m_members) {
        const ZoneController* zone = member.Get();
        if (zone == nullptr) continue;
        const bool alone = std::ranges::any_of(
            m_alone, [zone](const eng::Handle<ZoneController>& known) { return known.Get() == zone; });
        if (alone) continue;
        const std::optional<eng::Vector2> inside = InteriorPoint(*zone);
        // A zone without an interior point cannot be shown to lie in the loops, so it too is drawn
        // alone.
        if (inside && InsideLoops(*inside, loops)) continue;
        Log::Warning(
            "Zone '{0}' could not be merged into the outline of '{1}'; it is drawn alone.", zone->ident(), debugid);
        m_alone.push_back(member);
    }
}

// The part only views its arrays, so the mesh must live unchanged until Combine has copied them.
// Only the first set of UVs and triangles is taken.
ZoneGroup::MeshPart ZoneGroup::PartOf(const eng::Mesh& mesh)
{
    return { mesh.Vertices(), mesh.UVs(0), mesh.Triangles(0) };
}

std::shared_ptr<eng::Mesh> ZoneGroup::Combine(std::span<const MeshPart> parts, const char* kind) const
{
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const MeshPart& part : parts) {
        vertexCount += part.vertices.size();
        indexCount += part.triangles.size();
    }
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector2> uvs;
    std::vector<int32_t> triangles;
    vertices.reserve(vertexCount);
    uvs.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const MeshPart& part : parts) {
        // Each part's indices count from its own first vertex, so they are shifted by the vertices
        // already placed: after a part of 4 vertices, index 0 of the next becomes 4. This must be
        // read before the part's vertices are appended.
        const int32_t base = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
        // Surplus UVs are cut off and missing ones filled in by the resize, so both arrays stay
        // the same length and the next part's UVs line up with its vertices.
        const std::span<const eng::Vector2> placed = part.uvs.first(std::min(part.uvs.size(), part.vertices.size()));
        uvs.insert(uvs.end(), placed.begin(), placed.end());
        uvs.resize(vertices.size());
        for (const int32_t index : part.triangles)
            triangles.push_back(base + index);
    }
    auto combined = std::make_shared<eng::Mesh>();
    combined->name = std::string(kind) + " " + debugid;
    combined->SetVertices(std::move(vertices));
    combined->SetUVs(0, std::move(uvs));
    combined->SetTriangles(std::move(triangles));
    // The colour is baked into each vertex, so a later change of the group's colour shows only
    // once the mesh is made again.
    combined->SetColors(std::vector<eng::Color>(vertexCount, colour));
    return combined;
}

} // namespace korvun::game
