#pragma once

#include "game/missions/Mission.h"
#include "game/missions/Travellers.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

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
    /// A local mission read back from a saved game: its token stands at the saved spot, and it has no phases
    /// until its record is read (SerializeCourse).
    struct Resumed {
        eng::Vector2 position;
    };
    LocalMission(MissionController& missions, Mission& kind, ZoneController& start, Resumed resumed);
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
    /// Writes or reads everything the running operation goes on from: its zones, phase and counters, its groups
    /// under way, its token and the kind's own fields; loading builds the phases again and refuses a record
    /// whose phases are not the kind's.
    void SerializeCourse(korvun::engine::Context& context);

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
    /// The kind's own fields of the saved record.
    virtual void SerializeKindCourse(korvun::engine::Context&) { }
    /// The phases of a local mission read back, from the kind's fields just read; preparations start at 0 turns
    /// (the record gives the turns left). None for one whose phases its kind gives from outside, which a saved
    /// game then cannot take up (the saved phases are not the ones built).
    virtual void BuildResumedPhases() { }
    /// The token shows the mission was stopped by police, soldiers or an air strike.
    void MarkFailed();

private:
    /// The police, soldier and air-strike checks; true when one stopped the mission.
    bool Halted(WorldController& world);
    /// Both zones hold a tunnel: insurgents move between them at once.
    bool TunnelBetween(const ZoneController& from, const ZoneController& to) const;
};

} // namespace korvun::game
