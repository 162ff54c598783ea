/*
 * Advances one zone by a step, reading and writing the zone, the region and the world's list of
 * zones. A temporary object carries working values such as the zone type factor from one stage to
 * the next, so the stage order matters: the census supplies the shares that the control target is
 * built from, and control changes are judged on the stability stored before this step recomputes
 * it. Control moves between government, rebels and neither, with gaps between the gaining and
 * losing thresholds. Events announce the changes, while the numbers themselves are written
 * straight into the zone and region.
 */
#include "game/world/ZoneStep.h"
#include "game/world/ZoneStepReads.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace korvun::game {

namespace {

// Unscoped on purpose of use: the values convert to int32_t without a cast when looked up in the
// zone's building set.
enum GenericBuilding : int32_t {
    OpiumFarm = 2,
    TrainingComplex = 7,
    OilDerrick = 9,
    SmugglingPost = 11,
};

constexpr int32_t kRural = 0;
constexpr int32_t kUrban = 1;
constexpr int32_t kRemote = 2;

} // namespace

inline ZoneStep::ZoneStep(ZoneSimulate& zone, WorldSimulation& region_state, WorldController& world_controller,
    korvun::engine::IRand& random, korvun::engine::Rand* plain_rand)
    : z(zone)
    , region(region_state)
    , world(world_controller)
    , rand(random)
    , m_plainRand(plain_rand)
{
    // Launch data may be absent, and so may its scenario, so each pointer is tested before it is
    // read.
    if (const LaunchData* launch = Launch(); launch != nullptr) {
        if (launch->scenario) m_officialScenario = launch->scenario->meta.officialScenario;
        m_versus = launch_queries::IsVersus(*launch);
        m_staffHired = launch->staff.NumItems() > 0;
    }
    // The world pointer is tested first, so a region without one counts as not arcade and isArcade
    // is not called.
    m_arcade = region.world != nullptr && region.isArcade();
}

ZoneStep::ZoneStep(ZoneSimulate& zone, WorldSimulation& region_state, WorldController& world_controller)
    : ZoneStep(zone, region_state, world_controller, korvun::engine::Rand::Default(), nullptr)
{
    // The shared generator is a plain Rand by its own making: its kind needs no asking.
    m_plainRand = static_cast<korvun::engine::Rand*>(&rand);
}

// The typeid comparison matches the exact dynamic type. A generator derived from Rand therefore
// yields a null plain pointer, just as an unrelated IRand does, and is reachable only through the
// interface.
ZoneStep::ZoneStep(
    ZoneSimulate& zone, WorldSimulation& region_state, WorldController& world_controller, korvun::engine::IRand& random)
    : ZoneStep(zone, region_state, world_controller, random,
        typeid(random) == typeid(korvun::engine::Rand) ? static_cast<korvun::engine::Rand*>(&random) : nullptr)
{
}

[[gnu::flatten]] void ZoneStep::RunOn(ZoneSimulate& zone, WorldSimulation& region, WorldController& world)
{
    // The object lives for this one statement, so working values kept in its members do not carry
    // over to the next step.
    ZoneStep(zone, region, world).Run();
}

void ZoneStep::Run()
{
    RunCensusAndControl();
    RunSecurityAndPerceptions();
    RunCombatAndFlows();
}

[[gnu::flatten]] void ZoneStep::RunCensusAndControl()
{
    // Has to come first: ControlTargetAndStability later overwrites population_support_percentage,
    // and the previous value would be lost.
    RememberLastValues();
    CityPenalty();
    TankCheckAndBasePressure();
    VisibilityAndFleeCount();
    Census();
    NoGoCountdown();
    InternalTravel();
    InvasionShock();
    GenericBuildings();
    ControlChanges();
    RebelPresence();
    ControlTargetAndStability();
    ZoneTypeValues();
}

// ---- Helpers ----

const LaunchData* ZoneStep::Launch() const
{
    return world.launchdata.get();
}

bool ZoneStep::StaffHired(std::string_view ident) const
{
    return Launch() != nullptr && launch_queries::HasStaff(*Launch(), ident);
}

bool ZoneStep::HasTag(const char* tag) const
{
    return z.zone->HasTag(tag);
}

