/*
 * Works out a zone's reach, security, intel, perceptions and soldier effects for one step.
 * NeighbourSurvey and Distance gather what the zone sees around it into the survey_ fields and
 * steps, and the later stages read these along with the fields of z that earlier stages have just
 * written. Several values close a loop over time: resentment and the soldier bonuses are settled
 * last, so the perception stages work with what the previous step left. Some stages draw random
 * numbers only under certain conditions, so changing a condition or the order also shifts the
 * draws that follow.
 */
#include "game/world/ZoneStep.h"
#include "game/world/ZoneStepReads.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

namespace {
bool HoldsFortOrHeadquarters(const ZoneSimulate& zone)
{
    return zone.has_fort() || zone.has_militairy_hq;
}
} // namespace

[[gnu::flatten]] void ZoneStep::RunSecurityAndPerceptions()
{
    // The order carries data: Security needs the survey and sets security_level_perc,
    // ReachBySecurity scales the reach with it, and Intel and EmittedPerception then read the
    // scaled reach. ActionPriority has to precede ModifiedGovPerception, which uses its modifier.
    NeighbourSurvey();
    Reach();
    Distance();
    Security();
    ReachBySecurity();
    BuilderPoints();
    Intel();
    EmittedPerception();
    GovPerception();
    ActionPriority();
    ModifiedGovPerception();
    RebelServices();
    BaseDiscovery();
    HostilePerception();
    GovEffectOnHostilePerception();
    Preparedness();
    Resentment();
    SoldierPerceptionBonuses();
}

// Maxima such as survey_h take in links of any weight, while the tallies count only links with a
// positive weight. Nothing is written to z until the loop is done.
void ZoneStep::NeighbourSurvey()
{
    // The tallies stay local until the end: a neighbour's fields never alias them, and the stores in the loop
    // would otherwise be made for every link.
    float territory = 0.0f;
    int32_t max_territory = 0;
    int32_t with_rebels = 0;
    int32_t gov_control = 0;
    bool spawn_block = false;
    bool rebel_base = false;
    float h = 0.0f;
    float d = 0.0f;
    float f = 0.0f;
    float g = 0.0f;
    int32_t forts = 0;
    int32_t soldier_neighbours = 0;
    int32_t links = 0;
    bool connected = false;
    const float travel = z.internal_gov_travel;
    const float hq_bonus = z.gov_control_connected_hq ? 0.1f : 0.0f;
    const bool intel_bonus = region.gov_intel_bonus;
    for (const Neighbour& link : z.zone->neighbours) {
        const ZoneSimulate& n = *link.Zone()->simulation;
        const float w = link.weight();
        const bool active = w > 0.0f;
        // Capping at the neighbour's own reach keeps the bonus from creating reach out of nothing.
        // With a neighbour at 0.8, weight 0.5, travel 0.5 and the bonus, the zone gets 0.8 * 0.25
        // + 0.1 = 0.3; over a link of weight 0 it gets at most 0.1.
        h = std::max(h, std::min(n.gov_reach, w * n.gov_reach * travel + hq_bonus));
        // With the region's intel bonus, neither link weight nor the neighbour's travel matters,
        // so 0.4 of its intel reach arrives even over water.
        const float x = intel_bonus ? 1.0f : w * n.internal_gov_travel;
        d = std::max(d, n.new_intel_reach * 0.4f * x);
        f = std::max(f, n.gov_perception_emitted_max);
        g = std::max(g, std::min(n.rebel_reach, (active ? 1.0f : 0.0f) * n.rebel_reach));
        // Only a link over land counts; the largest territory starts at 0, so a link over water never raised it.
        if (!active) continue;
        const bool has_soldiers = n.num_soldiers() > 0;
        const int32_t rebels = n.total_rebels();
        gov_control += n.zone_gov_control ? 1 : 0;
        // The connection to headquarters passes on only through a neighbour that is both under
        // government control and connected itself.
        connected |= n.zone_gov_control && n.gov_control_connected_hq;
        if (!has_soldiers && n.zone_rebel_control) territory += 1.0f;
        spawn_block |= n.rebel_spawn_block;
        rebel_base |= n.has_rebel_base;
        max_territory = std::max(max_territory, n.rebel_territory);
        with_rebels += rebels > 0 ? 1 : 0;
        soldier_neighbours += has_soldiers ? 1 : 0;
        // Forts count only where the neighbour has no rebels. One with soldiers and two forts adds
        // three to the sum behind soldier_neighbours_perc, so that share can exceed 1.
        if (rebels <= 0) forts += n.num_forts + (n.has_militairy_hq ? 1 : 0);
        links += 1;
    }
    z.neighbour_rebels_territory_count = territory;
    z.neighbour_max_rebel_territory = max_territory;
    z.neighbours_with_rebels = with_rebels;
    z.neighbour_zone_gov_control_count = gov_control;
    z.neighbour_has_rebel_spawn_block = spawn_block;
    z.neighbour_has_rebel_base = rebel_base;
    z.neighbour_has_soldier = soldier_neighbours > 0;
    z.neighbour_has_fort = forts > 0;
    // A zone without active links has no neighbours to share: 0 rather than not-a-number.
    z.soldier_neighbours_perc
        = links > 0 ? static_cast<float>(forts + soldier_neighbours) / static_cast<float>(links) : 0.0f;
    // The survey only sets this flag and never clears it. hq_bonus was read before the loop, so a
    // connection found here cannot raise this step's reach.
    if (connected) z.gov_control_connected_hq = true;
    survey_h = h;
    survey_d = d;
    survey_f = f;
    survey_g = g;
}

