/*
 * Runs the whole step in its fixed order and carries out its first half: money, timers, region
 * totals and reputation. The money parts come before the zone survey, so the stability and control
 * shares they use are those of the turn before. Reputation changes are not applied where they
 * arise but collect in pending fields on the region and the zones. The survey gathers the zones'
 * share, and the accounts at the end of this half book them into lasting totals and clear them, so
 * a change added after that waits for the next turn.
 */
#include "game/world/RegionStep.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/SortedPicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvun::game {

namespace {
constexpr int32_t kOilDerrick = 9;
constexpr int32_t kPlague = 18;

/// Money that governors and garrisons earn in fractions: each addition that fills the pot pays one unit.
void AddToInterestPot(WorldSimulation& region, float amount)
{
    region.dollar_interest_pot += amount;
    // Pays one unit at most per call. A pot of 0.4 that receives 2 pays 1 and keeps 1.4 for the
    // next addition.
    if (region.dollar_interest_pot >= 1.0f) {
        region.dollar_currency += 1.0f;
        region.dollar_interset_pot_TOTAL += 1.0f;
        region.dollar_interest_pot -= 1.0f;
    }
}
} // namespace

// Keeps references only, so the region, the world and the random source must outlive this object.
// The survey sums start at zero, which is what a later part sees when it is run alone without
// ZoneSurvey.
RegionStep::RegionStep(WorldSimulation& region_state, WorldController& world_controller, korvun::engine::IRand& random)
    : region(region_state)
    , world(world_controller)
    , rand(random)
{
}

// The order is part of the rules. ReputationAccounts must follow the parts that add pending
// changes, Stability needs the survey's counts, and Graveyard and RebelRespawn each work on what
// the part before them left in rebels_needed.
void RegionStep::Run()
{
    ScenarioCounters();
    OilDerricks();
    NoRebelBonuses();
    // Has to be current before Income, which averages it with the present authority.
    region.lowest_authority = std::min(region.lowest_authority, region.authority());
    InterestPot();
    ScenarioTimers();
    Income();
    SoftCap();
    PeaceContact();
    Counters();
    PopulationTotals();
    ZoneSurvey();
    OneOffSwitches();
    MonthlyLossDebtAndPressure();
    ReputationAccounts();

    OpiumFields();
    LampDepots();
    AidBuilders();
    CorruptionGrowth();
    AntiCorruptionTeams();
    CorruptionEffects();
    Perceptions();
    CivilianMutation();
    Stability();
    RebelStrengthGrowth();
    RebelPotential();
    RebelsNeeded();
    Graveyard();
    RebelRespawn();
    RebelRemoval();
    ControlPointVictory();
    NegotiationSpeed();
    NegotiationPoints();
    TerritoryClusters();
    History();
}

// Asks the region anew on each call, so a result that changes during the step is seen by the parts
// after it.
bool RegionStep::Victory() const
{
    return region.peace_or_control_victory();
}

const LaunchData& RegionStep::Launch() const
{
    // Dereferenced without a test, so the world must have its launch data before any part runs.
    return *world.launchdata;
}

bool RegionStep::Versus() const
{
    return launch_queries::IsVersus(Launch());
}

bool RegionStep::Multiplayer() const
{
    return Launch().isMultiplayer();
}

bool RegionStep::Scenario(OfficialScenario scenario) const
{
    return Launch().IsScenario(scenario);
}

bool RegionStep::Governor(const Partner& governor) const
{
    // Compares addresses and not contents, so a governor matches only as the very object the table
    // hands out. With no partner set, no governor matches.
    return world.partner == &governor;
}

// Several parts use the result as an index into tables of four entries, so it must stay within 0
// to 3.
int32_t RegionStep::Difficulty() const
{
    return RulesDifficulty(region);
}

WorldEvents& RegionStep::Events() const
{
    return world.events;
}

float RegionStep::PerZone(float value) const
{
    // A region without zones has nothing to average.
    return region.num_zones > 0 ? value / static_cast<float>(region.num_zones) : 0.0f;
}

void RegionStep::ScenarioCounters()
{
    region.turns_since_last_seismic_activity += 1;
}

