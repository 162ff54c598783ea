/*
 * Decides whether a project may be built in a zone and carries out its completion or loss there.
 * IsApplicable is the gate: it goes through the zone's state, its tags, the projects named by the
 * rules and the required initiatives, while a ZonePass lets one sweep over the zones reuse what
 * doesn't differ between them. RefusedEverywhereQuietly tells beforehand when such a sweep could
 * only refuse. Apply changes the zone, the region and the zone's LocalActions record, whose sets
 * IsApplicable reads the next time.
 */
#include "game/zoneprojects/ZoneAction.h"

#include "game/zoneprojects/ZoneActions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <limits>

namespace korvun::game::projects {

using com::korvunworks::foundation::sources::CoreZoneType;
using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// An empty list answers false, so a "have not" list without entries forbids nothing, while an
// "either" list needs its own emptiness check in MatchesTags.
bool HasAny(const ZoneController& zone, const std::vector<std::string>& tags)
{
    return std::any_of(tags.begin(), tags.end(), [&zone](const std::string& tag) { return zone.HasTag(tag); });
}

// An empty list answers true, so a project without such a demand passes unguarded.
bool HasAll(const ZoneController& zone, const std::vector<std::string>& tags)
{
    return std::all_of(tags.begin(), tags.end(), [&zone](const std::string& tag) { return zone.HasTag(tag); });
}

bool CoreIn(const ZoneController& zone, const std::vector<CoreZoneType::Type>& kinds)
{
    return std::any_of(kinds.begin(), kinds.end(), [&zone](CoreZoneType::Type kind) {
        return static_cast<int32_t>(kind) == static_cast<int32_t>(zone.core_zone_type);
    });
}

/// A zone holds few families: comparing them costs less than hashing the name.
bool InFamilies(const korvun::engine::Set<std::string>& families, const std::string& family)
{
    // Up to and including eight families are compared one by one; from nine on the set's own
    // lookup is used.
    constexpr int32_t kCompared = 8;
    if (families.Count() == 0) return false;
    if (families.Count() > kCompared) return families.Contains(family);
    return families.Contains([&family](const std::string& held) { return held == family; });
}

} // namespace

// The "either" lists are tested for emptiness first, because HasAny and CoreIn answer false on an
// empty list and would refuse every zone. Nothing but tags and core type may be read here:
// IsApplicable keeps the answer in tagMatches across turns, so a condition that changes with play
// would go stale.
bool ZoneAction::MatchesTags(const ZoneController& zone) const
{
    if (!base_terrain_have_either.empty() && !HasAny(zone, base_terrain_have_either)) return false;
    if (HasAny(zone, base_terrain_have_not) || !HasAll(zone, terrain_detail_have_all)) return false;
    if (HasAny(zone, terrain_detail_have_not)) return false;
    if (!core_zone_have_either.empty() && !CoreIn(zone, core_zone_have_either)) return false;
    if (CoreIn(zone, core_zone_have_not)) return false;
    if (!connection_have_either.empty() && !HasAny(zone, connection_have_either)) return false;
    if (HasAny(zone, connection_have_not) || !HasAll(zone, tag_have_all)) return false;
    return !HasAny(zone, tag_have_not);
}

bool ZoneAction::MeetsFamilyConditions(const ZoneActions& owner, const ZoneController& zone) const
{
    return NoneOfFamilyRunning(owner.Of(zone));
}

// Projects without a family block only themselves; comparing their empty names would make them all
// block one another. The state isn't looked at, so a canceled project blocks until it leaves
// `active`.
bool ZoneAction::NoneOfFamilyRunning(const LocalActions& local) const
{
    return std::none_of(local.active.begin(), local.active.end(), [this](const LocalZoneAction& running) {
        if (action_family.empty()) return running.action == this;
        return running.action == this || running.action->action_family == action_family;
    });
}

