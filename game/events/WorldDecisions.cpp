/*
 * Keeps at most one decision system in a world's turn order, found again by its kind name. Both
 * ways of adding look for an existing system first, so adding twice answers the first one.
 */
#include "game/events/WorldDecisions.h"

#include "game/events/ScenarioDecisions.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"

#include "foundation/core/Log.h"

#include <memory>

namespace korvun::game {

namespace {
// Adding and finding must use the same name, or an added system would not be found.
constexpr const char* kKind = "GameDecisions";
}

BaseGameDecisions* AddDecisionSystem(WorldController& world)
{
    if (BaseGameDecisions* existing = DecisionsOf(world)) return existing;
    return AddDecisionSystem(world, std::make_unique<ScenarioDecisions>(world));
}

BaseGameDecisions* AddDecisionSystem(WorldController& world, std::unique_ptr<BaseGameDecisions> system)
{
    if (BaseGameDecisions* existing = DecisionsOf(world)) return existing;
    // The pointer is taken before the move empties `system`, and answered only once the world has
    // adopted it.
    BaseGameDecisions* joined = system.get();
    if (!world.AdoptPending(kKind, std::move(system))) {
        korvun::engine::Log::Warning("The world's order has no place for the {0}; it takes no turns.", kKind);
        return nullptr;
    }
    return joined;
}

BaseGameDecisions* DecisionsOf(const WorldController& world)
{
    const PendingSystem* place = PendingPlace(world, kKind);
    return place != nullptr ? place->BuiltAs<BaseGameDecisions>() : nullptr;
}

} // namespace korvun::game
