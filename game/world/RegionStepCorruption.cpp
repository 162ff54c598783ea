/*
 * Settles opium, corruption, insurgent numbers and peace for one turn, almost wholly by reading
 * and rewriting fields of the shared region state. Its order carries data: insurgents still needed
 * are worked out first, then reduced by the graveyard, then placed, and the negotiation speed
 * passes its result through a member to the points. Stability shares are renewed partway, so the
 * opium and mutation parts use the earlier share and the insurgent parts the new one. The two zone
 * sums it needs, initial insurgents and stability, must already have been gathered by ZoneSurvey.
 */
#include "game/world/RegionStep.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneRoadNetworkClusters.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/SortedPicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace korvun::game {

namespace {
constexpr int32_t kControlPoint = 13;

} // namespace

// Starts at most one new field per call, once the turns waited outgrow a delay that rises with
// stability and falls with each destroyed field.
void RegionStep::OpiumFields()
{
    if (!region.opium_enabled) return;
    region.opium_total_production = 0.0f;
    for (const ZoneController* zone : world.zones) {
        const float production = zone->simulation->opium_production;
        // Squaring favours concentration: one zone producing 2 counts 4, while two zones producing
        // 1 each count 2 together. NegotiationSpeed reads the same total later in the turn.
        region.opium_total_production += production * production;
    }
    region.opium_rebel_combat_mod = 1.0f + 0.1f * region.opium_total_production;
    if (region.insurgency_started) region.opium_turns_since_field += 1;

    // At stability 0.5, a modifier of 1 and four destroyed fields the delay is 1.5 * 45 * 0.8 = 54
    // turns. Sixteen destroyed fields reach the lower bound of 0.2.
    float delay = (region.stability_perc + 1.0f) * region.opium_field_spawn_delay_mod * 45.0f
        * std::clamp(1.0f - 0.05f * static_cast<float>(region.opium_fields_destroyed), 0.2f, 1.0f);
    if (Difficulty() == Difficulty::Casual && region.opium_num_fields >= 2) delay *= 2.0f;
    // The roll stretches the wait by 0.8 to 1.2, so a delay of 54 can be beaten from turn 46 of
    // the wait and is surely beaten by turn 68.
    if (rand.RandomFloat(0.8f, 1.2f) * static_cast<float>(region.opium_turns_since_field) <= delay) return;
    // Reset before the zones are looked at, so a turn on which no zone qualifies still costs a
    // whole new wait.
    region.opium_turns_since_field = 0;

    korvun::engine::SortedPicker<ZoneController*> picker(rand);
    for (ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        if (z.has_opium || z.opium_warlord_shutdown) continue;
        if (region.opium_start && z.stability >= 1.0f) continue;
        if (z.num_soldiers() > 0) continue;
        const bool rural = zone->core_zone_type == CoreZoneType::Rural;
        // Zones that are not rural qualify on MegaBrutal alone, and even there get a tenth of the
        // weight.
        if (!rural && Difficulty() != Difficulty::MegaBrutal) continue;
        if (z.opium_turns_since_last_had_field < (region.opium_compensation ? 45 : 30)) continue;
        if (region.opium_start && z.turns_since_gov_control < 35) continue;
        bool opium_next_door = false;
        for (const Neighbour& link : zone->neighbours) {
            if (link.Zone() != nullptr && link.Zone()->simulation->has_opium) opium_next_door = true;
        }
        // A rural riverside zone with stability 0.2, reach 0.5 and an opium neighbour weighs 0.8 *
        // 0.5 * 2 * 1.2 = 0.96; without river and neighbour it weighs 0.4.
        const float weight = (1.0f - z.stability) * (1.0f - z.gov_reach) * (rural ? 1.0f : 0.1f)
            * (opium_next_door ? 2.0f : 1.0f) * (zone->is_by_river ? 1.2f : 1.0f);
        picker.Add(zone, weight);
    }
    if (picker.Count() == 0) return;
    ZoneController* chosen = picker.PopFromTop(3);
    if (chosen == nullptr) return;
    if (Events().spawnToken) Events().spawnToken("prefabs/tokens/OpiumField", *chosen->simulation);
    korvun::engine::Log::Info("Spawned opium field in {0}", chosen->ident());
}

