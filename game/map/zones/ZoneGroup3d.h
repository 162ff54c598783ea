#pragma once

#include "game/map/zones/ZoneGroup.h"

#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/SvgPolygon.h"

#include <functional>
#include <vector>

namespace korvun::game {

/// The desktop's zone group: merges the members' border loops, whose vertices keep their height and band
/// direction through the merge, and draws a band along the merged loops over the terrain.
class ZoneGroup3d : public ZoneGroup {
    ENG_SCRIPT(ZoneGroup3d, 0)

public:
    using BorderLoop = std::vector<korvun::engine::BorderVertex>;

    std::vector<BorderLoop> borderVertices; ///< The merged loops, in clipper units.
    /// The band's reach inside and outside the loops and its skirt's height, in map units.
    float inside = 2.0f;
    float outside = 3.0f;
    float slabHeight = 1.0f;
    /// The height of the map under a point (0 on flat ground); the band lies there.
    std::function<float(eng::Vector2)> heightAt;

    void Add(ZoneController& zone) override;
    void Remove(ZoneController& zone) override;
    void Add(WaterController& water) override;
    void Remove(WaterController& water) override;
    std::vector<std::vector<eng::Vector2>> MergedLoops() const override;
    /// Merges the given loops into the group; a missing list adds an empty loop and changes nothing drawn.
    void Add(const std::vector<BorderLoop>* loops);
    /// Merges every member's loop again, at once.
    void Remerge();
    /// A counter-clockwise outline's border loop: in clipper units at the map's height, each vertex's band
    /// direction pointing inside along the corner's bisector.
    BorderLoop BorderLoopOf(const korvun::engine::SvgPolygon& shape) const;
    /// The water's shore as a border loop, whichever way the scene ran it.
    BorderLoop BorderLoopOf(const WaterController& water) const;

private:
    /// Keeps the solution's loops but its slivers (under six vertices), which are dropped with a log line.
    void Keep(const std::vector<BorderLoop>& solution);
    void RebuildMesh();
};

} // namespace korvun::game
