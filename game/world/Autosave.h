#pragma once

#include "game/world/SimulationInterfaces.h"
#include "game/world/TurnTimer.h"

#include <cstdint>
#include <optional>

namespace korvun::game {

/// Saves the running game into its quick-save file every set number of game turns, on the first turn saving is
/// allowed once the period has run. It runs only in challenge campaigns; its switch and timer are not saved.
class Autosave : public ISimulateQ0, public ISimulationSetup {
public:
    enum class SavingPeriod : int32_t { Turn = 0, Month = 1, Year = 2 };

    void Setup(WorldSimulation& region, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& region, WorldController& world) override;
    void EnableAutoSaving();
    void EnableAutoSaving(int32_t period);
    void EnableAutoSaving(SavingPeriod kind, int32_t count, int32_t turnsPerMonth);
    /// A running timer keeps its length until it is made again.
    void SetPeriod(int32_t period) { savingPeriod = period; }
    void DisableAutoSaving();

    bool autoSaving = false;
    int32_t savingPeriod = 24;
    std::optional<TurnTimer> timer;
};

} // namespace korvun::game