void RegionStep::OilDerricks()
{
    int32_t derricks = 0;
    for (const ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        // A derrick counts only in a fully known zone with no active insurgent. The count starts
        // afresh each turn, so one insurgent arriving takes the derrick away again.
        if (z.genericBuildingsPresent.Get(kOilDerrick) && z.full_intel && z.rebel_rebel < 1) ++derricks;
    }
    region.num_gov_oil_derricks = static_cast<int16_t>(derricks);
    // Nothing here remembers the success, so the trigger is invoked again on each turn with four
    // derricks.
    if (Scenario(OfficialScenario::OilControl) && derricks == 4) {
        region.peace_victory_override = true;
        Events().trigger.Invoke("oilcontrol_secured", nullptr);
    }
    // Computed from the count and not added up, so the bonuses shrink again when a derrick is
    // lost. One derrick gives 1.4 strength, 0.8 training, 0.8 movement and 0.6 chance.
    if (region.tank_oil_bonus) {
        const float n = static_cast<float>(derricks);
        region.soldier_tank_strength_oil = 1.0f + 0.4f * n;
        region.soldier_tank_training_oil = 1.0f - 0.2f * n;
        region.unit_move_multiplier = 1.0f - 0.2f * n;
        region.chance_of_flee_failure = 0.6f * n;
    }
}

// Builds up a bonus while the region is free of insurgents, bases and rebel zones after turn 350,
// and drops it to zero on the first turn that is not.
void RegionStep::NoRebelBonuses()
{
    const bool quiet = region.total_rebels() + region.num_rebel_base <= 0 && region.num_zone_rebel_control <= 0
        && region.gameturn() > 350;
    // The fourth power rewards high stability: 0.5 gives just 0.0625. The versus factor n is full
    // from about 0.76, the arcade one from about 0.90.
    const float p4 = std::pow(region.stability_perc, 4.0f);
    if (Versus() && quiet) {
        const float n = std::min(1.0f, 3.0f * p4);
        // The bonus compounds. At n = 1 it goes 0.01, 0.021, 0.0331 over the first three quiet
        // turns.
        region.versus_no_rebel_pr_mod = 0.01f * n + region.versus_no_rebel_pr_mod * (1.0f + 0.1f * n);
    } else {
        region.versus_no_rebel_pr_mod = 0.0f;
    }
    if (Launch().isArcade && quiet) {
        const float n = std::min(1.0f, 1.5f * p4);
        region.arcade_no_rebel_pr_mod = 0.01f * n + region.arcade_no_rebel_pr_mod * (1.0f + 0.1f * n);
    } else {
        region.arcade_no_rebel_pr_mod = 0.0f;
    }
}

void RegionStep::InterestPot()
{
    // A balance of 200 adds 0.9 a turn. A negative balance takes from the pot instead.
    if (Governor(Partner::Banker())) AddToInterestPot(region, 0.0045f * region.dollar_currency);
    // Corruption of 0.5 adds 0.25, which pays one unit about every four turns.
    if (Governor(Partner::Smuggler())) AddToInterestPot(region, region.corruption * region.corruption);
    if (region.warlord_fort) AddToInterestPot(region, 0.03f * static_cast<float>(region.num_forts));
    // Each national soldier adds two percent to the chance, so ten give 0.2. This money skips the
    // pot, and its price in corruption is brought under the ceiling by CorruptionGrowth later in
    // the turn.
    if (region.corrupt_nat_soldiers && region.total_nat_soldiers >= 1
        && rand.Chance(0.02f * static_cast<float>(region.total_nat_soldiers))) {
        region.dollar_currency += 1.0f;
        region.corruption += 0.05f;
    }
    if (Scenario(OfficialScenario::Omnigovernor)) {
        AddToInterestPot(region, 0.003f * region.dollar_currency + region.corruption * region.corruption);
        korvun::engine::Log::Info("Banker interest money - omnibanker {0}", region.dollar_interest_pot);
    }
}

