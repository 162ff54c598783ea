/*
 * Runs the closing stages of a zone's turn: both sides' strength, the fight, airstrikes,
 * uprisings, and the movement of people and insurgents. Most stages do not move head counts
 * themselves; they add to pending flows on the zone, such as n2r and r2rr, which ApplyFlows
 * carries out and clears. Rolls, kills and population flows pass between stages as members of the
 * step, so the order of calls matters. What a stage after ApplyFlows adds to r2rr waits for the
 * next turn. Optional hooks of the world are tested before they are called.
 */
#include "game/world/ZoneStep.h"
#include "game/world/ZoneStepReads.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace korvun::game {

namespace {
constexpr int32_t kRural = 0;
constexpr int32_t kUrban = 1;
constexpr int32_t kRemote = 2;
// A generic building number that Eruptions passes to spawnGenericBuilding. The scenario setup's
// own table runs from 0 to 13 and does not place it.
constexpr int32_t kHazard = 15;

float Squared(float x)
{
    return x * x;
}
} // namespace

// The order carries data: Fight rolls on the strengths computed just before it and resets kills,
// Airstrikes adds to kills, and ApplyFlows spends them. Bribes runs before Fight and so sees last
// turn's fight state. Moving a stage also changes the order of the random draws, and with it the
// outcome for a given seed.
[[gnu::flatten]] void ZoneStep::RunCombatAndFlows()
{
    CheatsAndForts();
    RebelReachFromControl();
    AttackPriority();
    SpawnBlock();
    PresenceAndActivity();
    SoldierStrength();
    Bribes();
    RebelStrength();
    Fight();
    Airstrikes();
    UprisingsAndSpawns();
    DestroyMarkedMissions();
    RebelActivity();
    InsurgentTankScenario();
    ZoneActionLoss();
    SecurityFloor();
    PopulationFlows();
    OpiumReturn();
    ApplyFlows();
    BookkeepingAndLooks();
    TurnsSinceGovControl();
    CovertOpsSentry();
    Eruptions();
    WingCommanderRailgun();
}

// The cheat queues the removal of all of rebel_rebel. A fort takes a tenth of an insurgent a turn;
// ApplyFlows gathers the fractions in r2rr_bucket, so about one leaves every ten turns.
void ZoneStep::CheatsAndForts()
{
    if (region.dev_cheat_suppression) z.r2rr -= static_cast<float>(z.rebel_rebel);
    if (z.has_fort() && region.forts_kill_rebels && z.rebel_rebel >= 1) z.r2rr -= 0.1f;
}

// Full reach is given before the soldiers are looked at: SoldierStrength later cuts it to a
// twentieth, from 1 to 0.05, where soldiers stand.
void ZoneStep::RebelReachFromControl()
{
    if (z.has_rebel_base || z.zone_rebel_control) z.rebel_reach = 1.0f;
}

void ZoneStep::AttackPriority()
{
    // The overrun count is taken as at least 1, so a zone that was not overrun still weighs by its
    // population. A share of 0.05 overrun three times gives 0.15 before the modifiers.
    z.attack_priority = z.zone_pop_perc * static_cast<float>(std::max(z.times_overrun_by_rebels, 1))
        + (z.attack_priority_mod + z.attack_priority_starting_mod);
    if ((Events()->hasTankDepot && Events()->hasTankDepot(z))) z.attack_priority += 0.1f;
    // Headquarters and VIP share one bonus: a zone with both still gains 0.8, not 1.6.
    if (region.rebels_target_hq_and_vip && (z.has_militairy_hq || z.has_vip)) z.attack_priority += 0.8f;
}

void ZoneStep::SpawnBlock()
{
    const float max_in_zone = static_cast<float>(region.max_rebel_in_zone);
    const float resident = static_cast<float>(z.rebel_rebel);
    // The block has two thresholds so that it does not flicker. At relative size 1 and a maximum
    // of 10 it starts with 11 residents, holds at 9 and ends at 8. In arcade games it also holds
    // for 72 turns after the last kill and until soldiers have been away for 54 turns.
    z.rebel_spawn_block = z.relative_zone_size * max_in_zone < resident
        || (z.rebel_spawn_block && z.relative_zone_size * (max_in_zone * 0.8f) < resident)
        || (Arcade() && (region.gameturn() - z.rebel_last_killed_turn < 72 || z.soldier_not_present_timer < 54));
    // An erupting zone takes no insurgents and queues the removal of those it has, the hidden ones
    // included. ApplyFlows stops the population flows of such a zone but leaves r2rr alone, so
    // this removal still goes through.
    if (region.eruption_enabled && z.eruption_zone_active) {
        z.rebel_spawn_block = true;
        if (z.total_rebels_inc_hidden() >= 1) {
            z.r2rr -= static_cast<float>(z.total_rebels_inc_hidden());
            Events()->achievement.Invoke("hot_feet");
        }
    }
}

void ZoneStep::PresenceAndActivity()
{
    // The dot system's counts, each a few steps away, read once: nothing in this stage moves them.
    const int32_t present = z.rebel_rebel;
    const int32_t hiding = z.rebel_rebel_hiding;
    const int32_t insurgents = present + z.rebel_rebel_traveling;
    z.rebel_active = false;
    if (insurgents >= 1) {
        z.rebel_present_timer += 1.0f;
        z.rebel_reach = std::max(z.rebel_reach, 0.5f);
    } else if (!z.zone_rebel_control) {
        // Presence fades by a tenth a turn instead of dropping to zero: 10 becomes 9, then 8.1.
        // Under insurgent control it holds its value even with nobody there.
        z.rebel_present_timer *= 0.9f;
    }
    z.rebel_present_timer = std::max(z.rebel_present_timer, 0.0f);
    // Hidden insurgents count here but not for the presence timer above. With only hidden ones in
    // the zone, that timer fades while this one stays at zero.
    if (insurgents + hiding > 0)
        z.rebel_not_present_timer = 0;
    else
        z.rebel_not_present_timer += 1;
    if (Soldiers() > 0) {
        z.soldier_not_present_timer = 0;
        z.soldier_present_timer += 1;
    } else {
        z.soldier_present_timer = 0;
        z.soldier_not_present_timer += 1;
    }
    // Without soldiers no draw is taken and the insurgents may act freely. With soldiers the
    // chance falls with the square of the fight's progress: 25 percent at 0.5 and 4 percent at
    // 0.8.
    if ((insurgents > 0 || z.zone_rebel_control) && (Soldiers() < 1 || ChanceOf(Squared(1.0f - z.fight_progress)))
        && !Victory()) {
        // Equal counts leave the zone inactive, for example a controlled zone where both are zero.
        z.rebel_active = hiding != present;
    }
}

