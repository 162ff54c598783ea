#pragma once

#include "foundation/core/ValueChanged.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <vector>

namespace korvun::game {

class GameView;
class Perk;
class WorldController;

/// Base of the game screen's perk panels: it watches the perks in force and has its panel rebuilt when they
/// change (the co-operative insurgent surge, the scenario's perks, the number of the game's perks).
class PerkVisualContainer : public eng::Script {
    ENG_SCRIPT(PerkVisualContainer, 0)

public:
    /// The scenario perks in force: the insurgents' for each set bit of the region's scenario perk list (lowest
    /// bit first), then the player's for each set bit of its player perk list.
    static std::vector<std::unique_ptr<Perk>> GetScenarioPerks(const WorldController& world);

    /// Rebuilds the panel; the base has nothing to show.
    virtual void RefreshPerkUi() { }
    WorldController* world() const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<GameView> gameView;
    korvun::engine::BoolChanged hadInsurgentSurgeLastUpdate { false };
    korvun::engine::IntChanged scenarioPerkBitset { 0 };
    korvun::engine::IntChanged perkCount { 0 };

protected:
    /// Asks for a refresh once per change seen; up to three a frame.
    void OnFrame() override;
};

} // namespace korvun::game