void ZoneStep::Reach()
{
    // The loss of one percent per pass lets borrowed reach fade: two zones that only feed each
    // other cannot keep it up without support of their own.
    z.gov_reach = std::max(z.gov_support_perc, survey_h) * 0.99f;
    z.new_intel_reach = std::max(z.new_intel_rating * (1.0f + z.internal_gov_travel) / 2.0f, survey_d);
    z.rebel_reach = std::min(survey_g * 0.9f, survey_g * (z.zone_starting_hostile_sup_perc + 1.0f) * 0.2f);
    // This comes after the general formulas so that a headquarters overrides them, with full reach
    // and the region's perception as its ceiling.
    if (z.has_militairy_hq) {
        z.gov_reach = 1.0f;
        z.gov_perception_emitted_max = region.gov_perception;
        z.gov_control_connected_hq = true;
    }
}

void ZoneStep::Distance()
{
    steps = world.StepsToHeadquarters(*z.zone);
}

// Builds a target from soldiers, forts and bonuses, picks the ceiling to measure against, lets the
// level climb by a random amount, and stores the level as a share of that ceiling.
void ZoneStep::Security()
{
    float s = (Soldiers() > 0 && !z.fight_active) ? z.local_soldier_preparedness * 0.08f : 0.0f;
    if (HoldsFortOrHeadquarters(z) && !z.fight_active && !z.zone_rebel_control) {
        s += region.fort_policing_1 ? 0.5f : 0.1f;
    }
    const float bonus = z.zone_gov_control ? region.zone_stability_security_bonus : 0.0f;
    z.security_level = std::max(z.security_level, 0.0f);
    z.security_level_max = std::max(z.security_level_max, 0.01f);
    const float calm = 1.0f - z.hostile_support_perc;
    // Both factors have a floor of 0.001, which keeps the target above zero and so the division at
    // the end defined. Calm counts squared: hostile support of 0.5 leaves a quarter of the sum.
    float target = std::max(s + z.security_level_max + bonus + region.global_security_level_bonus, 0.001f)
        * std::max(calm * calm, 0.001f);
    if (HasStaff("PoliceChief")) target *= 1.2f;

    float ceiling = 0.0f;
    // With rebels in the zone the ceiling cannot fall below the remembered one, and the remembered
    // one is left alone. Otherwise a falling target does not pull the level down, because the
    // level itself becomes the ceiling.
    if (z.rebel_rebel >= 1) {
        ceiling = std::max(target, z.old_modified_security_level_max);
    } else {
        if (z.security_level > target) {
            ceiling = z.security_level;
        } else {
            // A zone that was at its full level follows a rising target at once. With level and
            // old ceiling at 0.5 and a target of 0.6, the level jumps to 0.6 instead of dropping
            // to a share of 0.83 and climbing again.
            if (z.security_level_perc >= 1.0f && target > z.old_modified_security_level_max) {
                z.security_level = target;
            }
            ceiling = target;
        }
        z.old_modified_security_level_max = ceiling;
    }

    // Security grows only without insurgents, travelling ones included. A zone under rebel control
    // also needs a victory, or soldiers or the scenario's helicopter while no fight is on.
    if (Insurgents() <= 0
        && (!z.zone_rebel_control || Victory()
            || (!z.fight_active && (Soldiers() > 0 || z.scenario_strike_has_heli)))) {
        // The upper bound of the draw grows with the garrison: no soldiers add up to 0.2 of the
        // ceiling, four can fill it in one step.
        z.security_level
            = std::min(ceiling, z.security_level + ceiling * Random(0.0f, static_cast<float>(Soldiers() + 1) * 0.2f));
    }
    z.security_level_perc = z.security_level / ceiling;
}