bool ZoneAction::IsApplicable(const ZoneActions& owner, const ZoneController& zone, bool ignore_tech_dependencies,
    bool ignore_gov_reach, bool tags_only, bool always_check_intel_and_family, ZonePass* pass) const
{
    const ZoneSimulate& z = *zone.simulation;
    const LocalActions& local = owner.Of(zone);
    if (!tags_only) {
        if (disabled) return false;
        if (!ignore_gov_reach && z.gov_reach < min_gov_reach_req) return false;
        const auto row = static_cast<size_t>(zone.index);
        // The pass's byte is used only if it has one for this zone; otherwise the checks below ask
        // the zone's own record and give the same answer more slowly.
        const uint8_t* family
            = pass != nullptr && zone.index >= 0 && row < pass->familyHeld.size() ? &pass->familyHeld[row] : nullptr;
        if (!(pass != nullptr && pass->zonesOpen) && z.total_rebels() != 0) return false;
        if (family != nullptr ? (*family & ZonePass::kRunning) != 0 : !NoneOfFamilyRunning(local)) return false;
        // Apply clears the started bit when it undoes a project, which opens the zone to it again.
        if (local.started.Get(index) || max_fire_cap < 1) return false;
        if (!action_family.empty()) {
            const bool held
                = family != nullptr ? (*family & ZonePass::kHeld) != 0 : InFamilies(local.families, action_family);
            if (held) return false;
        }
        if (z.no_go_zone || z.eruption_zone_active) return false;
    }
    // This flag brings the intel and family checks back even under tags_only, which skips both
    // otherwise.
    if (always_check_intel_and_family) {
        if (local_intel_req && z.intel < 1.0f) return false;
        if (!NoneOfFamilyRunning(local)) return false;
    } else if (local_intel_req && !tags_only && z.intel < 1.0f) {
        return false;
    }
    if (!tags_only
        && (z.hostile_support_perc < local_hostile_supporter_req
            || z.neutral_support_perc < local_neutral_supporter_req))
        return false;
    const auto at = static_cast<size_t>(zone.index);
    // The pointer lets the first answer be written back into the caller's array: -1 is worked out
    // once and becomes 0 or 1. Without a slot for the zone the tags are matched each time.
    int8_t* kept = pass != nullptr && zone.index >= 0 && at < pass->tagMatches.size() ? &pass->tagMatches[at] : nullptr;
    if (kept == nullptr || *kept < 0) {
        const bool matches = MatchesTags(zone);
        if (kept != nullptr) *kept = matches ? 1 : 0;
        if (!matches) return false;
    } else if (*kept == 0) {
        return false;
    }
    if (!tags_only) {
        // Must come before the loops, which index pass->prohibited and pass->required by the
        // position of the name in the rules.
        if (pass != nullptr) ResolveNames(owner, *pass);
        // A name no project has is refused with the same error and warning each time it is met.
        for (size_t i = 0; i < actions_prohibited.size(); ++i) {
            // A null entry means the pass found no such project; asking the catalogue again leads
            // to the same warning and refusal as without a pass.
            const ZoneAction* other = pass != nullptr && pass->prohibited[i] != nullptr
                ? pass->prohibited[i]
                : owner.Find(actions_prohibited[i]);
            if (other == nullptr) {
                Log::Warning(
                    "actions_prohibited ident '{0}' does not exist. ZoneEvent will never fire.", actions_prohibited[i]);
                return false;
            }
            if (local.completed.Get(other->index)) return false;
        }
        for (size_t i = 0; i < actions_required.size(); ++i) {
            const ZoneAction* other
                = pass != nullptr && pass->required[i] != nullptr ? pass->required[i] : owner.Find(actions_required[i]);
            if (other == nullptr) {
                Log::Warning(
                    "actions_required ident '{0}' does not exist. ZoneEvent will never fire.", actions_required[i]);
                return false;
            }
            if (!local.completed.Get(other->index)) return false;
        }
    }
    // Initiatives are asked about last, so a missing one is logged only if a zone has met
    // everything else. They are checked under tags_only too, unless ignore_tech_dependencies is
    // set.
    if (!ignore_tech_dependencies) {
        // Tests whether an answer is present, not whether it is true: a stored false is returned
        // as well.
        if (pass != nullptr && pass->initiativesApplied) return *pass->initiativesApplied;
        const bool applied = InitiativesApplied(owner);
        if (pass != nullptr) pass->initiativesApplied = applied;
        return applied;
    }
    return true;
}

