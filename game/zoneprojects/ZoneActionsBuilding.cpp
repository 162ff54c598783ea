#include "game/zoneprojects/ZoneActions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>

namespace korvun::game::projects {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

constexpr uint8_t kHeld = ZoneAction::ZonePass::kHeld;
constexpr uint8_t kRunning = ZoneAction::ZonePass::kRunning;

constexpr std::array<Builder, kBuilderKinds> kKinds
    = { Builder::Rural, Builder::Remote, Builder::Urban, Builder::Generic, Builder::Simple };

struct Candidate {
    ZoneAction* action = nullptr;
    ZoneController* zone = nullptr;
    bool operator==(const Candidate& other) const = default;
};

/// One build family offered to one builder kind this turn: its candidates in the order they were weighed. The choice
/// asks only for the first of the highest weight, where a stable sort by weight would put it, and takes out the one
/// it chose, so a scan of the few candidates serves where a sorted list would be sorted once a turn.
struct Family {
    ZoneAction* blueprint = nullptr;
    std::vector<std::pair<float, Candidate>> candidates;
    /// The candidates of a weight above nothing, which alone may be chosen.
    int32_t weighted = 0;

    /// A weight below nothing, or not a number, is refused with an error line.
    void Add(const Candidate& candidate, float weight)
    {
        if (!(weight >= 0.0f)) {
            Log::Error("Project '{0}' is not offered in zone '{1}': its weight {2} is below nothing or not a number.",
                candidate.action->ident, candidate.zone->ident(), weight);
            return;
        }
        candidates.emplace_back(weight, candidate);
        if (weight != 0.0f) ++weighted;
    }
    /// The first candidate of the highest weight, while some candidate is weighted.
    const std::pair<float, Candidate>& Top() const
    {
        const std::pair<float, Candidate>* top = &candidates.front();
        for (const auto& entry : candidates)
            if (entry.first > top->first) top = &entry;
        return *top;
    }
    /// Takes out every entry of the candidate; answers how many there were.
    size_t Remove(const Candidate& candidate)
    {
        return std::erase_if(candidates, [this, &candidate](const std::pair<float, Candidate>& entry) {
            if (!(entry.second == candidate)) return false;
            if (entry.first != 0.0f) --weighted;
            return true;
        });
    }
};

/// A builder kind's families offered this turn, by build family.
using Offered = std::map<std::string, Family>;

size_t At(Builder builder)
{
    return static_cast<size_t>(builder);
}

/// The kind's bit among the kinds a weighing fills lists for.
uint32_t KindBit(Builder builder)
{
    return 1u << At(builder);
}

constexpr uint32_t kEveryKind = (1u << kBuilderKinds) - 1;

/// Into `into`, by family number (`ids`), each family's count in the set; 0 for a family the set does not hold. Out
/// of line, so that the test made before it every turn stays small enough to be made in place.
[[gnu::noinline]] void NumberFamilyCounts(const korvun::engine::CountSet<std::string>& counts,
    const std::unordered_map<std::string, int32_t>& ids, std::vector<int32_t>& into)
{
    into.assign(ids.size(), 0);
    for (const auto& [name, held] : counts) {
        const auto id = ids.find(name);
        if (id != ids.end()) into[static_cast<size_t>(id->second)] = held;
    }
}

} // namespace

void ZoneActions::SimulateQ2(WorldSimulation& global, WorldController& world_controller)
{
    CommenceNewActions(global, world_controller);
    GiveBuildPoints(global, world_controller);
    if (!global.no_zone_priorities) ProcessPriorities(global, world_controller);
}

void ZoneActions::ComputeApplicableZones(
    const WorldSimulation& global, ZoneAction& action, Candidates& candidates) const
{
    ZoneAction::ZonePass pass;
    if (!action.RefusedEverywhereQuietly(*this, pass)) {
        WeighOpenZones(global, action, pass, candidates, kEveryKind);
        return;
    }
    for (auto& list : candidates)
        list.clear();
}

