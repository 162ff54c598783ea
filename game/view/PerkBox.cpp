/*
 * Fills a row with one icon per perk in force by copying a template child. Setup decides from the
 * launch data whether the row is shown, and Show rebuilds the icons through RefreshPerkUi, which
 * destroys the old copies before it makes new ones.
 */
#include "game/view/PerkBox.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/PerkIcon.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

namespace korvun::game {

using korvun::engine::Log;

void PerkBox::OnCreated()
{
    // The template is a pattern only; its copies show the perks.
    if (PerkIcon* pattern = iconTemplate.Get()) pattern->GetEntity().SetActive(false);
}

void PerkBox::Setup(WorldSimulation&, WorldController& running, LoadPhase phase)
{
    if (phase != LoadPhase::SpawningSecondary) return;
    const LaunchData& launch = running.launch();
    if (launch.isChallengeCampaign() || launch.isMultiplayer() || launch.isScenario()) {
        Show();
        Log::Info("Showing challenge/campaign perk box");
    } else {
        Hide();
        Log::Info("Hiding challenge/campaign perk box");
    }
}

void PerkBox::Show()
{
    GetEntity().SetActive(true);
    RefreshPerkUi();
}

void PerkBox::Hide()
{
    GetEntity().SetActive(false);
}

void PerkBox::RefreshPerkUi()
{
    for (auto icon = activePerkIcons.rbegin(); icon != activePerkIcons.rend(); ++icon)
        if (PerkIcon* made = icon->Get()) eng::Destroy(made->GetEntity());
    activePerkIcons.clear();
    m_scenario_perks.clear();
    WorldController* running = world();
    const PerkIcon* pattern = iconTemplate.Get();
    // The old icons are already gone at this point, so without a world or a template the row ends
    // up empty.
    if (running == nullptr || pattern == nullptr) return;
    if (!iconProcessor) iconProcessor.emplace();
    std::vector<const Perk*> shown;
    const PerkSystem& perks = running->perks();
    for (int32_t i = 0; i < perks.Count(); ++i)
        shown.push_back(&perks.Item(i));
    for (std::unique_ptr<Perk>& perk : GetScenarioPerks(*running)) {
        // The plain pointer is taken before the move, which leaves `perk` null. The perk itself
        // stays at its address, so the pointer in `shown` remains good while m_scenario_perks owns
        // it.
        shown.push_back(perk.get());
        m_scenario_perks.push_back(std::move(perk));
    }
    const bool warHero = launch_queries::HasStaff(running->launch(), "WarHero");
    for (const Perk* perk : shown) {
        eng::Entity& copy = eng::Instantiate(pattern->GetEntity(), &GetEntity().GetTransform());
        PerkIcon* icon = copy.Get<PerkIcon>();
        if (icon == nullptr) continue;
        activePerkIcons.emplace_back(*icon);
        // The copy is already listed, so the next rebuild destroys it, but it is neither filled
        // nor switched on here. Without the staff member the perk gets a normal icon.
        if (perk->ident == kWarHeroPerk && warHero) continue;
        icon->Init(*perk, *iconProcessor, PerkIconProcessor::IconScale::Medium);
        copy.SetActive(true);
    }
}

void PerkBox::Reflect(eng::Fields& f)
{
    PerkVisualContainer::Reflect(f);
    f.Add("template", iconTemplate);
    f.Add("onlyShowInMultiplayer", onlyShowInMultiplayer);
}

} // namespace korvun::game
