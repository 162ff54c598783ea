#pragma once

#include "game/missions/Mission.h"
#include "game/missions/Travellers.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class MissionToken;

/// One running operation of a mission kind in one zone: a sequence of named phases that the director steps
/// once a turn, the insurgents it has sent on their way, its map token and the rules that cut it short
/// (police, soldiers, air strikes). The kinds derive from it and list their phases in their constructors.
class LocalMission {
public:
    using Action = std::function<Mission::Outcome(MissionController&, WorldSimulation&, WorldController&)>;
    struct Bundle {
        std::string name;
        Action action;
    };

    /// Spawns the token at once (through the director), at a random spot of the zone.
    LocalMission(MissionController& missions, Mission& kind, ZoneController& start);
    LocalMission(const LocalMission&) = delete;
    LocalMission& operator=(const LocalMission&) = delete;
    virtual ~LocalMission();

    /// One turn's step; false ends the local mission.
    virtual bool Simulate(MissionController& missions, WorldSimulation& global, WorldController& world);
    /// Ends it (the first reason wins); the director removes it at its next pass.
    void Abort(Mission::AbortReason reason);
    /// Moves it, with its entry in the zones' lists, into another zone.
    void TransferTo(ZoneController* newzone);

    void AddPhase(std::string name, Action action);
    int32_t NumPersons() const;
    /// Persons its groups set out with.
    int32_t NumPersonsSent() const;
    int32_t NumDots() const;
    /// Sets every group down at its own destination.
    void DropAllDots();
    void DropAllDots(ZoneController& into);
    void DropAllDotsWhereTheyAre();
    void KillAllDots();
    void ReleaseButDontDrop();
    void UnRelease();
    /// The zone after the current one on the first group's way; none without groups or at the end.
    ZoneController* ComputeNextZone() const;
    /// The current phase's name.
    std::string phase() const;
    /// Per frame (its token's): follows the groups when the position is dynamic.
    void Update();
    virtual std::string SelectBottomBar() const { return "mission"; }

    // ---- Phase builders ----

    void Prepare(int32_t turns);
    void AwaitArrival();
    void MinPersons(int32_t persons_required);
    /// Sends the callback's number of the zone's insurgents to the destination.
    void MoveToDestination(
        std::function<int32_t(ZoneController*)> amount, DotSystem::Intent intent, bool consider_hexes_outside_zone);
    /// Decided now: between two tunnel zones they move at once and no phase is added.
    void MoveToDestination(int32_t num_persons, DotSystem::Intent intent, bool consider_hexes_outside_zone);
    /// Between min and max of the zone's insurgents, rounded up.
    void MoveToDestination(float min, float max, DotSystem::Intent intent);
    void MissionCompleted();

    Mission& mission;
    MissionController& controller;
    ZoneController* zone;
    ZoneController* destination = nullptr;
    eng::Vector2 position;
    bool useDynamicPosition = false;
    std::vector<std::shared_ptr<Travellers>> journeys;
    std::vector<Bundle> sequences;
    int32_t currentSequence = 0;
    int32_t prep_time = 0;
    bool missionMustAbort = false;
    Mission::AbortReason abortReason = Mission::AbortReason::Unknown;
    /// Set by the director while it spawns the token; cleared when the token goes first.
    MissionToken* token = nullptr;
    std::string debugid;

    /// Numbers the debug ids; each local mission takes the next.
    static int32_t LastDebugId;

protected:
    virtual void OnAbort(Mission::AbortReason) { }
    /// The token shows the mission was stopped by police, soldiers or an air strike.
    void MarkFailed();

private:
    /// The police, soldier and air-strike checks; true when one stopped the mission.
    bool Halted(WorldController& world);
    /// Both zones hold a tunnel: insurgents move between them at once.
    bool TunnelBetween(const ZoneController& from, const ZoneController& to) const;
};

} // namespace korvun::game