void RegionStep::ScenarioTimers()
{
    const int32_t turn = region.gameturn();
    if (Scenario(OfficialScenario::OilControl) && !Victory() && turn % 6 == 0) region.auth_change_other -= 1.0f;
    if (Scenario(OfficialScenario::Airdrop) && turn == 1 && world.nexusZone != nullptr && Events().forceDecision) {
        Events().forceDecision("starting_drop", *world.nexusZone);
        Events().forceDecision("starting_drop", *world.nexusZone);
    }
    if (Scenario(OfficialScenario::Drought) && !Victory()) {
        // One cycle lasts 144 turns: the first drought starts on turn 72 and ends on turn 143, the
        // next starts on turn 216.
        if (turn % 144 == 72) DroughtChange(true);
        if (turn % 144 == 143) DroughtChange(false);
    }
    if (Scenario(OfficialScenario::Plague) && !Victory()) PlagueSpread();
}

void RegionStep::PlagueSpread()
{
    const int32_t turn = region.gameturn();
    // Zero means the timer has not been set, which puts the first spread on turn 50.
    if (region.next_plague_spread_turn == 0) region.next_plague_spread_turn = 50;
    if (turn < region.next_plague_spread_turn) return;
    region.next_plague_spread_turn = turn + 50;
    korvun::engine::SortedPicker<ZoneController*> picker(rand);
    for (ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        float weight = 0.0f;
        // Each condition outweighs all smaller ones and the roll together: 16 beats 8 + 4 + 2 + 1.
        // The conditions therefore rank the zones strictly, and the roll orders zones that meet
        // the same ones.
        if (zone->core_zone_type != CoreZoneType::Remote) weight += 2.0f;
        if (!z.zone_rebel_control) weight += 4.0f;
        if (!z.has_militairy_hq) weight += 8.0f;
        if (z.genericBuildingsPresent.Get(kPlague)) weight += 16.0f;
        if (z.full_intel && turn < 100) weight += 32.0f;
        picker.Add(zone, weight + rand.RandomFloat(0.0f, 1.0f));
    }
    for (int32_t i = 0; i < region.plague_tokens_to_spawn && picker.Count() > 0; ++i) {
        float probability = 0.0f;
        ZoneController* zone = picker.Pop(probability);
        if (zone == nullptr) break;
        ZoneSimulate& z = *zone->simulation;
        // A protected zone has already been popped and still uses up one pass, so quarantine
        // lowers the number of plagues and does not move them elsewhere.
        if (z.has_field_operative && region.quarantine_started) continue;
        if (Events().spawnPlague) Events().spawnPlague(z);
    }
    // With spreads on turns 50, 100, 150 and 200 the number grows on 100 and 200, so on every
    // second spread. It is raised after the loop and takes effect from the next one.
    if (turn % 100 <= 24) region.plague_tokens_to_spawn += 1;
}

// Switches the four water rules together. The support callback is told -1 under the old rules and
// +1 under the new, so the flags must change between the two calls or the amounts taken out and
// put back would not match the rules in force.
void RegionStep::DroughtChange(bool doDrought)
{
    korvun::engine::Log::Info("Drought will change to {0}", doDrought ? "True" : "False");
    if (Events().soldierSupportChange) Events().soldierSupportChange(-1);
    region.rebels_flee_across_water = doDrought;
    region.rebels_can_attack_across_water = doDrought;
    region.soldiers_support_over_water = doDrought;
    region.all_units_traverse_water = doDrought;
    Events().trigger.Invoke(doDrought ? "start_drought" : "end_drought", nullptr);
    if (Events().soldierSupportChange) Events().soldierSupportChange(+1);
}

