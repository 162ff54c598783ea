/*
 * Polls the running world each frame and calls RefreshPerkUi when a watched value differs from the
 * one last seen. OnFrame reaches the world through the view handle and does nothing until both the
 * world and its simulation exist. GetScenarioPerks is a separate static helper that turns the
 * simulation's two bit lists into newly built perks owned by the caller.
 */
#include "game/view/PerkVisualContainer.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// The perks of each set bit, lowest first, as `make` builds them; bits without a perk are skipped.
void AddPerksOfBits(int32_t bits, std::unique_ptr<Perk> (*make)(int32_t), std::vector<std::unique_ptr<Perk>>& perks)
{
    // Bits 0 to 30 are tried; the sign bit is left out. With bits = 5 (binary 101), make gets 1,
    // then 4.
    for (int32_t bit = 0; bit < 31; ++bit) {
        const int32_t value = 1 << bit;
        if ((bits & value) == 0) continue;
        if (std::unique_ptr<Perk> perk = make(value)) perks.push_back(std::move(perk));
    }
}

} // namespace

std::vector<std::unique_ptr<Perk>> PerkVisualContainer::GetScenarioPerks(const WorldController& running)
{
    std::vector<std::unique_ptr<Perk>> perks;
    if (running.simulation == nullptr) return perks;
    AddPerksOfBits(running.simulation->scenario_perk_list, &WorldController::GetScenarioPerk, perks);
    AddPerksOfBits(running.simulation->scenario_player_perk_list, &WorldController::GetScenarioPlayerPerk, perks);
    return perks;
}

WorldController* PerkVisualContainer::world() const
{
    const GameView* view = gameView.Get();
    return view != nullptr ? view->world() : nullptr;
}

void PerkVisualContainer::OnFrame()
{
    WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    // Outside multiplayer the && stops before Changed, so the surge tracker keeps its old value
    // and asks for no refresh.
    if (running->launch().isMultiplayer() && hadInsurgentSurgeLastUpdate.Changed(region.coop_insurgent_surge))
        RefreshPerkUi();
    if (scenarioPerkBitset.Changed(region.scenario_perk_list)) {
        Log::Info("Scenario perks changed. Updating perkbox UI.");
        RefreshPerkUi();
    }
    if (perkCount.Changed(running->perks().Count())) {
        Log::Info("Perk count changed. Updating perkbox UI.");
        RefreshPerkUi();
    }
}

void PerkVisualContainer::Reflect(eng::Fields& f)
{
    f.Add("gameView", gameView);
}

} // namespace korvun::game
