/*
 * Moves the drone through its three states. Dispatch picks the target, the loop, the timer and the
 * extra neighbours; after that two paths of control share the state. Fly runs each frame, steers
 * and moves the token, and makes the state changes, while SimulateQ0 runs on the simulation's side
 * and writes the surveillance marks and intel into the zones. The helicopter needs both:
 * SimulateQ0 flags its arrival in the zone, and Fly reads that flag to set up the fort. A world
 * pointer must be set by Dispatch, SimulateQ0 or OnLoad before the helicopter can be told from the
 * drone.
 */
#include "game/tokens/Drone.h"

#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Phase;
using korvun::engine::Rand;
using korvun::engine::SerializationVersion;

// Samples a polar curve whose radius may be negative. Half a turn on, both the radius and the
// direction change sign, so the same points come again: the full range of t goes round the loop
// twice, and the first half of the list already closes it. Fly relies on this when it resets
// pathIndex.
std::vector<eng::Vector2> BeanCurve(float scale, eng::Vector2 centre, int32_t points, float width, float b)
{
    std::vector<eng::Vector2> curve;
    if (points <= 0) return curve;
    curve.reserve(static_cast<size_t>(points));
    eng::Vector2 low { INFINITY, INFINITY };
    eng::Vector2 high { -INFINITY, -INFINITY };
    for (int32_t i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points) * 2.0f * std::numbers::pi_v<float>;
        const float c = std::cos(t);
        // The power is taken of the absolute value and the sign put back, because a negative base
        // with a fractional exponent gives NaN.
        const float shaped = std::copysign(std::pow(std::abs(c), b), c);
        const float r = scale * (std::sin(t) * width + shaped);
        const eng::Vector2 p = centre + eng::Vector2 { std::cos(t), std::sin(t) } * r;
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
        curve.push_back(p);
    }
    // The raw curve lies to one side of the centre: at t = 0 and again at t = pi the point is
    // centre.x + scale. Moving the middle of the bounds onto the centre corrects that.
    const eng::Vector2 shift = centre - (low + high) * 0.5f;
    for (eng::Vector2& p : curve)
        p = p + shift;
    return curve;
}

namespace {

/// Where the zone's fort stands (its named spot, or a scored spot of the zone).
eng::Vector2 FortPosition(ZoneController& zone)
{
    ZonePositions* positions = zone.positions();
    // A zone without positions offers its own position instead.
    return positions != nullptr ? positions->GetPosition(ZonePositions::Type::Fort) : zone.position();
}

} // namespace

void Drone::Reflect(eng::Fields& f)
{
    Vehicle::Reflect(f);
    f.Add("startingAngle", startingAngle);
    f.Add("pathPoints", pathPoints);
    f.Add("maxSpeed", maxSpeed);
    f.Add("acceleration", acceleration);
    f.Add("targetScale", targetScale);
}

void Drone::OnCreated()
{
    templatePath = kTemplatePath;
}

// Answers false while world or its launch data is missing, so callers set world first.
bool Drone::IsHelicopter() const
{
    return world != nullptr && world->launchdata
        && world->launchdata->IsScenario(launch_queries::OfficialScenario::FlyingFortress);
}

void Drone::StartActiveTimer(int32_t turns)
{
    activeTurns = turns;
    activeTimer.Start(turns);
}

void Drone::Reveal(ZoneController& watched) const
{
    if (world != nullptr) world->events.revealRebels.Invoke(watched.local(), 10.0f);
}

void Drone::ShowScanner(ZoneController& watched, float seconds) const
{
    static_cast<void>(seconds); // the scanner's length is the map view's
    if (world != nullptr) world->events.effect.Invoke("Scanner", watched.local());
}

void Drone::PlaySound(const char* sound) const
{
    if (world != nullptr) world->events.sound.Invoke(sound, 1.0f, zone != nullptr ? &zone->local() : nullptr);
}

