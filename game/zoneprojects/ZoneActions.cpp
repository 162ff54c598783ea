/*
 * Builds the catalogue of zone projects from CSV sheets, makes a project record for each zone, and
 * answers questions about both. AddTo constructs the object, hooks its answers into the world's
 * events and hands it to the world's order. Records follow the order of world.zones, so a zone's
 * index leads to its record, with a search behind it. A project's index is its place in the
 * catalogue, and its named projects and applied flags are kept under that place, stamped with the
 * sheet count and catalogue size they were found under.
 */
#include "game/zoneprojects/ZoneActions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/CSVContainer.h"

#include "eng/io/Files.h"

#include <algorithm>
#include <filesystem>

namespace korvun::game::projects {

using korvun::engine::CSVContainer;
using korvun::engine::Log;

ZoneActions::ZoneActions(
    const LaunchData& launch, WorldController& world_controller, std::shared_ptr<korvun::engine::IRand> generator)
    : world(world_controller)
    , rng(std::move(generator))
{
    // The limits mirror each other: Simple starts with a pool and a build family limit of
    // 999999999 but 1 per action family, while the other kinds start with an empty pool, which
    // AddBuilders raises, 1 per build family and 999999999 per action family.
    for (int32_t kind = 0; kind < kBuilderKinds; ++kind) {
        const bool simple = kind == static_cast<int32_t>(Builder::Simple);
        global_builder_pool[kind] = simple ? 999999999 : 0;
        max_builders_per_build_family[kind] = simple ? 999999999 : 1;
        max_builders_per_action_family[kind] = simple ? 1 : 999999999;
    }
    // The records must be made in the order of world.zones, since Of and OfSimulation look them up
    // by the zone's index first. The zone gets a borrowed pointer; m_zones owns the record.
    for (ZoneController* zone : world.zones) {
        m_zones.push_back(std::make_unique<LocalActions>(*this, *zone));
        zone->projectRecord = m_zones.back().get();
    }

    const std::string sheet
        = launch.meta != nullptr ? launch.meta->actions_sheet : Launcher::FloodPlains().actions_sheet;
    // This sheet has to be read before the scenario's, because rows are appended: its projects
    // take the lower indexes and are found first when idents repeat.
    if (std::optional<CSVContainer> csv = CSVContainer::CreateFromAsset(sheet, true, 0)) InitWithCSV(*csv);
    const auto* scenario = launch.scenario.get();
    if (scenario == nullptr || !scenario->meta.hasInitiativeLab) return;
    // A scenario that is not an official one reads actions.csv from its own directory. It may do
    // without the file, and one that fails to parse is logged and leaves the projects read so far
    // in force.
    if (launch.IsScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::None)) {
        const std::filesystem::path path = std::filesystem::path(scenario->GetDirectory()) / "actions.csv";
        if (!eng::FileExists(path)) return;
        CSVContainer::Result parsed = CSVContainer::CreateFromPath(path.string(), true, 0);
        if (parsed.HasError()) {
            Log::Warning("{0}", parsed.ErrorText());
            return;
        }
        CSVContainer csv = parsed.GetValue();
        InitWithCSV(csv);
    } else {
        const std::string path
            = com::korvunworks::foundation::Scenario::GetOfficialScenarioActionsFilepath(scenario->meta.uniqueDir);
        if (std::optional<CSVContainer> csv = CSVContainer::CreateFromAsset(path, true, 0)) InitWithCSV(*csv);
    }
}

ZoneActions::~ZoneActions()
{
    // A zone may be gone before this object, hence the zoneStillThere handle, and its
    // projectRecord may point to another record by now, so it is cleared only where it still
    // points to this one.
    for (const std::unique_ptr<LocalActions>& local : m_zones)
        if (ZoneController* zone = local->zoneStillThere.Get(); zone != nullptr && zone->projectRecord == local.get())
            zone->projectRecord = nullptr;
    // The hooks capture this object, so they must be emptied before it goes, or the world would
    // call into freed memory.
    world.events.runningZoneActions = nullptr;
    world.events.activePriority = nullptr;
    world.events.destroyRandomZoneAction = nullptr;
}

ZoneActions* ZoneActions::Of(const WorldController& world)
{
    const PendingSystem* place = PendingPlace(world, kKind);
    return place != nullptr ? place->BuiltAs<ZoneActions>() : nullptr;
}

