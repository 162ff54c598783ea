#pragma once

#include "game/world/ZoneController.h"

#include "foundation/core/Bench.h"

#include <span>
#include <vector>

namespace korvun::game {

/// The lists a walk of zone groups fills, kept by its caller so that walks made one after another reuse them.
struct ZoneClusterScratch {
    std::vector<char> seen; ///< By zone index.
    std::vector<ZoneController*> open; ///< The zones to visit, first in first out; one list serves every group.
    std::vector<ZoneController*> cluster;
};

/// Hands `onCluster` each group of zones passing `isMember` joined by land links, in zone order, over the zones
/// `shouldConsider` accepts only. The questions are the caller's own functions, asked of every zone of a turn's
/// walks, so they are not wrapped; the group handed over lives until the next is found.
template <typename IsMember, typename ShouldConsider, typename OnCluster>
void ForEachZoneCluster(const std::vector<ZoneController*>& zones, ZoneClusterScratch& scratch,
    const IsMember& isMember, const ShouldConsider& shouldConsider, const OnCluster& onCluster)
{
    korvun::engine::Bench::Sim().Begin("Zone Clusters");
    std::vector<char>& seen = scratch.seen;
    seen.assign(zones.size(), 0);
    const auto mark = [&seen](const ZoneController& zone) {
        if (zone.index >= 0 && static_cast<size_t>(zone.index) < seen.size()) seen[static_cast<size_t>(zone.index)] = 1;
    };
    const auto was_seen = [&seen](const ZoneController& zone) {
        return zone.index >= 0 && static_cast<size_t>(zone.index) < seen.size()
            && seen[static_cast<size_t>(zone.index)] != 0;
    };
    std::vector<ZoneController*>& open = scratch.open;
    open.reserve(zones.size());
    for (ZoneController* zone : zones) {
        // A zone outside the walk is left unmarked: no walk follows a link into it, so none asks if it was seen.
        if (!shouldConsider(*zone) || was_seen(*zone)) continue;
        mark(*zone);
        std::vector<ZoneController*>& cluster = scratch.cluster;
        cluster.clear();
        open.assign(1, zone);
        for (size_t next = 0; next < open.size(); ++next) {
            ZoneController* at = open[next];
            mark(*at);
            if (!isMember(*at)) continue;
            cluster.push_back(at);
            for (const Neighbour& link : at->neighbours) {
                ZoneController* other = link.Zone();
                if (other == nullptr || was_seen(*other) || link.weight() == 0.0f || !shouldConsider(*other)) continue;
                mark(*other);
                open.push_back(other);
            }
        }
        if (!cluster.empty()) onCluster(std::span<ZoneController* const>(cluster));
    }
    korvun::engine::Bench::Sim().End("Zone Clusters");
}

} // namespace korvun::game