// neighbouringZones holds indices into the current zone's neighbour list, not pointers, which lets
// them be saved. Loading does not check them against that list, so the range test here is what
// keeps a bad index from being used; links without a zone are skipped too.
std::vector<ZoneController*> Drone::ExtraZones() const
{
    std::vector<ZoneController*> extra;
    if (zone == nullptr) return extra;
    for (const int32_t index : neighbouringZones)
        if (index >= 0 && index < static_cast<int32_t>(zone->neighbours.size()))
            if (ZoneController* other = zone->neighbours[static_cast<size_t>(index)].Zone()) extra.push_back(other);
    return extra;
}

void Drone::SetFacing()
{
    const eng::Vector2 to = destination - planarPosition();
    const float length = to.Magnitude();
    // A target closer than this leaves a zero direction instead of a division by almost nothing.
    direction = length <= 0.00001f ? eng::Vector2 {} : to / length;
    const float heading = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    // With startingAngle at -90, a direction of (0, 1) gives 90 - 90 = 0, so the unrotated sprite
    // points up.
    GetEntity().GetTransform().SetLocalRotation(eng::Quaternion::Euler({ 0.0f, 0.0f, heading + startingAngle }));
}

// Sends the drone, or the helicopter again, to a new target. The order matters: world comes first
// because IsHelicopter and the event helpers read it, and the old neighbour indices are still
// needed for the clean-up before they are rebuilt at the end. The simulation pointer must be set,
// as it is dereferenced unchecked.
void Drone::Dispatch(ZoneController& target, WorldController& world_controller)
{
    world = &world_controller;
    WorldSimulation& region = *world_controller.simulation;
    const bool helicopter = IsHelicopter();
    if (helicopter) {
        // Takes down what the helicopter set up at its last stop: the flags, the fort and part of
        // the security level. The search ends at the first zone flagged as having it.
        for (ZoneController* covered : world_controller.zones) {
            ZoneSimulate& s = covered->local();
            if (!s.scenario_strike_has_heli) continue;
            s.scenario_strike_has_heli = false;
            s.airstrike_victory_in_progress = false;
            s.has_surveillance = false;
            if (world_controller.tokens != nullptr)
                for (Token* fort : std::vector<Token*>(covered->tokens))
                    if (fort->templatePath == kFortTemplatePath) world_controller.tokens->DestroyToken(*fort);
            s.security_level -= region.fort_policing_1 ? 0.5f : 0.1f;
            // These are still the indices chosen for the previous target, applied to the zone
            // being left.
            for (const int32_t index : neighbouringZones)
                if (index >= 0 && index < static_cast<int32_t>(covered->neighbours.size()))
                    if (ZoneController* other = covered->neighbours[static_cast<size_t>(index)].Zone())
                        other->local().has_surveillance = false;
            break;
        }
    } else {
        PlaySound("audio/drone_fly");
    }
    force_home = false;
    // The draw is doubled by drone_length_increase, but the helicopter's 1000 turns replace the
    // result either way.
    int32_t turns = Rand::Default().RandomInt(10, 13);
    if (region.drone_length_increase) turns *= 2;
    if (helicopter) turns = 1000;
    StartActiveTimer(turns);

    zone = &target;
    state = State::dispatch;
    pathIndex = 0;
    speed = 60.0f;
    rotationSpeed = 65.0f;
    const eng::Rect bounds = target.polygon.absBounds();
    // The loop is sized by the shorter side of the zone's bounds: a zone of 40 by 60 gives 30 for
    // the drone and 20 for the helicopter.
    currentScale = std::min(bounds.width, bounds.height) * (helicopter ? 0.5f : pathScale);
    b = 3.0f;
    path = BeanCurve(currentScale, target.position(), pathPoints, 1.0f, b);
    destination = path.empty() ? target.position() : path.front();

    if (helicopter) {
        // Only the region's first helicopter is placed on the map: near a corner, on the target's
        // side horizontally and on the side opposite the fort vertically. Later dispatches leave
        // it where it is, and it flies on from there.
        if (!region.scenario_strike_had_first_heli) {
            eng::Vector2 start { 0.85f * mapWidth, 0.85f * mapHeight };
            if (target.position().x < 0.0f) start.x = -start.x;
            destination = FortPosition(target);
            if (destination.y > 0.0f) start.y = -start.y;
            SetPlanarPosition(start);
            SetFacing();
        }
        destination = FortPosition(target);
        region.scenario_strike_had_first_heli = true;
    } else {
        SetPlanarPosition(destination);
        SetFacing();
        Reveal(target);
    }

    neighbouringZones.clear();
    if (region.drones_additional_zones >= 1) {
        std::vector<std::pair<float, int32_t>> ranked;
        for (size_t i = 0; i < target.neighbours.size(); ++i) {
            ZoneController* other = target.neighbours[i].Zone();
            // A missing neighbour scores 0, while a real one gets 1 on top of its own score. With
            // two extra zones allowed and scores of 1.5, 0 and 3, indices 2 and 0 are kept.
            const float score = other != nullptr ? other->ConsiderDrone() + 1.0f : 0.0f;
            ranked.emplace_back(score, static_cast<int32_t>(i));
        }
        // The stable sort keeps neighbours of equal score in the order of the zone's list.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        const size_t keep = std::min(static_cast<size_t>(region.drones_additional_zones), ranked.size());
        for (size_t i = 0; i < keep; ++i)
            neighbouringZones.push_back(ranked[i].second);
        for (ZoneController* other : ExtraZones())
            Reveal(*other);
    }
    UpdateShadow(lightPosition);
}