ZoneActions* ZoneActions::AddTo(WorldController& world)
{
    if (ZoneActions* existing = Of(world)) return existing;
    auto made = std::make_unique<ZoneActions>(world.launch(), world, world.launch().GetRand(0));
    // Taken before the move below, which empties the unique_ptr but leaves the object where it
    // stands. It may be returned only once the world has adopted the object.
    ZoneActions* joined = made.get();
    joined->HookWorld();
    if (world.AdoptPending(kKind, std::move(made))) return joined;
    Log::Warning("The world's order has no place for the {0}; it takes no turns.", std::string(kKind));
    return nullptr;
}

void ZoneActions::HookWorld()
{
    world.events.runningZoneActions = [this](const ZoneSimulate& z) {
        const LocalActions* local = OfSimulation(z);
        return local != nullptr ? static_cast<int32_t>(local->active.size()) : 0;
    };
    // Answers with a copy of the numbers, so the caller holds nothing that points into the record.
    // A zone without a record gets the default values.
    world.events.activePriority = [this](const ZoneSimulate& z) {
        game::ZoneActionPriority seen;
        const LocalActions* local = OfSimulation(z);
        if (local == nullptr) return seen;
        const projects::ZoneActionPriority& active = *local->active_priority;
        seen.none = active.type == PriorityType::None;
        // The None type is ruled out first, so a zone without a priority is not called super even
        // when super_priority equals None as well.
        seen.is_super = !seen.none && world.simulation != nullptr && world.simulation->super_priority == active.type;
        seen.priority_impact_weighting = active.priority_impact_weighting;
        seen.actual = active.actual;
        seen.target = active.target;
        seen.speed_mult = active.speed_mult;
        return seen;
    };
    // Answers true only when a project was really destroyed; a zone without a record, or one where
    // DestroyRandomAction returns null, gives false.
    world.events.destroyRandomZoneAction = [this](ZoneSimulate& z) {
        LocalActions* local = OfSimulation(z);
        return local != nullptr && local->DestroyRandomAction() != nullptr;
    };
}

LocalActions* ZoneActions::OfSimulation(const ZoneSimulate& z)
{
    // The records are kept in the world's zone order, so the zone's index finds its record at once.
    if (z.zone != nullptr && z.zone->index >= 0 && static_cast<size_t>(z.zone->index) < m_zones.size()) {
        // The index is only a hint: the record counts when its zone owns this very simulation, and
        // otherwise the search below decides.
        LocalActions& indexed = *m_zones[static_cast<size_t>(z.zone->index)];
        if (indexed.zone.simulation.get() == &z) return &indexed;
    }
    for (const std::unique_ptr<LocalActions>& local : m_zones)
        if (local->zone.simulation.get() == &z) return local.get();
    return nullptr;
}

void ZoneActions::InitWithCSV(CSVContainer& csv)
{
    // Raised even when the sheet adds no rows: kept name lookups and applied flags compare this
    // number with their stamp and are dropped when it differs.
    ++m_sheetsRead;
    int32_t disabledCount = 0;
    for (int row = 0; row < csv.Count(); ++row) {
        bool disabled = false;
        // Disabled rows are skipped before an index is given out, which keeps the indexes dense:
        // with rows 0, 1 and 2 and row 1 disabled, an empty catalogue gives row 0 index 0 and row
        // 2 index 1.
        if (csv.TryParse(row, "disabled", disabled) && disabled) {
            ++disabledCount;
            continue;
        }
        ZoneAction action;
        action.index = static_cast<int32_t>(actions.size());
        // A row with errors is logged and still joins the catalogue with whatever could be loaded.
        for (const CSVContainer::LoadError& error : csv.Load(row, action))
            Log::Warning("Zone action row {0}: {1}", row, error.ErrorText());
        if (action.disabled) ++disabledCount;
        // Appending to a deque leaves its elements where they are, so pointers to projects handed
        // out earlier stay valid when another sheet is read.
        actions.push_back(std::move(action));
    }
    Log::Info(
        "Loaded {0} zone actions of which {1} are disabled.", static_cast<int32_t>(actions.size()), disabledCount);
}

ZoneAction* ZoneActions::Find(int32_t id) const
{
    if (id < 0 || id >= static_cast<int32_t>(actions.size())) {
        Log::Error("Government action with ID {0} is out of bounds for maximum of {1} actions.", id,
            static_cast<int32_t>(actions.size()));
        return nullptr;
    }
    return const_cast<ZoneAction*>(&actions[static_cast<size_t>(id)]);
}

ZoneAction* ZoneActions::Lookup(const std::string& ident) const
{
    // The first match wins, so of two projects with the same ident only the one read earlier is
    // found by name.
    for (const ZoneAction& action : actions)
        if (action.ident == ident) return const_cast<ZoneAction*>(&action);
    return nullptr;
}