// Only announces the value. Callers add it to the matching stab_change field themselves, so doing
// one without the other makes the display and the sum disagree.
void ZoneStep::Notify(float value)
{
    Events()->zoneNotification.Invoke(z, value);
}

void ZoneStep::Trigger(const char* name)
{
    Events()->trigger.Invoke(name, &z);
}

void ZoneStep::Sound(const char* path, float volume)
{
    Events()->sound.Invoke(path, volume, &z);
}

// ---- Stages 1 to 13 ----

void ZoneStep::RememberLastValues()
{
    z.last_percentage = z.population_support_percentage;
    z.last_security_level = z.security_level;
}

void ZoneStep::CityPenalty()
{
    if (!region.rebel_city_control_penalty || !region.insurgency_started) return;
    // Applies on turns divisible by 12, which includes turn 0 if the insurgency has already
    // started by then.
    if (CoreType() != kUrban || region.gameturn() % 12 != 0 || Victory()) return;
    // Rebels need not hold the city: their presence is enough while fight_progress is below 0.2.
    if (!(z.zone_rebel_control || (z.rebel_rebel > 0 && z.fight_progress < 0.2f))) return;
    const float v = HasTag("city") ? -2.0f : -1.0f;
    Notify(v);
    z.stab_change_zone_takeover += v;
}

void ZoneStep::TankCheckAndBasePressure()
{
    if (Soldiers() > 0 && Events()->hasTankSoldier) z.has_tank = Events()->hasTankSoldier(z);
    // An idle garrison with full intel, or surveillance alone, wipes the base pressure at once.
    // Otherwise it fades by 0.02 a step, so 0.05 becomes 0.03, and it stops at zero.
    if ((Soldiers() > 0 && !z.fight_active && z.full_intel) || z.has_surveillance) {
        if (z.potential_rebel_base > 0.0f) z.potential_rebel_base = 0.0f;
    }
    z.potential_rebel_base = std::max(z.potential_rebel_base - 0.02f, 0.0f);
}

void ZoneStep::VisibilityAndFleeCount()
{
    // The visible and hidden flags are computed independently, so both can be true in the same
    // step and no precedence is settled here.
    z.force_rebels_visible
        = z.has_surveillance || z.fight_active || (z.full_intel && region.rebel_hidden_force_visible_intel);
    z.force_rebels_hidden = region.rebel_hidden;
    if (z.recent_flee_count >= 1) z.recent_flee_count -= 1;
}

void ZoneStep::Census()
{
    const int32_t g = z.gov_supporter.persons;
    const int32_t n = z.neutral_supporter.persons;
    const int32_t h = z.hostile_supporter.persons;
    // Active rebels count towards the total, so they dilute the supporter shares: 40 government
    // supporters among 100 people, 5 of them rebels, give a share of 0.4.
    z.total_zone_pop = static_cast<float>(g + n + h + z.rebel_rebel);
    // An empty region or an empty zone gives shares of 0 rather than not-a-number.
    const int32_t region_population = region.total_population();
    z.zone_pop_perc = region_population > 0 ? z.total_zone_pop / static_cast<float>(region_population) : 0.0f;
    if (z.total_zone_pop > 0.0f) {
        const float gov_share = static_cast<float>(g) / z.total_zone_pop;
        if (gov_share != z.gov_support_perc) z.gov_support_perc = gov_share;
        z.hostile_support_perc = static_cast<float>(h) / z.total_zone_pop;
        z.neutral_support_perc = z.neutral_supporter / z.total_zone_pop;
    } else {
        z.gov_support_perc = 0.0f;
        z.hostile_support_perc = 0.0f;
        z.neutral_support_perc = 0.0f;
    }
}

void ZoneStep::NoGoCountdown()
{
    // Zero means "lift now" and a negative value means no lift is pending. A timer of 2 goes to 1,
    // then 0, and the zone opens on the third step. The test is for exact equality, so the timer
    // has to hold whole numbers; a fraction would step past zero.
    if (z.time_until_no_go_zone_lifted == 0.0f) {
        z.no_go_zone = false;
        z.time_until_no_go_zone_lifted = -1.0f;
    } else {
        z.time_until_no_go_zone_lifted -= 1.0f;
    }
}