uint32_t ZoneActions::WeighOpenZones(const WorldSimulation& global, const ZoneAction& action,
    ZoneAction::ZonePass& pass, Candidates& candidates, uint32_t kinds) const
{
    uint32_t filled = 0;
    for (auto& list : candidates)
        list.clear();
    const float turn = static_cast<float>(Simulator::gameturn());
    const KeptForProject kept = KeptFor(action);
    pass.tagMatches = kept.tagMatches;
    pass.familyHeld = kept.familyHeld;
    pass.zonesOpen = m_zoneFactsFresh;
    // Most zones hold or build the project's family, or lack the tags it needs: a pass leaves them out at once.
    for (ZoneController* zone : kept.zones) {
        const auto row = static_cast<size_t>(zone->index);
        if (pass.zonesOpen && m_zoneOpen[row] == 0) continue;
        const ZoneSimulate& z = *zone->simulation;
        // Most zones left lack the reach, fail the kept tag match or have begun the project already: refused here as
        // the whole test would, before it asks anything that may log.
        if (z.gov_reach < action.min_gov_reach_req) continue;
        if (zone->index >= 0 && row < pass.tagMatches.size() && pass.tagMatches[row] == 0) continue;
        const LocalActions& local = Of(*zone);
        if (local.started.Get(action.index)) continue;
        if (!action.IsApplicable(*this, *zone, false, false, false, false, &pass)) continue;
        // A zone at its most builders is offered to no kind; its weight draws nothing.
        const auto running = static_cast<int32_t>(local.active.size());
        if (running >= MaxBuilders(*zone)) continue;
        float weight = z.gov_reach;
        if (action.priority_type != PriorityType::None && action.priority_type == local.active_priority->type) {
            float a
                = ((1.0f - 0.4f * local.active_priority->speed_mult) * (z.priority_modifer * z.priority_modifer - 1.0f)
                      + 1.0f)
                * 10.0f;
            if (!z.zone_gov_control) a *= (z.stability - 1.0f) * 0.25f + 1.0f;
            weight += a;
        }
        if (global.num_zone_gov_control != 0) {
            weight *= std::pow(0.6f, static_cast<float>(running));
        } else {
            const float lack = turn / global.delay_to_lack_stability;
            weight += z.stability * z.stability * 10.0f * lack * lack;
        }
        const bool hq = z.has_militairy_hq;
        if (zone->core_zone_type == CoreZoneType::Remote && !hq) weight *= 0.5f;
        if (z.neighbours_with_rebels >= 1) weight *= hq ? 0.8f : 0.6f;
        if (z.neighbour_rebels_territory_count > 0.0f) weight *= hq ? 0.75f : 0.5f;
        if (z.adjusted_intel >= 1.0f) weight *= 1.4f;
        if (hasAidBuilder && hasAidBuilder(*zone)) weight *= 5.0f;
        if (z.has_expert) weight *= 2.0f;
        if (global.peace_or_control_victory() && z.zone_gov_control) weight *= 0.5f;
        if ((action.priority_target == "urban" && zone->core_zone_type == CoreZoneType::Urban)
            || (action.priority_target == "rural" && zone->core_zone_type == CoreZoneType::Rural))
            weight *= 5.0f;
        for (const Builder kind : kKinds) {
            if ((kinds & KindBit(kind)) == 0 || !CanZoneUseBuilder(*zone, kind)) continue;
            candidates[At(kind)].emplace_back(weight, zone);
            filled |= KindBit(kind);
        }
    }
    return filled;
}

void ZoneActions::RefreshTagMatches()
{
    m_tagMatchesFresh = false;
    if (!m_zoneFactsFresh) return;
    const size_t zones = world.zones.size();
    if (m_tagMatches.size() != actions.size() * zones || m_tagsSeen.size() != zones) {
        m_tagMatches.assign(actions.size() * zones, -1);
        m_tagsSeen.assign(zones, {});
        m_zonesToWeigh.clear();
    }
    // The pass asks only the open zones: a closed one's matches are checked once it opens again.
    for (const ZoneController* zone : m_openZones) {
        const auto z = static_cast<size_t>(zone->index);
        auto& seen = m_tagsSeen[z];
        const auto core = static_cast<int32_t>(zone->core_zone_type);
        if (seen.second == core && seen.first == zone->tags) continue;
        seen = { zone->tags, core };
        for (size_t a = 0; a < actions.size(); ++a)
            m_tagMatches[a * zones + z] = -1;
        for (KeptZones& kept : m_zonesToWeigh)
            kept.gathered = false;
    }
    m_tagMatchesFresh = true;
}

