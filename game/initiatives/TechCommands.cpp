/*
 * Carries out the special command a tech can name. RunCustomCommand first works out whether the
 * match is single-player, co-op or competitive, then one switch case changes WorldSimulation
 * fields, calls the card's outlets or hands the work to a helper. The helpers for shared
 * abilities, messages, funding and cards do nothing outside a multiplayer match. Tech::Apply calls
 * in after its own additive changes, so a command that reads a training time sees the value this
 * tech has just set. DiscoverRandomIntel reveals zones one at a time, and each reveal shifts the
 * scores for the next.
 */
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"

#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/SortedPicker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::game {

using korvun::engine::Log;
using Command = com::korvunworks::foundation::TechVariables::CustomCommandType;
using Ability = com::korvunworks::foundation::TechVariables::AbilityType;
using Attachment = com::korvunworks::foundation::TechVariables::AttachmentType;

namespace {

/// How the launch is played: a co-operative match shares abilities, a competitive one sends cards across.
struct MatchKind {
    bool multiplayer = false;
    bool versus = false;
    // False in single-player as well as in a competitive match, so a false result alone does not
    // mean there is an opponent.
    bool coop() const { return multiplayer && !versus; }
};

MatchKind KindOf(const ui::TechCard& card)
{
    // Without a world or launch data both flags stay false, which ShareAbility, Send,
    // FundInsurgents and AddCard treat as single-player and return without effect.
    if (card.world == nullptr || !card.world->launchdata) return {};
    const LaunchData& launch = *card.world->launchdata;
    return { launch.isMultiplayer(), launch_queries::IsVersus(launch) };
}

/// A role of the co-operative match: the flag, then the initiative that gives the role's ability, free.
void GrantRole(const Tech& tech, ui::TechCard& card, bool& flag, const char* ident)
{
    // Set before the card applies the tech, so code reached from that call which tests the flag,
    // as ShareAbility does, already sees the role as held. It also stays set when the tech is not
    // found.
    flag = true;
    if (Tech* granted = card.Find(ident))
        card.Apply(*granted, 1, true, true, true);
    else
        Log::Warning("custom_command '{0}' failed, cannot find tech", tech.custom_command);
}

/// One use more of an ability both players share in co-op, or the ability itself in a competitive match.
void ShareAbility(
    MatchKind kind, IInitiativeOutlets& outlets, Ability ability, Ability request, int32_t& count, bool& commander)
{
    if (!kind.multiplayer) return;
    if (kind.coop()) {
        // In co-op every call adds one to the count, with or without the role. A commander stops
        // after the first unlock; a player without the role also gets the cooldown offset and the
        // request ability.
        count += 1;
        outlets.UnlockSubAbility(ability, false);
        if (commander) return;
        outlets.OffsetCooldownForCoop(ability);
        outlets.UnlockSubAbility(request, true);
        outlets.UnlockSubAbility(request, false);
        return;
    }
    // A competitive match has no partner to ask, so the player becomes commander outright,
    // receives the ability itself, and the count is left alone.
    commander = true;
    outlets.UnlockSubAbility(ability, true);
    outlets.UnlockSubAbility(ability, false);
}

// Passes a message and its numbers to the other player and changes nothing in the local
// simulation. Outside multiplayer the command is dropped silently.
void Send(MatchKind kind, IInitiativeOutlets& outlets, const char* message, std::vector<float> parameters)
{
    if (kind.multiplayer) outlets.SendToOpponent(message, parameters);
}

// Splits one purchase in two: strength and bases travel to the opponent, while chargeMod is added
// to this side's own simulation. The charge parts add up, so running all five funding levels once
// gives 0.005 + 0.005 + 0.01 + 0.01 + 0.01 = 0.04.
void FundInsurgents(
    MatchKind kind, IInitiativeOutlets& outlets, WorldSimulation& global, float strength, float bases, float chargeMod)
{
    if (!kind.multiplayer) return;
    outlets.SendToOpponent("VersusReceiveInsurgentFunding", { strength, bases });
    global.versus_camp_charge_mod += chargeMod;
}

// Raises a card limit by reference, so the caller picks which limit grows. The amounts add up: the
// two tunnel commands give 2 + 1 = 3, as many as three cave commands of 1 each.
void AddCard(MatchKind kind, int32_t& cardMax, int32_t more)
{
    if (kind.multiplayer) cardMax += more;
}

// A single pass over the zones as they stand now. A zone that gains a derrick or leaves rebel
// control afterwards gets nothing from this call.
void SupportOilDerricks(const WorldController& world)
{
    for (const ZoneController* zone : world.zones) {
        if (zone == nullptr || zone->simulation == nullptr) continue;
        ZoneSimulate& local = *zone->simulation;
        if (local.zone_rebel_control || !zone->HasGenericBuilding(WorldSimulation::kOilDerrickBuilding)) continue;
        // Full intel is worth 10 instead of 4, and rebels in the zone halve either figure. A
        // derrick zone with full intel and rebel_rebel at 1 therefore gets 5, added to the
        // government's perception and taken from the hostile one.
        float boost = local.full_intel ? 10.0f : 4.0f;
        if (local.rebel_rebel >= 1) boost *= 0.5f;
        local.gov_perception_local_mod += boost;
        local.hostile_perception_local_gov_mod -= boost;
    }
}

} // namespace