void ZoneStep::InternalTravel()
{
    // A zone without a size (never set up) travels as a zone of average size.
    inv = z.relative_zone_size > 0.0f ? 1.0f / z.relative_zone_size : 1.0f;
    // Travel is faster in small zones: a relative size of 0.5 gives inv 2 and doubles the sum.
    z.internal_gov_travel = inv * (z.average_gov_terrain_mod + z.road_assessment);
    // A single bonus of 1.5, however many experts are here or next door.
    if (z.has_expert || z.neighbour_num_experts >= 1) z.internal_gov_travel *= 1.5f;
    if (z.average_gov_terrain_mod == 0.0f) {
        korvun::engine::Log::Error(
            "average_gov_terrain_mod is zero in {0}. This should not happen. Maybe tags are missing in the zone sheet",
            z.real_zone_name);
    }
    const int32_t type = CoreType();
    // ControlChanges multiplies the takeover loss by this factor, so InternalTravel must run
    // before it.
    zone_type_factor = type == kRemote ? 0.5f : (type == kUrban ? 1.5f : 1.0f);
}

void ZoneStep::InvasionShock()
{
    // Charged again on each step in which soldiers stand in a rebel-held zone before the
    // insurgency starts, not once per zone.
    if (z.zone_rebel_control && !region.insurgency_started && Soldiers() > 0) {
        region.invasion_shock -= 10;
        Trigger("invasion_shock_damaged");
    }
}

void ZoneStep::GenericBuildings()
{
    // Most zones hold no building of these kinds: the set's count answers for all four at once.
    if (z.genericBuildingsPresent.NumItems() <= 0) return;
    const auto has = [this](int32_t type) { return z.genericBuildingsPresent.Get(type); };
    if (has(OpiumFarm)) region.rebel_max_strength_foreign += 0.04f;
    const int32_t turn = region.gameturn();
    // Turn 0 is excluded explicitly because 0 % 16 is also 0; the first possible spawn is on turn
    // 16.
    if (has(TrainingComplex) && turn != 0 && turn % 16 == 0 && region.insurgency_started
        && (Soldiers() < 1 || z.fight_progress <= 0.2f) && !Victory()) {
        z.rebel_visual_spawn_activity = true;
        z.r2rr += 1.0f;
    }
    if (has(OilDerrick)) {
        if (z.zone_rebel_control) {
            Trigger("oil_rebel_control");
            if (z.time_zone_rebel_control >= 45.0f) Trigger("oil_rebel_control_2");
            static constexpr float kDerrickStrength[] = { 0.0f, 0.0f, 0.2f, 0.3f };
            // The clamp keeps the table index in range. Difficulty 3 adds 0.3 * 0.08 = 0.024 per
            // step, while 0 and 1 add nothing.
            region.rebel_max_strength_foreign += kDerrickStrength[std::clamp(Difficulty(), 0, 3)] * 0.08f;
        } else if ((Insurgents() < 1 || (z.fight_active && !z.fight_active_losing)) && z.full_intel) {
            region.dollar_currency += region.base_oil_derrick_income * region.oil_profits_mod;
        }
        if (!z.ever_intel && turn > 150 && !z.zone_rebel_control) Trigger("oil_no_intel");
    }
    if (has(SmugglingPost)) region.corruption_max += 0.001f;
}

// Used as a gain when a zone stabilises and negated when it is lost again. With 10 zones and a
// tenth of the population: 0.1 * (70 - 20) + 2 = 7.
float ZoneStep::StabilisationSupport(const WorldSimulation& region, const ZoneSimulate& zone)
{
    return zone.zone_pop_perc * (70.0f - 2.0f * static_cast<float>(region.num_zones)) + 2.0f;
}