// Acts in the Genie scenario on turn 0 and each hundredth turn after it, spawning one depot at
// most. Turn 0 and the later turns pick their zones by different rules.
void RegionStep::LampDepots()
{
    const int32_t turn = region.gameturn();
    if (!Scenario(OfficialScenario::Genie) || turn % 100 != 0) return;
    korvun::engine::SortedPicker<ZoneController*> picker(rand);
    for (ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        const float steps = static_cast<float>(world.StepsToHeadquarters(*zone));
        if (turn == 0) {
            if (z.full_intel) continue;
            // Nearness decides: three steps from headquarters gives 7 to 8, four steps 6 to 7, so
            // the roll just orders zones at equal distance.
            picker.Add(zone, rand.RandomFloat(0.0f, 1.0f) + (10.0f - steps));
            continue;
        }
        // Without the callback a zone counts as having no depot.
        const bool depot = Events().hasLampDepot && Events().hasLampDepot(z);
        if (zone->core_zone_type != CoreZoneType::Remote || depot || z.has_militairy_hq) continue;
        // Unknown zones up to three steps away share the top value of 17, and each further step
        // costs 1. Rebel control makes up for one step, so a rebel-held zone five steps out gets
        // 16 plus the roll.
        float u = z.full_intel ? 0.0f : 20.0f - std::max(steps, 3.0f);
        if (z.zone_rebel_control) u += 1.0f;
        picker.Add(zone, u + rand.RandomFloat(0.0f, 1.0f));
    }
    if (picker.Count() == 0) {
        korvun::engine::Log::Info("No suitable gene lamp zones found. Not spawning lamp depot.");
        return;
    }
    float probability = 0.0f;
    ZoneController* chosen = picker.Pick(probability);
    if (chosen != nullptr && Events().spawnToken) Events().spawnToken("prefabs/tokens/LampDepot", *chosen->simulation);
}

// Fades the impact by 5 percent a turn, but by no more than 0.1: an impact of 1 loses 0.05 and an
// impact of 10 loses 0.1. The cap takes over at 2.
void RegionStep::AidBuilders()
{
    region.dev_aid_builder_impact
        = std::max(region.dev_aid_builder_impact - std::min(0.05f * region.dev_aid_builder_impact, 0.1f), 0.0f);
}

void RegionStep::CorruptionGrowth()
{
    region.corruption
        = std::clamp(region.corruption * rand.RandomFloat(0.975f, 1.03f * region.corruption_growth_difficulty_mod),
            0.0f, region.corruption_max);
    // Closes at most 0.7 percent of the gap to the ceiling, so a gap of 0.5 adds up to 0.0035. The
    // minimum step lets corruption leave zero, where the multiplication above would hold it for
    // good; the clamp below removes the step again at the ceiling.
    region.corruption
        += std::max(rand.RandomFloat(0.0f, 1.0f) * 0.007f * (region.corruption_max - region.corruption), 0.0001f);
    region.corruption = std::clamp(region.corruption, 0.0f, region.corruption_max);
}

// Lowers the ceiling and not the current corruption, which follows when CorruptionGrowth next
// clamps to the ceiling.
void RegionStep::AntiCorruptionTeams()
{
    const float n = region.num_anti_corrupt_team;
    if (region.corruption_reduction_perc <= 0.0f || n <= 0.0f) return;
    const float c10 = region.corruption / 0.1f;
    // Each team works on a slice of 0.1. With five teams and corruption 0.35 there are 3.5 slices,
    // so four teams are used and one is idle.
    const auto used = static_cast<int32_t>(std::ceil(std::min(n, c10)));
    float reduction = 0.0f;
    if (used >= 1) {
        // The effect per slice grows with the number of teams: five teams at 0.1 with a modifier
        // of 1 give 0.1 * 3.5 / 5 = 0.07. Dividing by n relies on the test for zero teams above.
        float e = region.corruption_reduction_perc * (1.0f + n * n * 0.1f * region.corrupt_manage_mod) / n;
        const float idle = static_cast<float>(std::max(0, static_cast<int32_t>(std::trunc(n)) - used));
        // An idle team adds half the effect again, so one idle team turns 0.07 into 0.105.
        e += 0.5f * idle * e;
        float ceiling = region.corruption_max;
        for (int32_t i = 0; i < used; ++i) {
            // The last slice shrinks to what is left of the ceiling, so surplus teams gain
            // nothing. Four full slices at 0.105 take 0.042 off it.
            const float slice = std::min(ceiling, 0.1f);
            reduction += e * slice;
            ceiling -= slice;
        }
    }
    // Help is wanted when corruption, counted in tenths, is over twice the teams in use: 0.7 with
    // three teams gives 3.5 against 3. The flag is raised here but not lowered.
    if (c10 * 0.5f > static_cast<float>(used)) region.corr_team_need_help = true;
    region.corruption_max -= reduction;
}

