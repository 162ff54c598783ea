#pragma once

#include "game/insurgents/DotSystem.h"
#include "game/world/DebugHooks.h"
#include "game/world/SimulationInterfaces.h"

#include <memory>

namespace korvun::game {

class WorldController;

/// The world's dot system and its place in the turn clock: it regroups the dots in quarter 0, sizes its
/// zone records in the staged set-up and books the insurgents it kills in the region's statistics.
class WorldDots : public ISimulateQ0, public ISimulationSetup, public ISliders, public DotSystem::Host {
public:
    explicit WorldDots(WorldController& world_controller);

    DotSystem& dots() { return *m_dots; }

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void OnSliders(DebugSliders& sliders) override;

    void InsurgentsKilled(int32_t amount, int32_t zone) override;
    float RelativeZoneSize(int32_t zone) const override;
    int32_t GameTurn() const override;
    std::string ZoneIdent(int32_t zone) const override;
    void HidingSound() override;

private:
    WorldController& m_world;
    std::unique_ptr<DotSystem> m_dots;
};

} // namespace korvun::game
