/*
 * Flies an air-strike jet from a map corner to its target zone and off the map again. Dispatch
 * places and aims it, and OnFrame then calls Fly each frame once world and zone are set. Fly moves
 * the jet straight ahead until it is over the zone, where Strike applies the raid and switches
 * state to homeward; from then on Fly steers towards the exit. Leaving the map hides the jet, and
 * the next Fly sees that and sets destroy.
 */
#include "game/tokens/FighterJet.h"

#include "game/map/EffectFactory.h"
#include "game/map/MapEffects.h"
#include "game/map/MapPath.h"
#include "game/view/EffectSystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::Rand;

void FighterJet::Reflect(eng::Fields& f)
{
    Vehicle::Reflect(f);
    f.Add("steeringForce", steeringForce);
    f.Add("turnAroundThreshold", turnAroundThreshold);
    f.Add("facingAngle", facingAngle);
}

// With a width of 100 and a height of 60, a target at (-20, 15) gives (-100, -60).
eng::Vector2 FighterJet::StartFor(eng::Vector2 target, float width, float height)
{
    // From the corner on the zone's side in x and the far side in y.
    return { target.x < 0.0f ? -width : width, target.y > 0.0f ? -height : height };
}

void FighterJet::Dispatch(ZoneController& zoneTarget, WorldController& world_controller)
{
    Show(true);
    state = JetStates::dispatching;
    world_controller.events.sound.Invoke(kFlybySound, 1.0f, &zoneTarget.local());
    zone = &zoneTarget;
    destination = zoneTarget.position();
    spawnLeft = destination.x < 0.0f;
    startPos = StartFor(destination, mapWidth, mapHeight);
    // The position has to be set before OnLoad, which takes the heading from where the jet stands
    // to destination.
    SetPlanarPosition(startPos);
    OnLoad(world_controller);
}

void FighterJet::OnLoad(WorldController& world_controller)
{
    world = &world_controller;
    direction = PathWalk::UnitToward(planarPosition(), destination);
    Face();
}

void FighterJet::Face()
{
    GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, korvun::Utils::SetFacing(direction, facingAngle) });
}

// Hides only the sprite and the shadow. The entity itself stays active, so Fly can run once more
// and set destroy.
void FighterJet::Show(bool shown)
{
    GetEntity().SetActive(true);
    if (auto* sprite = GetEntity().Get<eng::SpriteRenderer>()) sprite->enabled = shown;
    if (eng::Transform* shadow = GetEntity().GetTransform().Find("Shadow")) shadow->GetEntity().SetActive(shown);
}

bool FighterJet::Shown() const
{
    const auto* sprite = GetEntity().Get<eng::SpriteRenderer>();
    return sprite == nullptr || sprite->enabled;
}

void FighterJet::OnFrame()
{
    if (world == nullptr || zone == nullptr || destroy) return;
    Fly(Simulator::deltaTime());
}

// With the default threshold of -25, a jet that came in from the left and stands at x = -40 heads
// for x = -27.5 when `along` is 0.5. Call it while direction still holds the attack heading, as
// its y picks the edge.
eng::Vector2 FighterJet::HomewardDestination(float along) const
{
    const eng::Vector2 at = planarPosition();
    const float past = spawnLeft ? -turnAroundThreshold : turnAroundThreshold;
    return { at.x + past * along, direction.y <= 0.0f ? -mapHeight : mapHeight };
}

void FighterJet::Strike()
{
    ZoneSimulate& s = zone->local();
    Log::Debug("Jet {0} reached target zone {1}. Air Strike Active!", GetEntity().name, zone->ident());
    world->events.sound.Invoke(kHitSound, 1.0f, &s);
    // The strike's own draws: where the bombs fall and how the jet turns away are looks, not rules.
    Rand looks(Simulator::gameturn() * 131 + zone->index);
    if (const MapEffects* effects = world->GetEntity().Get<MapEffects>())
        if (korvun::engine::EffectSystem* system = effects->System())
            EffectFactory::ZoneBombing(
                *system, zone->GetAirstrikePosition(looks), system->GetRoot(EffectFactory::kMiddleLayer));
    s.air_strike_active += 1;
    world->events.statistic.Invoke("airstrikes_called", 1.0f);
    s.air_strike_last_turn = Simulator::gameturn();
    destination = HomewardDestination(looks.RandomFloat(0.0f, 1.0f));
    if (auto* sprite = GetEntity().Get<eng::SpriteRenderer>()) {
        // The picture banks the way it turns.
        const bool flip = (direction.y <= 0.0f && !spawnLeft) || (direction.y > 0.0f && spawnLeft);
        sprite->flipX = flip;
    }
    state = JetStates::homeward;
}

void FighterJet::Fly(float dt)
{
    if (!Shown()) {
        destroy = true;
        return;
    }
    const eng::Vector2 from = planarPosition();
    if (state == JetStates::homeward) {
        desiredDirection = PathWalk::UnitToward(from, destination);
        // At a force of 0.35 and a step of 0.1 the heading closes 3.5% of the gap; the clamp stops
        // a long frame from overshooting. Opposite directions can cancel to zero, and then the old
        // heading is kept because a zero vector cannot be normalised.
        const eng::Vector2 steered
            = direction + (desiredDirection - direction) * std::clamp(steeringForce * dt, 0.0f, 1.0f);
        if (const float length = steered.Magnitude(); length > 0.00001f) direction = steered / length;
        Face();
        // Tested only on the way home: a dispatched jet starts exactly on the corner and would be
        // hidden at once.
        if (std::abs(from.x) >= mapWidth || std::abs(from.y) >= mapHeight) Show(false);
    }
    const eng::Vector2 to = from + direction * (speed * dt);
    SetPlanarPosition(to);
    if (state == JetStates::dispatching) {
        // A long frame could carry the jet across a small zone, so passing over the target counts too.
        const bool passedTarget = eng::Vector2::Dot(destination - from, direction) >= 0.0f
            && eng::Vector2::Dot(destination - to, direction) < 0.0f;
        // With the target 3 units ahead and a step of 5, the dot product goes from 3 to -2, which
        // counts as passed.
        if (zone->PassesOutlineTest(to) || passedTarget) Strike();
    }
    UpdateShadow(lightPosition);
}

void FighterJet::Serialize(Context& context, Phase phase)
{
    int32_t stateValue = static_cast<int32_t>(state);
    eng::Vector2 at = planarPosition();
    context.Serialize(stateValue);
    context.Serialize(destination);
    context.Serialize(direction);
    context.Serialize(speed);
    context.Serialize(at);
    if (phase != Phase::Loading) return;
    if (stateValue < 0 || stateValue > 1)
        throw DataFormatError("a jet's state " + std::to_string(stateValue) + " is none of its two");
    state = static_cast<JetStates>(stateValue);
    // Only a jet still on its way in needs its side; a homeward one already knows where it leaves.
    if (state == JetStates::dispatching) spawnLeft = destination.x < 0.0f;
    // Visibility is not in the record. A homeward jet saved outside the map is shown here and
    // hidden again by the next Fly, which tests its position.
    Show(true);
    SetPlanarPosition(at);
}

} // namespace korvun::game
