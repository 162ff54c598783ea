#include "game/events/WorldDecisions.h"

#include "game/events/ScenarioDecisions.h"
#include "game/tokens/TokenSystems.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

namespace korvun::game {

WorldDecisions::WorldDecisions() = default;
WorldDecisions::~WorldDecisions() = default;

void WorldDecisions::Attach(WorldController& world)
{
    if (m_system) return;
    m_system = std::make_unique<ScenarioDecisions>(world);
    if (!world.TakeOverPending("GameDecisions", *m_system))
        korvun::engine::Log::Warning("The world's order has no place for the GameDecisions; it takes no turns.");
}

BaseGameDecisions& AddDecisionSystem(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    WorldDecisions* host = entity.Get<WorldDecisions>();
    if (host == nullptr) host = &entity.Add<WorldDecisions>();
    host->Attach(world);
    return *host->system();
}

BaseGameDecisions* DecisionsOf(const WorldController& world)
{
    const WorldDecisions* host = const_cast<WorldController&>(world).GetEntity().Get<WorldDecisions>();
    return host != nullptr ? host->system() : nullptr;
}

} // namespace korvun::game