// The span borrows the kept list, so use it before the catalogue changes or the project's names
// are looked up again.
std::span<const ZoneAction* const> ZoneActions::NamedProjectsOf(const ZoneAction& action) const
{
    const auto at = static_cast<size_t>(action.index);
    // The address is compared as well as the index, because a copy of a project carries the same
    // index but may have other rules; it gets an empty span.
    if (action.index < 0 || at >= actions.size() || &actions[at] != &action) return {};
    const std::pair<uint32_t, size_t> reading { m_sheetsRead, actions.size() };
    // One changed stamp drops every project's list at once; each is looked up again when next
    // asked for.
    if (m_namedProjectsFor != reading || m_namedProjects.size() != actions.size()) {
        m_namedProjectsFor = reading;
        m_namedProjects.assign(actions.size(), std::nullopt);
    }
    auto& named = m_namedProjects[at];
    // Compares the number of names, not the names themselves, to notice rules that grew or shrank
    // since the lookup.
    if (!named || named->size() != action.actions_prohibited.size() + action.actions_required.size())
        named = LookUpNamedProjects(action);
    return *named;
}

std::vector<const ZoneAction*> ZoneActions::LookUpNamedProjects(const ZoneAction& action) const
{
    std::vector<const ZoneAction*> named;
    named.reserve(action.actions_prohibited.size() + action.actions_required.size());
    // Unknown names keep their place as null, so positions match the rules: with 2 prohibited and
    // 1 required, the required project is at 2.
    for (const auto* names : { &action.actions_prohibited, &action.actions_required })
        for (const std::string& name : *names)
            named.push_back(Lookup(name));
    return named;
}

ZoneAction* ZoneActions::Find(const std::string& ident) const
{
    ZoneAction* found = Lookup(ident);
    if (found == nullptr) Log::Error("Government action with ident '{0}' is not found.", ident);
    return found;
}

std::vector<ZoneAction*> ZoneActions::GetRelated(const std::string& tech) const
{
    std::vector<ZoneAction*> related;
    for (const ZoneAction& action : actions)
        if (action.parent_tech == tech) related.push_back(const_cast<ZoneAction*>(&action));
    return related;
}

std::map<std::string, std::vector<ZoneAction*>> ZoneActions::GetApplicableActions(const std::string& tech) const
{
    std::map<std::string, std::vector<ZoneAction*>> byFamily;
    for (ZoneAction* action : GetRelated(tech))
        byFamily[action->action_family].push_back(action);
    return byFamily;
}

// Counts pairs of zone and family, not single projects: 2 families that apply in each of 3 zones
// make 6 available, and a family counts once in a zone however many of its projects apply there.
std::pair<int32_t, int32_t> ZoneActions::ComputeTechProgress(const std::string& tech) const
{
    const auto families = GetApplicableActions(tech);
    int32_t completedCount = 0, available = 0, capSum = 0;
    bool firstZone = true;
    for (ZoneController* zone : world.zones) {
        const LocalActions& local = Of(*zone);
        for (const auto& [family, rows] : families) {
            bool applies = false, done = false;
            for (const ZoneAction* row : rows) {
                if (firstZone) capSum = row->max_fire_cap >= 99 ? 99 : capSum + row->max_fire_cap;
                if (!row->IsApplicable(*this, *zone, true, false, true, false)) continue;
                applies = true;
                // Reached only for a project that applies in the zone, so a completed one that
                // does not apply adds nothing. One completed project settles the family for this
                // zone.
                if (local.completed.Get(row->index)) {
                    done = true;
                    break;
                }
            }
            if (done) ++completedCount;
            if (applies) ++available;
        }
        firstZone = false;
    }
    // Only the available count is limited: 12 pairs with a capSum of 5 are reported as 5.
    return { completedCount, std::min(available, capSum) };
}

// Every zone needs its simulation and active priority in place before this is called, as both are
// read directly.
int32_t ZoneActions::ComputeZonesCurrentlyApplicable(PriorityType type) const
{
    return static_cast<int32_t>(
        std::count_if(world.zones.begin(), world.zones.end(), [this, type](ZoneController* zone) {
            const ZoneSimulate& z = *zone->simulation;
            return Of(*zone).active_priority->type == type && z.rebel_rebel == 0 && z.full_intel
                && !z.zone_rebel_control && !z.eruption_zone_active;
        }));
}

bool ZoneActions::RefuseUnknownBuilder(const ZoneController& zone, Builder builder)
{
    Log::Error("Cannot determine if zone '{0}' can use builder '{1}'. Builder type does not exist.", zone.ident(),
        static_cast<int32_t>(builder));
    return false;
}

