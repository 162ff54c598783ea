#pragma once

#include "game/map/zones/ZoneGroup.h"

#include "foundation/geometry/MeshTool2d.h"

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
    std::vector<std::vector<eng::Vector2>> clipper; ///< The merged loops.
    float thickness = 20.0f;
    korvun::engine::MeshTool2d::OverlapStrategy overlap = korvun::engine::MeshTool2d::OverlapStrategy::Centroid;
    int centroidSpan = 15;

    void Add(ZoneController& zone) override;
    void Remove(ZoneController& zone) override;
    /// One merge for every change: the leaving zones' outlines cut out of the loops together (or the remaining
    /// members merged again where a cut is not exact), then the joining zones' outlines merged in together.
    void Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining) override;
    void Add(WaterController& water) override;
    void Remove(WaterController& water) override;
    std::vector<std::vector<eng::Vector2>> MergedLoops() const override { return clipper; }
    /// Merges every remaining member's outline again, at once.
    void RecreateFromScratch();

private:
    /// Cuts the outlines of zones that left out of the loops (an even-odd toggle, one clip for all of them rather
    /// than merging every remaining member again); false, with the loops as they were, where the result is not
    /// exact: an outline holding water, or one that a zone that stayed no longer lies in.
    bool CutOut(const std::vector<std::vector<eng::Vector2>>& cut, std::span<const ZoneController* const> gone,
        std::span<const ZoneController* const> stayed);
    /// Merges more members' outlines into the loops.
    void Merge(const std::vector<std::vector<eng::Vector2>>& paths);
    /// Keeps the solution's loops but its slivers (under five points), which are dropped with a log line.
    void Keep(const std::vector<std::vector<eng::Vector2>>& solution);
    void LogFailure(int solutions) const;
    void RebuildMesh();
};

} // namespace korvun::game