// At most one outcome happens per step: stabilising, rebel takeover, or loss of the current
// control. The first two return early, and the tests run in that order.
void ZoneStep::ControlChanges()
{
    // Read on entry, so the later branches judge the zone by its state before this call.
    const bool stable = z.zone_gov_control;
    const float neutral = static_cast<float>(z.neutral_supporter.persons);
    const float government = static_cast<float>(z.gov_supporter.persons);

    // A rebel-held zone cannot stabilise directly. It must first lose rebel control in the last
    // branch, and can then qualify on a later step.
    if (NotErupting() && z.security_level_perc >= 1.0f && z.stability >= 1.0f && !stable && !z.zone_rebel_control) {
        Events()->effect.Invoke("StableRipple", z);
        Events()->statistic.Invoke("zones_stabilised", 1.0f);
        z.zone_gov_control = true;
        z.turns_since_gov_control = 0;
        Sound("audio/Zone_control_change_Gov-v4", Victory() ? 0.35f : 1.0f);
        z.no_go_zone = false;
        z.time_until_no_go_zone_lifted = -1.0f;
        z.time_zone_rebel_control = 0.0f;
        // First stabilisation only. The counter is raised after this block, so retaking the zone
        // later does not repeat the bonus or the sleeper cell roll.
        if (z.zone_stabilised_count <= 0) {
            // Subtracts 30 and caps at zero: 50 becomes 0, and 10 becomes -20.
            region.turns_since_zone_stabilised = std::min(region.turns_since_zone_stabilised - 30.0f, 0.0f);
            if (region.stabilise_rebel_spawn_num >= 1 && region.insurgency_started) {
                int32_t c = 0;
                for (const ZoneController* other_zone : world.zones) {
                    const ZoneSimulate* other = other_zone->simulation.get();
                    if (other->zone_rebel_control || other->initial_rebel_control) ++c;
                }
                const float zones = static_cast<float>(world.zones.size());
                // The chance falls as c, the count of zones held by rebels now or at the start,
                // rises. With 20 zones and c = 4 it is 0.95 to the fifth, about 0.77; up to 3 such
                // zones give 1, and more than 8 give 0.
                const float p = c > 8
                    ? 0.0f
                    : std::pow(std::clamp((zones - static_cast<float>(c) + 3.0f) / zones, 0.0f, 1.0f), 5.0f);
                if (ChanceOf(p)) {
                    Trigger("sleeper_cells_event");
                    z.rebel_visual_spawn_activity = true;
                    z.r2rr += static_cast<float>(region.stabilise_rebel_spawn_num);
                }
            }
            if (CoreType() == kUrban)
                region.dollar_currency += static_cast<float>(region.urban_stabilised_dollar_bonus);
        }
        z.zone_stabilised_count += 1;
        const float v = StochasticInteger(Victory() ? z.zone_pop_perc : StabilisationSupport(region, z));
        Notify(v);
        z.stab_change_pop_support += v;
        // The reduction is also tallied in max_rebels_reduced_count. The destabilising branch
        // below reverses both, so the two must change together.
        region.rebel_max_strength_gov_sup -= region.rebel_reduce_amount;
        region.max_rebels_reduced_count += region.rebel_reduce_amount;
        return;
    }

    // Takeover needs security at or below zero. A stable zone under force_gov_control is exempt,
    // and so is any zone after victory.
    if (NotErupting() && z.security_level_perc <= 0.0f && !z.zone_rebel_control && !(stable && z.force_gov_control)
        && (Insurgents() > 0 || !region.rebels_can_spawn) && !Victory()) {
        if (region.rebel_bonus_on_cap) {
            z.rebel_visual_spawn_activity = true;
            z.r2rr += 5.0f;
        }
        z.zone_rebel_control = true;
        z.no_go_zone = true;
        z.time_until_no_go_zone_lifted = -1.0f;
        z.force_gov_control = false;
        Sound("audio/Zone_control_change_insurgents-v8", 0.8f);
        z.times_overrun_by_rebels += 1;
        // The added 1 gives a minimum even for empty groups. A thousand neutrals add 8 to n2r, and
        // a thousand government supporters add 31 to g2n.
        z.n2r += neutral * 0.007f + 1.0f;
        z.g2n += government * 0.03f + 1.0f;
        // Closes 40% of the gap to the police part: a maximum of 10 with a police part of 5 drops
        // to 8.
        z.security_level_max += (z.security_level_max - z.police_mod_on_security) * -0.4f;
        region.rebel_battle_belief_mod += static_cast<float>(Insurgents()) * 0.05f + 0.1f;
        region.gov_battle_belief_mod -= (z.zone_pop_perc + z.gov_support_perc) * 2.0f + 0.1f;
        region.temp_negotiation_mod -= z.zone_pop_perc + 0.15f;
        // Counted after the increment above, so the first overrun weighs 1, the second 4 and the
        // third 9.
        const float k = region.disable_rebel_retake_authloss
            ? 0.0f
            : static_cast<float>(z.times_overrun_by_rebels * z.times_overrun_by_rebels);
        // Example: urban factor 1.5, size 1, population share 0.1, second overrun and a
        // rebel_auth_mod of 1 give 1.5 * 0.1 * -16 * 4 = -9.6 before StochasticInteger.
        float loss = StochasticInteger(
            region.rebel_auth_mod * (zone_type_factor * (z.relative_zone_size * (z.zone_pop_perc * -16.0f * k))));
        switch (Difficulty()) {
        case Difficulty::Casual:
            // Losses are negative, so max limits their size: -9 becomes -5 here. Difficulties
            // without a case are not limited.
            loss = std::max(loss, -5.0f);
            break;
        case Difficulty::Normal:
            loss = std::max(loss, -10.0f);
            break;
        case Difficulty::Brutal:
            loss = std::max(loss, -15.0f);
            break;
        default:
            break;
        }
        // Softens the loss but leaves at least -1: from -1.5, a relief of 2 still ends at -1.
        // Smaller losses are untouched.
        if (HasStaff("Censor") && loss < -1.0f) loss = std::min(loss + static_cast<float>(RandomInteger(1, 2)), -1.0f);
        // Scales the loss after the difficulty limit, so a limited -10 on Normal becomes -5.
        if (Scenario(OfficialScenario::InsurgentTank) && loss < -1.0f) {
            if (Difficulty() == Difficulty::Normal)
                loss *= 0.5f;
            else if (Difficulty() == Difficulty::Casual)
                loss *= 0.3f;
            loss = std::min(loss, -1.0f);
        }
        Notify(loss);
        // At most one trigger fires. Exactly -5 fires neither, so the Casual limit rules both out.
        if (loss <= -10.0f)
            Trigger("mega_big_rebel_takeover");
        else if (loss < -5.0f)
            Trigger("big_rebel_takeover");
        z.stab_change_zone_takeover += loss;
        return;
    }

    // Rebels take a zone at zero security but lose it only above 0.1, which stops control
    // flickering around one value.
    const bool losing_rebel_control = z.security_level_perc > 0.1f && z.zone_rebel_control;
    // Stability is gained at 1.0 and lost lower down: with security_level_max 5, security must
    // fall below 0.9. Forced control waives the stability test, not the security test.
    const bool losing_stability = stable && !Victory()
        && (z.security_level_perc < 1.0f - 0.02f * z.security_level_max
            || (z.stability < 0.95f && !z.force_gov_control));
    if (!losing_rebel_control && !losing_stability) return;
    if (z.zone_rebel_control && NotErupting()) {
        region.rebel_battle_belief_mod -= 0.15f;
        region.temp_negotiation_mod += 0.1f;
    }
    if (stable && NotErupting()) {
        region.rebel_max_strength_gov_sup += region.rebel_reduce_amount;
        region.max_rebels_reduced_count -= region.rebel_reduce_amount;
        const float v = StochasticInteger(-StabilisationSupport(region, z));
        Notify(v);
        z.stab_change_pop_support += v;
        z.times_destabilised += 1;
        z.n2r += neutral * 0.003f + 1.0f;
        z.g2n += government * 0.015f + 1.0f;
    }
    // The zone ends up held by neither side. This happens during an eruption too, when the side
    // effects above are skipped.
    z.zone_rebel_control = false;
    z.zone_gov_control = false;
    z.force_gov_control = false;
    z.time_zone_rebel_control = 0.0f;
    // Starts a pending lift at zero, so NoGoCountdown opens the zone on the next step. A timer
    // already running is left alone.
    if (z.no_go_zone && z.time_until_no_go_zone_lifted < 0.0f) z.time_until_no_go_zone_lifted = 0.0f;
}

