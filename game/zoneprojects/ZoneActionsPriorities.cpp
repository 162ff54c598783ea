/*
 * Decides which kind of work each zone wants and moves its one active priority along. Setup counts
 * the active priorities in one load phase; in another it spreads random shares over a single
 * reference zone and turns them into the zones' targets, weightings and picking odds.
 * ProcessPriorities reads those numbers to start a priority in at most one idle zone per call,
 * then retires priorities that have reached their target. Both changes go through BeginPriority,
 * which keeps active_priorities in step with the zones.
 */
#include "game/zoneprojects/ZoneActions.h"

#include "game/world/GameDifficulty.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Reservoir.h"
#include "foundation/core/SortedPicker.h"

#include <algorithm>
#include <cmath>

namespace korvun::game::projects {

using korvun::engine::Log;
using korvun::engine::Rand;
using Scenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// The weightings of the water, health, education, jobs, telecoms and electricity records on an official map.
struct MapWeights {
    // Setup finds the entry by comparing the address this function returns with launch.meta, so it
    // has to hand back the same Launcher on every call.
    const Launcher& (*map)();
    std::array<float, 6> weights;
};

const std::array<MapWeights, 10>& OfficialMapWeights()
{
    // Each row must keep the order of the mapped array in Setup, because weights are matched to
    // records by index alone. A map without a row leaves the weightings as they were.
    static const std::array<MapWeights, 10> table { {
        { &Launcher::FloodPlains, { 1.4f, 1.8f, 1.8f, 1.4f, 1.0f, 1.0f } },
        { &Launcher::Khost, { 1.4f, 1.8f, 1.0f, 2.3f, 1.0f, 1.2f } },
        { &Launcher::Herat, { 4.0f, 1.4f, 1.4f, 1.0f, 1.0f, 1.0f } },
        { &Launcher::Badghis, { 1.0f, 1.2f, 4.0f, 1.8f, 1.2f, 2.3f } },
        { &Launcher::Nangahar, { 1.8f, 4.0f, 1.2f, 1.4f, 2.3f, 1.0f } },
        { &Launcher::Asadabad, { 1.0f, 1.4f, 1.0f, 2.3f, 4.0f, 1.4f } },
        { &Launcher::AzureDam, { 4.0f, 1.0f, 1.0f, 1.2f, 1.4f, 1.4f } },
        { &Launcher::OpiumTrail, { 1.0f, 1.4f, 2.0f, 4.0f, 1.4f, 1.0f } },
        { &Launcher::BlackGold, { 4.0f, 2.0f, 1.0f, 1.0f, 1.4f, 1.4f } },
        { &Launcher::Eruption, { 3.0f, 2.0f, 2.0f, 1.0f, 1.4f, 1.0f } },
    } };
    return table;
}

void Shuffle(std::vector<ZoneActionPriority*>& list, korvun::engine::IRand& rng)
{
    // Swaps each place, from the back, with a random one at or before it. This needs RandomInt to
    // leave out its upper bound: drawing i itself would reach past the end on the first step.
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1], list[static_cast<size_t>(rng.RandomInt(0, static_cast<int32_t>(i)))]);
}

} // namespace

