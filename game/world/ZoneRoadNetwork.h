#pragma once

#include <functional>
#include <vector>

namespace korvun::game {

class Road;
class ZoneController;

/// The world's roads seen across its zones: where segments of neighbouring zones meet, the segments a route
/// through zones drives along, and the groups of zones that hang together by land.
class ZoneRoadNetwork {
public:
    using ZonePredicate = std::function<bool(const ZoneController&)>;

    /// Reads the world's zone list as it is at each call: the list is filled after the network is made.
    explicit ZoneRoadNetwork(const std::vector<ZoneController*>& zones)
        : m_zones(zones)
    {
    }

    /// Junctions of every two road segments that meet, and the road marks of the links between their zones.
    void ComputeRoadNetwork();
    /// The road segments along a chain of zones, from the first zone's first segment on; `finishOnFirstRoadFoundInZone`
    /// stops on entering the last zone, otherwise the chain runs on to a zone's first segment beyond it.
    std::vector<Road*> PathToRoads(const std::vector<ZoneController*>& path, bool finishOnFirstRoadFoundInZone);
    /// The groups of zones passing `isClusterPredicate` joined by land links, in zone order, over the zones
    /// `shouldConsider` accepts only.
    std::vector<std::vector<ZoneController*>> ComputeClusters(
        const ZonePredicate& isClusterPredicate, const ZonePredicate& shouldConsider);

private:
    const std::vector<ZoneController*>& m_zones;
};

} // namespace korvun::game