void ZoneActions::GatherZoneFacts()
{
    m_zoneFactsFresh = false;
    const size_t zones = world.zones.size();
    if (m_familyOfAction.size() != actions.size()) {
        m_familyIds.clear();
        m_familyOfAction.clear();
        m_heldFamilies.clear();
        for (const ZoneAction& action : actions) {
            if (action.action_family.empty()) {
                m_familyOfAction.push_back(-1);
                continue;
            }
            const auto next = static_cast<int32_t>(m_familyIds.size());
            m_familyOfAction.push_back(m_familyIds.try_emplace(action.action_family, next).first->second);
        }
    }
    const size_t families = m_familyIds.size();
    const bool sameZones = m_familyHeldZones.size() == zones
        && std::equal(m_familyHeldZones.begin(), m_familyHeldZones.end(), world.zones.begin());
    if (!sameZones || m_heldFamilies.size() != zones || m_familyHeld.size() != families * zones) {
        m_familyHeldZones.assign(world.zones.begin(), world.zones.end());
        m_heldFamilies.assign(zones, {});
        m_familyHeld.assign(families * zones, 0);
        m_familyLackChanges.assign(families, 0);
        m_zonesToWeigh.clear();
    }
    m_openZones.clear();
    m_zoneOpen.assign(zones, 0);
    for (size_t z = 0; z < zones; ++z) {
        ZoneController* zone = world.zones[z];
        // The facts and matches are kept by zone index, which is the zone's place in the world's list; the pass
        // reads none of them otherwise.
        if (zone->index != static_cast<int32_t>(z)) return;
        const ZoneSimulate& simulation = *zone->simulation;
        // Every project refuses a zone with insurgents in it or one closed to building.
        if (simulation.total_rebels() == 0 && !simulation.no_go_zone && !simulation.eruption_zone_active) {
            m_openZones.push_back(zone);
            m_zoneOpen[z] = 1;
        }
        const LocalActions& local = Of(*zone);
        const HeldFamilies& held = m_heldFamilies[z];
        const bool heldChanged = held.set != &local.families || held.changes != local.families.Changes()
            || held.count != local.families.Count();
        // A zone's running projects change only as one starts or ends: their families are compared in place with
        // those its entries were written from, and listed only where they differ.
        size_t same = 0;
        bool runningChanged = false;
        for (const LocalZoneAction& running : local.active) {
            const int32_t id = FamilyNumberOf(*running.action);
            if (id < 0) continue;
            runningChanged = same == held.running.size() || held.running[same] != id;
            if (runningChanged) break;
            ++same;
        }
        if (!heldChanged && !runningChanged && same == held.running.size()) continue;
        m_runningFamilies.clear();
        for (const LocalZoneAction& running : local.active)
            if (const int32_t id = FamilyNumberOf(*running.action); id >= 0) m_runningFamilies.push_back(id);
        WriteFamiliesHeld(z, local, heldChanged);
    }
    m_zoneFactsFresh = true;
}

int32_t ZoneActions::FamilyNumberOf(const ZoneAction& action) const
{
    const auto at = static_cast<size_t>(action.index);
    if (action.index >= 0 && at < m_familyOfAction.size() && &actions[at] == &action) return m_familyOfAction[at];
    if (action.action_family.empty()) return -1;
    const auto found = m_familyIds.find(action.action_family);
    return found != m_familyIds.end() ? found->second : -1;
}