// Fills a pot each turn and empties its whole units on payday. With an income of 10, the exile's
// 2, a ratio of 0.5, Normal difficulty and low stability, l becomes 2 + 8 * 0.5 = 6 and s at least
// 4 * 0.4 = 1.6.
void RegionStep::Income()
{
    const float income = region.max_authority_income;
    float l = launch_queries::HasStaff(Launch(), "WealthyExile") ? 0.2f * income : 0.0f;
    if (Governor(Partner::Billionaire())) {
        // On the lowest difficulty 0.8 and the exile's 0.2 just reach the full income, so the
        // remainder filled in below is not negative.
        static constexpr std::array<float, 4> kBillionaire { 0.8f, 0.5f, 0.3f, 0.0f };
        l += income * kBillionaire[static_cast<size_t>(Difficulty())];
    }
    // The lowest authority so far counts as much as the present one, so an old slump keeps costing
    // money: 60 now, 20 at the lowest and a maximum of 80 give 0.5.
    const float r = region.max_authority != 0.0f
        ? std::clamp(((region.authority() + region.lowest_authority) / 2.0f) / region.max_authority, 0.0f, 1.0f)
        : 0.0f;
    l = l + (income - l) * r;
    float s = 0.5f * region.stability_tax_mod * region.stability_perc;
    if (Difficulty() == Difficulty::Casual) s = std::max(s, (income - l) * 0.6f);
    if (Difficulty() == Difficulty::Normal) s = std::max(s, (income - l) * 0.4f);

    const int32_t turn = region.gameturn();
    // A deadline of zero means there is none; from the deadline on, no income enters the pot.
    float o = (region.budget_deadline != 0 && turn >= region.budget_deadline) ? 0.0f : 1.0f;
    // The field holds the last turn of the golden age, not a length. Through that turn income is
    // 1.5 times as high, and afterwards it stays at a quarter.
    if (region.golden_age_turns >= 1) o *= turn <= region.golden_age_turns ? 1.5f : 0.25f;
    region.pot_turn_increase = o * (s + l + region.base_pot_turn_increase);
    region.dollar_currency_pot += region.pot_turn_increase;

    // Only whole units are paid; the fraction stays in the pot for the next payday.
    float g = std::floor(region.dollar_currency_pot);
    bool payday = false;
    if (Scenario(OfficialScenario::Omnigovernor) || Governor(Partner::Economist())) {
        // These two are paid once a year, at a cost in corruption, where others are paid once a
        // month.
        payday = Simulator::weekOfYear() == 0;
        if (payday) {
            region.corruption += 0.03f;
            // What is held back here is not lost: the pot is reduced only by what is paid, so it
            // counts towards the next payday.
            if (Difficulty() >= Difficulty::Brutal) g = std::max(g - static_cast<float>(rand.RandomInt(0, 6)), 0.0f);
        }
    } else {
        payday = Simulator::weekOfMonth() == 0;
        if (payday && Difficulty() >= Difficulty::Brutal)
            g = std::max(g - static_cast<float>(rand.RandomInt(0, 3)), 0.0f);
    }
    if (!payday) return;
    const float v = region.random_budget_variance;
    // Negative rolls become zero, so the variance only ever adds: a variance of 3 gives up to 6,
    // and nothing about half the time.
    if (v > 0.0f) g += std::max(0.0f, rand.RandomFloat(-2.0f * v, 2.0f * v));
    float paid = std::max(g, 0.0f);
    // A payday pays at least one unit unless income has been stopped. The pot may fall below zero
    // for it, and later income fills the gap.
    if (paid < 1.0f && o > 0.0f) paid += 1.0f;
    region.dollar_currency_pot -= paid;
    // The multiplier changes what arrives and not what leaves the pot.
    region.dollar_currency += region.budget_multiplier * paid;
}

void RegionStep::SoftCap()
{
    const float cap = region.dollar_softcap;
    if (cap <= 0.0f || region.dollar_currency <= cap) return;
    const float before = region.dollar_currency;
    // Only the part above the cap shrinks, by up to 4 percent: 150 with a cap of 100 falls to 148
    // at worst. A cap of zero or less turns the rule off.
    region.dollar_currency = cap + (region.dollar_currency - cap) * rand.RandomFloat(0.96f, 1.0f);
    Events().statistic.Invoke("money_lost_to_accountants", before - region.dollar_currency);
}

void RegionStep::PeaceContact()
{
    if (region.contact_timer > 0.0f && region.insurgency_started) {
        // NegotiationSpeed runs later, so this is last turn's speed. A speed of 0.3 takes off 4,
        // and a negative speed still takes off 1.
        region.contact_timer -= std::max(0.0f, 10.0f * region.new_negotiation_speed) + 1.0f;
    }
    if (region.cheat_peace) region.contact_timer = 0.5f * region.contact_timer - 1.0f;
}

