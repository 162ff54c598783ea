#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

#include "foundation/core/SortedPicker.h"

#include <optional>

namespace korvun::game {

/// Flight of the insurgents of a zone that are losing their fight ("flee"): some hide in a cave, the rest
/// split over the best-scored neighbours (or tunnel zones), losing some on the way, and die where no escape
/// is left. Flight kinds ignore police, soldiers and air strikes.
class FleeMission : public Mission {
public:
    /// One candidate destination.
    struct FleeData {
        ZoneController* destination = nullptr;
        float odds = 0.0f;
        bool allow_flee_to_danger = false;
        bool increase_destination_rebel_timer = false;
        float GetOdds() const { return odds; }
        bool operator==(const FleeData& other) const { return destination == other.destination; }
    };

    FleeMission(int32_t kind_index, std::string kind_ident);

    bool CanBegin(WorldController&) override { return true; }
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    static korvun::engine::SortedPicker<FleeData> CreateTargetPicker(WorldController& world, ZoneController& origin);
    static FleeData ComputeFleeOdds(WorldSimulation& global, WorldController& world, ZoneController& origin,
        ZoneController& candidate, bool tunnel);
    static std::optional<FleeData> ReconsiderDestination(
        WorldController& world, ZoneController& origin, const FleeData& previousFleedata);
    /// Hides one insurgent in the zone's cave when it can; answers how many hid.
    static int32_t TryEnterCave(WorldController& world, ZoneController& zone);
    static void CoalitionWin(ZoneController& zone, WorldController& world);
    static void TunnelFleeMission(ZoneController& zone, WorldController& world);
    static void CantFlee(WorldController& world, ZoneController& zone);
    static void ExecuteFinishLogic(
        WorldController& world, ZoneController& origin, int32_t original_rebels, bool theyAllDied);
    /// A flight's destination and its reasons in a saved record; loading refuses a zone the map does not have.
    static void SerializeFleeData(korvun::engine::Context& context, WorldController& world, FleeData& data);

    /// A flight of either kind: its insurgents set out by tunnel (at once, with no phase for it) or on foot, and
    /// a flight read back from a saved game sets out again as it did.
    class LocalFlight : public LocalMission {
    public:
        using LocalMission::LocalMission;

    protected:
        /// Sends the persons towards the destination.
        void SetOut(int32_t persons, bool acrossWater);
        /// The phase of setting out on foot again, for a flight read back that had not gone by tunnel.
        void SetOutAgain();
        void SerializeSetOut(korvun::engine::Context& context);

    private:
        int32_t num_sent = 0;
        bool sentThroughTunnel = false;
        bool routeAcrossWater = false;
    };

    class LocalFleeMission : public LocalFlight {
    public:
        LocalFleeMission(MissionController& missions, FleeMission& kind, ZoneController& start, const FleeData& data,
            int32_t num_rebels);
        LocalFleeMission(MissionController& missions, FleeMission& kind, ZoneController& start, Resumed resumed);
        bool Simulate(MissionController& missions, WorldSimulation& global, WorldController& world) override;
        static bool IsNotSafeForRebelFlee(
            ZoneController& toCheck, WorldSimulation& global, WorldController& world, const FleeData& fleeData);

        ZoneController* origin;
        FleeMission& fleeMission;
        int32_t rebel_count = 0;
        int32_t rebel_killed_count = 0;
        int32_t num_dots = 0;
        FleeData fleedata;

    protected:
        void SerializeKindCourse(korvun::engine::Context& context) override;
        void BuildResumedPhases() override;

    private:
        /// The phases after the insurgents set out.
        void BuildLaterPhases();
        Outcome TakeCount(WorldController& world);
        Outcome Success(WorldController& world);
        /// Every person counted at the start is still on the way.
        bool AllStillTravelling() const;
    };
};

/// Land links of the zone (or every link when water may be crossed).
bool LinkedOverLand(const ZoneController& from, const ZoneController& to);

} // namespace korvun::game
