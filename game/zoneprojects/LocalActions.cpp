/*
 * Keeps one zone's project record: it destroys projects, holds the services people ask for, and
 * saves and loads the whole. Destruction runs through DestroyAction, which announces the loss, has
 * ZoneAction::Apply take back the effects and then rewrites the matching history entry;
 * DestroyRandomAction only picks a project for it. The priority records are plain members reached
 * through a table of pointers, and active_priority points at one of them. Saves therefore hold the
 * active type and the projects' idents, which loading turns back into pointers.
 */
#include "game/zoneprojects/LocalActions.h"

#include "game/zoneprojects/ZoneActions.h"

#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Reservoir.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun::game::projects {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using Type = PriorityType;

// The value is the index, so the names must stay in Builder's order: Urban, 2, reads names[2]. A
// value outside 0 to 4, which a cast integer can hold, answers "Unknown" instead of reading past
// the table.
const char* BuilderName(Builder builder)
{
    static constexpr const char* names[] = { "Rural", "Remote", "Urban", "Generic", "Simple" };
    const auto at = static_cast<int32_t>(builder);
    return at >= 0 && at < kBuilderKinds ? names[at] : "Unknown";
}

std::string ZoneActionPriority::ToString() const
{
    const std::string_view named = korvun::engine::EnumName(type);
    return named.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(named);
}

// The field order is the save layout. The type isn't written, so a saved record finds its owner
// only through the order in which LocalActions::Serialize visits the records.
void ZoneActionPriority::Serialize(Context& context, Phase)
{
    context.Serialize(target).Serialize(map_wide_target).Serialize(actual);
    context.Serialize(compulsory_need).Serialize(min_need).Serialize(max_need).Serialize(bonus_need);
    context.Serialize(active_priority_picking_odds).Serialize(priority_impact_weighting);
}

// With 20 of 50 points gathered and 5 of 10 turns passed the shares are 0.4 and 0.5, and the
// answer is 0.4.
float LocalZoneAction::progress(int32_t gameturn) const
{
    // A project without a cost counts as fully paid, which also keeps the division away from zero.
    const float points
        = action->cost_to_build > 0.0f ? std::clamp(build_points / action->cost_to_build, 0.0f, 1.0f) : 1.0f;
    // This share isn't clamped: 15 turns of a minimum of 10 give 1.5, and the min below caps it
    // because points never exceeds 1.
    const float turns = action->minimum_time_to_do > 0
        ? static_cast<float>(gameturn - start_turn) / static_cast<float>(action->minimum_time_to_do)
        : 1.0f;
    return std::min(points, turns);
}

// The table and active_priority hold addresses of this object's own records, so a member-wise copy
// would point into its source; the class deletes copying. The table must follow PriorityType's
// numbering, since getPriorityByEnum uses the value as an index.
LocalActions::LocalActions(ZoneActions& zone_owner, ZoneController& owning_zone)
    : owner(zone_owner)
    , zone(owning_zone)
    , priority_none(
          Type::None, Locale::T("None"), "techicons/military_airstrikes", "techicons/military_airstrikes", 4, 1)
    , priority_water(
          Type::Water, Locale::T("Water/Sanitation"), "techicons/civilian_water_off", "techicons/Civilian_Water", 4, 1)
    , priority_education(
          Type::Education, Locale::T("Education"), "techicons/civilian_school_off", "techicons/Civilian_School", 4, 1)
    , priority_health(
          Type::Health, Locale::T("Health"), "techicons/civilian_healthcare_off", "techicons/Civilian_Healthcare", 4, 1)
    , priority_telecom(Type::Telecom, Locale::T("Telecoms"), "techicons/civilian_telecoms_off",
          "techicons/Civilian_Telecoms", 1, 0.5f)
    , priority_electric(Type::Electric, Locale::T("Electricity"), "techicons/civilian_electricity_off",
          "techicons/Civilian_Electricity", 1, 0.5f)
    , priority_jobs(Type::Jobs, Locale::T("Jobs"), "techicons/civilian_development_off",
          "techicons/civilian_development", 2.75f, 0.75f)
    , priority_minor_road(Type::Minor_roads, Locale::T("Trail Infrastructure"), "techicons/civilian_dirtRoads_off",
          "techicons/civilian_dirtRoads", 1, 0.75f)
    , priority_main_road(Type::Main_roads, Locale::T("Road Infrastructure"), "techicons/civilian_mainRoads_off",
          "techicons/Civilian_MainRoads", 1, 0.75f)
    , priority_highway(Type::Highway, Locale::T("Highway Infrastructure"), "techicons/civilian_highways_off",
          "techicons/Civilian_Highways", 1, 0.75f)
    , priority_security(Type::Security, Locale::T("Security"), "techicons/government_police_off",
          "techicons/government_police", 1, 0.5f)
    , priorities { &priority_none, &priority_water, &priority_education, &priority_health, &priority_telecom,
        &priority_electric, &priority_jobs, &priority_minor_road, &priority_main_road, &priority_highway,
        &priority_security }
    , active_priority(&priority_none)
{
    priority_none.target = 5.0f;
    priority_none.active_priority_picking_odds = 3.0f;
}

ZoneActionPriority* LocalActions::getPriorityByEnum(PriorityType type)
{
    // A negative value becomes a huge size_t, so the single bound check below refuses it too.
    const auto at = static_cast<size_t>(type);
    if (at < priorities.size()) return priorities[at];
    Log::Error("Could not find priority for enum {0}", static_cast<int32_t>(type));
    return nullptr;
}