void RegionStep::Counters()
{
    region.convoy_turns_since_last_deployment += 1;
    region.lip_turns_since_last_repaired += 1;
    if (region.lip_started) region.convoy_turns_since_last_decision += 1;
    if (region.convoy_delay_count > 0) region.convoy_delay_count -= 1;
    // Without the callback no project counts as waiting for a convoy.
    region.lip_num_needing_convoy = Events().projectsNeedingConvoy ? Events().projectsNeedingConvoy() : 0;
    if (region.convoy_truck_destroyed_window > 0) region.convoy_truck_destroyed_window -= 1;
    if (region.taliban_contact_delay > 0) region.taliban_contact_delay -= 1;
    if (region.embassy_evacuation_1) {
        static constexpr std::array<float, 4> kEvacuation { 1.2f, 1.0f, 0.8f, 0.7f };
        const float e = kEvacuation[static_cast<size_t>(Difficulty())];
        // At a factor of 1 the timer fills in 125 turns, or in about 84 once the second stage adds
        // its half.
        region.embassy_evacuation_timer += 0.008f * e;
        if (region.embassy_evacuation_2) region.embassy_evacuation_timer += 0.004f * e;
        region.embassy_evacuation_timer = std::clamp(region.embassy_evacuation_timer, 0.0f, 1.0f);
    }
    if (region.stability_clampdown > 0) {
        region.stability_clampdown -= 1;
        korvun::engine::Log::Debug("Stability Countdown {0}", region.stability_clampdown);
    }
    region.rebel_kill_cooldown = std::max(0, region.rebel_kill_cooldown - 1);
}

// Recounts everything from the zones, so it must run before RebelPotential and RebelsNeeded, which
// subtract these insurgent counts from the total strength.
void RegionStep::PopulationTotals()
{
    // The sums are kept here and stored once: added into the region's state zone by zone, each would be read back
    // after every store, since the compiler cannot tell the zones' numbers from the region's. They add in zone order.
    int32_t gov = 0;
    int32_t neutral = 0;
    int32_t hostile = 0;
    int32_t dead = 0;
    int32_t insurgents = 0;
    int32_t hiding = 0;
    auto& gov_by_type = region.total_gov_supporters_by_zone_type;
    auto& hostile_by_type = region.total_hostile_supporters_by_zone_type;
    std::fill(gov_by_type.begin(), gov_by_type.end(), 0);
    std::fill(hostile_by_type.begin(), hostile_by_type.end(), 0);
    for (const ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        gov += z.gov_supporter.persons;
        neutral += z.neutral_supporter.persons;
        hostile += z.hostile_supporter.persons;
        dead += z.dead_population.persons;
        insurgents += z.rebel_rebel;
        hiding += z.rebel_rebel_hiding;
        const auto type = static_cast<size_t>(zone->core_zone_type);
        // A zone type beyond the table is left out of the split by type but still counts in the
        // region's totals.
        if (type < gov_by_type.size()) gov_by_type[type] += z.gov_supporter.persons;
        if (type < hostile_by_type.size()) hostile_by_type[type] += z.hostile_supporter.persons;
    }
    region.gov_supporter = gov;
    region.neutral_supporter = neutral;
    region.hostile_supporter = hostile;
    region.dead_population = dead;
    region.rebel_rebel = insurgents;
    region.rebel_rebel_hiding = hiding;
    // Insurgents on the move belong to no zone, so they come from the dot system, and are zero
    // when there is none.
    region.rebel_rebel_traveling
        = world.dotsystem != nullptr ? world.dotsystem->CountTravelingPopulation(DotSystem::rebel_pop) : 0;
    // The dead and the hiding insurgents are left out. With 60 for the government, 25 neutral, 10
    // hostile and 5 insurgents the shares are 0.6 and 0.1.
    const int32_t living = gov + neutral + hostile + insurgents;
    region.gov_supporter_perc = living > 0 ? static_cast<float>(gov) / static_cast<float>(living) : 0.0f;
    region.hostile_supporter_perc = living > 0 ? static_cast<float>(hostile) / static_cast<float>(living) : 0.0f;
}