// Flips the order of the points when the drone is moving down, so that it circles the other way
// round, then aims at the second point of the resulting list.
void Drone::ReverseLoopWhenHeadingDown()
{
    if (direction.y < 0.0f) std::reverse(path.begin(), path.end());
    if (path.size() > 1) destination = path[1];
}

void Drone::TurnTowardsHeading(float dt)
{
    // Without a direction there is no heading to turn to, so the rotation stays as it is.
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    eng::Transform& transform = GetEntity().GetTransform();
    const float goal = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float> + startingAngle;
    const float current = transform.LocalRotation().EulerAngles().z;
    // Wraps the difference so that the turn does not go the long way over the 360 mark: a goal of
    // -100 and a current angle of 250 differ by -350, which becomes 190 - 180 = 10 degrees.
    float delta = std::fmod(goal - current + 540.0f, 360.0f) - 180.0f;
    if (std::abs(delta) < 0.001f) return;
    const float step = rotationSpeed * dt;
    // Limits the turn to rotationSpeed for the step: at 65 and a dt of 0.1, at most 6.5 degrees.
    if (std::abs(delta) > step) delta = std::copysign(step, delta);
    transform.SetLocalRotation(eng::Quaternion::Euler({ 0.0f, 0.0f, current + delta }));
}

void Drone::OnFrame()
{
    // Fly dereferences both pointers without a test, so a token not yet dispatched or loaded must
    // stop here.
    if (world == nullptr || zone == nullptr) return;
    Fly(Simulator::deltaTime());
}