// Works out one strength for the soldiers' side from head count, support, travel, preparedness and
// equipment. Fight then uses it as the upper end of the soldiers' roll. With no soldiers the stage
// leaves the strengths as they were.
void ZoneStep::SoldierStrength()
{
    if (Soldiers() < 1) return;
    z.rebel_reach *= 0.05f;
    // These floors keep a zero multiplier or a zone without travel from wiping out the whole
    // product.
    const float mi = std::max(region.int_soldier_strength_mult, 0.1f);
    const float mn = std::max(region.nat_soldier_strength_mult, 0.1f);
    const float t = std::max(z.internal_gov_travel, 0.08f);
    z.int_soldier_strength = 0.0f;
    z.nat_soldier_strength = 0.0f;

    float q = 1.0f;
    if (z.has_tank && !Governor(Partner::Billionaire())) {
        // On open ground, or when terrain is ignored, a tank multiplies by the region's tank
        // values. In mountains or forest the roads decide instead: an assessment of 0 halves the
        // soldiers' weight, 0.5 leaves it alone and 1 gives 1.5.
        q = ((!HasTag("mountain") && !HasTag("forest")) || region.tanks_ignore_terrain)
            ? region.soldier_tank_strength * region.soldier_tank_strength_oil
            : z.road_assessment + 0.5f;
    }
    // Under this governor international soldiers bribe, so a matching specialist lowers the price
    // in Bribes instead of adding strength here. Tanks add no strength under this governor with
    // either kind of soldier.
    const bool bribing = Governor(Partner::Billionaire()) && z.num_int_soldiers > 0;
    const int32_t type = CoreType();
    if (!bribing) {
        if (z.has_remote_specialist && type == kRemote) q *= 1.6f;
        if (z.has_urban_specialist && type == kUrban) q *= 2.5f;
        if (z.has_rural_specialist && type == kRural) q *= 2.0f;
    }
    const float coop = region.strategic_cooperation ? 1.1f : 1.0f;
    const float s = region.soldier_strength_mod;
    const float a = z.air_strike_active_count;
    const float p = z.local_soldier_preparedness;
    const float int_support = static_cast<float>(z.num_int_support);
    const float nat_support = static_cast<float>(z.num_nat_support);
    // The two branches exclude each other: as soon as one international soldier is present,
    // national soldiers add nothing and their strength stays 0. Support units of both kinds count
    // in both branches.
    if (z.num_int_soldiers > 0) {
        // The head count is inside the square, so without support twice the soldiers give four
        // times the strength. An active strike count of 1 multiplies by 2 to the power 1.7, about
        // 3.2.
        z.int_soldier_strength = std::pow(t, 1.2f) * p * std::pow(a + 1.0f, 1.7f) * mi
            * Squared(q * static_cast<float>(z.num_int_soldiers) * s + coop * (int_support + nat_support));
    } else {
        const float hard = Difficulty() > Difficulty::Normal ? 1.0f : 0.0f;
        // The share of international support blends the two multipliers. Two international units
        // and no national ones give 2 / 4 = 0.5 up to Normal, and 2 / 6 = 0.33 above it. The
        // constant 2 keeps the divisor above zero when there is no support.
        const float bf = int_support / (int_support + nat_support + 2.0f * hard + 2.0f);
        // The blend cannot fall below the national multiplier, so weaker international support
        // does no harm.
        const float m = std::max(mi * bf + mn * (1.0f - bf), mn);
        z.nat_soldier_strength = Squared(z.gov_support_perc + 1.0f) * std::pow(t, 1.1f) * p * std::pow(a + 1.0f, 1.6f)
            * m
            * Squared(s * q * static_cast<float>(z.num_nat_soldiers)
                + coop * region.int_soldier_support_nat_mod * int_support + coop * nat_support);
    }
    // One of the two is 0 here, so the sum is the strength of the branch that ran.
    float total = z.int_soldier_strength + z.nat_soldier_strength;
    if (z.has_surveillance && region.advanced_drone_aa) total *= 2.0f;
    if (!z.full_intel) total *= 0.7f;
    total *= 1.0f - 0.2f * z.hostile_support_perc;
    // A fort next door protects as much as one in the zone, and several shelters do not add up.
    // The governor's and the scenario's bonuses apply only to a sheltered zone.
    if (z.has_fort() || z.neighbour_has_fort || z.has_militairy_hq) {
        total *= region.fort_soldier_boost ? 3.5f : 1.8f;
        if (Governor(Partner::General())) total *= 1.2f;
        if (Scenario(OfficialScenario::FlyingFortress)) {
            static constexpr float kFortress[] = { 2.0f, 2.0f, 1.7f, 1.4f };
            // The clamp makes difficulties beyond the table use its last entry.
            total *= kFortress[std::clamp(Difficulty(), 0, 3)];
        }
    }
    z.total_soldier_strength = total;
}

