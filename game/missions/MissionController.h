#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"
#include "game/missions/Travellers.h"

#include "game/world/CourseChapters.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

/// The insurgents' strategist. Once a turn it picks at most one new operation by weight over every (zone,
/// kind) pair that may start now, starts the operations other parts of the game forced on a zone, and
/// advances every running one by a step. It keeps how many of each kind run, their cooldowns and tokens, and
/// the chapter "missions"; the kinds decide whether, where and how they act.
class MissionController : public ISimulateQ0,
                          public ISimulationSetup,
                          public korvun::engine::Serializable,
                          public korvun::engine::ISerializeCompleted,
                          public ICourseRecord {
public:
    /// The place in the world's order this takes over.
    static constexpr const char* kKind = "MissionController";

    MissionController(WorldController& running, korvun::engine::IRand& pick);
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;
    ~MissionController() override;

    /// The director of the world's game; none before one joined.
    static MissionController* Of(const WorldController& world);
    /// Joins the world's order with the world's own generator for the pick; the one already there if any.
    static MissionController* AddTo(WorldController& world);

    void LoadMissions();
    /// Appends the kind unless one with its ident is there.
    void AddMission(std::unique_ptr<Mission> newMission);
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    /// Starts the kind's local missions in the zone; true when one of them did not abort as it was built.
    bool InitialiseMission(ZoneController& zone, Mission& kind, bool wasForced);
    /// A new local mission of type T, running from now on; its token joins the map as it is built.
    template <typename T, typename... Args> T& Start(Args&&... args)
    {
        auto made = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& running = *made;
        active.push_back(std::move(made));
        return running;
    }
    /// Spawns the local mission's map token at its position (none without a token collection).
    void CreateMissionToken(ZoneController& zone, LocalMission& localmission);
    /// Removes an ended local mission.
    void DoAbortLogic(size_t index);
    Mission* Find(const std::string& ident) const;
    Mission* Find(int32_t index) const;
    /// Queues the kind on the zone for the next step, whatever the checks say.
    void ForceMission(const std::string& missionIdent, ZoneController& targetZone);
    /// Sends insurgents on their way for a mission.
    std::shared_ptr<Travellers> StartTravel(
        ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent, bool outsideZones);

    /// The chapter "missions": each kind's ident and counters.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// After a save that goes on: the travellers lent to their zones come back.
    void SerializeComplete(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "missions_under_way": the operations running and queued, with their groups under way and
    /// tokens, and the counts of those stopped, so a loaded game goes on with them.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    std::vector<std::unique_ptr<Mission>> missions;
    /// The running local missions, in start order.
    std::vector<std::unique_ptr<LocalMission>> active;
    WorldController& world;
    korvun::engine::IRand& rng;
    std::vector<std::pair<ZoneController*, Mission*>> forcedMissions;
    /// How missions send insurgents between zones: as journeys of the dot system's dots.
    TravelStart travel;
    /// While the military tutorial still teaches its second training module, the insurgents wait.
    std::function<bool()> tutorialHoldsMissions;

private:
    void AdvanceRunning(WorldSimulation& global, WorldController& world);
    /// The last save lent travellers to their zones and has not given them back yet.
    bool m_lent = false;
};

} // namespace korvun::game