// Tech::Apply calls this only when dir is 1 or more, so there is no reverse path here: the
// additions, factors and flags below stay when the tech is reverted.
void Tech::RunCustomCommand(WorldSimulation& global, ui::TechCard& card)
{
    IInitiativeOutlets& outlets = card.outlets();
    const MatchKind kind = KindOf(card);
    switch (custom_command) {
    // Both are accepted without any effect here; listing them keeps them out of the default case
    // and its warning.
    case Command::None:
    case Command::scenario_superstrike:
        return;
    case Command::spawn_expert:
        outlets.SpawnExpert(5, give_attachments);
        return;
    case Command::opium_reduce_size:
        global.MultiplyOpiumProduction(0.35f);
        return;
    case Command::opium_enable_super_drones:
        // Normally one more zone; in the FlyingFortress scenario the total is 1 + 99 = 100. The
        // world and launch data are checked first because the scenario test needs them.
        global.drones_additional_zones += 1;
        if (card.world != nullptr && card.world->launchdata
            && launch_queries::IsScenarioNamed(*card.world->launchdata, "FlyingFortress"))
            global.drones_additional_zones += 99;
        return;
    case Command::coop_airstrike_role:
        GrantRole(*this, card, global.coop_airstrike_commander, "airstrikes");
        return;
    case Command::coop_airstrike:
        ShareAbility(kind, outlets, Ability::Airstrike, Ability::RequestAirstrike, global.coop_airstrike_count,
            global.coop_airstrike_commander);
        return;
    case Command::coop_drone_role:
        GrantRole(*this, card, global.coop_drone_commander, "surveillance_drones");
        return;
    case Command::coop_drone:
        ShareAbility(
            kind, outlets, Ability::Drone, Ability::RequestDrone, global.coop_drone_count, global.coop_drone_commander);
        return;
    case Command::coop_garrison_role:
        GrantRole(*this, card, global.coop_fort_commander, "garrisons");
        return;
    case Command::coop_fort:
        ShareAbility(
            kind, outlets, Ability::Fort, Ability::RequestFort, global.coop_fort_count, global.coop_fort_commander);
        return;
    case Command::versus_defense:
        Send(kind, outlets, "VersusReceiveDefense", { 1.1f });
        return;
    case Command::versus_weapon_1:
        Send(kind, outlets, "VersusReceiveWeaponTraining", { 0.8f });
        return;
    case Command::versus_weapon_2:
        Send(kind, outlets, "VersusReceiveWeaponTraining", { 0.6f });
        return;
    case Command::versus_propaganda_1:
        Send(kind, outlets, "VersusReceivePropaganda", { 1.2f });
        return;
    case Command::versus_propaganda_2:
        Send(kind, outlets, "VersusReceivePropaganda", { 1.4f });
        return;
    case Command::versus_recruitdrive:
        Send(kind, outlets, "VersusReceiveGraveyardSpeed", { 1.4f });
        return;
    case Command::versus_morale:
        Send(kind, outlets, "VersusReceiveCampCapability", { 0.001f, 1.5f });
        return;
    case Command::versus_camp:
        Send(kind, outlets, "VersusReceiveCampReach", {});
        return;
    case Command::versus_insurgentfunding_1:
        FundInsurgents(kind, outlets, global, 2.0f, 0.0f, 0.005f);
        return;
    case Command::versus_insurgentfunding_2:
        FundInsurgents(kind, outlets, global, 3.0f, 0.0f, 0.005f);
        return;
    case Command::versus_insurgentfunding_3:
        FundInsurgents(kind, outlets, global, 4.0f, 0.1f, 0.01f);
        return;
    case Command::versus_insurgentfunding_4:
        FundInsurgents(kind, outlets, global, 5.0f, 0.2f, 0.01f);
        return;
    case Command::versus_insurgentfunding_5:
        FundInsurgents(kind, outlets, global, 6.0f, 0.3f, 0.01f);
        return;
    case Command::versus_cave_1:
    case Command::versus_cave_2:
    case Command::versus_cave_3:
        AddCard(kind, global.versus_cave_card_max, 1);
        return;
    case Command::versus_tunnel_1:
        AddCard(kind, global.versus_tunnel_card_max, 2);
        return;
    case Command::versus_tunnel_2:
        AddCard(kind, global.versus_tunnel_card_max, 1);
        return;
    case Command::versus_ambush_1:
    case Command::versus_ambush_2:
    case Command::versus_ambush_3:
        AddCard(kind, global.versus_ambush_card_max, 1);
        return;
    case Command::versus_garrison_1:
    case Command::versus_garrison_2:
    case Command::versus_garrison_3:
        AddCard(kind, global.versus_takeover_card_max, 1);
        return;
    case Command::versus_mine_1:
    case Command::versus_mine_2:
    case Command::versus_mine_3:
        AddCard(kind, global.versus_mine_card_max, 1);
        return;
    case Command::versus_strong_camps:
        Send(kind, outlets, "VersusReceiveStrongCamp", { 0.4f });
        return;
    case Command::int_to_nat_support_boost:
        global.int_soldier_support_nat_mod += 1.0f;
        return;
    case Command::funding_reshuffle:
        // A trade: the income ceiling drops by 0.1 while the stability tax modifier gains 0.6.
        global.max_authority_income -= 0.1f;
        global.stability_tax_mod += 0.6f;
        return;
    case Command::coalition_surge:
        // The two trainees are international, as the false argument marks them, and take twice the
        // current training time: at 4 turns they need 8. The withdrawal cost is multiplied, so it
        // compounds, and two runs give a factor of 1.44.
        outlets.SpawnTrainee(2, false, 2 * global.int_soldier_train_time, Attachment::None);
        global.int_withdraw_cost_mod *= 1.2f;
        return;
    case Command::scenario_southern_civ_1:
        // The scenario choices assign a value instead of adding to it, so when both commands of a
        // pair run, the later one replaces the earlier.
        global.scenario_southern_civ_treatment = 1;
        return;
    case Command::scenario_southern_civ_2:
        global.scenario_southern_civ_treatment = 2;
        return;
    case Command::scenario_strike_insurgent_1:
        global.scenario_strike_casualties = 1;
        return;
    case Command::scenario_strike_insurgent_2:
        global.scenario_strike_casualties = 3;
        return;
    case Command::scenario_southern_mil_1:
        global.scenario_southern_hq_treatment = true;
        return;
    case Command::scenario_southern_mil_2:
        global.scenario_southern_soldier_ppe = true;
        return;
    case Command::scenario_southern_mil_3:
        global.scenario_southern_garrison_treatment = true;
        return;
    case Command::neighbourhood_development:
        // The three development steps add to each other: running all of them gives 1 + 2 + 3 = 6
        // additional zones.
        global.expert_additional_zones += 1;
        return;
    case Command::neighbourhood_development_upgrade:
        global.expert_additional_zones += 2;
        return;
    case Command::neighbourhood_development_upgrade_plus:
        global.expert_additional_zones += 3;
        return;
    case Command::expert_hot_wheels:
        global.expert_travel_boost += 1;
        return;
    case Command::scenario_defense_detonate:
        global.scenario_defense_explosive = true;
        return;
    case Command::scenario_defense_battery:
        // The counter is a whole number kept in a float; halves round to even.
        global.scenario_defense_turn_counter_max = std::nearbyint(global.scenario_defense_turn_counter_max * 1.6f);
        return;
    case Command::scenario_red_all_terrain:
        // This stacks with the off-road command below, which also slows urban travel. Together
        // they give rural +0.5, remote +0.8 and urban -0.4.
        global.convoy_rural_speed_perc += 0.3f;
        global.convoy_remote_speed_perc += 0.4f;
        return;
    case Command::scenario_red_off_road:
        global.convoy_rural_speed_perc += 0.2f;
        global.convoy_remote_speed_perc += 0.4f;
        global.convoy_urban_speed_perc -= 0.4f;
        return;
    case Command::scenario_red_large:
        global.convoy_num_trucks_mod += 2;
        return;
    case Command::scenario_red_control:
        global.scenario_red_control = true;
        return;
    case Command::coalition_pmc:
        global.extend_int_with_money = true;
        return;
    case Command::expert_cutpay:
        // The timer is assigned and the cost is added, so a repeat leaves the timer at 100 but
        // raises the cost by another 5.
        global.expert_retrain_timer = 100;
        global.expert_retrain_cost += 5;
        return;
    case Command::scenario_strike_building:
        global.scenario_strike_buildings = true;
        return;
    case Command::oil_derrick_support:
        if (card.world != nullptr) SupportOilDerricks(*card.world);
        return;
    case Command::boost_soldier_travel_speed:
        // A factor below 1 shrinks the modifier and compounds: two runs leave 0.85 * 0.85, about
        // 0.72 of it.
        global.soldier_travel_diff_mod *= 0.85f;
        return;
    case Command::boost_soldier_strength:
        global.soldier_strength_mod += 1.12f;
        return;
    case Command::wing_commander_intel: {
        static constexpr int32_t kZonesPerPurchase[] = { 1, 1, 2, 3, 5, 7, 9999 };
        // The stored counter keeps growing, so the clamp holds the index inside the seven entries.
        // The first six purchases reveal up to 1, 1, 2, 3, 5 and 7 zones, 19 in all; from the
        // seventh on the limit is 9999, and DiscoverRandomIntel stops once no zone is left.
        const int32_t bought = std::clamp(global.wing_commander_num_intel_techs_bought, 0, 6);
        if (card.world != nullptr) DiscoverRandomIntel(kZonesPerPurchase[bought], *card.world, outlets);
        // Raised after the table lookup, so the first purchase reads entry 0. It counts the
        // purchase even when there is no world to reveal zones in.
        global.wing_commander_num_intel_techs_bought += 1;
        return;
    }
    case Command::spawn_doctor:
        outlets.SpawnExpert(20, Attachment::FieldOperative);
        return;
    case Command::reduce_plague_impact:
        global.next_plague_spread_turn += 10;
        return;
    case Command::instant_rebel_base_discovery:
        global.instant_rebel_base_discovery = true;
        return;
    case Command::railgun_activate:
        // A value of 2147483647, the largest int32_t, becomes 7 and any other value becomes 4, so
        // a second run lowers 7 to 4 and later runs leave it there.
        global.railgun_targets = global.railgun_targets == 2147483647 ? 7 : 4;
        return;
    case Command::begin_quarantine:
        global.quarantine_started = true;
        return;
    case Command::reset_tech_cost:
        // Clears the discount on this tech alone; the global cost modifier is not touched.
        dollar_cost_discount = 0.0f;
        return;
    default:
        Log::Warning("Unknown custom_command '{0}'", custom_command);
        return;
    }
}