void ZoneActions::WriteFamiliesHeld(size_t z, const LocalActions& local, bool heldChanged)
{
    const size_t zones = world.zones.size();
    HeldFamilies& held = m_heldFamilies[z];
    const auto entry
        = [this, z, zones](int32_t id) -> uint8_t& { return m_familyHeld[static_cast<size_t>(id) * zones + z]; };
    // The entries written before are marked, and unmarked once the new ones are written, so that the families whose
    // zones lacking them change (the zone came to hold or build one, or ceased to) are told apart: a project
    // completing where it was built changes none.
    constexpr uint8_t kWritten = 4;
    for (const auto* ids : { &held.ids, &held.running })
        for (const int32_t id : *ids)
            entry(id) = kWritten;
    // The lists written from before stay at hand in the scratch lists until then.
    std::swap(held.running, m_runningFamilies);
    if (heldChanged) {
        held.set = &local.families;
        held.changes = local.families.Changes();
        held.count = local.families.Count();
        std::swap(held.ids, m_heldBefore);
        held.ids.clear();
        for (const std::string& family : local.families) {
            const auto id = m_familyIds.find(family);
            if (id != m_familyIds.end()) held.ids.push_back(id->second);
        }
    }
    const auto write = [this, &entry](const std::vector<int32_t>& ids, uint8_t mark) {
        for (const int32_t id : ids) {
            if (entry(id) == 0) ++m_familyLackChanges[static_cast<size_t>(id)];
            entry(id) |= mark;
        }
    };
    write(held.ids, kHeld);
    write(held.running, kRunning);
    const auto unmark = [this, &entry](const std::vector<int32_t>& ids) {
        for (const int32_t id : ids) {
            if (entry(id) == kWritten) ++m_familyLackChanges[static_cast<size_t>(id)];
            entry(id) &= static_cast<uint8_t>(~kWritten);
        }
    };
    unmark(heldChanged ? m_heldBefore : held.ids);
    unmark(m_runningFamilies);
}

ZoneActions::KeptForProject ZoneActions::KeptFor(const ZoneAction& action) const
{
    if (!m_zoneFactsFresh) return { {}, {}, world.zones };
    const auto at = static_cast<size_t>(action.index);
    KeptForProject kept { {}, {}, m_openZones };
    if (action.index < 0 || at >= m_familyOfAction.size() || &actions[at] != &action) return kept;
    const size_t zones = world.zones.size();
    if (m_tagMatchesFresh) kept.tagMatches = std::span<int8_t>(m_tagMatches).subspan(at * zones, zones);
    const int32_t family = m_familyOfAction[at];
    if (family < 0) return kept;
    kept.familyHeld = std::span<const uint8_t>(m_familyHeld).subspan(static_cast<size_t>(family) * zones, zones);
    if (!m_tagMatchesFresh) return kept;
    // The lists are kept by the project's place, which the family numbers above found: those are numbered again
    // whenever the catalogue's size moves, so their count is the catalogue's. A list is gathered again only once the
    // zones lacking its family change, less than once a turn, where some nine projects a turn ask for theirs.
    if (m_zonesToWeigh.size() != m_familyOfAction.size()) m_zonesToWeigh.assign(m_familyOfAction.size(), {});
    KeptZones& list = m_zonesToWeigh[at];
    if (!list.gathered || list.lackChanges != m_familyLackChanges[static_cast<size_t>(family)])
        GatherZonesToWeigh(action, static_cast<size_t>(family), list);
    kept.zones = list.zones;
    return kept;
}

void ZoneActions::GatherZonesToWeigh(const ZoneAction& action, size_t family, KeptZones& kept) const
{
    const auto at = static_cast<size_t>(action.index);
    kept.gathered = true;
    kept.lackChanges = m_familyLackChanges[family];
    kept.zones.clear();
    const size_t zones = world.zones.size();
    for (size_t z = 0; z < zones; ++z) {
        if (m_familyHeld[family * zones + z] != 0) continue;
        // The match asks only the zone's tags and core type, whose changes gather the list again; a closed zone's
        // tags are compared with those seen once it opens.
        int8_t& match = m_tagMatches[at * zones + z];
        if (match < 0) match = action.MatchesTags(*world.zones[z]) ? 1 : 0;
        if (match != 0) kept.zones.push_back(world.zones[z]);
    }
}