// Under the Billionaire, international soldiers buy insurgents off during a fight. The price is
// worked out each turn, even when nothing is paid, because Fight compares it with the money at
// hand.
void ZoneStep::Bribes()
{
    if (!Governor(Partner::Billionaire()) || z.num_int_soldiers <= 0) return;
    const int32_t type = CoreType();
    const bool matching_specialist = (z.has_remote_specialist && type == kRemote)
        || (z.has_urban_specialist && type == kUrban) || (z.has_rural_specialist && type == kRural);
    // An example: no matching specialist gives 2, a tank takes off 1 and a fort next door another
    // 1, so with full intel the price is 0. It may also go below zero.
    int32_t cost = matching_specialist ? 1 : 2;
    if (z.has_tank) cost -= 1;
    if (!z.full_intel && !region.billionaire_no_intel_bribe) cost += Difficulty() == Difficulty::MegaBrutal ? 2 : 1;
    if (z.zone_rebel_control) cost += 1;
    // Two insurgent neighbours add 1 to the price; a single one adds nothing, and three still add
    // 1.
    cost += static_cast<int32_t>(std::floor(z.neighbour_rebels_territory_count * 0.5f));
    if (z.has_fort() || z.neighbour_has_fort || z.has_militairy_hq) cost -= 1;
    if (region.billionaire_support_boost) cost -= z.num_int_support + z.num_nat_support;
    if (z.air_strike_active_count > 0.0f) cost -= 1;
    if (z.has_surveillance) cost -= 1;
    z.bribe_cost = cost;

    // Fight runs later in the turn, so fight_active and the counters read below are last turn's.
    if (!(region.dollar_currency > 0.0f && z.rebel_rebel >= 1 && z.fight_active
            && !Scenario(OfficialScenario::InsurgentTank)))
        return;
    const bool tenth_turn = std::fmod(z.fight_counter, 10.0f) == 0.0f;
    // At a progress of 0.5 the chance is 0.6 / 3, or 20 percent. Every tenth turn of the fight
    // pays in any case, but the draw is still taken first, which keeps the sequence of random
    // numbers the same.
    if (!(ChanceOf((z.fight_progress + 0.1f) / 3.0f) || tenth_turn)) return;
    z.r2rr -= 1.0f;
    // While bit 31 is clear, a bribe also lowers the region's insurgent strength limit. Once that
    // bit is set, bribes still remove an insurgent but leave the limit alone.
    if ((region.bribe_timer & (1u << 31)) == 0) {
        region.rebel_max_strength_local -= 1.0f;
        if ((region.bribe_timer & (1u << 16)) == 0) {
            region.bribe_timer |= 1u << 16;
        } else {
            const int32_t bit = static_cast<int32_t>(std::ceil(std::log2(static_cast<float>(region.bribe_timer))));
            // The clamp keeps the shift within 0 to 31, since shifting by the width of the type or
            // more is undefined.
            region.bribe_timer |= 1u << std::clamp(bit, 0, 31);
        }
        korvun::engine::Log::Info("bribe_timer set");
    }
    static constexpr float kCorruption[] = { 0.5f, 1.0f, 1.2f, 1.2f };
    float c = z.full_intel ? 0.002f : (region.billionaire_no_intel_bribe ? 0.002f : 0.0022f);
    if (region.billionaire_corruption_reduce) c *= 0.6f;
    // With full intel and the table's first entry a bribe adds 0.002 * 0.5 = 0.001, or 0.0006 with
    // the reduction.
    region.corruption_max += c * kCorruption[std::clamp(Difficulty(), 0, 3)];
    // A price of zero or less still costs 1.
    region.dollar_currency -= static_cast<float>(std::max(z.bribe_cost, 1));
    Events()->statistic.Invoke("insurgents_bribed", 1.0f);
}

// Computes the upper end of the insurgents' roll in Fight. With no insurgents the stage returns
// early and leaves the last value in place.
void ZoneStep::RebelStrength()
{
    if (Insurgents() < 1) return;
    // A pure product, so a zero in one of the modifiers makes it zero. The neighbour count gets 1
    // added for that reason: three insurgents beside two insurgent territories weigh 9 before the
    // other modifiers, and beside none they weigh 3.
    float strength = region.rebel_strength_mod_bucket * z.rebel_strength_mod_bucket * region.opium_rebel_combat_mod
        * region.rebel_strength_mod * z.rebel_strength_mod * (z.neighbour_rebels_territory_count + 1.0f)
        * static_cast<float>(Insurgents());
    // Added rather than multiplied, and before the factors below, which therefore scale it too.
    if (z.rebel_base_spawn_pot >= 1 && z.fight_active) strength += static_cast<float>(z.rebel_base_spawn_pot);
    if (z.has_rebel_base) strength *= 1.3f;
    // The region's switch first: the cave test looks at every token of the zone by its class.
    if (region.caves_give_rebel_strength && Events()->hasCave && Events()->hasCave(z)) strength *= 1.3f;
    if (Scenario(OfficialScenario::ImmortalFortress) && z.zone->ident() == "Sierra") {
        // Ten percent more for each zone under insurgent control: five zones multiply by 1.5.
        strength *= static_cast<float>(region.num_zone_rebel_control) * 0.1f + 1.0f;
    }
    if (z.has_vip) strength *= 0.8f;
    // Neighbours count a second time here, scaled by the region's support amount: 0.1 with two
    // neighbours multiplies by 1.2.
    strength *= region.rebel_zone_support_amount * z.neighbour_rebels_territory_count + 1.0f;
    if (z.zone_rebel_control) {
        // A long hold strengthens the insurgents, and support units slow this down. A control time
        // of 600 with two units gives 600 / 3 * 0.01 = 2. The lower limit of 1 means a short hold
        // does not weaken them.
        strength *= std::max(
            z.time_zone_rebel_control / static_cast<float>(z.num_int_support + z.num_nat_support + 1) * 0.01f, 1.0f);
    }
    if (region.disable_peace) strength *= 0.85f;
    if (region.max_flee_destinations >= 2) strength *= 0.9f;
    if (region.rebel_raid) strength *= 0.8f;
    if (Difficulty() == Difficulty::Casual) strength *= 0.85f;
    z.rebel_strength = strength;
}

