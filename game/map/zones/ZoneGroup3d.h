#pragma once

#include "game/map/zones/ZoneGroup.h"

#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/SvgPolygon.h"

#include <functional>
#include <memory>
#include <vector>

namespace korvun::game {

/// The desktop's zone group: merges the members' border loops, whose vertices keep their height and band
/// direction through the merge, and draws a band along the merged loops over the terrain.
class ZoneGroup3d : public ZoneGroup {
    ENG_SCRIPT(ZoneGroup3d, 0)

public:
    using BorderLoop = std::vector<korvun::engine::BorderVertex>;

    /// The band's reach inside and outside the loops and its skirt's height, in map units.
    float inside = 2.0f;
    float outside = 3.0f;
    float slabHeight = 1.0f;
    /// The height of the map under a point (0 on flat ground); the band lies there.
    std::function<float(eng::Vector2)> heightAt;

    void Add(ZoneController& zone) override;
    void Remove(ZoneController& zone) override;
    /// Changes the members at once; their loops are merged when the loops or the mesh are next asked for, once
    /// for every change since: merged again from every member after one left, the joining ones merged in else.
    void Change(std::span<ZoneController* const> leaving, std::span<ZoneController* const> joining) override;
    void Add(WaterController& water) override;
    void Remove(WaterController& water) override;
    /// Merges the given loops into the group; a missing list adds an empty loop and changes nothing drawn.
    void Add(const std::vector<BorderLoop>* loops);
    /// Merges every member's loop again, at once.
    void Remerge();
    /// A counter-clockwise outline's border loop: in clipper units at the map's height, each vertex's band
    /// direction pointing inside along the corner's bisector.
    BorderLoop BorderLoopOf(const korvun::engine::SvgPolygon& shape) const;
    /// The water's shore as a border loop, whichever way the scene ran it.
    BorderLoop BorderLoopOf(const WaterController& water) const;

protected:
    std::vector<std::vector<eng::Vector2>> Loops() const override;
    void MergePending() override;
    std::shared_ptr<eng::Mesh> MakeMesh() override;

private:
    /// Merges the loops into the group's as they stand.
    void MergeIn(const std::vector<BorderLoop>* loops);
    /// Keeps the solution's loops but its slivers (under six vertices), which are dropped with a log line.
    void Keep(const std::vector<BorderLoop>& solution);

    std::vector<BorderLoop> m_borderLoops; ///< The merged loops, in clipper units.
    /// The zones that joined since the loops were merged.
    std::vector<eng::Handle<ZoneController>> m_joined;
    /// A zone left since the loops were merged: they are merged again from every member.
    bool m_remergePending = false;
};

} // namespace korvun::game
