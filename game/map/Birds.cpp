/*
 * Flies a flock along a smoothed curve over a zone. `Dispatch` builds the path, `Fly` puts the
 * flock on its first point and shows it, and `OnFrame` then steps it until the path ends and the
 * entity is destroyed. The point index, direction and heading carry the flight's progress from one
 * frame to the next.
 */
#include "game/map/Birds.h"

#include "game/map/MapPath.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/CatmullRom.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::game {

std::vector<eng::Vector2> Birds::FlightPath(eng::Vector2 target, eng::Vector2 worldsize, float edgeToTarget)
{
    const float halfW = worldsize.x * 0.5f;
    const float halfH = worldsize.y * 0.5f;
    // The flock enters on the side opposite the target in y and leaves past the target's own side.
    // On a 1024 by 768 map, a target at (100, -50) with `edgeToTarget` 0.5 gives a start of (306,
    // 384) and an end of (100, -634).
    const float edgeX = target.x < 0.0f ? -halfW : halfW;
    const eng::Vector2 start { edgeX + (target.x - edgeX) * edgeToTarget, target.y < 0.0f ? halfH : -halfH };
    const eng::Vector2 end { target.x, target.y < 0.0f ? -halfH - kBeyondEdge : halfH + kBeyondEdge };
    return korvun::engine::CatmullRom::Interpolate({ start, target, end }, 10, korvun::engine::CatmullRomType::Chordal);
}

void Birds::Dispatch(WorldController& world, ZoneController& target)
{
    // Keeps `OnFrame` from stepping until `Fly` has a usable path.
    shown = false;
    const eng::Vector2 worldsize = world.meta != nullptr ? world.meta->worldsize : eng::Vector2 { 1024.0f, 768.0f };
    // A flock's own draw: the turn and the zone vary where it comes from, and the game's draws stay put.
    korvun::engine::Rand rand(Simulator::gameturn() * 31 + target.index);
    Fly(FlightPath(target.position(), worldsize, rand.RandomFloat(0.0f, 1.0f)));
}

void Birds::Fly(std::vector<eng::Vector2> flight)
{
    path = std::move(flight);
    point = 0;
    // The first direction needs two points; with fewer the flock is removed without being shown.
    if (path.size() < 2) {
        eng::Destroy(GetEntity());
        return;
    }
    direction = path[1] - path[0];
    // Two points that all but coincide leave the direction unscaled instead of dividing by a
    // length near zero.
    if (const float length = direction.Magnitude(); length > 0.00001f) direction = direction / length;
    heading = korvun::Utils::SetFacing(direction, agent.startingAngle);
    Place(path[0]);
    GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, heading });
    shown = true;
    if (auto* sprite = GetEntity().Get<eng::SpriteRenderer>()) sprite->enabled = true;
    animationState = kFlapState;
}

void Birds::Place(eng::Vector2 position)
{
    eng::Transform& transform = GetEntity().GetTransform();
    // Keeps the entity's own z, as path points have only x and y.
    transform.SetLocalPosition({ position.x, position.y, transform.LocalPosition().z });
}

bool Birds::Step(float dt)
{
    // `shown` stays true after the flight ends, so the emptied path is what stops a later call
    // from moving or destroying the entity again.
    if (path.empty()) return false;
    // Pass every path point within this step's reach; the flock heads for the first one beyond it.
    if (PathWalk::Fly(GetEntity().GetTransform(), path, point, direction, heading, agent, dt)) return true;
    animationState.clear();
    path.clear();
    eng::Destroy(GetEntity());
    return false;
}

void Birds::OnFrame()
{
    if (shown) Step(Simulator::deltaTime());
}

} // namespace korvun::game