// Searches by type instead of position and is silent on a miss; Serialize and ZoneAction::Apply
// test for null and log it themselves.
ZoneActionPriority* LocalActions::GetPriorityByType(PriorityType type)
{
    for (ZoneActionPriority* priority : priorities)
        if (*priority == type) return priority;
    return nullptr;
}

bool LocalActions::ShouldShowConcern() const
{
    const ZoneSimulate& z = *zone.simulation;
    return z.priority_modifer >= 0.1f && !z.zone_gov_control && z.rebel_rebel == 0 && z.full_intel
        && active_priority->type != Type::None;
}

void LocalActions::DestroyAction(ZoneAction& action)
{
    action.ActionDestroyed(owner, zone);
    action.Apply(owner, zone, -1);
    // Walks back from the newest entry, since a rebuilt project has several. With entries at turn
    // 3 (destroyed) and turn 9 (completed), a loss on turn 12 rewrites the second as turn 12, not
    // completed, and leaves the first alone.
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry)
        if (entry->action == &action && entry->completed) {
            *entry = { Simulator::gameturn(), &action, false, entry->forced };
            return;
        }
    Log::Warning("Attempted to destroy action which hasn't been completed!");
}

ZoneAction* LocalActions::DestroyRandomAction()
{
    korvun::engine::Reservoir<ZoneAction*> offered;
    ZoneAction* examined = nullptr;
    int32_t offers = 0;
    for (const int32_t index : completed.Members()) {
        examined = owner.Find(index);
        if (examined == nullptr) continue;
        if (korvun::engine::Rand::Default().Chance(examined->destroy_chance)) {
            offered.Consider(examined);
            ++offers;
        }
    }
    // A non-null answer is no proof of a destruction: without offers it is just the last index's
    // lookup, null if that index had no project.
    if (offers == 0) return examined;
    // Destroying waits for the loop to end because Apply removes the project's bit from
    // `completed`, the set being walked.
    DestroyAction(*offered.Get());
    return offered.Get();
}

// DestroyAction rewrites entries in place, so a destruction doesn't change which project is last.
ZoneAction* LocalActions::GetLastCompleted() const
{
    return history.empty() ? nullptr : history.back().action;
}

// Counts by builder alone, so a canceled or completed project still in `active` is included.
int32_t LocalActions::CountActive(Builder builder) const
{
    return static_cast<int32_t>(std::count_if(active.begin(), active.end(),
        [builder](const LocalZoneAction& running) { return running.builder == builder; }));
}

void LocalActions::Serialize(Context& context, Phase phase)
{
    if (context.version >= SerializationVersion::V40_community_iteration_1) context.Serialize(started);
    if (context.version >= SerializationVersion::V4) {
        // This order is the save layout and differs from `priorities`, with jobs second; looping
        // over the table here would load records into the wrong types.
        for (ZoneActionPriority* priority : { &priority_none, &priority_jobs, &priority_water, &priority_education,
                 &priority_health, &priority_telecom, &priority_electric })
            context.Serialize(*priority);
        PriorityType activeType = active_priority->type;
        context.SerializeEnum(activeType, false);
        if (phase == Phase::Loading) {
            active_priority = GetPriorityByType(activeType);
            if (active_priority == nullptr) {
                // Falling back to priority_none keeps the pointer non-null, which
                // ShouldShowConcern and ZoneAction::Apply rely on when they read its type
                // unchecked.
                Log::Error("active_priority == null after serialising. Tried to use type: {0}",
                    static_cast<int32_t>(activeType));
                active_priority = &priority_none;
            }
        }
        if (context.version >= SerializationVersion::V9)
            for (ZoneActionPriority* priority :
                { &priority_minor_road, &priority_main_road, &priority_highway, &priority_security })
                context.Serialize(*priority);
    }
    context.Serialize(completed).Serialize(destroyed_previously);
    if (phase == Phase::Loading) families.Clear();
    korvun::engine::SerializeTextSet(context, families);
    auto count = static_cast<int32_t>(history.size());
    context.Serialize(count);
    if (phase == Phase::Loading) {
        // Without the throw a negative count would skip the loop and pass for an empty history.
        if (count < 0)
            throw korvun::engine::DataFormatError(
                "zone '" + zone.ident() + "' holds " + std::to_string(count) + " project history entries");
        history.clear();
    }
    for (int32_t i = 0; i < count; ++i) {
        HistoryEntry entry = phase == Phase::Saving ? history[static_cast<size_t>(i)] : HistoryEntry {};
        // History is stored by ident, so an entry still finds its project if the catalogue's order
        // changes.
        std::string ident = entry.action != nullptr ? entry.action->ident : std::string();
        context.Serialize(ident).Serialize(entry.turn).Serialize(entry.completed);
        if (context.version >= SerializationVersion::V4) context.Serialize(entry.forced);
        if (phase != Phase::Loading) continue;
        entry.action = owner.Find(ident);
        if (entry.action == nullptr) {
            Log::Warning("Could not find action ident '{0}' during deserialize.", ident);
            // An unknown ident is replaced by the project at index 0, which keeps the entry's turn
            // and flags; the entry is dropped only if that lookup fails too.
            entry.action = owner.Find(0);
        }
        if (entry.action != nullptr) history.push_back(entry);
    }
}

} // namespace korvun::game::projects