void ZoneActions::CountFamilyBuilders()
{
    if (m_familyNamesOfAction.size() != actions.size()) {
        m_familyNameIds.clear();
        m_familyNamesOfAction.clear();
        const auto idOf = [this](const std::string& name) {
            return m_familyNameIds.try_emplace(name, static_cast<int32_t>(m_familyNameIds.size())).first->second;
        };
        for (const ZoneAction& action : actions)
            m_familyNamesOfAction.emplace_back(idOf(action.build_family), idOf(action.action_family));
        m_buildFamiliesRead = {};
        m_actionFamiliesRead = {};
    }
    // The counts change only as projects start, end or are read from a save; a start or an end writes the numbered
    // counts as well, so only a save read or a write from elsewhere reads a set again. The test of the ten sets is
    // made in place every turn, the reading apart.
    const size_t families = m_familyNameIds.size();
    const auto count = [this, families](const korvun::engine::CountSet<std::string>& builders,
                           std::vector<int32_t>& into, CountsRead& read) {
        const std::pair<uint32_t, int32_t> now { builders.Changes(), builders.Count() };
        if (read == now && into.size() == families) return;
        read = now;
        NumberFamilyCounts(builders, m_familyNameIds, into);
    };
    for (size_t k = 0; k < static_cast<size_t>(kBuilderKinds); ++k) {
        count(active_build_families[k], m_buildFamilyBuilders[k], m_buildFamiliesRead[k]);
        count(active_action_families[k], m_actionFamilyBuilders[k], m_actionFamiliesRead[k]);
    }
}