// Decides whether a fight runs, then lets one roll of each side move fight_progress up or down.
// Reaching 1 starts the victory, during which the rolls no longer count. Soldiers who leave an
// open fight cost reputation. A zone without a fight drifts back to an even 0.5.
void ZoneStep::Fight()
{
    // Both rolls are taken before it is known whether there is a fight, so moving them inside a
    // branch would change later draws.
    soldier_roll = Random(0.0f, z.total_soldier_strength);
    rebel_roll = Random(0.0f, z.rebel_strength);
    // A victory under way is called off when insurgents show themselves again, and also when none
    // are left at all.
    if (z.victory_in_progress && (z.rebel_rebel > 0 || Insurgents() <= 0)) z.victory_in_progress = false;

    const int32_t insurgents = Insurgents();
    if (Soldiers() >= 1 && insurgents >= 1) {
        // Full intel starts the fight at once. Otherwise it takes a chance equal to the adjusted
        // intel, or a one in five chance when insurgents more than 1.5 times as strong meet well
        // prepared soldiers.
        if (z.full_intel
            || (ChanceOf(0.2f) && z.rebel_strength > z.total_soldier_strength * 1.5f
                && z.local_soldier_preparedness > 0.5f)
            || ChanceOf(z.adjusted_intel)) {
            z.fight_ready = true;
        }
    } else if (Soldiers() < 1 && insurgents >= 1 && z.fight_ready) {
        // The soldiers are gone while the fight was still on, which counts as a retreat. Four
        // insurgents raise the battle belief by 1.1 and lower the negotiation modifier by 1, or by
        // 1.8 if num_int_soldiers is above zero.
        z.fight_ready = false;
        z.victory_in_progress = false;
        if (z.rebel_rebel >= 1) {
            const float n = static_cast<float>(insurgents);
            region.rebel_battle_belief_mod += n * 0.2f + 0.3f;
            region.soldier_retreat_count += 1;
            region.temp_negotiation_mod -= n * 0.2f * (z.num_int_soldiers > 0 ? 2.0f : 1.0f) + 0.2f;
            // The loss grows with the square root, so four insurgents cost 0.9 and sixteen cost
            // 1.8 before the rounding by chance.
            const float v = StochasticInteger(std::sqrt(n) * -0.45f);
            Notify(v * region.rebel_auth_mod);
            if (Versus() && z.fight_progress < 0.4f) region.rebel_max_strength_local += 1.0f;
            if (region.penalise_soldier_retreat) {
                const int32_t spawned = RandomInteger(5, 8);
                z.rebel_visual_spawn_activity = true;
                // The newcomers arrive through r2rr later this turn, and the region's limit rises
                // by the same number.
                z.r2rr += static_cast<float>(spawned);
                region.rebel_max_strength_local += static_cast<float>(spawned);
                Trigger("rebel_retreat_spawn");
            }
            z.stab_change_terror_attack += v * region.rebel_auth_mod;
        }
    } else {
        z.fight_ready = false;
    }

    if (Victory()) {
        z.fight_ready = false;
        z.victory_in_progress = false;
    }

    fight_goes_on = !(Victory() || (!z.fight_ready && !z.victory_in_progress));
    if (!fight_goes_on) {
        z.fight_counter = 0.0f;
        z.fight_active = false;
        z.fight_active_losing = false;
        // Goes a quarter of the way back to 0.5 each turn, for instance from 0.9 to 0.8, and snaps
        // to 0.5 once it is within 0.02.
        z.fight_progress
            = (z.fight_progress > 0.52f || z.fight_progress < 0.48f) ? (3.0f * z.fight_progress + 0.5f) / 4.0f : 0.5f;
        kills = 0;
    } else {
        if (z.fight_ready && !z.victory_in_progress && z.fight_counter > 0.0f
            && std::fmod(z.fight_counter, 30.0f) == 0.0f) {
            Sound("audio/Combat_stalemate-v1", 0.04f);
        }
        // Tested before fight_active is set, so the streak is reset on the first turn of a fight
        // only.
        if (!z.fight_active) z.fight_losing_streak = 0;
        z.fight_active = true;
        z.fight_counter += 1.0f;
        if (z.airstrike_victory_in_progress) z.fight_progress = 1.0f;
        kills = 0;

        if (!z.victory_in_progress) {
            if (ChanceOf(z.zone_pop_perc + 0.01f)) {
                region.civilian_casualties += Random(
                    0.0f, static_cast<float>(z.initial_population) * 0.001f * (1.0f - z.hostile_support_perc) + 1.0f);
            }
            // Two zero rolls would divide 0 by 0 and give NaN, so that case is set to 0. A zero
            // insurgent roll alone gives infinity, which the cap on the gain below absorbs.
            const float ratio
                = (soldier_roll == 0.0f && rebel_roll == 0.0f) ? 0.0f : std::max(soldier_roll / rebel_roll, 0.0f);
            z.fight_active_losing = z.fight_progress <= 0.2f && z.air_strike_active_count <= 0.0f;
            // Up to a quarter of the way the soldiers are losing and their casualties are more
            // likely. Above it the insurgents' losses become more likely as progress grows.
            if (z.fight_progress <= 0.25f) {
                z.fight_losing_streak += 1;
                if (ChanceOf(0.1f) && z.num_int_soldiers > 0) {
                    region.int_soldier_casualties += static_cast<float>(RandomInteger(0, 2));
                }
                if (ChanceOf(0.1f) && z.num_nat_soldiers > 0) {
                    region.nat_soldier_casualties += static_cast<float>(RandomInteger(0, 5));
                }
                if (ChanceOf(0.1f)) region.taliban_casualties += static_cast<float>(RandomInteger(0, 1));
            } else {
                if (ChanceOf(Squared(z.fight_progress))) {
                    region.taliban_casualties += static_cast<float>(RandomInteger(0, 5));
                }
                if (ChanceOf(0.01f) && z.num_nat_soldiers > 0) {
                    region.nat_soldier_casualties += static_cast<float>(RandomInteger(1, 5));
                }
                if (ChanceOf(0.005f) && z.num_int_soldiers > 0) {
                    region.int_soldier_casualties += static_cast<float>(RandomInteger(0, 4));
                }
            }
            float change = 0.0f;
            if (ratio >= 1.0f) {
                // Only a zone with a tank asks whether any soldier stands: that looks at every token by its class.
                const bool any_soldier
                    = z.has_tank && (Events()->anySoldierToken ? Events()->anySoldierToken() : Soldiers() > 0);
                // A gain is 0.03 times the ratio: twice the insurgents' roll gives 0.06. The cap
                // of 0.12 is reached at a ratio of 4, while a zone with a tank can gain up to 0.4
                // in one turn.
                const float cap = any_soldier ? 0.4f : 0.12f;
                change = std::min(cap, ratio * 0.03f);
                if ((Events()->hasCave && Events()->hasCave(z))) change *= 0.8f;
            } else {
                // Losses are smaller than gains: a ratio of 0.5 costs 0.012, and from 0.15
                // downwards the loss stays at 0.04.
                change = ratio > 0.0f ? -std::min(0.006f / ratio, 0.04f) : -0.04f;
            }
            z.fight_progress += change;
            if (Governor(Partner::Billionaire()) && z.num_int_soldiers > 0
                && region.dollar_currency >= static_cast<float>(z.bribe_cost)) {
                // While the price can be paid, the rolls cannot bring the fight to 1. The
                // insurgents are bought off through Bribes instead of being beaten.
                z.fight_progress = std::min(z.fight_progress, 0.9f);
            }
            // An overcrowded zone loses one insurgent with a ten percent chance a turn. With a
            // maximum of 10, a zone holding 14 qualifies.
            if (static_cast<float>(region.max_rebel_in_zone) * 1.3f < static_cast<float>(z.rebel_rebel)
                && ChanceOf(0.1f)) {
                region.taliban_casualties += static_cast<float>(RandomInteger(1, 100));
                kills = 1;
            }
        }
        if (z.fight_progress >= 1.0f) {
            z.victory_in_progress = true;
            if (Scenario(OfficialScenario::CovertOps) && z.scenario_defense_has_sentry && z.rebel_rebel > 0) {
                // Removes them at once instead of queuing them in r2rr, so the stages after this
                // one already see none.
                z.Dots().Remove(z.DotIndex(), z.rebel_rebel, DotSystem::rebel_pop);
                Sound("audio/insurgents_destroyed-v4", 0.7f);
            }
        }
    }
    // Airstrikes runs after this and may add 0.05 on top, which the next Fight takes in and limits
    // again.
    z.fight_progress = std::clamp(z.fight_progress, 0.009f, 1.0f);
}