// Gathers in one pass what the later parts need from the zones, and leaves two sums in members for
// RebelsNeeded and Stability.
void RegionStep::ZoneSurvey()
{
    if (region.invasion_shock > 0) region.invasion_shock -= 1;

    // As in the totals above, the sums are kept here and stored once, each added in zone order from the value it
    // always began with (the pending changes carry on from the region's own).
    int32_t gov_control = 0;
    int32_t rebel_control = 0;
    int32_t contesting = 0;
    int32_t secure_gov_supporters = 0;
    float secure_zones = 0.0f;
    float secure_population = 0.0f;
    float rebel_zone_population = 0.0f;
    float contested_population = 0.0f;
    float territory_adjacent = 0.0f;
    float territory_adjacent_population = 0.0f;
    float max_territory = 0.0f;
    int32_t rebel_bases = 0;
    float gov_support = 0.0f;
    int32_t rebel_zones = 0;
    float rebel_activity = region.stab_change_rebel_activity;
    float zone_takeover = region.stab_change_zone_takeover;
    float terror_attack = region.stab_change_terror_attack;
    float pop_support = region.auth_change_afgan;
    int32_t spawnable = 0;
    float fighting = 0.0f;
    float intel_sum = 0.0f;
    float rebels_sum = 0.0f;
    float stabilities = 0.0f;
    const bool insurgency_started = region.insurgency_started;
    const bool eruption_enabled = region.eruption_enabled;
    const bool election_near = region.election_count_down <= 24;
    for (ZoneController* zone : world.zones) {
        ZoneSimulate& z = *zone->simulation;
        const bool soldiers = z.num_soldiers() > 0;
        const bool insurgents = z.total_rebels() > 0;
        if (insurgency_started && !z.zone_gov_control && !soldiers) ++spawnable;
        if (insurgents && !soldiers) rebel_zones += 1;
        if (z.has_rebel_base) rebel_bases += 1;
        gov_support += z.gov_support_perc;
        if (z.zone_gov_control) gov_control += 1;
        float stability = z.stability;
        if (eruption_enabled && z.eruption_zone_active) {
            gov_control += 1;
            stability = 1.0f;
        }
        // The three cases exclude each other: a rebel-held zone is not also contested, and only a
        // zone without insurgents, soldiers or a fort can count as adjacent to rebel territory.
        if (z.zone_rebel_control) {
            rebel_control += 1;
            rebel_zone_population += z.total_zone_pop;
        } else if (insurgents) {
            contesting += 1;
            contested_population += z.total_zone_pop;
        } else if (z.neighbour_rebels_territory_count > 0.0f && !soldiers && !z.has_fort()) {
            territory_adjacent += 1;
            territory_adjacent_population += z.total_zone_pop;
        }
        if (election_near) {
            // Near an election a zone with insurgents counts only if soldiers or a fort are there
            // and the fight stands above 0.4. It counts by its security: 0.5 with 1000 people adds
            // 500.
            if (!insurgents || ((soldiers || z.has_fort()) && z.fight_progress > 0.4f)) {
                secure_zones += z.security_level_perc;
                secure_population += z.security_level_perc * z.total_zone_pop;
                secure_gov_supporters += static_cast<int32_t>(std::trunc(z.gov_supporter * z.security_level_perc));
            }
        }
        // TerritoryClusters runs later in the turn, so these group sizes are from its previous
        // run.
        max_territory = std::max(max_territory, static_cast<float>(z.rebel_territory));
        // A fight under half way counts double its progress, so 0.2 gives 0.4; other zones with
        // soldiers count 1.
        if (soldiers) fighting += (z.fight_active && z.fight_progress < 0.5f) ? 2.0f * z.fight_progress : 1.0f;
        rebel_activity += z.stab_change_rebel_activity;
        zone_takeover += z.stab_change_zone_takeover;
        terror_attack += z.stab_change_terror_attack;
        pop_support += z.stab_change_pop_support;
        // Cleared once added, so that no change is counted again next turn.
        z.stab_change_rebel_activity = 0.0f;
        z.stab_change_zone_takeover = 0.0f;
        z.stab_change_terror_attack = 0.0f;
        z.stab_change_pop_support = 0.0f;
        rebels_sum += static_cast<float>(z.initial_rebels);
        stabilities += stability;
        intel_sum += z.adjusted_intel;
    }
    region.num_zone_gov_control = gov_control;
    region.num_zone_rebel_control = rebel_control;
    region.num_zone_rebels_contesting = contesting;
    region.secure_gov_supporter_pop = secure_gov_supporters;
    region.election_secure_zone = secure_zones;
    region.election_secure_zone_population = secure_population;
    region.population_in_rebel_zone = rebel_zone_population;
    region.population_in_rebel_contested_zone = contested_population;
    region.num_zone_rebel_territory_adjacent = territory_adjacent;
    region.num_zone_rebel_territory_adjacent_population = territory_adjacent_population;
    region.max_rebel_territory = max_territory;
    region.num_rebel_base = rebel_bases;
    region.rebel_total_zones = rebel_zones;
    region.stab_change_rebel_activity = rebel_activity;
    region.stab_change_zone_takeover = zone_takeover;
    region.stab_change_terror_attack = terror_attack;
    region.auth_change_afgan = pop_support;
    initial_rebels_sum = rebels_sum;
    stability_sum = stabilities;
    // Without soldiers the value is 1, which leaves its use in NegotiationSpeed unscaled.
    region.coop_fight_progress_mod
        = region.total_soldiers > 0 ? fighting / static_cast<float>(region.total_soldiers) : 1.0f;
    region.intel = PerZone(intel_sum);
    // The cube makes small bonuses count: an average of 0.1 gives 1.331.
    region.intel_bonus_mod = std::pow(1.0f + PerZone(region.new_intel_bonus), 3.0f);
    region.rebels_can_spawn = spawnable > 0;
    region.average_zone_gov_supporter_perc = PerZone(gov_support);
    // The countdown stops at 1 here.
    if (region.election_count_down > 1) region.election_count_down -= 1;
    if (region.diplomacy_timer > 0 && Difficulty() != Difficulty::Casual) region.diplomacy_timer -= 1;
    if (region.diplomacy_team) region.diplomacy_points += 0.01f;
}

