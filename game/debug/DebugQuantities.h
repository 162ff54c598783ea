#pragma once

#include "eng/core/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
}

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

class VerticalNotifications;
class WorldController;
class ZoneController;

/// What one use of a developer's change acts on: the running world, the zone it names (none: the region), the
/// map's floating notices when the screen has them (with the page's own generator for their test values, so the
/// game's draws stay put) and the kept hammer animations.
struct DebugQuantityTarget {
    WorldController& world;
    ZoneController* zone = nullptr;
    VerticalNotifications* notices = nullptr;
    korvun::engine::IRand* noticeRand = nullptr;
    std::vector<eng::Handle<eng::Entity>>* hammers = nullptr;
};

/// One change a developer can make to a running game by hand, through the world's own operations so the game
/// still saves, loads and replays with it. `sign` is +1 to add, -1 to take away.
struct DebugQuantity {
    std::string name;
    bool needsZone = false; ///< Does nothing without a zone.
    std::function<void(DebugQuantityTarget&, int32_t sign)> apply;
};

/// Every change of the features page, in the order its list shows them.
const std::vector<DebugQuantity>& DebugQuantities();
/// The change of that name; none for another.
const DebugQuantity* FindDebugQuantity(std::string_view name);
/// Applies the change of that name; empty when applied, else why not (an unknown name, a change that needs a
/// zone given none).
std::string ApplyDebugQuantity(std::string_view name, DebugQuantityTarget& target, int32_t sign);

} // namespace korvun::game
