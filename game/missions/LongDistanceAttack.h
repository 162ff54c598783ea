#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// The long-distance attack of the AzureDam map ("longdistance_attack"): never chosen by weight, only
/// forced on a zone; it prepares for eight turns and moves nobody.
class LongDistanceAttack : public Mission {
public:
    LongDistanceAttack(int32_t kind_index, std::string kind_ident);

    bool CanBegin(WorldController&) override { return false; }
    float UrgeToBegin(WorldController&, ZoneController&) override { return 0.0f; }
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    class LocalLongDistanceAttack : public LocalMission {
    public:
        LocalLongDistanceAttack(MissionController& missions, LongDistanceAttack& kind, ZoneController& start);
        LocalLongDistanceAttack(
            MissionController& missions, LongDistanceAttack& kind, ZoneController& start, Resumed resumed);

    protected:
        void BuildResumedPhases() override { BuildPhases(); }

    private:
        void BuildPhases();
    };
};

} // namespace korvun::game