void ZoneActions::CommenceNewActions(WorldSimulation& global, WorldController&)
{
    std::array<Offered, kBuilderKinds> families;
    {
        // The zones' facts, the kept matches and the checked flags serve this pass alone, however it ends: the
        // starts that follow change what they read.
        struct PassEnd {
            ZoneActions& owner;
            ~PassEnd() { owner.m_tagMatchesFresh = owner.m_zoneFactsFresh = owner.m_appliedFlagsChecked = false; }
        } passEnd { *this };
        GatherZoneFacts();
        RefreshTagMatches();
        CountFamilyBuilders();
        CheckAppliedFlags();
        m_appliedFlagsChecked = true;
        // No project starts in this pass, so the pools stand: the kinds without builders (most of them, most turns)
        // are left out once.
        std::array<Builder, kBuilderKinds> pooled {};
        size_t pooledKinds = 0;
        for (const Builder kind : kKinds)
            if (global_builder_pool[At(kind)] > 0) pooled[pooledKinds++] = kind;
        // The catalogue is walked with its iterator: its size and a place by number each cost a deque's sums, and
        // nothing in the pass adds a project.
        size_t a = 0;
        for (auto place = actions.begin(); place != actions.end(); ++place, ++a) {
            ZoneAction& action = *place;
            // Most projects wait for an initiative not yet applied, which refuses them in every zone without a word:
            // they are left out before their families' builders are counted.
            if (RefusedAgainAtOnce(a, action)) continue;
            ZoneAction::ZonePass pass;
            const bool refused = action.RefusedEverywhereQuietly(*this, pass);
            KeepRefusingFlag(a, action, refused ? pass.refusingFlag : nullptr);
            if (refused) continue;
            const auto [buildFamily, actionFamily] = m_familyNamesOfAction[a];
            // The zones are weighed once for the kinds whose families take another builder, and only if any does;
            // most weighings find a zone for none of them.
            uint32_t kinds = 0;
            for (const Builder kind : std::span(pooled).first(pooledKinds)) {
                const size_t k = At(kind);
                if (m_buildFamilyBuilders[k][static_cast<size_t>(buildFamily)] >= max_builders_per_build_family[k])
                    continue;
                const int32_t inFamily = m_actionFamilyBuilders[k][static_cast<size_t>(actionFamily)];
                if (inFamily >= max_builders_per_action_family[k]
                    && !(kind == Builder::Simple && inFamily < action.number_of_simple_builders))
                    continue;
                kinds |= KindBit(kind);
            }
            if (kinds == 0) continue;
            const uint32_t filled = WeighOpenZones(global, action, pass, m_candidates, kinds);
            if (filled == 0) continue;
            for (const Builder kind : kKinds) {
                if ((filled & KindBit(kind)) == 0) continue;
                const size_t k = At(kind);
                const auto& list = m_candidates[k];
                auto [entry, fresh] = families[k].try_emplace(action.build_family);
                if (fresh) entry->second.blueprint = &action;
                entry->second.candidates.reserve(entry->second.candidates.size() + list.size());
                for (const auto& [weight, zone] : list)
                    entry->second.Add({ &action, zone }, weight);
            }
        }
    }

    for (const Builder kind : kKinds) {
        const size_t k = At(kind);
        auto& offered = families[k];
        int32_t attempts = 0, starts = 0;
        while (global_builder_pool[k] > 0 && !offered.empty()) {
            // Each family's top candidate, with the family's place among those offered.
            korvun::engine::SortedPicker<std::pair<Candidate, Offered::iterator>> best(*rng);
            best.Reserve(offered.size());
            for (auto place = offered.begin(); place != offered.end(); ++place) {
                if (place->second.weighted == 0) continue;
                const auto& [weight, top] = place->second.Top();
                best.Add({ top, place }, weight);
            }
            // The draw answers the chosen entry's place among the top three, -1 only where there was nothing to draw.
            using Drawn = decltype(best)::Bundle;
            const Drawn drawn = best.Count() > 0 ? best.GetFromTop(3) : Drawn { {}, -1.0f };
            if (drawn.weight >= 0.0f) {
                const auto& [chosen, place] = drawn.item;
                Family& family = place->second;
                if (family.Remove(chosen) == 0)
                    Log::Warning("Candidate '{0}' in '{1}' was not in its family of {2}.", chosen.action->ident,
                        chosen.zone->ident(), family.weighted);
                if (family.candidates.empty()) offered.erase(place);
                ZoneController& zone = *chosen.zone;
                ZoneAction& action = *chosen.action;
                if (action.IsApplicable(*this, zone, false, false, false, false)
                    && static_cast<int32_t>(Of(zone).active.size()) < MaxBuilders(zone)) {
                    StartAction(action, zone, kind, -1, 0.0f);
                    if (active_build_families[k][action.build_family] >= max_builders_per_build_family[k]
                        || active_action_families[k][action.action_family] >= max_builders_per_action_family[k])
                        offered.erase(action.build_family);
                    ++starts;
                }
            } else {
                offered.clear();
            }
            if (++attempts >= 9) {
                Log::Verbose("Could not started enough jobs for {0} builder, {1} builders left. Did successfully start "
                             "{2} local actions.",
                    std::string(BuilderName(kind)), global_builder_pool[k], starts);
                break;
            }
        }
    }
}

LocalZoneAction& ZoneActions::StartAction(
    ZoneAction& action, ZoneController& zone, Builder builder, int32_t start_turn, float initial_points)
{
    const size_t k = At(builder);
    --action.max_fire_cap;
    SetFamilyBuilders(k, true, action, active_build_families[k][action.build_family] + 1);
    SetFamilyBuilders(k, false, action, active_action_families[k][action.action_family] + 1);
    if (start_turn < 0) start_turn = Simulator::gameturn();
    LocalActions& local = Of(zone);
    local.active.emplace_back(
        action, start_turn, LocalZoneAction::State::Active, builder, zone.SpawnRandomHammer(), initial_points);
    local.started.Add(action.index);
    global_builder_pool[k] = std::max(0, global_builder_pool[k] - 1);
    ++counts[zone.ident()].started;
    return local.active.back();
}