void ZoneStep::ReachBySecurity()
{
    // Without security two thirds of the reach remain, with full security all of it; rebel control
    // removes it entirely.
    z.gov_reach = z.zone_rebel_control
        ? 0.0f
        : std::max(z.gov_reach * 0.2f, z.gov_reach * (2.0f + z.security_level_perc) / 3.0f);
}

void ZoneStep::BuilderPoints()
{
    // The hook is optional and counts as no actions when unset. Each running action takes a tenth
    // off, so three leave 0.7 of the points.
    const int32_t actions = Events()->runningZoneActions ? Events()->runningZoneActions(z) : 0;
    z.build_point_actual = (1.0f - 0.1f * static_cast<float>(actions))
        * (z.build_point_temp + z.local_build_point_bonus + builder_support
            + region.build_points * (1.0f + z.internal_gov_travel) / 2.0f);
    // Intel runs after this stage, so full_intel still holds the previous step's answer here.
    if (!z.full_intel) z.build_point_actual *= 0.5f;
    if (z.zone_gov_control) z.build_point_actual *= 1.5f;
}

// Gain stops once intel reaches civilian_intel_max, but loss goes on. The better of the two intel
// values then decides whether the zone is fully known.
void ZoneStep::Intel()
{
    float gain = 0.0f;
    if (z.intel < region.civilian_intel_max) {
        float m = 0.0f;
        if (region.gov_intel_bonus && !z.zone_rebel_control) {
            m = (z.gov_support_perc > 0.01f ? z.gov_support_perc * 0.5f : 0.0f)
                + (z.gov_reach > 0.05f ? z.gov_reach * z.gov_reach * 0.05f : 0.0f);
        }
        // Hostile support must not exceed 1, since a negative base with this exponent gives
        // not-a-number. Support of 0.75 leaves 0.25^1.5 = 0.125 of the gain.
        gain = (m + z.new_intel_reach) * std::pow(1.0f - z.hostile_support_perc, 1.5f);
        if (HasStaff("Journalist")) gain *= 1.1f;
    }

    float loss = (region.eruption_enabled && z.eruption_zone_active) ? 1.0f : 0.0f;
    if (Soldiers() <= 0) {
        if (z.zone_rebel_control) {
            loss += region.intel_decay_mod * std::sqrt(z.time_zone_rebel_control) * 0.001f;
        }
        // The neighbours are asked only where the rule reads them, and only until one has insurgents.
        const auto rebels_next_door = [this] {
            return std::any_of(z.zone->neighbours.begin(), z.zone->neighbours.end(),
                [](const Neighbour& link) { return link.Zone()->simulation->total_rebels() > 0; });
        };
        if (region.lose_intel_rebel_adjacent && region.insurgency_started && rebels_next_door()) {
            loss += region.intel_decay_mod * 0.008f;
            if (Scenario(OfficialScenario::SecretInsurgents)) loss += region.intel_decay_mod * 0.024f;
        }
    }
    // Intel above 1 leaks four percent of the excess each step, so a value of 3 loses 0.08 on top
    // of the other losses.
    z.intel = std::clamp(
        z.intel + gain * region.intel_change_mod - (loss + std::max((z.intel - 1.0f) * 0.04f, 0.0f)), 0.0f, 10.0f);
    z.secondary_intel = std::clamp(z.secondary_intel, 0.0f, 10.0f);
    z.adjusted_intel = std::min(region.soldier_intel_max, std::max(z.intel, z.secondary_intel));
    if (z.adjusted_intel < 0.05f) z.adjusted_intel = 0.0f;
    z.intel_maxima = std::max(z.intel_maxima, z.adjusted_intel);
    // Cleared only after adjusted_intel has used it, so the secondary intel still counts for this
    // step.
    if (Soldiers() <= 0 && !z.has_surveillance) z.secondary_intel = 0.0f;

    if (z.adjusted_intel >= 1.0f) {
        z.zone->SetGrayScale(false);
        // full_intel must still hold the old state here; setting it first would keep the event
        // from firing when the zone becomes known.
        if (!z.full_intel) Events()->IntelFound(z);
        z.full_intel = true;
        z.ever_intel = true;
    } else {
        z.zone->SetGrayScale(true);
        z.full_intel = false;
    }
}