void ZoneStep::RebelPresence()
{
    z.rebels_present = Insurgents() > 0;
}

void ZoneStep::ControlTargetAndStability()
{
    const float target = GovControlTarget(z, region);
    z.gov_control_target = target;
    z.old_gov_control_target = target;
    const float g = static_cast<float>(z.gov_supporter.persons);
    z.net_population_target = target * z.total_zone_pop;
    // Rounded up to whole people: a target of 0.5 in a zone of 101 with 40 supporters needs 11. A
    // surplus gives a negative number.
    z.net_population_needed = static_cast<int32_t>(std::ceil(target * z.total_zone_pop - g));
    // A zone that needs no supporters (the region's only zone) counts as fully supported.
    z.population_support_percentage = target > 0.0f ? z.gov_support_perc / target : 1.0f;

    // The bonus grown below does not enter stability until the next step.
    const float bonus_before = z.peace_gov_control_bonus;
    // The weaker of support and security decides: 0.8 and 0.6 with a bonus of 0.1 give 0.7.
    z.stability = (z.force_gov_control ? 1.0f : std::min(z.population_support_percentage, z.security_level_perc))
        + bonus_before;

    const float s = region._stability;
    if (Victory()) {
        const float r = Random(0.0f, 0.1f);
        z.peace_gov_control_bonus += r * z.security_level_perc;
        // Zero stabilised neighbours make the power zero, leaving just the random part. With 2
        // neighbours and a region stability of 50 the power is 2 to the 2.3, about 4.9.
        z.peace_gov_control_bonus += z.security_level_perc * ((1.0f - z.hostile_support_perc) * 0.035f)
            * std::pow(static_cast<float>(z.neighbour_zone_gov_control_count), s * 0.006f + 2.0f);
    } else if (Versus()) {
        // The versus bonus is for a late, pacified map: one rebel-held zone anywhere cancels it.
        bool quiet = region.total_rebels() <= 0 && region.num_rebel_base <= 0 && region.gameturn() > 300
            && !z.zone_gov_control;
        for (const ZoneController* other_zone : world.zones) {
            const ZoneSimulate* other = other_zone->simulation.get();
            if (other->zone_rebel_control) quiet = false;
        }
        if (quiet) {
            const float c = static_cast<float>(z.neighbour_zone_gov_control_count);
            const int32_t connected = z.zone->numConnectedNeighbours;
            const float ratio = connected > 0 ? std::max(c / static_cast<float>(connected), 0.0f) : 0.0f;
            z.peace_gov_control_bonus += Random(0.0f, 0.0025f) * z.security_level_perc * std::pow(s * 0.01f, 8.0f);
            const float e = std::pow(s * 0.006f, 8.0f) + 2.0f;
            // Zones with few neighbours are not held back: if 2 of 2 are government held, they
            // count as 4.
            const float b = (ratio >= 0.8f && c <= 3.0f) ? 4.0f : c;
            z.peace_gov_control_bonus += z.security_level_perc * Random(0.0f, 0.014f) * z.stability
                * (1.0f - z.hostile_support_perc) * std::pow(b, e);
        }
    } else {
        z.peace_gov_control_bonus *= 0.5f;
    }
    // The cap comes last because the versus branch multiplies by the uncapped stability.
    z.stability = std::min(z.stability, 1.0f);
}

