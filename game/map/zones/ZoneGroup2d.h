#pragma once

#include "game/map/zones/ZoneGroup.h"

#include "foundation/geometry/MeshTool2d.h"

#include <memory>
#include <vector>

namespace korvun::game {

/// The phone's zone group: merges the members' map outlines (whole map units) and draws a flat ribbon inside
/// the merged loops.
class ZoneGroup2d : public ZoneGroup {
    ENG_SCRIPT(ZoneGroup2d, 0)

public:
    /// One member's outline as the clipper takes it.
    struct Bundle {
        eng::Handle<ZoneController> zone; ///< None for a water member.
        eng::Handle<WaterController> water;
        std::vector<eng::Vector2> path;
    };

    std::vector<Bundle> polygons; ///< One per member, in the order added.
    float thickness = 20.0f;
    korvun::engine::MeshTool2d::OverlapStrategy overlap = korvun::engine::MeshTool2d::OverlapStrategy::Centroid;
    int centroidSpan = 15;

    void Add(ZoneController& zone) override;
    void Remove(ZoneController& zone) override;
    /// Changes the members at once; their outlines are merged when the loops or the mesh are next asked for,
    /// in one clip for every change since: the zones that left and joined toggled in the loops together, or,
    /// where that is not exact, the remaining members merged again (or the joining ones merged in).
    void Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining) override;
    void Add(WaterController& water) override;
    void Remove(WaterController& water) override;
    /// Merges every remaining member's outline again, at once.
    void RecreateFromScratch();

protected:
    std::vector<std::vector<eng::Vector2>> Loops() const override { return m_loops; }
    void MergePending() override;
    std::shared_ptr<eng::Mesh> MakeMesh() override;

private:
    /// Toggles the outlines of the zones that left (the first `gone.size()` of `toggles`) and joined into the
    /// loops under the even-odd rule, one clip for all of them rather than a merge of every member; false, with
    /// the loops as they were, where the result is not exact: an outline holding water, or one whose area did
    /// not change by the zones' own or that a held zone does not lie in.
    bool Toggle(const std::vector<std::vector<eng::Vector2>>& toggles, std::span<const ZoneController* const> gone,
        std::span<const ZoneController* const> held);
    /// Merges more members' outlines into the loops.
    void Merge(const std::vector<std::vector<eng::Vector2>>& paths);
    /// Keeps the solution's loops but its slivers (under five points), which are dropped with a log line.
    void Keep(const std::vector<std::vector<eng::Vector2>>& solution);
    void LogFailure(int solutions) const;

    std::vector<std::vector<eng::Vector2>> m_loops; ///< The merged loops.
    /// The zones that left and joined since the loops were merged, a zone that came back dropped from both:
    /// each one's outline as it was taken in.
    std::vector<Bundle> m_gone;
    std::vector<Bundle> m_joined;
    /// A zone that left since was drawn alone: the loops are merged again from the members.
    bool m_goneAlone = false;

    /// One loop's ribbon as last drawn, with the settings it was drawn with.
    struct Ribbon {
        std::vector<eng::Vector2> loop;
        /// Read only for its points, pictures' places and triangles; empty once taken for the next drawing.
        korvun::engine::MutableMesh mesh;
        float thickness = 0.0f;
        korvun::engine::MeshTool2d::OverlapStrategy overlap {};
        int centroidSpan = 0;
    };
    std::vector<Ribbon> m_ribbons;
};

} // namespace korvun::game