// SpawningPrimary touches only the counts, Secondary only the records. Secondary multiplies
// weightings and odds in place and adds to map_wide_target, so running it twice on the same
// records would compound them.
void ZoneActions::Setup(WorldSimulation& global, WorldController&, LoadPhase phase)
{
    if (phase == LoadPhase::SpawningPrimary) {
        // Writing zeros first gives an entry to types that no zone asks for and clears old counts.
        // The first zone's list stands for all zones.
        if (!m_zones.empty())
            for (const ZoneActionPriority* priority : m_zones.front()->priorities)
                active_priorities.SetItem(priority->type, 0);
        active_priorities.SetItem(PriorityType::None, 0);
        // Counted from the zones: a new game's all ask for nothing, and a loaded game's keep what they asked for,
        // so the table always adds up to the zones.
        for (const std::unique_ptr<LocalActions>& local : m_zones) {
            const PriorityType type = local->active_priority->type;
            active_priorities.SetItem(type, active_priorities.GetOrDefault(type, 0) + 1);
        }
        return;
    }
    if (phase != LoadPhase::Secondary || m_zones.empty()) return;

    std::vector<LocalActions*> shuffled;
    for (const std::unique_ptr<LocalActions>& local : m_zones)
        shuffled.push_back(local.get());
    for (size_t i = shuffled.size(); i > 1; --i)
        std::swap(shuffled[i - 1], shuffled[static_cast<size_t>(rng->RandomInt(0, static_cast<int32_t>(i)))]);
    LocalActions& reference = *shuffled.front();
    // Six records share 3.6, an average of 0.6 each. The reference zone merely holds the shares;
    // its own targets are worked out with the others below.
    DistributeRandomMapWideTarget(
        { &reference.priority_water, &reference.priority_education, &reference.priority_health,
            &reference.priority_telecom, &reference.priority_electric, &reference.priority_jobs },
        3.6f, 0.6f, 2);
    DistributeRandomMapWideTarget({ &reference.priority_minor_road, &reference.priority_main_road,
                                      &reference.priority_highway, &reference.priority_security },
        2.4f, 0.6f, 1);
    reference.priority_none.map_wide_target = 0.56f;

    const LaunchData& launch = world.launch();
    const MapWeights* mapWeights = nullptr;
    for (const MapWeights& entry : OfficialMapWeights())
        if (launch.meta == &entry.map()) mapWeights = &entry;
    const float megaBrutal = RulesDifficulty(world) == Difficulty::MegaBrutal ? 1.5f : 1.0f;
    for (LocalActions* local : shuffled) {
        const ZoneSimulate& z = *local->zone.simulation;
        if (z.ignore_priorities) continue;
        for (size_t i = 0; i < local->priorities.size(); ++i) {
            if (mapWeights != nullptr) {
                const std::array<ZoneActionPriority*, 6> mapped { &local->priority_water, &local->priority_health,
                    &local->priority_education, &local->priority_jobs, &local->priority_telecom,
                    &local->priority_electric };
                // Map weightings are assigned before the scenario lines, so Plague's 6.0 for
                // health replaces the map's figure instead of multiplying it.
                for (size_t m = 0; m < mapped.size(); ++m)
                    mapped[m]->priority_impact_weighting
                        = mapWeights->weights[m] * (launch.meta == &Launcher::FloodPlains() ? megaBrutal : 1.0f);
            }
            if (launch.IsScenario(Scenario::Plague)) local->priority_health.priority_impact_weighting = 6.0f;
            if (launch.IsScenario(Scenario::Drought)) local->priority_water.priority_impact_weighting = 4.0f;
            if (global.super_priority != PriorityType::None)
                if (ZoneActionPriority* super = local->GetPriorityByType(global.super_priority)) {
                    super->priority_impact_weighting *= 2.0f;
                    super->active_priority_picking_odds *= 2.0f;
                }
            ZoneActionPriority& record = *local->priorities[i];
            // Index i must mean the same type in both lists, as the share is matched by position.
            // A share of 0.9 with weighting 4.0 gives 3.6 and rounds to 4 if max_need is at least
            // 3.6; 0.2 with 1.4 gives 0.28 and rounds to 0.
            const float raw = reference.priorities[i]->map_wide_target * record.priority_impact_weighting;
            record.target = std::nearbyint(std::min(record.max_need, raw));
            // A heavier weighting also makes a dropped target likelier: 14% at weighting 1.0, 20%
            // at 4.0.
            if (rng->Chance(0.12f + 0.02f * record.priority_impact_weighting)) record.target = 0.0f;
            const bool road = record.type == PriorityType::Minor_roads || record.type == PriorityType::Main_roads
                || record.type == PriorityType::Highway;
            // One road type survives per zone: tarmac keeps the highway, road the main road, trail
            // the minor road. The zeroing is repeated in every pass because a road record further
            // down the list gets its target in its own pass.
            if (global.extra_priorities) {
                const ZoneController& zone = local->zone;
                if (zone.HasTag("tarmac")) {
                    local->priority_minor_road.target = local->priority_main_road.target = 0.0f;
                } else if (zone.HasTag("road")) {
                    local->priority_minor_road.target = local->priority_highway.target = 0.0f;
                } else if (zone.HasTag("trail")) {
                    local->priority_highway.target = local->priority_main_road.target = 0.0f;
                } else {
                    local->priority_minor_road.target = local->priority_main_road.target
                        = local->priority_highway.target = 0.0f;
                    Log::Warning("No matching road type tag found. Removing all road priority types. This is bad.");
                }
            } else if (road || record.type == PriorityType::Security) {
                record.target = 0.0f;
            }
        }
    }
    // Targets are already set, so the weightings changed here act only through the weight in
    // ProcessPriorities. For water with odds 1.0 and weighting 1.8, a river lowers that weight
    // from 1.9 to 0.6 * (1.62 * 0.5 + 1) = 1.086.
    for (LocalActions* local : shuffled) {
        const ZoneController& zone = local->zone;
        if (zone.is_by_river) {
            local->priority_water.active_priority_picking_odds *= 0.6f;
            local->priority_water.priority_impact_weighting *= 0.9f;
        }
        if (zone.HasTag("desert")) local->priority_water.active_priority_picking_odds *= 2.0f;
        const bool remote = zone.core_zone_type == CoreZoneType::Remote;
        if (remote || zone.simulation->has_militairy_hq) {
            const std::shared_ptr<korvun::engine::IRand> g = launch.GetRand(99);
            for (ZoneActionPriority* priority : local->priorities) {
                priority->priority_impact_weighting *= 0.7f;
                if (g->Chance(0.1f) && remote) priority->target = 0.0f;
            }
        }
        // Rounding can lift a target over a fractional max_need: 2.6 becomes 3 above and is
        // brought back to 2.6 here.
        for (ZoneActionPriority* priority : local->priorities)
            priority->target = std::min(priority->target, priority->max_need);
    }
}