void ZoneStep::EmittedPerception()
{
    // The floor lets perception seep in even where the government has no reach. With a best
    // neighbour at 40 and a reach of 0.5, the ceiling rises by 40 * 0.05 * 0.5 = 1.
    const float reach = std::max(Victory() ? 0.2f : 0.03f, z.gov_reach);
    z.gov_perception_emitted_max
        = std::clamp(z.gov_perception_emitted_max + survey_f * 0.05f * reach, 0.0f, region.gov_perception);
    const float ceiling = z.gov_perception_emitted_max;
    float spread = 0.0f;
    if (z.gov_perception_emitted < ceiling) {
        // Named locals fix the order of the two draws, which would be unspecified if both were
        // arguments of std::max.
        const float r1 = Random(0.0f, 1.0f);
        const float r2 = Random(0.0f, 1.0f);
        spread = inv * z.gov_reach * std::max(r1 * 0.05f * (ceiling - z.gov_perception_emitted), r2 * 0.02f);
    }
    z.gov_perception_emitted = std::clamp(z.gov_perception_emitted + spread, 0.0f, ceiling);
}

void ZoneStep::GovPerception()
{
    // The pending change is folded in once and then zeroed, or the next step would add it again.
    z.gov_perception_local_mod += z.gov_perception_local_change;
    z.gov_perception_local_change = 0.0f;
    // Three tenths of the local modifier count regardless of terrain. A modifier of 10 with a
    // terrain factor of 0.5 gives 3 + 3.5 = 6.5.
    const float local = z.gov_perception_local_mod * 0.3f
        + civilian_terrain_mod * (z.gov_perception_local_mod - z.gov_perception_local_mod * 0.3f);
    // Goodwill needs security, ill will does not: at a security share of 0.5 a positive value
    // counts for a quarter, a negative one in full.
    const float q = local > 0.0f ? z.security_level_perc * z.security_level_perc : 1.0f;
    const bool sentry = Scenario(OfficialScenario::CovertOps) && z.genericBuildingsPresent.Get(14);
    const float outreach = ((HoldsFortOrHeadquarters(z) || sentry) && region.fort_outreach) ? 8.0f : 0.0f;
    const float overrun = static_cast<float>(z.times_overrun_by_rebels * z.times_overrun_by_rebels);
    z.gov_perception = (outreach + (local * q + z.gov_perception_emitted + z.soldier_bonus_gov_perception))
            * (1.0f - region.corruption_impact_gov_perception)
        - overrun - z.long_term_insecurity;
    if (region.warlord_fort && z.has_fort()) z.gov_perception -= 5.0f;
}

