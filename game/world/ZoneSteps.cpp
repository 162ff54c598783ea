/*
 * Counts how many links lie between zones, once over land and once with water links included. The
 * controller builds one table per zone and hands each ZoneController a pointer to its own;
 * SetUpZoneDistances then fills them by a breadth-first search from every zone.
 */
#include "game/world/ZoneSteps.h"

#include "game/world/Neighbour.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

namespace korvun::game {

ZoneSteps::ZoneSteps(size_t zone_count)
    : steps(kModes * zone_count, kUnreached)
    , m_zone_count(zone_count)
{
}

void ZoneSteps::ThrowOutside(int32_t modeIndex, int32_t zoneIndex)
{
    throw std::out_of_range("zone steps [" + std::to_string(modeIndex) + ", " + std::to_string(zoneIndex) + "]");
}

ZoneStepsController::ZoneStepsController(const std::vector<ZoneController*>& zoneControllers)
{
    // The pointers are taken only after the vector has its full size, as growing it could move the
    // tables and leave them dangling. The controllers must not use them once this object is gone.
    zones.reserve(zoneControllers.size());
    for (size_t i = 0; i < zoneControllers.size(); ++i)
        zones.emplace_back(zoneControllers.size());
    for (size_t i = 0; i < zoneControllers.size(); ++i)
        zoneControllers[i]->steps = &zones[i];
}

void ZoneStepsController::SetUpZoneDistances(const std::vector<ZoneController*>& zoneControllers)
{
    // A link of weight 0 counts only in the water mode, and a negative weight in neither.
    BreadthFirstSearch(zoneControllers, static_cast<int32_t>(ZoneSteps::Mode::standard),
        [](const Neighbour& link) { return link.weight() > 0.0f; });
    BreadthFirstSearch(zoneControllers, static_cast<int32_t>(ZoneSteps::Mode::water),
        [](const Neighbour& link) { return link.weight() >= 0.0f; });
}

void ZoneStepsController::BreadthFirstSearch(
    const std::vector<ZoneController*>& zoneControllers, int32_t mode, const LinkAccepted& cost)
{
    if (mode < 0 || mode >= ZoneSteps::kModes) {
        korvun::engine::Log::Error(
            "Mode index {0} ({1}) is out of bounds, exiting BreadthFirstSearch. Things will not work correctly :'(",
            mode, mode == 0 ? "standard" : (mode == 1 ? "water" : "unknown"));
        return;
    }
    // A source is addressed by its position in the list but a neighbour by its index field, so the
    // two must agree.
    const size_t count = std::min(zoneControllers.size(), zones.size());
    for (size_t source = 0; source < count; ++source) {
        const auto column = static_cast<int32_t>(source);
        std::vector<bool> visited(count, false);
        zones[source](mode, column) = 0;
        visited[source] = true;
        std::deque<size_t> open { source };
        while (!open.empty()) {
            const size_t at = open.front();
            open.pop_front();
            for (const Neighbour& link : zoneControllers[at]->neighbours) {
                const ZoneController* next = link.Zone();
                if (next == nullptr || !cost(link)) continue;
                const auto b = static_cast<size_t>(next->index);
                if (b >= count || visited[b]) continue;
                // Marking on entry to the queue keeps a zone from being queued twice, and the
                // first visit is the shortest way. Zones never visited keep the value they already
                // had.
                visited[b] = true;
                // The cap keeps the count within a byte, so a zone 300 links away is stored as
                // 254.
                zones[b](mode, column) = static_cast<uint8_t>(std::min(zones[at](mode, column) + 1, 254));
                open.push_back(b);
            }
        }
    }
}

} // namespace korvun::game