float ZoneStep::GovControlTarget(const ZoneSimulate& zone, const WorldSimulation& region)
{
    const float h = zone.hostile_support_perc;
    // Example: size 1, hostile share 0.2 and population share 0.1 give 0.26 + 0.048 + 0.0684 =
    // 0.3764, or about 0.263 with a headquarters or fort.
    float t = zone.relative_zone_size * (h * 1.3f + (h * zone.zone_pop_perc * 2.4f + 0.0684f));
    if (zone.has_militairy_hq || zone.has_fort()) t *= 0.7f;
    t *= region.ShareLeftToInsurgentsToTheFourth();
    // The floor is tested before the ceiling, so a tiny target becomes 0.01 whatever the
    // population share.
    return t < 0.01f ? 0.01f : std::min(t, 1.0f - zone.zone_pop_perc);
}

void ZoneStep::ZoneTypeValues()
{
    switch (CoreType()) {
    case kRural:
        civilian_terrain_mod = region.rural_civilian_terrain_mod;
        builder_support = region.build_point_rural_support;
        break;
    case kUrban:
        civilian_terrain_mod = region.urban_civilian_terrain_mod;
        builder_support = region.build_point_urban_support;
        break;
    case kRemote:
        civilian_terrain_mod = region.remote_civilian_terrain_mod;
        builder_support = region.build_point_remote_support;
        break;
    default:
        // An unknown zone type gets zeros, so values from an earlier use of these members cannot
        // linger.
        civilian_terrain_mod = 0.0f;
        builder_support = 0.0f;
        break;
    }
}

} // namespace korvun::game