void ZoneStep::ActionPriority()
{
    const ZoneActionPriority priority = Events()->activePriority ? Events()->activePriority(z) : ZoneActionPriority {};
    if (priority.none) {
        z.priority_time_mod = 0.0f;
        z.priority_modifer = 0.0f;
        return;
    }
    const bool mega = Difficulty() == Difficulty::MegaBrutal;
    const float r = (mega || priority.is_super) ? 0.09f : 0.0f;
    const float w = z.priority_weighting_power.Of(priority.priority_impact_weighting + 0.1f, 1.6f);
    const float cap = std::min(r + 0.9f, z.priority_time_mod * (1.0f - 1.0f / w));
    const float met = priority.target != 0.0f ? priority.actual / priority.target : 1.0f;
    // The inner terms reduce to cap * (1 - met). With a cap of 0.5 and 0.4 of the target met, 0.3
    // of the global modifier applies; a met target, or a target of 0, gives none.
    z.priority_modifer = region.global_priority_modifier * std::max(1.0f - (1.0f - cap + met * cap), 0.0f);
    // Pressure fades slowly under rebel control and builds only while there are no rebels here or
    // next door; in between it stands still.
    if (z.zone_rebel_control) {
        z.priority_time_mod = std::max(z.priority_time_mod * 0.99f, 0.0f);
    } else if (z.neighbour_rebels_territory_count + static_cast<float>(z.rebel_rebel + z.neighbours_with_rebels)
        < 1.0f) {
        float inc = priority.speed_mult * 0.015f;
        if (z.priority_time_mod > 1.0f) inc *= 0.1f;
        if (mega && z.priority_modifer < 0.5f) inc *= 1.5f;
        if (priority.is_super && z.priority_modifer < 0.75f) inc *= 1.35f;
        z.priority_time_mod += inc;
    }
}

void ZoneStep::ModifiedGovPerception()
{
    float m = z.gov_perception;
    if (z.gov_perception >= 0.0f) {
        m = z.gov_perception
            * z.calm_power_on_perception.Of(1.0f - z.hostile_support_perc, region.hostiles_impact_on_gov_support + 4.0f)
            * region.modified_pr_mod();
        if (Versus() && !z.zone_gov_control) m *= 1.0f + region.versus_no_rebel_pr_mod;
        if (Arcade() && !z.zone_gov_control) m *= 1.0f + region.arcade_no_rebel_pr_mod;
        m = (m - m * z.int_soldier_resentment_impact) * (1.0f - z.priority_modifer * region.priority_difficulty_mod);
    }
    // This extra term is tiny for low perception and steep for high: 20 adds about 1.1, 50 about
    // 18.5. It uses the value before decay.
    const float p = std::pow(std::max(m, 0.0f), 3.1f);
    float m1 = m - z.gov_perception_decay;
    // The decay closes 0.6 percent of its gap to the perception each step, and 0.2 times that more
    // for each step from headquarters, so a steady effect wears off sooner far away.
    z.gov_perception_decay
        = std::max(z.gov_perception_decay + (static_cast<float>(steps) * 0.2f + 1.0f) * (m1 * 0.006f), 0.0f);
    // Added after the decay is updated, so the neighbours' bonus does not feed it.
    if (z.neighbour_zone_gov_control_count >= 1) m1 += inv * 1.5f * z.security_level_perc;
    z.modified_gov_perception = p / 10000.0f + m1;
}