// Carries out the strikes ordered for this turn and then clears the order. The lasting part is
// air_strike_active_count, which multiplies the soldiers' strength on later turns and fades
// slowly.
void ZoneStep::Airstrikes()
{
    if (z.air_strike_active >= 1) {
        const float n = static_cast<float>(z.air_strike_active);
        // Strikes turn neutral people hostile: 10,000 neutrals and one strike make 4.
        z.n2r += static_cast<float>(z.neutral_supporter.persons) * 0.0004f * n;
        z.rebel_visual_activity = true;
        z.hostile_perception_local_mod += 1.0f;
        z.fight_progress += 0.05f;
        z.air_strike_active_count += region.airstrike_strength * n * 0.6f;
        if (Insurgents() >= 1) {
            region.taliban_casualties += z.air_strike_active_count * static_cast<float>(RandomInteger(1, 5));
            const float p = region.chance_of_air_strike_kill
                * (region.airstrike_strength * (static_cast<float>(Insurgents()) * 0.05f));
            // The whole part of the expected kills is certain, and chance is asked only when it is
            // zero. An expectation of 0.3 kills one insurgent in 30 percent of cases, while 2.4
            // kills two.
            float w = std::floor(p);
            if (w <= 0.0f && ChanceOf(p)) w += 1.0f;
            region.taliban_casualties += w * (z.air_strike_active_count * static_cast<float>(RandomInteger(1, 100)));
            kills += static_cast<int32_t>(w);
        }
        if (Events()->damageDiscoveredRebelBases) {
            Events()->damageDiscoveredRebelBases(z, 15, region.rebel_base_airstrike_damage * n);
        }
        // A stray hit moves one percent of the neutrals towards the hostile side and three percent
        // of the supporters to neutral, through the flows that ApplyFlows applies.
        if (ChanceOf(z.collateral_chance())) {
            z.airstrike_collateral_hit += 1;
            region.airstrike_collateral_hit_total += 1;
            region.civilian_casualties += Random(
                0.0f, static_cast<float>(z.initial_population) * 0.0004f * (1.0f - z.hostile_support_perc) + 14.0f);
            z.n2r += static_cast<float>(z.neutral_supporter.persons) * 0.01f;
            z.g2n += static_cast<float>(z.gov_supporter.persons) * 0.03f;
        }
    }
    z.air_strike_active = 0;
    z.incremental_hit_increase *= 0.9f;
    if (z.local_cover_up_count > 0.0f) z.local_cover_up_count *= 0.99f;
    // The bonus from strikes fades by half a percent a turn, and only with full intel. Otherwise
    // it stays until neither side has anyone left in the zone.
    if (z.air_strike_active_count > 0.0f && z.full_intel) z.air_strike_active_count *= 0.995f;
    if (Insurgents() <= 0 && Soldiers() <= 0) {
        z.air_strike_active_count = 0.0f;
        z.incremental_hit_increase = 0.0f;
    }
}

// Releases an uprising prepared earlier before looking at new arrivals. One that is flagged
// further down therefore breaks out on the next turn, not on this one.
void ZoneStep::UprisingsAndSpawns()
{
    if (z.uprising_successful) {
        if (z.full_intel) Trigger("uprising_successful");
        z.r2rr += static_cast<float>(z.initial_rebels);
        z.uprising_successful = false;
        z.rebel_visual_spawn_activity = true;
        z.initial_rebels = 0;
        z.rebels_present = true;
    }
    // Versus games skip the rest, so local_autospawn is neither used nor cleared for them.
    if (Versus()) return;
    if (z.local_autospawn >= 1) {
        // Where insurgents already are, newcomers simply join through r2rr. In an empty zone they
        // are added to initial_rebels and appear as next turn's uprising.
        if (Insurgents() > 0) {
            z.r2rr += static_cast<float>(z.local_autospawn);
            region.total_autospawn_count += z.local_autospawn;
        } else {
            z.initial_rebels += z.local_autospawn;
            z.uprising_successful = true;
        }
    }
    z.local_autospawn = 0;
    // A negative need means the region has too many. A quiet zone under insurgent control then
    // lets one go with a chance of 0.2 percent per resident, so 2 percent with ten, and moves the
    // count towards zero.
    if (region.rebels_needed < 0 && ChanceOf(static_cast<float>(z.rebel_rebel) * 0.002f) && z.zone_rebel_control
        && !z.fight_active) {
        z.r2rr -= 1.0f;
        region.rebels_needed += 1;
    }
}

void ZoneStep::DestroyMarkedMissions()
{
    const int32_t destroyed = Events()->destroyMarkedMissions ? Events()->destroyMarkedMissions(z) : 0;
    if (destroyed > 0) {
        z.rebel_visual_activity = true;
        z.rebel_hidden = true;
    }
}