void RegionStep::CorruptionEffects()
{
    // Taken before the crackdown and the cheat below, so perception still feels this turn's full
    // corruption.
    region.corruption_impact_gov_perception = region.corruption * region.corruption * region.corruption_impact_mod;
    // Clearing the flag makes the cut happen once: 0.5 drops to 0.15.
    if (region.temp_corruption_crackdown) {
        region.corruption *= 0.3f;
        region.temp_corruption_crackdown = false;
    }
    if (launch_queries::HasCheat(Launch(), CheatOrdinal::No_corr_or_inflat) || region.disable_corruption) {
        region.ngo_charity_corruption_mod = 0.0f;
        region.corruption = 0.0f;
        // The ceiling has to go to zero as well, or CorruptionGrowth would lift corruption again
        // next turn.
        region.corruption_max = 0.0f;
    }
}

// Rebuilds both values from their bases, so a change made to them elsewhere lasts only until the
// next call. A largest rebel group of four zones adds 0.4 to the hostile side.
void RegionStep::Perceptions()
{
    region.gov_perception = region.gov_perception_max;
    region.hostile_perception = region.hostile_perception_max + 0.1f * static_cast<float>(region.max_rebel_territory);
}

void RegionStep::CivilianMutation()
{
    if (region.civilian_mutation <= 0.0f) return;
    const float k = static_cast<float>(rand.RandomInt(0, 6));
    const float q = region.num_zones > 0 ? static_cast<float>(region.num_zone_rebel_control / region.num_zones) : 0.0f;
    region.civilian_mutation_counter = std::max(0.0f,
        region.civilian_mutation_counter + region.civilian_mutation * k * (1.0f - region.stability_perc) * (1.0f - q));
}

// Turns the survey's counts into shares, so ZoneSurvey must have run this turn. Six controlled
// zones of eight give a share of 0.75.
void RegionStep::Stability()
{
    region.stability_perc = PerZone(static_cast<float>(region.num_zone_gov_control));
    // A clampdown freezes the published figure while the share keeps moving. Counters lowers the
    // clampdown before this test, so a value of 3 holds the figure for two turns.
    if (region.stability_clampdown <= 0) region._stability = 100.0f * region.stability_perc;
    region.average_zone_stability_progress = PerZone(stability_sum);
}

// Raises the insurgents' limits by small steps: fifty turns add 0.8 to 1.5 of foreign strength,
// and one more base is allowed after about 250 turns, or 167 on MegaBrutal.
void RegionStep::RebelStrengthGrowth()
{
    if (!region.insurgency_started) return;
    region.rebel_max_strength_foreign += rand.RandomFloat(0.016f, 0.03f);
    region.max_num_rebel_base += Difficulty() == Difficulty::MegaBrutal ? 0.006f : 0.004f;
}

// Uses the insurgent counts that PopulationTotals stored this turn. NegotiationSpeed weighs the
// result when government support is low.
void RegionStep::RebelPotential()
{
    region.total_rebels_potential = static_cast<float>(region.rebel_max_strength_total() - region.rebel_rebel_hiding
        - region.rebel_rebel - region.rebel_rebel_traveling);
    if (region.gameturn() >= 1301) region.kill_player = true;
}

// Counts the insurgents short of full strength: 20, less 3 hiding, 8 active, 2 travelling and 1
// initial, leaves 6. The result can be negative, which later parts must accept.
void RegionStep::RebelsNeeded()
{
    const float strength = static_cast<float>(region.rebel_max_strength_total());
    region.rebels_needed = static_cast<int32_t>(
        std::trunc(strength - static_cast<float>(region.rebel_rebel_hiding) - static_cast<float>(region.rebel_rebel)
            - static_cast<float>(region.rebel_rebel_traveling) - initial_rebels_sum));
    if (!Governor(Partner::Billionaire())) return;
    if (region.stability_perc > 0.75f) {
        const float over = region.stability_perc - 0.75f;
        // At full stability this is 0.25 * 0.25 * 8 = 0.5, so half the total strength is taken off
        // the need, though never below zero.
        region.rebels_needed
            = std::max(0, region.rebels_needed - static_cast<int32_t>(std::trunc(over * over * 8.0f * strength)));
    }
    if (region.gameturn() % 2 == 0) {
        // The timer is a row of bits moved down one place every second turn, and a bit fires as it
        // leaves position 1. A value of 8 fires on the third such turn; 10 fires on the first and
        // the third, so several bribes can be pending.
        const uint32_t before = region.bribe_timer;
        region.bribe_timer = before >> 1;
        if ((before & 2u) != 0) {
            korvun::engine::Log::Info("bribe_timer elapsed");
            region.rebel_max_strength_local += 1.0f;
        }
    }
}