void Drone::Fly(float dt)
{
    const bool helicopter = IsHelicopter();
    switch (state) {
    case State::dispatch:
        Follow(dt);
        if (!helicopter) {
            // Dispatch starts pathIndex at 0, so a higher value means the drone has begun its
            // loop. The timer starts again at full length here, so the approach does not use up
            // watching time.
            if (pathIndex > 0) {
                PlaySound("audio/drone_fly");
                state = State::surveillance;
                speed *= 0.5f;
                StartActiveTimer(activeTurns);
                ReverseLoopWhenHeadingDown();
                ShowScanner(*zone, 3.0f);
                for (ZoneController* other : ExtraZones())
                    ShowScanner(*other, 3.0f);
            }
        } else if (zone->local().scenario_strike_has_heli) {
            PlaySound("audio/Helicopter_flyby-v3");
            state = State::surveillance;
            ShowScanner(*zone, 0.8f);
            if (world->tokens != nullptr)
                world->tokens->SpawnToken(*zone, FortPosition(*zone), kFortTemplatePath, false);
            Reveal(*zone);
            for (ZoneController* other : ExtraZones())
                ShowScanner(*other, 0.8f);
            ReverseLoopWhenHeadingDown();
        } else {
            const eng::Vector3 p = GetEntity().GetTransform().Position();
            const eng::Vector2 c = zone->position();
            // The zone's centre is given the helicopter's own z, so height does not count in the
            // distance. Beyond 3 it speeds up to at most 180; nearer, it brakes down to 30.
            const float distance = eng::Vector3::Distance(p, { c.x, c.y, p.z });
            if (distance > 3.0f)
                speed = std::min(180.0f, speed + acceleration * dt);
            else
                speed = std::max(30.0f, speed - acceleration * dt);
        }
        break;
    case State::surveillance:
        Follow(dt);
        if (helicopter) speed = std::max(30.0f, speed - acceleration * dt);
        if (activeTimer.HasElapsed()) {
            // A permanent drone begins another full term instead of leaving, unless force_home is
            // set.
            if (perma_drone && !force_home)
                StartActiveTimer(activeTurns);
            else
                state = State::home;
        }
        // force_home ends the watch at once, without waiting for the timer.
        if (force_home) state = State::home;
        // Half the list is one full round of the loop, so the index starts over there: with 25
        // points, reaching index 12 sets it back to 0.
        if (!path.empty() && pathIndex >= (static_cast<int32_t>(path.size()) - 1) / 2) pathIndex = 0;
        break;
    case State::home:
        // Follow is no longer called, so the drone keeps its last direction and leaves in a
        // straight line, gaining speed.
        if (speed < maxSpeed) speed += acceleration * dt;
        break;
    }
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector3 scale = transform.LocalScale();
    // The sprite grows evenly by 0.5 per unit of dt and stops at targetScale, so from 0 to 0.75
    // takes 1.5.
    if (scale.x < targetScale) {
        const float grown = std::min(targetScale, scale.x + 0.5f * dt);
        transform.SetLocalScale({ grown, grown, grown });
    }
    SetPlanarPosition(planarPosition() + direction * (dt * speed));
    TurnTowardsHeading(dt);
    UpdateShadow(lightPosition);
}

// Writes the drone's effect on its zones for the current state. Fly changes the state between
// calls, so marks are set or cleared at the first call after a change.
void Drone::SimulateQ0(WorldSimulation& region, WorldController& world_controller)
{
    world = &world_controller;
    if (world_controller.simulator != nullptr) {
        const Simulator& clock = *world_controller.simulator;
        if (clock.IsSpeed(Simulator::GameSpeed::Uber))
            steeringStrength = 0.35f;
        else if (clock.IsSpeed(Simulator::GameSpeed::Fast) || clock.IsSpeed(Simulator::GameSpeed::Faster))
            steeringStrength = 0.1f;
        else
            steeringStrength = 0.025f;
    }
    // True only while watching, so a drone on its way home is not held back by the region's
    // setting.
    perma_drone = region.permanent_drone && state == State::surveillance;
    if (zone == nullptr) return;
    ZoneSimulate& s = zone->local();
    switch (state) {
    case State::home:
        // has_set_surveillance makes the clean-up run once rather than on each call during the
        // flight home.
        if (has_set_surveillance) {
            // Every neighbour loses the mark, even one another drone still watches.
            s.has_surveillance = false;
            for (const Neighbour& link : zone->neighbours)
                if (ZoneController* other = link.Zone()) other->local().has_surveillance = false;
            has_set_surveillance = false;
        }
        if (std::abs(planarPosition().x) > mapWidth) destroy = true;
        break;
    case State::surveillance:
        // Set again on each call, so a mark cleared by another drone going home returns with this
        // drone's next call.
        s.has_surveillance = true;
        s.secondary_intel = std::max(s.secondary_intel, region.drone_intel_max);
        has_set_surveillance = true;
        for (ZoneController* other : ExtraZones()) {
            ZoneSimulate& o = other->local();
            o.has_surveillance = true;
            // The zone's own intel was just raised to at least drone_intel_max, so the extra zones
            // receive that same value in place of what they held.
            o.secondary_intel = s.secondary_intel > region.drone_intel_max ? s.secondary_intel : region.drone_intel_max;
        }
        break;
    case State::dispatch:
        // Arrival is judged by the zone under the helicopter, not by its distance to the fort's
        // spot. Fly waits for the first of these flags before it changes state.
        if (IsHelicopter() && world_controller.GetZoneAt(planarPosition(), false) == zone) {
            s.scenario_strike_has_heli = true;
            s.airstrike_victory_in_progress = true;
        }
        break;
    }
}