// Adds random amounts to map_wide_target until the total is used up, with no record going above
// 1.0; shares already present count towards that limit. The reshuffles then widen the spread
// without changing the sum.
void ZoneActions::DistributeRandomMapWideTarget(
    std::vector<ZoneActionPriority*> priorities, float totalToDistribute, float maxRand, int32_t reshuffles)
{
    const float step = totalToDistribute / 100.0f;
    float remaining = totalToDistribute;
    while (remaining > 0.0f) {
        Shuffle(priorities, *rng);
        float added = 0.0f;
        for (ZoneActionPriority* priority : priorities) {
            // The lower bound, a hundredth of the total, keeps draws above zero so that the passes
            // come to an end. The clamps below then respect the record's room and what remains.
            float a = rng->RandomFloat(step, maxRand);
            a = std::clamp(a, 0.0f, 1.0f - priority->map_wide_target);
            a = std::clamp(a, 0.0f, remaining);
            priority->map_wide_target += a;
            remaining -= a;
            added += a;
        }
        if (added <= 0.0f) {
            // Every record is full (or there is none): another pass would place nothing either.
            Log::Error("Cannot distribute anymore randomness across priorities. Amount remaining: {0}", remaining);
            return;
        }
    }
    // Shares of 0.5, 0.3, 0.7, 0.9, 0.4 and 0.8 make 3.6. Taking 0.3 off each leaves 1.8 in place
    // and deals 0.3 * 6 = 1.8 out again. The inner call gets 0 reshuffles, so it recurses no
    // further.
    for (int32_t r = 0; r < reshuffles && !priorities.empty(); ++r) {
        float lowest = priorities.front()->map_wide_target;
        for (const ZoneActionPriority* priority : priorities)
            lowest = std::min(lowest, priority->map_wide_target);
        for (ZoneActionPriority* priority : priorities)
            priority->map_wide_target -= lowest;
        if (lowest > 0.0f)
            DistributeRandomMapWideTarget(priorities, lowest * static_cast<float>(priorities.size()), lowest, 0);
    }
}