// Makes active insurgents wear down the zone's security and the reputation. It relies on
// rebel_active from PresenceAndActivity; the insecurity count at the top runs whether they are
// active or not.
void ZoneStep::RebelActivity()
{
    if (Insurgents() > 0 || z.zone_rebel_control)
        z.long_term_insecurity += 0.1f;
    else
        z.long_term_insecurity = 0.0f;
    if (!z.rebel_active) return;
    if (!z.zone_rebel_control) {
        z.rebel_visual_activity = true;
        region.civilian_casualties += Random(
            0.0f, static_cast<float>(z.initial_population) * 0.00034f * (1.0f - z.hostile_support_perc) + 1.0f);
    }
    // Without soldiers the damage is full. With them it shrinks as they gain ground: half at a
    // progress of 0.25 and none from 0.5 upwards.
    const float y = Soldiers() > 0 ? std::clamp((0.5f - z.fight_progress) * 2.0f, 0.0f, 1.0f) : 1.0f;
    float v = 1.0f;
    if (region.rebel_raid && !z.zone_gov_control && region.num_zone_rebel_control >= 1) {
        // During a raid one or two insurgents have almost no effect, and from three on the factor
        // is a tenth of their number, so ten count fully.
        v = z.rebel_rebel < 3 ? 0.05f : static_cast<float>(z.rebel_rebel) * 0.1f;
        if (z.convoy_route_expected_count > 0.0f) v *= 0.5f;
    }
    const float calm = 1.0f - z.zone_pop_perc;
    // The factor -0.065 makes this a loss. It grows with the time and number of insurgents and
    // shrinks with the zone's share of the population: a share of 0.1 leaves 0.81 of it. The level
    // may drop below zero here until SecurityFloor lifts it.
    z.security_level += v
        * ((z.has_fort() ? 0.5f : 1.0f)
            * (y
                * (Random(0.0f, 4.0f)
                    * (z.rebel_present_timer * -0.065f
                        * (static_cast<float>(Insurgents()) * 0.002f
                            * static_cast<float>(std::max(z.neighbours_with_rebels, 1)) * calm * calm)))));
    const float territory = static_cast<float>(z.rebel_territory);
    // An urban zone with a tenth of the population gives 1.5 * 0.05 = 0.075, and a territory value
    // of 10 adds 0.05, so without control time the loss is 0.125 times the region's modifier.
    const float loss = -(
        (zone_type_factor * (z.zone_pop_perc * z.zone_pop_perc * 5.0f)
            + z.time_zone_rebel_control * std::pow(z.zone_pop_perc, 3.0f) * region.long_term_auth_loss_from_reb_control
            + territory * territory * 0.0005f)
        * region.rebel_auth_mod);
    z.stab_change_rebel_activity += loss;
    Notify(loss);
}

// In this scenario insurgents hold the security level at exactly zero. Once they are gone it is
// lifted to 0.1, but not before turn 2.
void ZoneStep::InsurgentTankScenario()
{
    if (!Scenario(OfficialScenario::InsurgentTank)) return;
    if (Insurgents() > 0)
        z.security_level = 0.0f;
    else if (z.security_level <= 0.0f && region.gameturn() >= 2)
        z.security_level = 0.1f;
}

void ZoneStep::ZoneActionLoss()
{
    // A zone under insurgent control is lost without a draw. Otherwise the chance is the missing
    // security, 30 percent at a level of 0.7, and the insurgents must have stayed for a while and
    // face no soldiers or a fight going badly.
    const bool lost = z.zone_rebel_control
        || (ChanceOf(1.0f - z.security_level_perc) && z.rebel_rebel >= 1 && z.rebel_present_timer > 6.0f
            && (Soldiers() < 1 || z.fight_progress < 0.3f) && !Victory());
    if (!lost || !Events()->destroyRandomZoneAction) return;
    if (Events()->destroyRandomZoneAction(z)) {
        z.rebel_visual_activity = true;
        z.no_go_zone = true;
        // Sets the wait to at least 25 and keeps a longer one that is already running.
        z.time_until_no_go_zone_lifted = std::max(z.time_until_no_go_zone_lifted, 25.0f);
    }
}

// Closes the changes to reach and security: the reach is copied for display, forced security
// overrides what the insurgents did, and negative levels left by RebelActivity are raised to zero.
void ZoneStep::SecurityFloor()
{
    z.readonly_rebel_reach = z.rebel_reach;
    if (z.force_security >= 1) z.security_level = 1.0f;
    z.security_level = std::max(z.security_level, 0.0f);
}

// Turns the two modified perceptions into flows between the groups but moves nobody yet: the
// results wait in the step until ApplyFlows. The sign carries the direction, so a negative flow
// means that side is losing people.
void ZoneStep::PopulationFlows()
{
    const float g = static_cast<float>(z.gov_supporter.persons);
    const float n = static_cast<float>(z.neutral_supporter.persons);
    const float h = static_cast<float>(z.hostile_supporter.persons);
    const float total = z.total_zone_pop;
    const float k = inv * 0.015f;
    // The fixed share of a group does not move. Of 1,000 people with a fixed share of 0.2, a group
    // of 300 has 100 to give.
    const float avail_g = std::max(g - total * z.gov_fixed_population_perc, 0.0f);
    const float avail_n = std::max(n - total * z.neutral_fixed_population_perc, 0.0f);
    const float avail_h = std::max(h - total * z.rebel_fixed_population_perc, 0.0f);
    const float h1 = h + 1.0f;

    const float mg = z.modified_gov_perception;
    if (mg >= 0.0f) {
        const float r = Random(0.1f, 1.9f);
        // The pull weakens as government support grows and ends at full support.
        const float b = k * (mg * 0.01f) * (1.0f - z.gov_support_perc) * r;
        to_gov = b * avail_n * (1.0f - z.hostile_support_perc);
        z.neutral_fixed_population_perc -= b * z.neutral_fixed_population_perc * 0.01f;
        from_gov = 0.0f;
    } else {
        // Bad perception drives supporters away three times as fast. At -50, with 1,000 of them
        // movable and a relative size of 1, the flow is -22.5 times the roll.
        to_gov = k * avail_g * (mg * 0.01f) * Random(0.1f, 1.9f) * 3.0f;
        // This is negative as well, and ApplyFlows subtracts it, so it adds neutrals to the
        // hostile side.
        from_gov = k * avail_n * (mg * 0.01f) * (1.0f - z.hostile_support_perc) * 0.2f * Random(0.1f, 1.9f);
    }

    const float mh = z.modified_hostile_perception;
    if (mh < 0.0f) {
        const float b = k * (mh * 0.01f) * Random(0.1f, 1.9f);
        // The second part is a small extra loss of up to a tenth of the perception's size. It is
        // scaled by the movable share, so it is zero when nobody can move, and h1 avoids a
        // division by zero.
        to_hostile = avail_h * b * 3.0f + (avail_h / h1) * Random(0.0f, mh * 0.1f);
        z.rebel_fixed_population_perc -= b * z.rebel_fixed_population_perc * 0.01f;
    } else {
        to_hostile = k * avail_n * (mh * 0.01f) * (1.0f - z.hostile_support_perc) * Random(0.1f, 1.9f);
    }
}