void ZoneActions::LowerFamilies(Builder builder, const ZoneAction& action, const char* what)
{
    const size_t k = At(builder);
    for (auto* set : { &active_build_families[k], &active_action_families[k] }) {
        const std::string& family = set == &active_build_families[k] ? action.build_family : action.action_family;
        const int32_t left = (*set)[family] - 1;
        if (left < 0) {
            Log::Warning(what == nullptr ? (set == &active_build_families[k]
                                 ? "active_build_families[{0}] dropped to {1}. Reset it to zero."
                                 : "active_action_families[{0}] dropped to {1}. Reset it to zero.")
                                         : what,
                std::string(BuilderName(builder)), left);
        }
        SetFamilyBuilders(k, set == &active_build_families[k], action, std::max(0, left));
    }
    global_builder_pool[k] += 1;
}

void ZoneActions::SetFamilyBuilders(size_t k, bool build, const ZoneAction& action, int32_t count)
{
    korvun::engine::CountSet<std::string>& set = build ? active_build_families[k] : active_action_families[k];
    std::vector<int32_t>& numbered = build ? m_buildFamilyBuilders[k] : m_actionFamilyBuilders[k];
    CountsRead& read = build ? m_buildFamiliesRead[k] : m_actionFamiliesRead[k];
    const std::string& family = build ? action.build_family : action.action_family;
    const bool current = read == std::pair { set.Changes(), set.Count() } && numbered.size() == m_familyNameIds.size()
        && m_familyNamesOfAction.size() == actions.size();
    set.SetItem(family, count);
    if (!current) return;
    // The numbered counts follow the write, so the next pass reads none of the set again; a family no project of
    // the catalogue has is not numbered.
    const auto at = static_cast<size_t>(action.index);
    int32_t id = -1;
    if (action.index >= 0 && at < actions.size() && &actions[at] == &action) {
        id = build ? m_familyNamesOfAction[at].first : m_familyNamesOfAction[at].second;
    } else if (const auto found = m_familyNameIds.find(family); found != m_familyNameIds.end()) {
        id = found->second;
    }
    if (id >= 0) numbered[static_cast<size_t>(id)] = count;
    read = std::pair { set.Changes(), set.Count() };
}

void ZoneActions::GiveBuildPoints(WorldSimulation&, WorldController&)
{
    const int32_t turn = Simulator::gameturn();
    for (ZoneController* zone : world.zones) {
        ZoneSimulate& z = *zone->simulation;
        LocalActions& local = Of(*zone);
        if (z.zone_rebel_control || z.eruption_zone_active) {
            if (!local.active.empty()) {
                Log::Info(
                    "Zone '{0}' fell under rebel control or became a no-go zone. All {1} active actions are dropped.",
                    zone->ident(), static_cast<int32_t>(local.active.size()));
                for (size_t i = local.active.size(); i-- > 0;) {
                    LocalZoneAction running = local.active[i];
                    if (!CancelAction(running, *zone, true))
                        Log::Warning(
                            "Action '{0}' in zone '{1}' did not actually stop. Maybe it wasn't started to begin "
                            "with?",
                            running.action->ident, zone->ident());
                }
                local.active.clear();
            }
            continue;
        }
        for (size_t i = local.active.size(); i-- > 0;) {
            LocalZoneAction& running = local.active[i];
            ZoneAction& action = *running.action;
            running.build_points += (local.destroyed_previously.Get(action.index) ? 0.4f : 1.0f) * z.build_point_actual;
            z.build_point_temp = 0.0f;
            if (running.build_points < action.cost_to_build || turn - running.start_turn < action.minimum_time_to_do)
                continue;
            LocalZoneAction done = running;
            const bool forced = done.state == LocalZoneAction::State::ForcedActive;
            action.Apply(*this, *zone, +1);
            local.history.push_back({ turn, &action, true, forced });
            if (!forced) LowerFamilies(done.builder, action, nullptr);
            local.active.erase(local.active.begin() + static_cast<std::ptrdiff_t>(i));
            DestroyHammer(done, *zone, "+" + Locale::T(action.short_name));
            switch (action.priority_type) {
            case PriorityType::Water:
            case PriorityType::Education:
            case PriorityType::Health:
                world.events.statistic.Invoke("service_initiatives_rolled_out", 1.0f);
                break;
            case PriorityType::Minor_roads:
            case PriorityType::Main_roads:
            case PriorityType::Highway:
                world.events.statistic.Invoke("roads_built", 1.0f);
                break;
            case PriorityType::Jobs:
                world.events.statistic.Invoke("job_initiatives_rolled_out", 1.0f);
                break;
            default:
                break;
            }
            ++counts[zone->ident()].completed;
            TellNews(action, *zone, action.news_title_success, 0);
        }
        z.build_point_temp = 0.0f;
    }
}