void ZoneActions::ProcessPriorities(WorldSimulation& global, WorldController&)
{
    float p = 0.25f;
    if (!IsNamedDifficulty(global)) {
        Log::Warning("Could not find valid difficulty, reverting to default difficulty settings, this is bad");
        p = 0.2f;
    }
    Rand& shared = Rand::Default();
    if (shared.Chance(p)) {
        // Draws one idle zone with equal odds in a single pass; the flag keeps Get from being
        // called when no zone was considered.
        korvun::engine::Reservoir<LocalActions*> draw(shared);
        bool any = false;
        for (const std::unique_ptr<LocalActions>& local : m_zones) {
            const ZoneSimulate& z = *local->zone.simulation;
            if (local->active_priority->type != PriorityType::None || z.force_gov_control || z.eruption_zone_active)
                continue;
            draw.Consider(local.get());
            any = true;
        }
        if (any) {
            LocalActions& local = *draw.Get();
            const bool byWeight = world.launch().isChallengeCampaign();
            korvun::engine::RandomPicker<ZoneActionPriority*> random(*rng);
            korvun::engine::SortedPicker<ZoneActionPriority*> sorted(*rng);
            for (ZoneActionPriority* record : local.priorities) {
                float weight = record->active_priority_picking_odds * (record->priority_impact_weighting * 0.5f + 1.0f);
                for (const Neighbour& link : local.zone.neighbours) {
                    const ZoneController* other = link.Zone();
                    if (other == nullptr || record->type == PriorityType::None) continue;
                    // A neighbour busy with the same type may sway the weight. A link of 0.5 does
                    // so half the time and doubles it, 1.0 always quadruples it, and a link below
                    // 0.25 lowers it.
                    if (Of(*other).active_priority->type == record->type && shared.Chance(link.weight()))
                        weight *= link.weight() * 4.0f;
                }
                if (weight > 0.0f && record->target >= 1.0f) {
                    if (byWeight)
                        random.Add(record, weight);
                    else
                        sorted.Add(record, weight);
                }
            }
            ZoneActionPriority* chosen = nullptr;
            float weight = 0.0f;
            if (byWeight && random.Count() > 0) chosen = random.Pick(weight);
            if (!byWeight && sorted.Count() > 0) chosen = sorted.PickFromTop(3);
            // A chosen record that has already reached its target starts nothing, and there is no
            // second draw. A priority begun here is therefore not ended by the loop below in the
            // same call.
            if (chosen != nullptr && chosen->type != PriorityType::None && chosen->actual < chosen->target)
                BeginPriority(local.zone, *chosen);
        }
    }
    // Runs on every call, whatever the draw above gave. A zone freed here can be picked from the
    // next call on.
    for (const std::unique_ptr<LocalActions>& local : m_zones)
        if (local->active_priority->type != PriorityType::None
            && local->active_priority->actual >= local->active_priority->target)
            BeginPriority(local->zone, local->priority_none);
}

// The old type's count is stored before the new one is read, so a change to the same type leaves
// it as it was. The record is kept by address, so it must belong to this zone and live as long as
// its LocalActions.
void ZoneActions::BeginPriority(ZoneController& zone, ZoneActionPriority& priority)
{
    LocalActions& local = Of(zone);
    const PriorityType before = local.active_priority->type;
    active_priorities.SetItem(before, active_priorities.GetOrDefault(before, 0) - 1);
    local.active_priority = &priority;
    active_priorities.SetItem(priority.type, active_priorities.GetOrDefault(priority.type, 0) + 1);
}

} // namespace korvun::game::projects