void RegionStep::OneOffSwitches()
{
    if (region.reset_expectations) {
        // Gives back 60 percent of the reputation lost so far: -10 becomes a pending +6.
        // ReputationAccounts books it in the same turn, scaled by its own modifier.
        if (region.no_progress_auth < 0.0f) region.auth_change_no_progress += -0.6f * region.no_progress_auth;
        if (region.turns_since_zone_stabilised > 0.0f) region.turns_since_zone_stabilised *= 0.3f;
        region.reset_expectations = false;
    }
    if (region.martial_law_activated) {
        region.martial_law_activated = false;
        // Adds what is missing to 16, so an authority of 10 gets a pending 6.
        if (region.authority() < 16.0f) region.auth_change_other += 16.0f - region.authority();
        region.turns_since_zone_stabilised *= 0.35f;
    }
}

void RegionStep::MonthlyLossDebtAndPressure()
{
    const int32_t turn = region.gameturn();
    if (turn % 6 == 0) region.auth_change_other -= region.auth_loss_each_month;
    if (region.dollar_currency > 0.0f) {
        region.negative_currency_count = 0.0f;
    } else {
        const float debt = std::fabs(region.dollar_currency);
        // Debt hurts more the longer it lasts: a debt of 20 raises the count by 3 a turn, up to
        // 100. A balance of exactly zero raises it too, but costs nothing yet.
        region.negative_currency_count = std::min(100.0f, region.negative_currency_count + 1.0f + 0.1f * debt);
        // A debt of 100 costs about 0.1 for each point of the count, so about 5 a turn at a count
        // of 50.
        region.auth_change_other -= 0.000004f * std::pow(debt, 2.2f) * region.negative_currency_count;
    }
    if (region.military_requested) region.turns_since_military_deployed += 1;

    if (static_cast<float>(turn) <= region.delay_to_lack_stability) return;
    // The balance point is an average stability of 0.8. Below it the counter grows, by 0.5 a turn
    // at 0.4, and above it the counter falls.
    const float progress = 1.0f - 1.25f * region.average_zone_stability_progress;
    region.turns_since_zone_stabilised += progress;
    // Must come before the power below, which is not a number for a negative base.
    if (region.turns_since_zone_stabilised <= 0.0f) return;
    // A counter of 100 gives about -0.33.
    const float raw = -0.000021f * std::pow(region.turns_since_zone_stabilised, 2.1f);
    float q = 0.0f;
    if (Launch().isChallengeCampaign() || Multiplayer()) {
        static constexpr std::array<float, 3> kT3 { 3.0f, 1.5f, 1.0f };
        float m = 0.0f;
        float d = 0.0f;
        float h = 0.0f;
        // The table has three entries, so MegaBrutal is brought down to the last one to keep the
        // index in range.
        const float launch_d = kT3[static_cast<size_t>(std::min(Difficulty(), Difficulty::Brutal))];
        if (Launch().isChallenge()) {
            d = launch_d;
            m = 1.0f;
        }
        if (Multiplayer()) {
            d = launch_d;
            m = 1.0f;
        }
        const float h_scaled
            = Difficulty() <= Difficulty::Normal ? h : (Difficulty() == Difficulty::Brutal ? 0.5f * h : 0.25f * h);
        const float k = std::max(0.5f, 0.01f * m * d + 0.01f * h_scaled);
        q = raw * k * progress;
    } else {
        q = raw * progress;
        // Only losses are softened. Above the balance point progress is negative and q positive,
        // and that gain passes unchanged.
        if (q < 0.0f) {
            const float floor_r = region.authFloor * region.starting_authority;
            const float band_top = 3.0f * floor_r;
            float m = std::fabs(q);
            const float authority = region.authority();
            if (band_top > 0.0f && authority < band_top) {
                // The loss fades as authority nears the floor: with a floor of 10 the band ends at
                // 30, and an authority of 20 takes half the loss.
                m *= std::max(0.0f, (authority - floor_r) / (band_top - floor_r));
            }
            // Whatever is left may not carry authority under the floor: at 10.2 with a floor of 10
            // at most 0.2 is lost. A floor of zero switches off both limits.
            if (floor_r > 0.0f) m = std::min(m, std::max(0.0f, authority - floor_r));
            q = -m;
        }
    }
    region.auth_change_no_progress += q;
}