void Drone::OnLoad(WorldController& world_controller)
{
    world = &world_controller;
    // OnCreated sets the plain drone's path, as the scenario can be asked only once the world is
    // known.
    if (IsHelicopter()) templatePath = kHelicopterTemplatePath;
}

// Reads or writes the fields in one fixed order, which is the saved format: moving a line breaks
// existing saves. The loop's points are not stored but rebuilt from the scale, the point count and
// b. Timer, position and scale pass through locals, so that loading applies them only after the
// checks.
void Drone::Serialize(Context& context, Phase phase)
{
    context.Serialize(currentScale);
    context.Serialize(pathPoints);
    context.Serialize(b);
    context.Serialize(pathIndex);
    context.Serialize(perma_drone);
    context.Serialize(force_home);
    context.Serialize(speed);
    int32_t stateValue = static_cast<int32_t>(state);
    context.Serialize(stateValue);
    context.Serialize(destination);
    context.Serialize(direction);
    eng::Transform& transform = GetEntity().GetTransform();
    float remaining = static_cast<float>(activeTimer.TurnsLeft());
    eng::Vector2 at = planarPosition();
    eng::Vector3 scale = transform.LocalScale();
    context.Serialize(remaining);
    context.Serialize(at.x);
    context.Serialize(at.y);
    context.Serialize(scale);
    // Only V13 data carries the neighbour list; loading any other version leaves the drone with no
    // extra zones.
    if (context.version == SerializationVersion::V13) {
        int32_t count = static_cast<int32_t>(neighbouringZones.size());
        context.Serialize(count);
        if (phase == Phase::Loading) {
            // Tested before the cast, which would turn a negative count into a huge size.
            if (count < 0) throw DataFormatError("a drone covers a negative number of zones");
            neighbouringZones.assign(static_cast<size_t>(count), 0);
        }
        for (int32_t& index : neighbouringZones)
            context.Serialize(index);
    } else if (phase == Phase::Loading) {
        neighbouringZones.clear();
    }
    // Saving is finished here; what follows checks and applies loaded values.
    if (phase != Phase::Loading) return;
    if (stateValue < 0 || stateValue > 2)
        throw DataFormatError("a drone's state " + std::to_string(stateValue) + " is none of its three");
    // Rejects NaN, infinite and very large times before the conversion to int32_t, which is
    // undefined for values that do not fit.
    if (!std::isfinite(remaining) || remaining < 0.0f || remaining > 1.0e6f)
        throw DataFormatError("a drone's remaining time of " + std::to_string(remaining) + " turns");
    // The limit also bounds the memory and time BeanCurve takes below.
    if (pathPoints < 0 || pathPoints > 10000)
        throw DataFormatError("a drone's loop of " + std::to_string(pathPoints) + " points");
    state = static_cast<State>(stateValue);
    SetPlanarPosition(at);
    transform.SetLocalScale(scale);
    // Part of a turn is rounded up, so 3.2 turns left become 4.
    StartActiveTimer(static_cast<int32_t>(std::ceil(remaining)));
    // The loop is centred on the zone, so it can be rebuilt only if zone is already set.
    if (zone != nullptr) path = BeanCurve(currentScale, zone->position(), pathPoints, 1.0f, b);
    // Brings a saved index outside the rebuilt loop back to its nearest end.
    if (!path.empty()) pathIndex = std::clamp(pathIndex, 0, static_cast<int32_t>(path.size()) - 1);
    const float heading = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    // Uses the saved direction as it is, where SetFacing would work out a new one from the
    // destination.
    transform.SetLocalRotation(eng::Quaternion::Euler({ 0.0f, 0.0f, heading + startingAngle }));
}

} // namespace korvun::game