// Holds back replacements: each whole unit in the graveyard lowers the need by one, and a steady
// drain frees them again.
void RegionStep::Graveyard()
{
    float drain = 0.0f;
    if (Versus()) {
        // At speed 1, strength 20 and three bases the drain is 0.06 * 1.2 = 0.072 a turn.
        drain = region.versus_rebel_graveyard_speed
            * std::max(0.003f * static_cast<float>(region.rebel_max_strength_total()), 0.04f)
            * std::max(1.0f + 0.1f * static_cast<float>(region.num_rebel_base - 1), 1.0f);
        // NegotiationSpeed runs later in the turn, so this is the value it left last time. An
        // export of 0.2 halves the drain.
        if (region.temp_negotiation_mod_export > 0.0f) drain /= 5.0f * region.temp_negotiation_mod_export + 1.0f;
        if (region.rebel_graveyard > static_cast<float>(region.rebels_needed - 4)) drain *= 4.0f;
    } else {
        if (!Launch().isArcade && !region.enable_rebel_graveyard) region.rebel_graveyard = 0.0f;
        drain = 0.1f * region.rebel_graveyard_speed_multi;
    }
    // A region that needs no more insurgents keeps an empty graveyard.
    region.rebel_graveyard
        = std::clamp(region.rebel_graveyard - drain, 0.0f, std::max(static_cast<float>(region.rebels_needed), 0.0f));
    // A graveyard of 2.7 holds back two. The clamp above keeps it within the need, so this cannot
    // push a positive need below zero.
    region.rebels_needed -= static_cast<int32_t>(std::floor(region.rebel_graveyard));
    if (Victory()) region.rebels_needed = 0;
}

// Works in two modes: a waiting queue is placed in batches without a roll, while otherwise one
// insurgent may return by chance.
void RegionStep::RebelRespawn()
{
    if (Versus()) return;
    const int32_t waiting = region.auto_spawn_rebels;
    if (waiting <= 0) {
        if (region.rebels_needed < 2) return;
        const int32_t strength = std::max(region.rebel_max_strength_total(), 1);
        const float q = static_cast<float>(
            (region.total_rebels() + static_cast<int32_t>(std::floor(region.rebel_graveyard))) / strength);
        const bool roll = rand.Chance(0.04f * std::pow(1.0f - q, 1.8f));
        if (!roll || !region.insurgency_started || Victory()) return;
    }

    korvun::engine::RandomPicker<ZoneController*> picker(rand);
    for (ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        float w = 0.0f;
        if (z.zone_rebel_control && z.rebel_rebel > 0) {
            w = z.current_taliban_bias() + 0.5f;
        } else if (waiting > 0) {
            // With a queue waiting, zones without a rebel foothold enter at a tiny weight, 0.0013
            // for three rebel neighbours, so the batch can still land when no rebel zone is open.
            w = z.neighbours_with_rebels < 1 ? 0.0001f : static_cast<float>(z.neighbours_with_rebels + 10) * 0.0001f;
        }
        const bool barred = z.num_soldiers() > 0 || z.has_fort() || z.rebel_spawn_block || z.zone_gov_control;
        const float weight = barred ? 0.0f : (1.0f - 2.0f * z.gov_support_perc) * w;
        // Support above one half turns the weight negative and drops the zone. The finite test is
        // separate because NaN fails the comparison with zero.
        if (weight < 0.0f || !std::isfinite(weight)) continue;
        picker.Add(zone, weight);
    }
    if (picker.Count() == 0) return;
    ZoneController* chosen = picker.Pick();
    if (chosen == nullptr) return;
    ZoneSimulate& z = *chosen->simulation;
    if (waiting <= 0) {
        const int32_t n = std::min(region.rebels_needed, 1);
        region.total_reb_control_respawn_count += n;
        z.r2rr += static_cast<float>(n);
    } else {
        const int32_t k = rand.RandomInt(2, 6);
        // The queue is worked off over several turns: 10 waiting and a batch of 4 leave 6, and the
        // last batch takes just what remains.
        const int32_t s = std::min(waiting, k);
        z.local_autospawn += s;
        region.auto_spawn_rebels = waiting - s;
    }
}