// Moves the pending changes into running totals and then clears them, so each is booked once.
void RegionStep::ReputationAccounts()
{
    // Gains and losses go to separate totals, which are added together again below.
    if (region.auth_change_other > 0.0f)
        region.total_other += region.auth_change_other;
    else
        region.total_other_negative += region.auth_change_other;
    if (region.auth_change_opium > 0.0f)
        region.total_opium += region.auth_change_opium;
    else
        region.total_opium_negative += region.auth_change_opium;
    region.total_afghan += region.auth_change_afgan;
    region.total_zone_takeover += region.stab_change_zone_takeover;
    region.total_terror_attack += region.stab_change_terror_attack;
    region.total_rebel_activity += region.stab_change_rebel_activity;
    region.total_maintenance += region.auth_change_maintenance;
    region.total_corruption_authority += region.auth_change_corruption;
    region.auth_change_corruption -= std::pow(region.corruption, 3.7f + region.auth_loss_corruption_mod);
    region.total_corruption_authority += region.auth_change_corruption;
    // When this loss is switched off the pending amount is still cleared below, so it does not
    // pile up for later.
    if (!region.no_stability_auth_loss) {
        region.no_progress_auth += region.auth_change_no_progress
            * (Multiplayer() ? region.coop_no_progress_auth_mod : region.no_progress_auth_mod);
    }
    region.stab_change_zone_takeover = 0.0f;
    region.stab_change_terror_attack = 0.0f;
    region.stab_change_rebel_activity = 0.0f;
    region.auth_change_no_progress = 0.0f;
    region.auth_change_maintenance = 0.0f;
    region.auth_change_other = 0.0f;
    region.auth_change_opium = 0.0f;
    region.auth_change_afgan = 0.0f;
    region.auth_change_corruption = 0.0f;
    region.int_support_authority = region.total_maintenance + region.total_other + region.total_other_negative
        + region.total_opium + region.total_opium_negative;
    region.rebel_activity_authority
        = (region.total_zone_takeover + region.total_terror_attack + region.total_rebel_activity)
        * (Multiplayer() ? region.coop_rebel_auth_mod : 1.0f);
    region.total_afghan_support = region.total_afghan;
    // The maximum can only rise, and not through an authority above the starting one: 70 with a
    // start of 60 raises 55 to 60. Income divides by it next turn.
    region.max_authority = std::max(region.max_authority, std::min(region.authority(), region.starting_authority));
}

} // namespace korvun::game