// Lets people driven off by opium measures come back bit by bit, if there is compensation or an
// expert. The counter at the top runs in either case, and both results are cleared first so that
// ApplyFlows adds nothing stale.
void ZoneStep::OpiumReturn()
{
    z.opium_turns_since_last_had_field += 1;
    opium_a = 0.0f;
    opium_b = 0.0f;
    if (!region.opium_compensation && !z.has_expert) return;
    if (z.opium_hostile_population >= 1) {
        // A peak of 2,160 returns 11 people a turn. The added 1 keeps small groups moving, and the
        // minimum ends the count at exactly zero.
        const int32_t a = std::min(z.opium_hostile_population_last_max / 216 + 1, z.opium_hostile_population);
        z.opium_hostile_population -= a;
        opium_a = static_cast<float>(a);
    }
    if (z.opium_neutral_population >= 1) {
        const int32_t b = std::min(z.opium_neutral_population_last_max / 216 + 1, z.opium_neutral_population);
        z.opium_neutral_population -= b;
        opium_b = static_cast<float>(b);
    }
}

// Gathers what the earlier stages queued, moves the people, then turns whole insurgents and army
// units into dots. Fractions stay in buckets for later turns, and the queues are emptied so that
// nothing is applied twice.
void ZoneStep::ApplyFlows()
{
    z.n2g += to_gov + opium_b;
    z.n2r = to_hostile - from_gov - opium_a + z.n2r;
    if (z.neutral_fixed_population_perc < 0.25f && z.total_zone_pop > 0.0f) {
        // The fixed share falls by the part of the population turning hostile: 50 of 1,000 lower
        // it by 0.05. The test above avoids dividing by an empty zone.
        z.neutral_fixed_population_perc -= z.n2r / z.total_zone_pop;
    }
    z.gov_fixed_population_perc *= 0.999f;
    z.neutral_fixed_population_perc *= 0.999f;
    z.rebel_fixed_population_perc *= 0.999f;

    if (Victory() && ChanceOf(0.5f)) {
        kills += 1;
        z.rebel_rebel_hiding = 0;
    }
    if (kills > 0 && z.rebel_rebel >= 1) z.r2rr -= static_cast<float>(kills);

    if (region.eruption_enabled && z.eruption_zone_active) {
        // People in an erupting zone stay as they are. The insurgents' r2rr is left out on purpose
        // of this reset, since SpawnBlock uses it to empty the zone.
        z.n2g = z.g2n = z.n2r = z.r2n = z.g2d = z.n2d = z.r2d = 0.0f;
    }

    z.neutral_supporter.MoveTo(z.gov_supporter, z.n2g);
    z.gov_supporter.MoveTo(z.neutral_supporter, z.g2n);
    z.neutral_supporter.MoveTo(z.hostile_supporter, z.n2r);
    z.hostile_supporter.MoveTo(z.neutral_supporter, z.r2n);
    z.gov_supporter.MoveTo(z.dead_population, z.g2d);
    z.neutral_supporter.MoveTo(z.dead_population, z.n2d);
    z.hostile_supporter.MoveTo(z.dead_population, z.r2d);

    z.r2rr_bucket += z.r2rr;
    // In this scenario the zone's insurgent numbers stay put while any are left in the region and
    // there is no victory, and the saved fractions are dropped too.
    if (Scenario(OfficialScenario::InsurgentTank) && region.total_rebels() > 0 && !Victory()) z.r2rr_bucket = 0.0f;

    z.net_gov_supporter_change = z.g2n + z.n2g;
    z.net_hostile_supporter_change = z.n2r + z.r2n;
    // From here on the queues belong to the next turn, including what the later stages of this one
    // add to r2rr.
    z.n2g = z.g2n = z.n2r = z.r2n = z.r2rr = z.g2d = z.n2d = z.r2d = 0.0f;

    const bool military_tutorial = Events()->tutorialMilitary && Events()->tutorialMilitary();
    if ((z.r2rr_bucket <= -1.0f || z.r2rr_bucket >= 1.0f) && !military_tutorial) {
        // Cuts towards zero, so gains and losses are treated alike: -2.6 removes two insurgents
        // and keeps -0.6. During the military tutorial the bucket keeps filling instead.
        const float m = std::trunc(z.r2rr_bucket);
        z.r2rr_bucket -= m;
        z.Dots().Add(z.DotIndex(), static_cast<int32_t>(m), DotSystem::rebel_pop);
        region.total_rebels_spawned += m;
    }
    if (z.army_change_bucket <= -1.0f || z.army_change_bucket >= 1.0f) {
        const float m = std::trunc(z.army_change_bucket);
        z.army_change_bucket -= m;
        const int32_t whole = static_cast<int32_t>(m);
        // A loss is limited to the units that are there: -3 with two units removes two, and the
        // rest is dropped because the bucket was already reduced.
        if (whole >= 1)
            z.Dots().Add(z.DotIndex(), whole, DotSystem::army_pop);
        else
            z.Dots().Add(z.DotIndex(), -std::min(-whole, z.army_units.get()), DotSystem::army_pop);
    }
}

void ZoneStep::BookkeepingAndLooks()
{
    // Most zones' looks change most turns: the levels' names are made once, not for each listener.
    static const std::string kRoads = "Roads";
    static const std::array<std::string, 4> kSupportLevels { "Widgets", "Urban", "Fields", "Bridges" };
    if (z.zone_rebel_control) {
        // The control time counts double once the insurgency has started. It feeds both
        // RebelStrength and the loss in RebelActivity.
        z.time_zone_rebel_control += 1.0f;
        if (region.insurgency_started) z.time_zone_rebel_control += 1.0f;
    }
    WorldEvents& events = *Events();
    // Only the map's overlays hear of the levels, which a headless game has none of: the changes are still
    // taken in, so that a map shown later hears of the next.
    const bool looks_heard = events.overlay.ListenerCount() > 0;
    if (z.road_assessment_changed.Changed(z.road_assessment)
        || z.zone_rebel_control_changed.Changed(z.zone_rebel_control) || z.rebel_rebel_changed.Changed(z.rebel_rebel)
        || z.neighbours_with_rebels_changed.Changed(z.neighbours_with_rebels)) {
        // The test above stops at the first change it finds, so the remaining trackers are asked
        // again to take in their values. Otherwise they would report an old change next turn and
        // redraw the map again.
        z.zone_rebel_control_changed.Changed(z.zone_rebel_control);
        z.rebel_rebel_changed.Changed(z.rebel_rebel);
        z.neighbours_with_rebels_changed.Changed(z.neighbours_with_rebels);
        if (looks_heard) events.overlay.Invoke(z, kRoads);
    }
    if (z.population_support_percentage_changed.Changed(z.population_support_percentage)
        || z.security_level_perc_changed.Changed(z.security_level_perc)) {
        // Asked again for the same reason, as a change in support skips this tracker in the test
        // above.
        z.security_level_perc_changed.Changed(z.security_level_perc);
        if (looks_heard)
            for (const std::string& level : kSupportLevels)
                events.overlay.Invoke(z, level);
    }
}

