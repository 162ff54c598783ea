#include "game/tokens/FighterJet.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <cmath>
#include <numbers>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

void FighterJet::Dispatch(ZoneController& zoneTarget, WorldController& world_controller)
{
    world = &world_controller;
    zone = &zoneTarget;
    state = JetStates::dispatching;
    GetEntity().SetActive(true);
    world_controller.events.sound.Invoke("audio/Plane_flyby-v1", 1.0f, &zoneTarget.local());
    target = zoneTarget.position();
    // From the corner on the zone's side in x and the far side in y.
    const eng::Vector2 start { target.x >= 0.0f ? mapWidth : -mapWidth, target.y >= 0.0f ? -mapHeight : mapHeight };
    SetPlanarPosition(start);
    const eng::Vector2 to = target - start;
    const float length = to.Magnitude();
    direction = length <= 0.00001f ? eng::Vector2 { 1.0f, 0.0f } : to / length;
    const float heading = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    GetEntity().GetTransform().SetLocalRotation(eng::Quaternion::Euler({ 0.0f, 0.0f, heading - 90.0f }));
}

void FighterJet::OnLoad(WorldController& world_controller)
{
    world = &world_controller;
}

void FighterJet::OnFrame()
{
    if (world == nullptr || zone == nullptr || destroy) return;
    Fly(Simulator::deltaTime());
}

void FighterJet::Strike()
{
    ZoneSimulate& s = zone->local();
    Log::Info("Jet {0} reached target zone {1}. Air Strike Active!", GetEntity().name, zone->ToString());
    world->events.sound.Invoke("audio/Airstrike_hit-v2", 1.0f, &s);
    world->events.effect.Invoke("ZoneBombing", s);
    s.air_strike_active += 1;
    world->events.statistic.Invoke("airstrikes_called", 1.0f);
    s.air_strike_last_turn = Simulator::gameturn();
    state = JetStates::homeward;
}

void FighterJet::Fly(float dt)
{
    const eng::Vector2 from = planarPosition();
    const eng::Vector2 to = from + direction * (speed * dt);
    SetPlanarPosition(to);
    if (state == JetStates::dispatching) {
        // A long frame could carry the jet across a small zone, so passing over the target counts too.
        const bool passedTarget
            = eng::Vector2::Dot(target - from, direction) >= 0.0f && eng::Vector2::Dot(target - to, direction) < 0.0f;
        if (zone->PassesOutlineTest(to) || passedTarget) Strike();
    } else if (std::abs(to.x) > mapWidth || std::abs(to.y) > mapHeight) {
        GetEntity().SetActive(false);
        destroy = true;
    }
    UpdateShadow(lightPosition);
}

void FighterJet::Serialize(Context& context, Phase phase)
{
    int32_t stateValue = static_cast<int32_t>(state);
    eng::Vector2 at = planarPosition();
    context.Serialize(stateValue);
    context.Serialize(target);
    context.Serialize(direction);
    context.Serialize(speed);
    context.Serialize(at);
    if (phase != Phase::Loading) return;
    if (stateValue < 0 || stateValue > 1)
        throw DataFormatError("a jet's state " + std::to_string(stateValue) + " is none of its two");
    state = static_cast<JetStates>(stateValue);
    SetPlanarPosition(at);
}

} // namespace korvun::game