// Gives full intel to at most numZones zones. The candidates are scored afresh on every pass,
// because a zone revealed in one pass counts as a known neighbour in the next, which lets
// discovery spread outward from known ground.
void Tech::DiscoverRandomIntel(int32_t numZones, WorldController& world, IInitiativeOutlets& outlets)
{
    for (int32_t i = 0; i < numZones; ++i) {
        korvun::engine::SortedPicker<ZoneController*> picker;
        for (ZoneController* zone : world.zones) {
            if (zone == nullptr || zone->simulation == nullptr || zone->simulation->full_intel) continue;
            int32_t known = 0;
            for (const Neighbour& link : zone->neighbours) {
                const ZoneController* next = link.Zone();
                // A neighbour counts only over a link of positive weight and when it already has
                // full intel itself.
                if (link.weight() > 0.0f && next != nullptr && next->simulation != nullptr
                    && next->simulation->full_intel)
                    ++known;
            }
            const ZoneSimulate& local = *zone->simulation;
            // Known neighbours multiply the whole score. With travel 1, reach 0.5 and two known
            // neighbours it is (0.25 + 0.5 + 0.25) * 2 = 2. The constant 0.25 keeps a zone with no
            // travel or reach above zero once it has a known neighbour. A zone without any scores
            // 0 but is still added.
            picker.Add(zone, (local.internal_gov_travel * 0.25f + local.gov_reach + 0.25f) * static_cast<float>(known));
        }
        // Empty only when every zone with a simulation has full intel, so a very large numZones
        // ends here early.
        if (picker.Count() == 0) return;
        ZoneController* chosen = picker.PopFromTop(3);
        // Must be set before the next pass, or the same zone could be chosen again and its
        // neighbours would not gain from it.
        chosen->simulation->full_intel = true;
        chosen->simulation->intel += 1.3f;
        outlets.ShowIntelDiscovery(*chosen);
    }
}

} // namespace korvun::game