void ZoneStep::TurnsSinceGovControl()
{
    if (!z.zone_gov_control) z.turns_since_gov_control += 1;
}

void ZoneStep::CovertOpsSentry()
{
    if (!Scenario(OfficialScenario::CovertOps)) return;
    // Without a sentry the counters go back to their start, so a new one begins afresh.
    if (!z.scenario_defense_has_sentry) {
        z.scenario_defense_kill_counter = 0.0f;
        z.scenario_defense_turn_counter = region.scenario_defense_turn_counter_max;
        z.scenario_defense_sentry_in_combat = false;
        return;
    }
    if (z.total_rebels_inc_hidden() >= 1) {
        if (!z.scenario_defense_sentry_in_combat) Sound("audio/Start_of_combat-v1", 1.0f);
        z.scenario_defense_sentry_in_combat = true;
        // Up to Normal the counter passes 1 on the third turn with insurgents (3 * 0.334), above
        // it on the fourth (4 * 0.251). One insurgent is then queued for removal.
        z.scenario_defense_kill_counter += Difficulty() <= Difficulty::Normal ? 0.3344482f : 0.2506266f;
    } else {
        z.scenario_defense_sentry_in_combat = false;
    }
    if (z.scenario_defense_kill_counter >= 1.0f) {
        z.scenario_defense_kill_counter = 0.0f;
        z.r2rr -= 1.0f;
    }
    // Insurgents make the remaining time run faster and government control makes it run slower: a
    // count of 130 lasts 100 turns under attack and 260 in a controlled zone.
    if (z.total_rebels_inc_hidden() >= 1)
        z.scenario_defense_turn_counter -= 1.3f;
    else
        z.scenario_defense_turn_counter -= z.zone_gov_control ? 0.5f : 1.0f;
}

// Takes a picked zone through warnings, eruption and recovery. Warnings come while it is picked
// but not evacuated, the eruption starts once it is both, and an active zone counts down until it
// is cleared.
void ZoneStep::Eruptions()
{
    if (!region.eruption_enabled) return;
    WorldEvents& events = *Events();
    const int32_t turn = region.gameturn();
    if (z.eruption_zone_picked && !z.eruption_zone_active && !z.eruption_zone_evacuated) {
        // The notices need an exact turn: with a start on turn 100 the seismic one comes on turn
        // 114. The first two also need the early warning.
        const int32_t since = turn - region.eruption_start_turn;
        if (region.eruption_early_warning && since == 1) events.mapNotification.Invoke("Ground swelling", z);
        if (region.eruption_early_warning && since == 7) events.mapNotification.Invoke("Wildlife panicked", z);
        if (since == 14) events.mapNotification.Invoke("Seismic activity", z);
        if (since == 21) events.mapNotification.Invoke("Sulfur detected", z);
        if (since == 28) events.mapNotification.Invoke("Thermals rising", z);
    }
    if (z.eruption_zone_picked && !z.eruption_zone_active && z.eruption_zone_evacuated) {
        if (events.spawnGenericBuilding) events.spawnGenericBuilding(z, kHazard);
        events.mapNotification.Invoke("Eruption", z);
        events.news.Invoke("Eruption detected in " + z.real_zone_name, 2);
        events.effect.Invoke("ZoneBombing", z);
        events.effect.Invoke("ZoneBombing", z);
        z.eruption_zone_active = true;
        z.showMainEruptionAnimation = true;
        events.overlay.Invoke(z, "Eruption");
        // Clearing the pick keeps this branch from running again, so the next turn goes to the
        // countdown below.
        z.eruption_zone_picked = false;
        z.zone_gov_control = false;
        z.zone_rebel_control = false;
        z.security_level_perc = 0.0f;
        z.eruption_zone_count += 1;
        z.stability = 0.0f;
        region.eruption_num_zones_active += 1;
        region.eruption_num_zones_total += 1;
        region.eruption_volcano_last_erupt_turn = turn;
        Trigger("zone_eruption");
        if (z.total_rebels() > 0) z.r2rr -= static_cast<float>(z.total_rebels());
    } else if (z.eruption_zone_active) {
        z.eruption_zone_timer -= 1.0f;
        if (events.evacuateEruptionZone) events.evacuateEruptionZone(z);
        // A victory speeds up the recovery: the timer then loses 61 in one turn instead of 1.
        if (Victory()) z.eruption_zone_timer -= 60.0f;
        if (z.eruption_zone_timer <= 0.0f) {
            events.news.Invoke("Eruption cleared in " + z.real_zone_name, 2);
            events.mapNotification.Invoke("Clear", z);
            z.eruption_zone_active = false;
            events.overlay.Invoke(z, "Eruption");
            // Both flags are now clear, so the zone can be picked and warned again later.
            z.eruption_zone_evacuated = false;
            region.eruption_num_zones_active -= 1;
        }
    }
    // Asked in the turn of each zone, not just the one that erupted, so the overlay is refreshed
    // ten turns after the latest eruption.
    if (turn == region.eruption_volcano_last_erupt_turn + 10) events.overlay.Invoke(z, "Eruption");
}

void ZoneStep::WingCommanderRailgun()
{
    // Up to the limit nothing happens; beyond it all go, not just the excess. With a limit of 5,
    // six insurgents are all queued for removal on the next turn.
    if (!Scenario(OfficialScenario::WingCommander) || z.rebel_rebel <= region.railgun_targets) return;
    z.r2rr -= static_cast<float>(z.rebel_rebel);
    Events()->effect.Invoke("AirstrikeExplosion", z);
}

} // namespace korvun::game
