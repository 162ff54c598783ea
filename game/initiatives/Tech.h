#pragma once

#include "game/world/InitiativesCardRecord.h"

#include "customscenarios/TechVariables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {
class Context;
enum class Phase : int32_t;
} // namespace korvun::engine

namespace korvun::ui {
class TechCard;
}

namespace korvun::game {

class IInitiativeOutlets;
class WorldController;
class WorldSimulation;

/// One initiative in play: its sheet row plus what the running game adds to it. The initiatives card owns
/// every one of them; other systems reach them through the card.
class Tech : public com::korvunworks::foundation::TechVariables {
public:
    Tech() = default;

    /// Resolves the prerequisite idents against the card's lookup; an unknown ident leaves an empty slot.
    void LoadDependencies(const std::vector<Tech*>& resolvedAnd, const std::vector<Tech*>& resolvedOr);
    /// Whether the initiative is one of the resolved prerequisites (the same object).
    bool DependsOn(const Tech* tech) const;
    using TechVariables::DependsOn;
    /// Takes the first occurrence of the initiative out of both resolved lists; the choice columns stay.
    void RemoveDependency(const Tech* tech);
    using TechVariables::RemoveDependency;
    /// Every "and" prerequisite applied, and one "or" prerequisite when there are any. An empty "and" slot
    /// never counts as met; empty "or" slots are passed over.
    bool AreDependenciesMet() const;
    /// Priced in reputation, bought for nothing and skipped by the reputation cost of the effects. Asked of most
    /// initiatives each time a price or a purchase is weighed: inline, and a kind of another length (most have
    /// none) is told at once.
    bool IsPerkTech() const
    {
        const std::string_view kind = sub_classification;
        return kind == "perktech" || kind == "perktechrand";
    }
    /// Share of its zone projects done; 1 for an initiative without any.
    float num_actions_progress() const;

    /// The initiative's effects added (`dir` 1) or taken away again (`dir` -1) in one body, so that a revert
    /// subtracts exactly what an apply added. Commands, units, perks and corruption act on apply only.
    void Apply(WorldSimulation& global, ui::TechCard& card, int dir, bool causesCorruption);
    /// The row's custom command, once, on apply: the effects the numeric columns cannot express.
    void RunCustomCommand(WorldSimulation& global, ui::TechCard& card);
    /// Gives full intel, one zone at a time, to up to `numZones` zones next to zones already known, the
    /// likeliest of the three most reachable each time; stops when no such zone is left.
    static void DiscoverRandomIntel(int32_t numZones, WorldController& world, IInitiativeOutlets& outlets);
    /// What an apply with corruption would add to the region's `corruption_max`.
    float ComputeCorruptionChange(const WorldSimulation& global, int dir) const;

    /// The state kept in the card's record; the sheet columns are read from the sheet again.
    InitiativesCardRecord::Initiative Record() const;
    void Restore(const InitiativesCardRecord::Initiative& saved);

    void Reflect(eng::Fields& fields) override;

    int32_t gameturn_applied = -1; ///< Game turn of the last apply; a revert keeps it.
    uint8_t num_actions_available = 0; ///< Zone projects this initiative makes available over the map.
    uint8_t num_actions_completed = 0;
    bool num_actions_event_fired = false; ///< Not saved.
    int32_t num_actions_last_completed = 0; ///< Game turn the last of its projects was completed.
    float dollar_cost_discount = 0.0f; ///< Money taken off the price; negative raises it.
    bool disable_versus = false;
    bool disable_coop = false;
    int32_t coop_player_exclusive = 0; ///< Above 0 the first claim wins; below 0 a claim applies it to both.
    int32_t versus_player_exclusive = 0;
    bool is_applied = false;
    bool can_be_researched = false;
    std::vector<Tech*> required_initiatives_and_techs; ///< Null where the ident names no initiative.
    std::vector<Tech*> required_initiatives_or_techs;
    bool isMultiplayerVisible = false;
    bool tempLockedByMultiplayer = false; ///< Blocks buying like a padlock.
};

} // namespace korvun::game
