#pragma once

#include "game/view/PerkIconProcessor.h"
#include "game/view/PerkVisualContainer.h"
#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace korvun::game {

class PerkIcon;

/// The game screen's row of the perks in force, shown for challenge and campaign games, multiplayer matches and
/// scenarios: one copy of its icon template per perk, rebuilt whenever the perks change.
class PerkBox final : public PerkVisualContainer, public ISimulationSetup {
    ENG_SCRIPT(PerkBox, 0)

public:
    /// The perk a War Hero advisor brings is his own: it shows no icon of its own.
    static constexpr int32_t kWarHeroPerk = 56;

    /// In the secondary spawning phase: shown for the games that have perks to tell, hidden for the others.
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void Show();
    void Hide();
    void RefreshPerkUi() override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<PerkIcon> iconTemplate; ///< A child copied for each perk (the layout's "template").
    bool onlyShowInMultiplayer = false; ///< Kept for the layouts that set it; nothing reads it.
    std::vector<eng::Handle<PerkIcon>> activePerkIcons;
    std::optional<PerkIconProcessor> iconProcessor; ///< Made on first use.

protected:
    void OnCreated() override;

private:
    /// The scenario perks shown, kept while their icons are (shared: a copied box shares them).
    std::vector<std::shared_ptr<const Perk>> m_scenario_perks;
};

} // namespace korvun::game