void RegionStep::RebelRemoval()
{
    if (!region.rebel_removal) return;
    region.rebel_removal = false;
    for (ZoneController* zone : world.zones) {
        ZoneSimulate& z = *zone->simulation;
        if (z.total_rebels() == 1) {
            // Half of one rounds to zero under the default rounding mode, so a lone insurgent gets
            // an even chance instead.
            if (rand.Chance(0.5f)) z.r2rr -= 1.0f;
        } else {
            // Halves round to the even number: five insurgents lose 2, seven lose 4.
            z.r2rr -= std::nearbyint(static_cast<float>(z.total_rebels()) / 2.0f);
        }
    }
}

void RegionStep::ControlPointVictory()
{
    int32_t points = 0;
    bool all_held = true;
    for (const ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        if (!z.genericBuildingsPresent.Get(kControlPoint)) continue;
        ++points;
        if (z.zone_rebel_control || z.total_rebels() > 0 || !z.full_intel) all_held = false;
    }
    // Requiring at least one point keeps a region without control points from winning at once. The
    // flag stays set even if a point is lost later.
    if (points > 0 && all_held) region.control_point_victory = true;
}

void RegionStep::NegotiationSpeed()
{
    const float zones = static_cast<float>(std::max(region.num_zones, 1));
    const float support = region.average_zone_gov_supporter_perc;
    // Support 0.5, half the zones controlled, a multiplier of 1 and four international soldiers
    // give 1.1 + 1.62 + 0.36 = 3.08.
    const float gains = 2.2f * support
        + (region.positive_negotiation_mult * 3.2f * static_cast<float>(region.num_zone_gov_control) / zones + 0.02f)
        + (0.09f * static_cast<float>(region.total_int_soldiers)
            + 0.04f * region.coop_fight_progress_mod * static_cast<float>(region.total_nat_soldiers));
    const float contested = static_cast<float>(region.num_zone_rebels_contesting / std::max(region.num_zones, 1));
    const float territory = static_cast<float>(region.max_rebel_territory);
    const float losses = 4.0f * contested + 7.0f * static_cast<float>(region.num_zone_rebel_control) / zones
        + 0.05f
            * (std::max(0.0f, (0.55f - 3.0f * support) * region.total_rebels_potential)
                + static_cast<float>(region.total_rebels()))
        + 0.001f * territory * territory * territory;
    region.new_negotiation_speed = gains - losses;

    // At most 0.2 of the temporary modifier acts in one turn; the excess waits in v.
    float t = region.temp_negotiation_mod;
    float v = 0.0f;
    if (t < -0.2f) {
        v = t + 0.2f;
        t = -0.2f;
    } else if (t > 0.2f) {
        v = t - 0.2f;
        t = 0.2f;
    }
    if (t < 0.0f && region.taliban_negotiation_started && region.total_rebels() > 0) {
        // Once talks have begun, a setback weighs more the further they are: -0.2 at half progress
        // becomes -0.3.
        t *= 1.0f + region.negotiation_peace_perc;
    }
    region.new_negotiation_speed += t;
    if (region.cheat_peace || Victory()) region.new_negotiation_speed = 2.0f;
    const float speed = region.new_negotiation_speed;
    // A modifier above 1 helps both ways: at 2, a speed of 1 becomes 2 and a speed of -1 becomes
    // -0.5. Opium damps gains alone and cancels them at a total of 4.
    const float x = speed >= 0.0f
        ? speed * region.negotiation_modifier * std::clamp(1.0f - 0.25f * region.opium_total_production, 0.0f, 1.0f)
        : speed / region.negotiation_modifier;
    region.negotiation_progress = x;
    region.temp_negotiation_mod_export = t;
    // The excess returns whole and the used part fades by a sixth, so 0.5 becomes 0.3 + 0.167 =
    // 0.467.
    region.temp_negotiation_mod = v + 5.0f * t / 6.0f;
    region.peace_deal_succeed_perc = std::min(1.0f, x);
    negotiation_progress_x = x;
}

