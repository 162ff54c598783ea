/*
 * Flies a widget out to a target zone and back in two straight legs. Dispatch sets both ends and
 * starts the first leg, OnFrame feeds frame time to Step, and Step starts the return leg when the
 * first one ends. The end of the second leg destroys the entity.
 */
#include "game/tokens/Helicopter.h"

#include "game/map/MapPath.h"
#include "game/tokens/Token.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <optional>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;

void Helicopter::Dispatch(WorldController& world, ZoneController& target)
{
    Token* headquarters = world.nexus;
    from = headquarters != nullptr ? headquarters->zone() : nullptr;
    to = &target;
    if (from == nullptr) {
        Log::Warning("Helicopter {0} has no headquarters to start from.", GetEntity().name);
        eng::Destroy(GetEntity());
        return;
    }
    world.events.sound.Invoke(kFlySound, 0.25f, &target.local());
    std::optional<eng::Vector2> base;
    // The headquarters pointer can be used here because a null one leaves from null, and that case
    // has already returned.
    if (world.tokenSystem != nullptr) base = world.tokenSystem->LivePosition(*headquarters);
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector2 start = from->position();
    transform.SetLocalPosition({ start.x, start.y, transform.LocalPosition().z });
    transform.SetLocalScale({ 0.75f, 0.75f, 1.0f });
    interpolateAlpha.Stop(-1);
    animationState = kFlyState;
    m_returning = false;
    Start({ base.value_or(start), target.position() });
}

// Needs at least one point, since the first and last are read to set the direction. Resetting
// point lets the same walk serve both legs.
void Helicopter::Start(std::vector<eng::Vector2> points)
{
    path = std::move(points);
    point = 0;
    direction = PathWalk::UnitToward(path.front(), path.back());
    flying = true;
}

bool Helicopter::Step(float dt)
{
    if (!flying) return false;
    if (PathWalk::Fly(GetEntity().GetTransform(), path, point, direction, heading, agent, dt)) return true;
    if (!m_returning && to != nullptr && from != nullptr) {
        // Set before the second leg starts; without it the helicopter would shuttle between the
        // zones forever.
        m_returning = true;
        Start({ to->position(), from->position() });
        return true;
    }
    flying = false;
    animationState.clear();
    eng::Destroy(GetEntity());
    return false;
}

void Helicopter::OnFrame()
{
    if (flying) Step(Simulator::deltaTime());
}

} // namespace korvun::game