void ZoneStep::RebelServices()
{
    if (z.security_level_perc > 0.0f) {
        // The soldiers' branch below is reached only at zero security, and when its chance fails
        // control falls through to the rebel branch, which may draw again.
        z.rebel_services -= std::min(z.security_level_perc, 0.5f);
    } else if (Soldiers() >= 1 && ChanceOf(z.rebel_services * 0.01f)) {
        z.rebel_services -= 0.2f;
    } else if (z.zone_rebel_control) {
        if (ChanceOf(0.05f) && ChanceOf(z.rebel_services / -21.0f + 1.0f)) z.rebel_services += 0.5f;
    }
    z.rebel_services = std::clamp(z.rebel_services, 0.0f, 20.0f);
}

void ZoneStep::BaseDiscovery()
{
    if (z.has_rebel_base) {
        // The chance accumulates from step to step while a base stands. Hostile support of 0.5
        // cuts the support term to a sixteenth.
        z.base_camp_discover_chance += std::max(z.police_mod_on_security * 0.004f, 0.0f)
            + z.gov_support_perc * std::pow(1.0f - z.hostile_support_perc, 4.0f) * 0.2f;
    } else {
        z.base_camp_discover_chance = 0.0f;
    }
}

void ZoneStep::HostilePerception()
{
    // A zone that started without hostiles weighs the region's perception at its floor of 0.5.
    const float bias = z.zone_starting_hostile_sup_perc != 0.0f
        ? z.taliban_bias * z.hostile_support_perc / z.zone_starting_hostile_sup_perc
        : 0.0f;
    z.hostile_perception = z.hostile_perception_local_mod
        + (region.corruption_impact_gov_perception + 1.0f)
            * ((z.zone_starting_hostile_sup_perc + 1.0f)
                * (z.rebel_services + region.hostile_perception * std::max(0.5f, bias)
                    + static_cast<float>(z.neighbour_max_rebel_territory)
                    + static_cast<float>(z.neighbours_with_rebels)));
    if (region.warlord_fort && z.has_fort()) z.hostile_perception += 5.0f;
    if (z.neighbour_rebels_territory_count > 0.0f && !z.zone_rebel_control) {
        z.hostile_perception += z.neighbour_rebels_territory_count;
    }
    z.hostile_perception -= z.soldier_bonus_anti_hostile_perception;
    z.modified_hostile_perception = z.hostile_perception;
}

void ZoneStep::GovEffectOnHostilePerception()
{
    const float g0 = z.hostile_perception_local_gov_mod;
    float e = g0;
    // Only a modifier that lowers hostile perception is scaled and worn down. With -10, a
    // resentment of 0.2, a decay of -3 and other factors at 1, the effect is -8 + 3 = -5.
    if (g0 <= 0.0f) {
        e = g0 * (HasStaff("Doctor") ? 1.1f : 1.0f) * region.modified_pr_mod();
        if (Versus() && !z.zone_gov_control) e *= 1.0f + region.versus_no_rebel_pr_mod;
        if (Arcade() && !z.zone_gov_control) e *= 1.0f + region.arcade_no_rebel_pr_mod;
        e = e - e * z.int_soldier_resentment_impact - z.hostile_perception_local_gov_mod_decay;
    }
    z.modified_hostile_perception += e;
    z.hostile_perception_local_gov_mod_decay = std::min(z.hostile_perception_local_gov_mod_decay
            + (static_cast<float>(steps) * 0.2f + 1.0f) * (z.modified_hostile_perception * 0.005f),
        0.0f);
}

void ZoneStep::Preparedness()
{
    if (Soldiers() <= 0) {
        z.local_soldier_preparedness -= z.local_soldier_preparedness * 0.05f + 0.01f;
        z.soldier_present_before_rebels = false;
    } else {
        if (z.local_soldier_preparedness < 1.0f) {
            // Fresh soldiers go from 0 through 0.35 and 0.7 to 1 in three steps; after that they
            // gain only 0.01 a step, up to 10.
            z.local_soldier_preparedness = std::max(std::min(z.local_soldier_preparedness + 0.35f, 1.0f), 0.0f);
        } else {
            z.local_soldier_preparedness += 0.01f;
        }
        // Once set, the flag survives the arrival of insurgents and is cleared only when no
        // soldiers remain.
        if (Insurgents() <= 0) z.soldier_present_before_rebels = true;
    }
    z.local_soldier_preparedness = std::clamp(z.local_soldier_preparedness, 0.0f, 10.0f);
}

