#pragma once

#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

class WaterController;
class ZoneController;

/// One merged outline around a changing set of zones (the insurgents' zones, the government's, the zones an
/// eruption threatens) and the lakes and rivers that lie wholly among them: shared borders between members
/// vanish and only the outer border of each connected area and the border of each hole are drawn, as one mesh. A member
/// whose outline cannot be merged is logged and drawn alone beside the merged loops, never dropped. The phone
/// (`ZoneGroup2d`) and the desktop (`ZoneGroup3d`) merge and draw in their own ways.
class ZoneGroup : public eng::Script {
    ENG_SCRIPT(ZoneGroup, 0)

public:
    ZoneGroup();
    ~ZoneGroup() override;

    eng::Handle<eng::MeshRenderer> meshRenderer;
    eng::Handle<eng::MeshFilter> meshFilter;
    /// The colour the group's outline is drawn in.
    eng::Color colour { 1, 1, 1, 1 };
    /// The group's name in log lines.
    std::string debugid;

    virtual bool Contains(const ZoneController& zone) const;
    /// No effect for a member; otherwise merges the zone's outline into the group (its mesh is made at the next
    /// drawing).
    virtual void Add(ZoneController& zone);
    /// No effect for a zone that is not a member; otherwise merges the remaining members again.
    virtual void Remove(ZoneController& zone);
    /// The zones that left and joined since the last change, brought in at once: a group that merges outlines
    /// merges once for all of them rather than once a zone. Leaving and joining zones that are not (or already)
    /// members are passed over.
    virtual void Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining);
    /// A water body joins and leaves as a zone does; its shore merges with the zones along it.
    bool Contains(const WaterController& water) const;
    virtual void Add(WaterController& water);
    virtual void Remove(WaterController& water);
    /// The water members in the order they joined.
    const std::vector<eng::Handle<WaterController>>& Waters() const { return m_waters; }

    /// The members in the order they were added.
    const std::vector<eng::Handle<ZoneController>>& Members() const { return m_members; }
    /// Moves on whenever a zone joins or leaves, so a follower that saw it unmoved knows the members unchanged.
    uint64_t MembersVersion() const { return m_membersVersion; }
    /// The merged loops in map units (outer loops counter-clockwise, holes clockwise), merged first where
    /// members changed since.
    std::vector<std::vector<eng::Vector2>> MergedLoops();
    /// The members whose outline no merged loop holds, drawn alone (merged first where members changed since).
    const std::vector<eng::Handle<ZoneController>>& DrawnAlone();
    /// The group's one mesh as it is drawn now: none when empty. Members' changes only mark the outline and
    /// the mesh stale; they are made here, at the first drawing after a change (the mesh filter asks), or
    /// by whoever asks, so a game that is never drawn never makes them.
    std::shared_ptr<eng::Mesh> DrawnMesh();

    /// A point inside the zone's outline (its centroid when that lies inside); none for a zone without area.
    static std::optional<eng::Vector2> InteriorPoint(const ZoneController& zone);
    static std::optional<eng::Vector2> InteriorPoint(const korvun::engine::SvgPolygon& shape);
    /// A merge's loop is a sliver to drop when it has fewer points than `fewest` and almost no area: a loop of
    /// few points around real land (a rectangular map's whole outline) is kept.
    static bool IsSliver(const std::vector<eng::Vector2>& loop, size_t fewest);
    /// Slivers have less area than this, in square map units.
    static constexpr float kSliverArea = 4.0f;
    /// Whether the point lies inside the loops under the even-odd rule.
    static bool InsideLoops(eng::Vector2 point, const std::vector<std::vector<eng::Vector2>>& loops);

protected:
    /// The merged loops as they stand, without merging pending changes.
    virtual std::vector<std::vector<eng::Vector2>> Loops() const;
    /// The members drawn alone as they stand, without merging pending changes.
    const std::vector<eng::Handle<ZoneController>>& KnownAlone() const { return m_alone; }
    /// Merges the members' changes that are still pending into the loops.
    virtual void MergePending() { }
    /// The loops' drawings as the group's one mesh (none here).
    virtual std::shared_ptr<eng::Mesh> MakeMesh();
    /// The loops changed: the mesh is made again when it is next drawn or asked for.
    void MarkMeshStale();
    bool IsMember(const ZoneController& zone) const;
    void AddMember(ZoneController& zone);
    void RemoveMember(const ZoneController& zone);
    bool IsMember(const WaterController& water) const;
    void AddMember(WaterController& water);
    void RemoveMember(const WaterController& water);
    /// After a merge: every member the merged loops do not hold is logged once and drawn alone from now on.
    void FindUnmerged();
    /// Before the outline is merged again from every member: none is known to stand alone.
    void ForgetDrawnAlone() { m_alone.clear(); }
    /// One loop's drawing as the group's mesh takes it, read where it was made.
    struct MeshPart {
        std::span<const eng::Vector3> vertices;
        std::span<const eng::Vector2> uvs; ///< Vertices past the end of these take (0, 0).
        std::span<const int32_t> triangles;
    };
    /// A one-part engine mesh's drawing.
    static MeshPart PartOf(const eng::Mesh& mesh);
    /// The loops' drawings as one mesh in the group's colour (the group object stands at the map's origin, so
    /// the loops' map points are its own).
    std::shared_ptr<eng::Mesh> Combine(std::span<const MeshPart> parts, const char* kind) const;

private:
    std::vector<eng::Handle<ZoneController>> m_members;
    std::vector<eng::Handle<ZoneController>> m_alone;
    std::vector<eng::Handle<WaterController>> m_waters;
    uint64_t m_membersVersion = 0;
    std::shared_ptr<eng::Mesh> m_mesh;
    bool m_meshStale = false;
};

} // namespace korvun::game
