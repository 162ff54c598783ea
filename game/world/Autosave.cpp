/*
 * Runs a turn timer that triggers a quick save, followed by a save of the player settings if they
 * have been read. Setup and the EnableAutoSaving overloads create the timer, and DisableAutoSaving
 * removes it. SimulateQ0 does nothing without a timer, so the switch and the timer are set
 * together.
 */
#include "game/world/Autosave.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"

#include "foundation/core/Log.h"

namespace korvun::game {

void Autosave::Setup(WorldSimulation&, WorldController&, LoadPhase phase)
{
    if (phase != LoadPhase::SpawningPrimary) return;
    autoSaving = true;
    timer.emplace();
    timer->Start(savingPeriod);
}

void Autosave::SimulateQ0(WorldSimulation&, WorldController& world)
{
    if (!timer || !autoSaving || !timer->HasElapsed() || !world.IsSavingAllowed()) return;
    // Restarted before saving, so a failed save is logged and tried again after a full period, not
    // on the next turn.
    timer->Start(savingPeriod);
    if (auto saved = SaveWorldToFile(world, world.GetQuickSaveFile()); saved.HasError())
        korvun::engine::Log::Error("Could not save: {0}", saved.ErrorText());
    if (world.playerSettings().IsRead()) {
        if (auto settings = world.playerSettings().Get().Save(); settings.HasError())
            korvun::engine::Log::Warning("The settings were not saved after the autosave: {0}", settings.ErrorText());
    }
}

void Autosave::EnableAutoSaving()
{
    autoSaving = true;
    // A timer that already exists runs on, so a new period counts from its next start.
    if (!timer) {
        timer.emplace();
        timer->Start(savingPeriod);
    }
}

void Autosave::EnableAutoSaving(int32_t period)
{
    savingPeriod = period;
    EnableAutoSaving();
}

void Autosave::EnableAutoSaving(SavingPeriod kind, int32_t count, int32_t turnsPerMonth)
{
    // With 4 turns a month, 2 years give 2 * 4 * 12 = 96 turns and 3 months give 12.
    if (kind == SavingPeriod::Year)
        savingPeriod = count * turnsPerMonth * 12;
    else if (kind == SavingPeriod::Month)
        savingPeriod = count * turnsPerMonth;
    else
        savingPeriod = count;
    EnableAutoSaving();
}

void Autosave::DisableAutoSaving()
{
    timer.reset();
    autoSaving = false;
}

} // namespace korvun::game