void ZoneStep::Resentment()
{
    const float c = region.int_resentment_cooldown_mod;
    if (z.num_int_soldiers <= 0 || z.zone_gov_control || HoldsFortOrHeadquarters(z)) {
        z.int_soldier_resentment_impact *= 0.9f - 0.1f * z.gov_support_perc - c;
        return;
    }
    // Growth takes a share of what is left up to 1, so it slows as resentment rises. At 0.5, with
    // preparedness 1 and no cooldown, it adds 0.5 * 0.045 = 0.0225 before the adjustments.
    float inc = (1.0f - z.int_soldier_resentment_impact) * (z.local_soldier_preparedness * (0.75f - c) * 0.06f);
    if (!z.full_intel) inc *= 2.0f;
    if (z.fight_active) inc *= 1.0f - z.fight_progress;
    if (region.soldier_culture_understand) inc *= 0.5f;
    if (region.soldier_intel_zone) inc *= 0.3f;
    z.int_soldier_resentment_impact = std::clamp(z.int_soldier_resentment_impact + inc, 0.0f, 0.99f);
}

void ZoneStep::SoldierPerceptionBonuses()
{
    if (Soldiers() <= 0) {
        z.soldier_bonus_gov_perception *= 0.8f;
        z.soldier_bonus_anti_hostile_perception *= 0.8f;
        return;
    }
    // During a fight the bonuses keep their earlier values, except for a tank in a zone of core
    // type 1.
    if (z.fight_active) {
        if (z.has_tank && CoreType() == 1) {
            z.soldier_bonus_gov_perception = -15.0f;
            z.soldier_bonus_anti_hostile_perception = -15.0f;
        }
        return;
    }
    const float n2g = region.soldier_n2g_sup_perception;
    const float n2r = region.soldier_n2r_sup_perception;
    const float c = region.int_resentment_cooldown_mod;
    if (z.num_nat_soldiers > 0) {
        z.soldier_bonus_gov_perception = n2g * (n2g > 0.0f ? 1.0f : 0.5f);
        z.soldier_bonus_anti_hostile_perception = n2r * (n2r > 0.0f ? 1.0f : 0.5f);
    } else if (z.num_int_soldiers > 0) {
        // The cooldown modifier strengthens gains and softens losses: at 0.1 a value of 10 counts
        // as 7, and -10 as -9.
        z.soldier_bonus_gov_perception = n2g * (n2g > 0.0f ? c + 0.6f : 1.0f - c);
        z.soldier_bonus_anti_hostile_perception = n2r * (n2r > 0.0f ? c + 0.6f : 1.0f - c);
        if (!region.soldier_culture_understand && !HoldsFortOrHeadquarters(z)) {
            // The penalty disappears once the cooldown modifier reaches 0.2.
            const float k = std::max(1.0f - 5.0f * c, 0.0f);
            z.soldier_bonus_gov_perception -= 2.0f * k;
            z.soldier_bonus_anti_hostile_perception -= 6.0f * k;
        }
    }
    if (z.has_tank && !HoldsFortOrHeadquarters(z) && !region.tank_support) {
        z.soldier_bonus_gov_perception
            -= z.modified_gov_perception > 0.0f ? z.modified_gov_perception * 0.3f + 2.0f : 2.0f;
        z.soldier_bonus_anti_hostile_perception
            -= z.modified_hostile_perception < 0.0f ? z.modified_hostile_perception * 0.3f + 4.0f : 4.0f;
    }
    // Scaling comes last so that it covers the penalties too. It does not compound over steps,
    // because the bonuses were assigned afresh above.
    z.soldier_bonus_gov_perception *= z.local_soldier_preparedness;
    z.soldier_bonus_anti_hostile_perception *= z.local_soldier_preparedness;
}

} // namespace korvun::game
