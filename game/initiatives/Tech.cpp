/*
 * Holds the rules and the saved state of one initiative. Its prerequisites are two lists of
 * pointers to other initiatives, handed over by LoadDependencies and not owned: all of the first
 * list and at least one of the second must be applied. Record and Restore carry the changing state
 * to and from a saved card, but not the prerequisites, which have to be loaded separately.
 */
#include "game/initiatives/Tech.h"

#include <algorithm>

namespace korvun::game {

void Tech::Reflect(eng::Fields& fields)
{
    TechVariables::Reflect(fields);
    fields.Add("disable_versus", disable_versus).Column();
    fields.Add("disable_coop", disable_coop).Column();
    fields.Add("coop_player_exclusive", coop_player_exclusive).Column();
    fields.Add("versus_player_exclusive", versus_player_exclusive).Column();
}

void Tech::LoadDependencies(const std::vector<Tech*>& resolvedAnd, const std::vector<Tech*>& resolvedOr)
{
    required_initiatives_and_techs = resolvedAnd;
    required_initiatives_or_techs = resolvedOr;
}

// Compares addresses, so it finds direct prerequisites only, not those further down the chain.
bool Tech::DependsOn(const Tech* tech) const
{
    const auto holds
        = [tech](const std::vector<Tech*>& list) { return std::find(list.begin(), list.end(), tech) != list.end(); };
    return holds(required_initiatives_and_techs) || holds(required_initiatives_or_techs);
}

void Tech::RemoveDependency(const Tech* tech)
{
    // A null entry stands for a prerequisite and must not be erased by a null argument.
    if (tech == nullptr) return;
    // Removing the last entry of the second list lifts that condition altogether, because an empty
    // list counts as met.
    for (std::vector<Tech*>* list : { &required_initiatives_and_techs, &required_initiatives_or_techs })
        if (const auto found = std::find(list->begin(), list->end(), tech); found != list->end()) list->erase(found);
}

bool Tech::AreDependenciesMet() const
{
    // A null entry in this list blocks the initiative for good, while in the second list it is
    // passed over and another applied entry is enough.
    for (const Tech* required : required_initiatives_and_techs)
        if (required == nullptr || !required->is_applied) return false;
    if (required_initiatives_or_techs.empty()) return true;
    return std::any_of(required_initiatives_or_techs.begin(), required_initiatives_or_techs.end(),
        [](const Tech* required) { return required != nullptr && required->is_applied; });
}

float Tech::num_actions_progress() const
{
    // With no projects to do the progress is full, which also avoids dividing by zero. Otherwise 1
    // of 4 gives 0.25.
    if (num_actions_available == 0) return 1.0f;
    return static_cast<float>(num_actions_completed) / static_cast<float>(num_actions_available);
}

InitiativesCardRecord::Initiative Tech::Record() const
{
    // The values are matched by position, so their order must follow the fields of the record.
    return { ident, can_be_researched, is_applied, gameturn_applied, padlock, num_actions_available,
        num_actions_completed, num_actions_last_completed, dollar_cost_discount };
}

void Tech::Restore(const InitiativesCardRecord::Initiative& saved)
{
    can_be_researched = saved.canBeResearched;
    is_applied = saved.isApplied;
    gameturn_applied = saved.turnApplied;
    padlock = saved.padlock;
    num_actions_available = saved.actionsAvailable;
    num_actions_completed = saved.actionsCompleted;
    num_actions_last_completed = saved.actionsLastCompleted;
    // A record without a discount leaves the current one in place.
    if (saved.dollarCostDiscount) dollar_cost_discount = *saved.dollarCostDiscount;
}

} // namespace korvun::game