// The catalogue keeps one flat list, prohibited names first and required ones after. With 2
// prohibited and 3 required, the first span covers entries 0 and 1 and the second entries 2 to 4.
void ZoneAction::LookUpNames(const ZoneActions& owner, ZonePass& pass) const
{
    std::span<const ZoneAction* const> named = owner.NamedProjectsOf(*this);
    if (named.size() != actions_prohibited.size() + actions_required.size()) {
        // The fresh list is stored in the pass because the spans only view it; a local vector
        // would leave them dangling.
        pass.lookedUp = owner.LookUpNamedProjects(*this);
        named = pass.lookedUp;
    }
    pass.prohibited = named.first(actions_prohibited.size());
    pass.required = named.subspan(actions_prohibited.size());
    pass.allNamed = std::find(named.begin(), named.end(), nullptr) == named.end();
}

bool ZoneAction::RefusedEverywhereQuietly(const ZoneActions& owner, ZonePass& pass) const
{
    if (disabled || max_fire_cap < 1) return true;
    ResolveNames(owner, pass);
    // An unknown name makes IsApplicable warn, so the refusal wouldn't be quiet and the full pass
    // has to run.
    if (!pass.allNamed) return false;
    // As the zones ask: the first initiative not applied refuses, a missing one before it is logged by a zone.
    const std::span<const bool* const> flags = owner.AppliedFlagsOf(*this);
    // Stays true while every flag so far can be read in place. If the first is kept and true and
    // the second kept and false, refusingFlag points at the second; had the first been asked by
    // name, the project would still be refused but no flag recorded.
    bool kept = true;
    for (size_t i = 0; i < techs_required.size(); ++i) {
        const std::optional<bool> applied = RequiredApplied(owner, flags, i);
        if (!applied) return false;
        kept = kept && i < flags.size() && flags[i] != nullptr;
        if (!*applied) {
            if (kept) pass.refusingFlag = flags[i];
            return true;
        }
    }
    return false;
}

// Stops at the first initiative that isn't applied, so a missing one listed after it isn't logged.
bool ZoneAction::InitiativesApplied(const ZoneActions& owner) const
{
    const std::span<const bool* const> flags = owner.AppliedFlagsOf(*this);
    for (size_t i = 0; i < techs_required.size(); ++i) {
        const std::optional<bool> applied = RequiredApplied(owner, flags, i);
        if (!applied) {
            owner.LogMissingTechOnce("ZoneAction '" + ident + "' uses tech '" + techs_required[i]
                + "' which doesn't exist. ZoneAction will never fire.");
            return false;
        }
        if (!*applied) return false;
    }
    return true;
}

// An empty result means there is no such initiative, which callers must tell apart from false: the
// first is logged, the second is an ordinary refusal.
std::optional<bool> ZoneAction::RequiredApplied(
    const ZoneActions& owner, std::span<const bool* const> flags, size_t i) const
{
    // The kept flag is read in place; one the card does not keep is asked by name.
    if (i < flags.size() && flags[i] != nullptr) return *flags[i];
    return owner.RequiredInitiativeApplied(*this, i);
}

std::map<std::string, std::string> ZoneAction::GetLocalisationSymbols(const ZoneController* zone) const
{
    return { { "{name}", short_name }, { "{zone}", zone != nullptr ? zone->simulation->real_zone_name : "" } };
}