void ZoneActions::LogMissingTechOnce(const std::string& line) const
{
    // The insert tells whether the text is new, so a line repeated each turn is logged once in
    // this object's life, while any difference in wording logs again.
    if (m_missingTechsLogged.insert(line).second) Log::Warning("{0}", line);
}

// Keeps a pointer only, so the card must outlive its use here. Clearing the remembered card makes
// CheckAppliedFlags see a change even if the new card has the same address and reading.
void ZoneActions::JoinInitiatives(ProjectInitiatives& card)
{
    initiatives = &card;
    m_appliedFlagsCard = nullptr;
    m_appliedFlagsChecked = false;
    m_appliedFlags.clear();
}

void ZoneActions::CheckAppliedFlags() const
{
    if (initiatives == nullptr) return;
    const uint32_t reading = initiatives->Reading();
    const std::pair<uint32_t, size_t> catalogue { m_sheetsRead, actions.size() };
    // The kept flags are pointers into the card, so a new card, reading or catalogue drops them
    // all, along with the refusing flags, before any is read again.
    if (m_appliedFlagsCard != initiatives || m_appliedFlagsReading != reading || m_appliedFlagsCatalogue != catalogue) {
        m_appliedFlagsCard = initiatives;
        m_appliedFlagsReading = reading;
        m_appliedFlagsCatalogue = catalogue;
        m_appliedFlags.assign(actions.size(), {});
    }
}

std::optional<bool> ZoneActions::RequiredInitiativeApplied(const ZoneAction& action, size_t i) const
{
    if (initiatives == nullptr || i >= action.techs_required.size()) return std::nullopt;
    const std::span<const bool* const> flags = AppliedFlagsOf(action);
    // The list is empty for a project outside the catalogue and holds null where the card keeps no
    // flag; both cases fall through to the lookup by name.
    if (i < flags.size() && flags[i] != nullptr) return *flags[i];
    const auto found = initiatives->Find(action.techs_required[i]);
    if (!found) return std::nullopt;
    return found->applied;
}

std::span<const bool* const> ZoneActions::FindAppliedFlags(const ZoneAction& action) const
{
    if (initiatives == nullptr) return {};
    // During a pass the check was made at its start, so it is not repeated for each project.
    if (!m_appliedFlagsChecked) CheckAppliedFlags();
    const auto at = static_cast<size_t>(action.index);
    if (action.index < 0 || at >= m_appliedFlags.size()) return {};
    AppliedFlags& kept = m_appliedFlags[at];
    // Flags are gathered on first use, or again when the number of required initiatives changed,
    // and only for the catalogue's own project.
    if ((kept.action != &action || kept.flags.size() != action.techs_required.size()) && &actions[at] == &action) {
        kept.action = &action;
        // This must go together with the flags, since RefusedAgainAtOnce would otherwise read a
        // refusal found under the old list.
        kept.refusing = nullptr;
        kept.flags.clear();
        for (const std::string& tech : action.techs_required)
            kept.flags.push_back(initiatives->AppliedFlagOf(tech));
    }
    // A copy that shares the index ends here with nothing, rather than with the flags of the
    // catalogue's project.
    if (kept.action != &action) return {};
    return kept.flags;
}

// Writes only where flags are already kept for this very project. A null refusing flag erases an
// earlier refusal, so RefusedAgainAtOnce answers false and the project is weighed in full.
void ZoneActions::KeepRefusingFlag(size_t a, const ZoneAction& action, const bool* refusing) const
{
    if (a >= m_appliedFlags.size() || m_appliedFlags[a].action != &action) return;
    m_appliedFlags[a].refusing = refusing;
    m_appliedFlags[a].namedWhenRefused = action.actions_prohibited.size() + action.actions_required.size();
}

void ZoneActions::AddBuilders(Builder builder, int32_t count)
{
    // A negative kind becomes a huge number in this cast, so the single comparison below catches
    // both ends of the range.
    const auto at = static_cast<size_t>(builder);
    if (at >= global_builder_pool.size()) {
        Log::Error("Cannot add builders of kind {0}: no such kind.", static_cast<int32_t>(builder));
        return;
    }
    // Taking away more than there is empties the pool: 3 builders and a count of -5 give max(0,
    // -2), which is 0.
    global_builder_pool[at] = std::max(0, global_builder_pool[at] + count);
}

// Of comes here when the zone's index does not lead to its record. Unlike OfSimulation, which
// answers null, this throws, so callers of Of can use the reference without a test.
const LocalActions& ZoneActions::SearchedOf(const ZoneController& zone) const
{
    for (const std::unique_ptr<LocalActions>& local : m_zones)
        if (&local->zone == &zone) return *local;
    throw std::logic_error("zone '" + zone.ident() + "' has no project record");
}

} // namespace korvun::game::projects
