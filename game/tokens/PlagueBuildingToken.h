#pragma once

#include "game/tokens/GenericBuildingToken.h"

#include <vector>

namespace korvun::game {

/// A plague raging in a zone. While several stand in one zone the first of them takes reputation each turn;
/// a zone that cannot hold another passes the plague on to its neighbours over land.
class PlagueBuildingToken : public GenericBuildingToken {
    ENG_SCRIPT(PlagueBuildingToken, 10)

public:
    static constexpr const char* kPlagueTemplatePath = "prefabs/tokens/PlagueBuildingToken";
    static constexpr float HEAL_RATE = 0.01f;
    static constexpr int32_t MAX_PLAGUES_PER_ZONE = 3;
    static constexpr float PLAGUE_SPREAD_REP_LOSS = 10.0f;

    /// Reputation lost per turn and extra plague, by difficulty.
    static float RepLossRate(int32_t difficulty);
    /// The plague buildings standing in the zone, in the order they joined it.
    static std::vector<PlagueBuildingToken*> PlaguesIn(const ZoneController& zone);
    /// A new plague in the zone while it holds fewer than three, else in its neighbours.
    static void SpawnPlagueInZone(WorldController& world, ZoneController& zone);
    /// A plague in every neighbour over land that holds at most two.
    static void SpawnPlagueInAdjacentZones(WorldController& world, ZoneController& zone);

    bool playExplosionEffectOnDeath() const override { return false; }
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    float repLossRate = 0.0f;
    float accumulatedRepLoss = 0.0f;

protected:
    bool IsLaterPlague(ZoneController& zone) const override;
};

} // namespace korvun::game