// Additive amounts are multiplied by dir, so the same lines serve both directions. A new effect
// added here must follow that form, or DestroyAction won't take it back.
void ZoneAction::Apply(ZoneActions& owner, ZoneController& zone, int32_t dir)
{
    ZoneSimulate& z = *zone.simulation;
    WorldSimulation& region = *owner.world.simulation;
    LocalActions& local = owner.Of(zone);
    const auto d = static_cast<float>(dir);
    // Meeting the zone's active priority cuts the modifier to 40 percent, capped at 1: 1.0 becomes
    // 0.4 and 3.0 becomes 1.0. Only a completion does this.
    if (dir > 0 && priority_type == local.active_priority->type)
        z.priority_time_mod = std::min(1.0f, z.priority_time_mod * 0.4f);
    if (ZoneActionPriority* priority = local.GetPriorityByType(priority_type))
        priority->actual += priority_amount * d;
    else
        Log::Warning("ZoneAction '{0}' priority_type '{1}' is unknown.", ident, static_cast<int32_t>(priority_type));

    const int32_t turn = Simulator::gameturn();
    // Called once, ahead of the branches, because it changes the card's count. Without a card it
    // is false, and the warnings below are logged.
    const bool counted
        = owner.initiatives != nullptr && owner.initiatives->CountCompleted(parent_tech, dir < 1 ? -1 : 1, turn);
    if (dir < 1) {
        local.completed.Remove(index);
        local.started.Remove(index);
        // A later completion doesn't clear this bit, so it records that the project was once lost
        // here.
        local.destroyed_previously.Add(index);
        local.families.Remove(action_family);
        // An unlimited project stays unlimited.
        if (max_fire_cap < std::numeric_limits<int32_t>::max()) ++max_fire_cap;
        if (!counted)
            Log::Warning("ZoneAction '{0}' uses parent tech '{1}' which does not exist. Cannot decrement counter.",
                ident, parent_tech);
    } else {
        local.completed.Add(index);
        // An empty family name is added too, but IsApplicable skips the held check for projects
        // without a family, so it blocks nothing.
        local.families.Add(action_family);
        if (!counted)
            Log::Warning("ZoneAction '{0}' uses parent tech '{1}' which does not exist. Cannot increment counter.",
                ident, parent_tech);
    }

    // The clamp comes before the sign: a setting of 3 gives +3 and later -3, and a negative one
    // gives 0 both ways. Clamping the product instead would wipe out the undo.
    const float police = std::max(police_mod_on_security_change, 0.0f) * d;
    z.police_mod_on_security += police;
    z.security_level += police;
    z.security_level_max += police;
    z.gov_perception_local_change += local_gov_perception_change * d;
    z.hostile_perception_local_gov_mod += local_hostile_perception_gov_change * d;
    z.road_assessment += local_road_network_change * d;
    z.new_intel_rating += local_new_intel_rating_change * d;
    z.local_build_point_bonus += local_build_point_bonus_change * d;
    region.gov_perception_max += local_global_gov_perception_max_change * d;
    region.hostile_perception_max += local_global_hostile_perception_max_change * d;
    region.new_intel_bonus += local_new_intel_bonus_change * d;
    region.rural_civilian_terrain_mod += local_global_rural_civilian_terrain_mod_change * d;
    region.urban_civilian_terrain_mod += local_global_urban_civilian_terrain_mod_change * d;
    if (local_road_network_change != 0.0f) {
        owner.world.events.overlay.Invoke(z, "Roads");
        // The floor keeps the count from going negative when an undo meets a count of 0.
        z.road_upgrades_complete = std::max(0, z.road_upgrades_complete + dir);
    }
}

// DestroyAction calls this before Apply, so the zone still has the project's effects while the
// loss is announced.
void ZoneAction::ActionDestroyed(ZoneActions& owner, ZoneController& zone) const
{
    owner.world.events.mapNotification.Invoke("-" + Locale::T(short_name), *zone.simulation);
    if (local_rebel_kill_on_destroy_count > 0)
        zone.simulation->r2rr -= static_cast<float>(local_rebel_kill_on_destroy_count);
    owner.TellNews(*this, zone, news_title_destroyed, 1);
}

// max_fire_cap is saved because Apply changes it during play; the other settings used here are
// only read. An older save leaves the present value in place.
void ZoneAction::Serialize(Context& context, Phase)
{
    if (context.version >= SerializationVersion::V10) context.Serialize(max_fire_cap);
}

} // namespace korvun::game::projects