void RegionStep::NegotiationPoints()
{
    if (region.taliban_negotiation_started) {
        if (!region.taliban_walk_out && region.taliban_open_to_peace && !region.peace_round_underway && !Victory()) {
            const float m = std::min(region.negotiation_modifier, 1.0f);
            // Without insurgents, stability speeds the talks: 80 with a modifier of 0.5 gives 0.1
            // * 80 * 0.25 = 2 points. The cap on m stops a high modifier from adding more.
            region.accelerate_negotiation_progress
                = region.total_rebels() <= 0 ? 0.1f * region._stability * m * m : 0.0f;
            // While a rogue outpost stands, the points neither rise nor fall.
            if (region.num_rogue_outposts <= 0) {
                region.total_negotiation_points += negotiation_progress_x + region.accelerate_negotiation_progress;
            }
            region.total_negotiation_points
                = std::clamp(region.total_negotiation_points, 0.0f, region.required_negotiation_points);
        }
    } else if (!Scenario(OfficialScenario::EmbassyEvacuation) && !Scenario(OfficialScenario::InsurgentTank)) {
        region.peace_deal_succeed_perc = 0.0f;
    }
    // These two scenarios move the peace share directly and ignore points. At full stability
    // InsurgentTank gains 0.02 a turn.
    if (Scenario(OfficialScenario::InsurgentTank) || Scenario(OfficialScenario::EmbassyEvacuation)) {
        if (Scenario(OfficialScenario::InsurgentTank)) {
            region.negotiation_peace_perc += 0.02f * std::pow(region.stability_perc, 1.7f);
        } else {
            static constexpr std::array<float, 4> kEvacuation { 1.2f, 1.0f, 0.8f, 0.8f };
            region.negotiation_peace_perc += 0.0016f * kEvacuation[static_cast<size_t>(Difficulty())];
        }
        // The cap at the end holds progress at 0.99, and evacuation steps stay under 0.002, so a
        // threshold of 1 would not be reached by them.
        if (region.negotiation_peace_perc >= 0.99f) {
            region.negotiation_peace_perc = 1.0f;
            region.peace_victory_override = true;
        }
    } else if (!Scenario(OfficialScenario::BeforeTheStorm)) {
        region.negotiation_peace_perc = region.required_negotiation_points > 0.0f
            ? region.total_negotiation_points / region.required_negotiation_points
            : 0.0f;
    }
    if (!Victory()) region.negotiation_peace_perc = std::min(region.negotiation_peace_perc, 0.99f);
}

// Gives each zone the size of the group it belongs to, so four joined rebel zones each get 4.
// ZoneSurvey reads the control sizes on the next turn.
void RegionStep::TerritoryClusters()
{
    // One pass clears last turn's sizes and tells whether any zone is in a group of either kind: a zone outside a
    // group is never walked into, and in many turns no zone is in one and the walk is not begun.
    bool anyHeld = false;
    bool anyStood = false;
    for (ZoneController* zone : world.zones) {
        ZoneSimulate& z = *zone->simulation;
        z.rebel_territory = 0;
        z.rebel_unit_territory = 0;
        anyHeld = anyHeld || z.zone_rebel_control;
        anyStood = anyStood || z.rebel_rebel > 0;
    }
    ZoneClusterScratch& scratch = region.TerritoryWalks();
    const auto held = [](const ZoneController& z) { return z.simulation->zone_rebel_control; };
    if (anyHeld)
        ForEachZoneCluster(world.zones, scratch, held, held, [](std::span<ZoneController* const> cluster) {
            for (ZoneController* member : cluster)
                member->simulation->rebel_territory = static_cast<int32_t>(cluster.size());
        });
    // This grouping is separate from the one by control, since insurgents may stand in a zone they
    // do not hold.
    const auto stood = [](const ZoneController& z) { return z.simulation->rebel_rebel > 0; };
    if (anyStood)
        ForEachZoneCluster(world.zones, scratch, stood, stood, [](std::span<ZoneController* const> cluster) {
            for (ZoneController* member : cluster)
                member->simulation->rebel_unit_territory = static_cast<int32_t>(cluster.size());
        });
}

// Comes last so that the recorded authority includes the whole step. The achievements are invoked
// again on each turn their condition holds.
void RegionStep::History()
{
    region.authority_change.Add(region.authority());
    if (region.corruption > 0.7f) Events().achievement.Invoke("corruption_high");
    if (Governor(Partner::Billionaire()) && region.dollar_currency >= 200.0f) Events().achievement.Invoke("hoard_mode");
    region.reputationAccounts.Update(region);
    region.lastTipPast = region.LoseTipSpeaksOfPast();
}

} // namespace korvun::game
