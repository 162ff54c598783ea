#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class LocalMission;
class MissionController;
class ZoneController;

/// One kind of insurgent operation (build a base, attack, raid, move, flee): its limits, delays and counters.
/// There is one per kind for the whole game, owned by the mission director; the kind decides whether and
/// where it starts and builds the local missions that carry it out.
class Mission : public korvun::engine::Serializable {
public:
    /// The result of one phase step.
    enum class Outcome : int32_t {
        Again = 0, ///< run this phase again next turn
        Next = 1, ///< go to the next phase next turn
        NextAgain = 2, ///< go to the next phase and run it at once
    };
    enum class AbortReason : int32_t {
        Unknown = 0,
        FailedToStart = 1,
        SaveQuit = 2,
        Airstrike = 3,
        Soldier = 4,
        ManuallyDestroyed = 5,
        EndOfLife = 6,
    };

    Mission(int32_t kind_index, std::string kind_ident, std::string kind_tokenicon);
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;
    ~Mission() override = default;

    /// The kind's own per-turn step, before the director's pick; empty for the kinds of this game.
    virtual void SimulateQ0(WorldSimulation& global, WorldController& world);
    /// Whether the kind may start anywhere this turn; asked once a turn of a kind below its limit.
    virtual bool CanBegin(WorldController& world) = 0;
    /// How urgently the kind wants to start in the zone; 0 or less never starts it there.
    virtual float UrgeToBegin(WorldController& world, ZoneController& zone) = 0;
    /// The local missions that start the operation in the zone; each joins the director while it is built.
    virtual std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced)
        = 0;
    /// A local mission of the kind read back from a saved game, standing in the zone with its token at
    /// `position`: none of a start's draws, news or triggers; its state and phases come from the saved record.
    /// A plain local mission unless the kind makes its own.
    virtual LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position);
    /// The staged set-up of a new or loaded game.
    virtual void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase);

    /// The kind's counters inside the chapter "missions".
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    int32_t index;
    std::string ident;
    std::string tokenicon;
    int32_t num_active = 0;
    int32_t num_prevented = 0; ///< saved; no rule changes it
    int32_t num_finished = 0; ///< local missions simulated after their last phase had run
    int32_t num_started = 0; ///< local missions that began without aborting at creation
    /// Local missions that ended stopped by police, soldiers or an air strike.
    int32_t num_failed = 0;
    int32_t turns_since_last_activate = 0;
    int32_t turns_since_last_stopped = 0;
    int32_t any_mission_zone_cooldown = 0;
    int32_t delay_between_starting = 0;
    int32_t delay_between_ending = 0;
    int32_t max_active = 10;
    bool halt_on_soldier = true;
    bool halt_on_security_chance = true;
    bool halt_on_airstrike = true;
    bool discoverable = false;
};

} // namespace korvun::game