ZoneActions::ForcedStart ZoneActions::ForceBegin(ZoneController& zone, bool ignore_gov_reach,
    bool ignore_tech_dependencies, bool tags_only, bool always_check_intel, bool prioritise_zone_priorities,
    com::korvunworks::foundation::TechVariables::Tab classification, bool applied_techs_only)
{
    korvun::engine::RandomPicker<ZoneAction*> picker(*rng);
    const LocalActions& local = Of(zone);
    ForcedStart answer;
    for (ZoneAction& action : actions) {
        const auto initiative = initiatives != nullptr ? initiatives->Find(action.parent_tech) : std::nullopt;
        if (!initiative) {
            LogMissingTechOnce("Project '" + action.ident + "' its parent tech '" + action.parent_tech
                + "' is not found. This is bad.");
            continue;
        }
        if (initiative->tab != classification || (applied_techs_only && !initiative->applied)) continue;
        if (!action.IsApplicable(
                *this, zone, ignore_tech_dependencies, ignore_gov_reach, tags_only, always_check_intel))
            continue;
        const bool favoured = prioritise_zone_priorities && local.active_priority->type != PriorityType::None
            && local.active_priority->type == action.priority_type;
        picker.Add(&action, favoured ? 1000.0f : 1.0f);
        ++answer.candidates;
    }
    if (answer.candidates == 0) return answer;
    float weight = 0.0f;
    ZoneAction* chosen = picker.Pick(weight);
    LocalActions& into = Of(zone);
    into.active.emplace_back(*chosen, Simulator::gameturn(), LocalZoneAction::State::ForcedActive, Builder::Generic,
        zone.SpawnRandomHammer(), 0.0f);
    answer.started = &into.active.back();
    answer.initiative = initiatives->Find(chosen->parent_tech);
    return answer;
}

bool ZoneActions::CancelAction(LocalZoneAction& localAction, ZoneController& zone, bool displayNotification)
{
    if (localAction.state == LocalZoneAction::State::Canceled) {
        Log::Warning("Canceling already canceled action '{0}'", localAction.action->ident);
        return false;
    }
    if (displayNotification) DestroyHammer(localAction, zone, "-" + Locale::T(localAction.action->short_name));
    if (localAction.state != LocalZoneAction::State::ForcedActive)
        LowerFamilies(
            localAction.builder, *localAction.action, "active_builders[{0}] dropped to {1}. Reset it to zero.");
    localAction.state = LocalZoneAction::State::Canceled;
    LocalActions& local = Of(zone);
    local.started.Remove(localAction.action->index);
    const ZoneAction* stopped = localAction.action;
    const int32_t startTurn = localAction.start_turn;
    const auto found = std::find_if(local.active.begin(), local.active.end(), [&](const LocalZoneAction& running) {
        return &running == &localAction || (running.action == stopped && running.start_turn == startTurn);
    });
    if (found == local.active.end()) return false;
    local.active.erase(found);
    return true;
}

void ZoneActions::DestroyHammer(const LocalZoneAction&, ZoneController& zone, const std::string& message)
{
    world.events.mapNotification.Invoke(message, *zone.simulation);
}

void ZoneActions::TellNews(
    const ZoneAction& action, const ZoneController& zone, const std::string& headline, int32_t priority) const
{
    if (world.events.news.ListenerCount() == 0) return;
    const auto symbols = Locale::AddSymbolSet(action.GetLocalisationSymbols(&zone));
    world.events.news.Invoke(Locale::Text(headline, zone.simulation->real_zone_name), priority);
}

} // namespace korvun::game::projects
