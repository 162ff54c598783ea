/*
 * Joins roads whose vertices meet, finds a chain of roads along a path of zones, and groups zones
 * into clusters. PathToRoads walks the connections that ComputeRoadNetwork adds, so the network
 * has to be computed before a path can leave its first road. A search writes its parent links and
 * generation number into the roads themselves, so searches must not overlap, and each one
 * overwrites marks of those before it.
 */
#include "game/world/ZoneRoadNetwork.h"

#include "game/world/Road.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneRoadNetworkClusters.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr float kJunctionReach = 16.0f;
constexpr int kRoadStepBudget = 100;
constexpr size_t kUnrollBudget = 99;

/// Where the segment being processed meets an end of `candidate`: the first of its vertices within reach of
/// the candidate's first, else its last vertex.
std::optional<RoadNeighbour> FindJunction(Road& road, Road& candidate)
{
    if (road.coordinates.empty() || candidate.coordinates.empty()) return std::nullopt;
    const eng::Vector2 s = candidate.VertexToWorld(0);
    const eng::Vector2 e = candidate.VertexToWorld(candidate.coordinates.size() - 1);
    // The first vertex within reach wins, not the nearest: vertex 2 at 15 units beats vertex 3 at
    // 1 unit. Only the candidate's two ends are tested, so a road whose end touches the middle of
    // another is found when the two swap roles.
    for (size_t i = 0; i < road.coordinates.size(); ++i) {
        const eng::Vector2 v = road.VertexToWorld(i);
        const float to_start = eng::Vector2::Distance(v, s);
        if (to_start <= kJunctionReach)
            return RoadNeighbour { &candidate, &road, static_cast<int32_t>(i), 0, to_start };
        const float to_end = eng::Vector2::Distance(v, e);
        if (to_end <= kJunctionReach)
            return RoadNeighbour { &candidate, &road, static_cast<int32_t>(i), candidate.LastCoordIndex(), to_end };
    }
    return std::nullopt;
}

// Marks one direction only, so callers call it twice with the zones swapped. Without a link
// between the zones nothing changes.
void MarkRoadLink(ZoneController& from, const ZoneController& to)
{
    for (Neighbour& link : from.neighbours) {
        if (link.Zone() != &to) continue;
        link.hasRoadConnection = true;
        return;
    }
}

bool IsFirstRoadOfItsZone(const Road& road)
{
    return road.zone != nullptr && !road.zone->roads.empty() && road.zone->roads.front() == &road;
}

} // namespace

void ZoneRoadNetwork::ComputeRoadNetwork()
{
    for (ZoneController* zone : m_zones) {
        std::vector<Road*> candidates = zone->roads;
        for (const Neighbour& link : zone->neighbours)
            if (ZoneController* other = link.Zone())
                candidates.insert(candidates.end(), other->roads.begin(), other->roads.end());
        for (Road* road : zone->roads) {
            for (Road* candidate : candidates) {
                // Roads of one zone meet here twice, once in each role, and the connection check
                // keeps a joined pair from being joined again.
                if (candidate == road || road->IsConnectedTo(candidate)) continue;
                const std::optional<RoadNeighbour> junction = FindJunction(*road, *candidate);
                if (!junction) continue;
                road->AddConnection(*junction);
                candidate->AddConnection(junction->Mirrored());
                if (candidate->zone != nullptr && candidate->zone != zone) {
                    MarkRoadLink(*zone, *candidate->zone);
                    MarkRoadLink(*candidate->zone, *zone);
                }
            }
        }
    }
}

std::vector<Road*> ZoneRoadNetwork::PathToRoads(
    const std::vector<ZoneController*>& path, bool finishOnFirstRoadFoundInZone)
{
    if (path.empty()) {
        Log::Error("Path is empty. No roads to be returned.");
        return {};
    }
    if (path.front()->roads.empty()) {
        Log::Error("Starting zone has no roads. Cannot compute roads along path.");
        return {};
    }
    // A new number makes all marks of earlier searches stale at once, so no road has to be cleared
    // first.
    const int32_t g = ++Road::LastGeneration;
    std::vector<Road*> found { path.front()->roads.front() };
    found.back()->generation = g;
    found.back()->parent = nullptr;
    const size_t n = path.size();
    // For three zones, finishing on the first road takes two steps and ends on a road of the third
    // zone. Otherwise a third step looks beyond it for a road that is the first of its own zone.
    const size_t last_step = finishOnFirstRoadFoundInZone ? n - 1 : n;
    for (size_t i = 0; i < last_step; ++i) {
        const ZoneController* current = path[i];
        const ZoneController* next = i + 1 < n ? path[i + 1] : nullptr;
        // Each step searches breadth first from the last road found and spreads only through the
        // current zone, so this set starts afresh with every zone on the path.
        std::set<const Road*> visited { found.back() };
        std::deque<Road*> open { found.back() };
        bool found_any = false;
        for (int taken = 0; taken < kRoadStepBudget && !open.empty(); ++taken) {
            Road* segment = open.front();
            open.pop_front();
            for (const RoadNeighbour& junction : segment->connections) {
                Road* other = junction.Other(segment);
                if (other == nullptr) continue;
                // Beyond the last zone, a segment this search already reached is no exit: taking it again would
                // make the chain its own ancestor.
                const bool exit_beyond = next == nullptr && !finishOnFirstRoadFoundInZone
                    && IsFirstRoadOfItsZone(*other) && other->generation != g;
                if ((next != nullptr && other->zone == next) || exit_beyond) {
                    other->parent = segment;
                    other->generation = g;
                    found.push_back(other);
                    found_any = true;
                    break;
                }
                if (other->zone == current && !visited.contains(other)) {
                    visited.insert(other);
                    other->parent = segment;
                    other->generation = g;
                    open.push_back(other);
                }
            }
        }
        // A gap ends the search but not the call: the roads found up to here are still returned,
        // so a non-empty result need not reach the last zone.
        if (!found_any) {
            Log::Debug("did not find road leading into '{0}'. Resulting roads incomplete.",
                next != nullptr ? next->ident() : current->ident());
            break;
        }
    }
    std::vector<Road*> chain;
    // Follows the parents from the last road back to the start, hence the reversal below. If the
    // budget of 99 runs out, the chain holds the segments nearest the destination and lacks the
    // start.
    for (Road* segment = found.back(); segment != nullptr && segment->generation == g; segment = segment->parent) {
        if (chain.size() == kUnrollBudget) {
            Log::Error("Timeout reached unrolling roads from {0} to {1}", path.front()->ident(), path.back()->ident());
            break;
        }
        chain.push_back(segment);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::vector<std::vector<ZoneController*>> ZoneRoadNetwork::ComputeClusters(
    const ZonePredicate& isClusterPredicate, const ZonePredicate& shouldConsider)
{
    std::vector<std::vector<ZoneController*>> clusters;
    ZoneClusterScratch scratch;
    ForEachZoneCluster(
        m_zones, scratch, isClusterPredicate, shouldConsider, [&clusters](std::span<ZoneController* const> cluster) {
            // Copied into a vector of its own, because a span does not own the zones it shows.
            clusters.emplace_back(cluster.begin(), cluster.end());
        });
    return clusters;
}

} // namespace korvun::game
