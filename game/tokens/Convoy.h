#pragma once

#include "game/tokens/Token.h"

#include "eng/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class Infrastructure;

/// One truck of a convoy. It runs `spacing` map units ahead of the convoy's point along the route and knows
/// the zone it stands in, which is where insurgents can reach it.
struct ConvoyUnit {
    std::string name;
    eng::Vector2 position;
    float speed_modifier = 1.0f; ///< Kept in the record only.
    /// How far ahead of the convoy the truck runs, moving linearly towards its target at 0.1 per second.
    float spacingStart = 0.0f;
    float spacingTarget = 0.0f;
    float spacingProgress = 1.0f;
    ZoneController* lastKnownZone = nullptr;
    bool hasArrived = false;
    int32_t blinks = 0; ///< Blinks asked for, for the look.
    bool destroyed = false; ///< Playing its split; gone from the road.

    float spacing() const { return spacingStart + (spacingTarget - spacingStart) * spacingProgress; }
    void MoveSpacing(float target, bool instant);
    void StepSpacing(float dt);
    void Blink() { ++blinks; }
};

/// A column of trucks carrying construction supplies by road to an infrastructure project. It waits a few
/// turns, then drives its route frame by frame; insurgents in zones without soldiers wear it down and pick off
/// trucks; on arrival what is left heals the project. The player cannot move it.
class Convoy : public Token {
    ENG_SCRIPT(Convoy, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/Convoy";

    /// Picks the infrastructure project to drive to (or, with `noLIP` and none in need, a hinterland access
    /// zone) and sets the route; none when nothing can be reached by road.
    ZoneController* ChooseDestination(bool noLIP);
    void SetDestinationPath(
        ZoneController& target, const std::vector<ZoneController*>& zones, bool finishOnFirstRoadFoundInZone);
    /// The road search's price of crossing `next`: bad roads and rough ground cost more, trails four times.
    static float CostFunction(
        const ZoneController& origin, const ZoneController& goal, const ZoneController& current, const Neighbour& next);
    /// Insurgents without soldiers: trucks there can be hit.
    static bool CanTakeDamage(const ZoneController* target);
    float ComputeSpeedModifier(
        const ConvoyUnit& unit, const WorldSimulation& region, const WorldController& world) const;
    float ComputeAverageSpeedModifier(const WorldSimulation& region, const WorldController& world) const;
    /// The red-route scenario: the next zone of its route after `unitZone` holds insurgents.
    static bool CheckRebelsInNextRedRouteZone(const WorldController& world, const ZoneController& unitZone);
    /// Once no convoy is left, the zones stop expecting one.
    void CheckConvoys();
    /// Loses at most one exposed truck a turn while fewer trucks are due than drive.
    void UpdateVisuals();
    void SpawnUnits(int32_t n);
    /// The supplies still carried: the region's truck value x health x trucks at departure.
    float stockpile() const;

    void Reflect(eng::Fields& f) override;
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    void OnMove(WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* to) override;
    bool CanMove(WorldSimulation& global, WorldController& world, ZoneController& to) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    /// The token record, then index, trucks, waiting turns, route, heights, position, destination and trucks.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// Where each truck drives and stands, which the record above leaves out.
    void SerializeCourse(korvun::engine::Context& context) override;

    ZoneController* destination = nullptr;
    std::optional<std::vector<eng::Vector2>> route;
    std::optional<std::vector<float>> routeZPosition;
    int32_t index = 0;
    float base_speed = 110.0f;
    float unit_spacing = 20.0f;
    int32_t num_trucks = 0;
    int32_t turns_to_wait = 5;
    std::vector<ConvoyUnit> units;
    int32_t unitsCreated = 0; ///< Trucks made so far, for their names.

private:
    void Ambush(WorldSimulation& global, ZoneController& zone);
    void Arrive(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void ReturnRouteCounts(WorldController& world, ZoneController& zone) const;
    bool m_rippled = false;
    bool m_leaving = false; ///< Arrived, wiped out or stopping: no longer on the road.
};

} // namespace korvun::game
