// The civilian specialists in the zones: trapped by insurgents, killed, refusing to work beside soldiers, the
// money they spend on unfunded initiatives and a random ambush.

#include "game/events/GameEvents.h"
#include "game/events/ZoneScreen.h"

#include "foundation/core/Utils.h"

#include "game/tokens/Expert.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"

namespace korvun {

namespace {

/// The first expert token the zone's collection gives; none when no expert stands there.
game::Expert* FirstExpert(const game::ZoneController* zone)
{
    // A null zone and a zone without experts give the same null, so callers need a single test.
    // The emptiness check must come before front(), which is undefined on an empty container.
    if (zone == nullptr) return nullptr;
    const auto experts = game::WorldTokens::TokensOf<game::Expert>(zone->tokens);
    return experts.empty() ? nullptr : experts.front();
}

/// Insurgents have reached the zone's experts and no soldier holds them off.
bool ExpertsBesieged(const game::ZoneSimulate& state)
{
    return state.rebels_present && state.has_expert && state.num_soldiers() < 1;
}

/// A civilian team works beside soldiers in a zone free of insurgents.
bool TeamBesideSoldiers(const game::ZoneSimulate& state)
{
    return !state.rebels_present && state.num_soldiers() >= 1 && state.has_civilian;
}

/// Experts work next to a zone where insurgents stand.
bool ExpertsNearInsurgents(const game::ZoneSimulate& state)
{
    return state.has_expert && state.neighbours_with_rebels > 0;
}

} // namespace

std::optional<bool> GameEvents::expert_under_attack()
{
    // The global phase passes ExpertsBesieged to SomeZoneMay and the local phase tests the same
    // predicate on one zone. Keeping the rule in one function stops the two phases from drifting
    // apart when it changes.
    if (condition_global) return Holding().experts && game::SomeZoneMay<ExpertsBesieged>(world);
    if (condition_local) {
        if (!ExpertsBesieged(local())) return false;
        const game::Expert* expert = FirstExpert(zone);
        // An expert token may be in the zone's collection before it has arrived, and the dialog
        // speaks of a compound under siege, so the token must have arrived. Only the first expert
        // is looked at, even if the zone has several.
        return expert != nullptr && expert->has_arrived();
    }
    if (outcome)
        ShowDialog(EventText("Experts under attack!"),
            EventText("Insurgent attacks have forced the Experts in {zone} to retreat into their compound. They are "
                      "surrounded and cannot move. Send soldiers to push the Insurgents back and save them."),
            "explosion", zone, true);
    return std::nullopt;
}

// There is no condition phase here: a condition query gets nullopt, and the event acts only when
// its outcome is run with a zone to name.
std::optional<bool> GameEvents::expert_killed()
{
    if (outcome)
        ShowDialog(EventText("Experts killed in {zone}"),
            EventText("The team of Experts was killed in an Insurgent attack. Without soldiers to protect them, they "
                      "were helpless."),
            "explosion", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::expert_safe_fort()
{
    if (condition_global) return Holding().civilians && game::SomeZoneMay<TeamBesideSoldiers>(world);
    if (condition_local) return TeamBesideSoldiers(local());
    if (outcome) {
        // The order decides the text when a zone has several teams: experts come before
        // archaeologists, and these before field operatives. The local phase asks only for
        // has_civilian, so with none of these three flags set no dialog is shown.
        if (local().has_expert)
            ShowDialog(EventText("Experts refuse to work"),
                EventText("The Experts in {zone} find the soldiers disruptive and refuse to work in their compound "
                          "until the soldiers leave the zone."),
                "expert", zone, true);
        else if (local().has_archaeologist)
            ShowDialog(EventText("Archaeologists refuse to work"),
                EventText("The team in {zone} finds the soldiers disruptive and refuses to work in its compound until "
                          "the soldiers leave the zone."),
                "expert", zone, true);
        else if (local().has_field_operative)
            ShowDialog(EventText("Doctors refuse to work"),
                EventText("The team in {zone} finds the soldiers disruptive and refuses to work in its compound until "
                          "the soldiers leave the zone."),
                "scenario_plague", zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::expert_explain_cost()
{
    // expert_corruption_build suppresses the event as a whole, so the cost dialog does not appear
    // while that flag is set.
    if (condition_global) return !global().expert_corruption_build;
    if (outcome) {
        // The amount is formatted before the branch because both texts insert it as {0}. Fewer
        // than one additional zone means the rollout stayed in {zone}; otherwise the text for
        // several zones is used.
        const std::string cost = engine::Locale::Money(global().expert_build_cost, 0);
        if (global().expert_additional_zones < 1)
            ShowDialog(EventText("Experts roll out unfunded Initiative"),
                EventText("Experts have spent {0} to roll out an unfunded Initiative in {zone}. The cost to fund that "
                          "Initiative in the future is reduced.",
                    cost),
                "expert", zone, true);
        else
            ShowDialog(EventText("Experts roll out unfunded Initiatives in multiple zones at once"),
                EventText("Experts have spent {0} to roll out an unfunded Initiative in {zone} and its neighbouring "
                          "zones. Cost of rollout in each neighbouring zone is halved.",
                    cost),
                "expert", zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::expert_small_attack_mission()
{
    if (condition_global) return Holding().experts && game::SomeZoneMay<ExpertsNearInsurgents>(world);
    if (condition_local) {
        // The cheap test on the zone and the 0.005 draw come first, so most checks end before the
        // rest is read. The second draw multiplies with the first: a narrative chance of 0.5
        // leaves 0.0025, or one in 400 per check. A single soldier in the zone, or a game already
        // won, rules the ambush out.
        if (!ExpertsNearInsurgents(local()) || !Utils::Chance(0.005f) || local().neighbour_rebels_territory_count <= 0
            || local().num_soldiers() >= 1 || !Utils::Chance(global().narrative_lack_of_activity_chance())
            || global().peace_or_control_victory())
            return false;
        const game::Expert* expert = FirstExpert(zone);
        // An expert attached to something else is not a target; the token must stand free in the
        // zone.
        return expert != nullptr && expert->attachment == game::Token::AttachmentType::None;
    }
    if (outcome) {
        // These two lines change the zone and are more than a message: the ambush leaves its mark
        // in the zone's state, so running the outcome twice would raise the counter twice.
        local().rebel_visual_spawn_activity = true;
        local().r2rr += 1;
        ShowDialog(EventText("Insurgent Ambush!"),
            EventText("Insurgents from a neighbouring zone have launched a surprise attack on {operation} Experts in "
                      "{zone}."),
            "expert", zone, true);
    }
    return std::nullopt;
}

} // namespace korvun
