#pragma once

#include "game/world/CourseChapters.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ProjectInitiatives.h"
#include "game/zoneprojects/ZoneAction.h"

#include "game/world/SimulationInterfaces.h"

#include "foundation/core/CountSet.h"
#include "foundation/core/EnumDictionary.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Serializable.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvun::engine {
class CSVContainer;
}

namespace korvun::game {
class LaunchData;
}

namespace korvun::game::projects {

/// The zone projects of a game: the catalogue, the region's builder pools and family limits, and every
/// zone's project state. Each turn's second quarter starts projects where free builders do most good, builds
/// them and changes the zones' priorities.
class ZoneActions : public ISimulateQ2,
                    public ISimulationSetup,
                    public korvun::engine::Serializable,
                    public ICourseRecord {
public:
    static constexpr const char* kKind = "ZoneActions";

    /// Reads the map's sheet and, for a scenario with its own initiatives, the scenario's projects behind them.
    ZoneActions(const LaunchData& launch, WorldController& world, std::shared_ptr<korvun::engine::IRand> rng);
    ZoneActions(const ZoneActions&) = delete;
    ZoneActions& operator=(const ZoneActions&) = delete;
    ~ZoneActions() override;

    /// Makes the world's zone projects and gives them their place in the world's order; the ones it has when
    /// it already has them; none when the world's order is not built yet.
    static ZoneActions* AddTo(WorldController& world);
    static ZoneActions* Of(const WorldController& world);

    /// Appends one sheet's rows to the catalogue.
    void InitWithCSV(korvun::engine::CSVContainer& csv);
    ZoneAction* Find(int32_t id) const;
    ZoneAction* Find(const std::string& ident) const;
    /// Without logging a missing ident.
    ZoneAction* Lookup(const std::string& ident) const;
    std::vector<ZoneAction*> GetRelated(const std::string& tech) const;
    std::map<std::string, std::vector<ZoneAction*>> GetApplicableActions(const std::string& tech) const;
    /// (completed, available) families of the initiative's projects over the zones.
    std::pair<int32_t, int32_t> ComputeTechProgress(const std::string& tech) const;
    int32_t ComputeZonesCurrentlyApplicable(PriorityType type) const;
    static bool CanZoneUseBuilder(const ZoneController& zone, Builder builder)
    {
        switch (builder) {
        case Builder::Rural:
            return zone.core_zone_type == CoreZoneType::Rural;
        case Builder::Remote:
            return zone.core_zone_type == CoreZoneType::Remote;
        case Builder::Urban:
            return zone.core_zone_type == CoreZoneType::Urban;
        case Builder::Generic:
        case Builder::Simple:
            return true;
        }
        return RefuseUnknownBuilder(zone, builder);
    }
    static int32_t MaxBuilders(const ZoneController& zone) { return CanZoneUseBuilder(zone, Builder::Remote) ? 2 : 4; }
    /// The projects the project's rules name (its actions_prohibited, then its actions_required; none where no
    /// project has the ident), looked up once while the catalogue is the one read; empty for a project outside it.
    std::span<const ZoneAction* const> NamedProjectsOf(const ZoneAction& action) const;
    /// The same, looked up now and kept nowhere: for a project outside the catalogue.
    std::vector<const ZoneAction*> LookUpNamedProjects(const ZoneAction& action) const;
    /// Logs a line about a missing initiative once per text.
    void LogMissingTechOnce(const std::string& line) const;
    /// The card that answers from now on: flags kept from an earlier card (which may have stood where this one
    /// stands) are forgotten.
    void JoinInitiatives(ProjectInitiatives& card);
    /// Whether the project's `i`th required initiative is applied, read from the card's flag kept since the
    /// reading of the card and catalogue where the card keeps one, else asked by name; none when the card has no
    /// such initiative or there is no card.
    std::optional<bool> RequiredInitiativeApplied(const ZoneAction& action, size_t i) const;
    /// The card's applied flags of the project's required initiatives in their order, kept since the reading of the
    /// card and catalogue, for reading in place (a null flag is asked by name); empty where none are kept: without a
    /// card, or for a project outside the catalogue.
    std::span<const bool* const> AppliedFlagsOf(const ZoneAction& action) const
    {
        // In a pass the kept flags were checked against the card as it began, so a project's flags found before are
        // read at once: every project is asked once a turn.
        const auto at = static_cast<size_t>(action.index);
        if (m_appliedFlagsChecked && initiatives != nullptr && action.index >= 0 && at < m_appliedFlags.size()) {
            const AppliedFlags& kept = m_appliedFlags[at];
            if (kept.action == &action && kept.flags.size() == action.techs_required.size()) return kept.flags;
        }
        return FindAppliedFlags(action);
    }

    /// The entry initiatives use: adds `count` builders of a kind to the region's pool (a negative count takes
    /// them away, never below 0).
    void AddBuilders(Builder builder, int32_t count);

    /// The zone's project record (a zone outside the world's list throws).
    LocalActions& Of(const ZoneController& zone) { return const_cast<LocalActions&>(std::as_const(*this).Of(zone)); }
    const LocalActions& Of(const ZoneController& zone) const
    {
        // The records are kept in the world's zone order, so the zone's index finds its record at once; the rules
        // ask for a zone's record some two hundred times a turn.
        const auto at = static_cast<size_t>(zone.index);
        if (at < m_zones.size() && &m_zones[at]->zone == &zone) return *m_zones[at];
        return SearchedOf(zone);
    }

    // ---- Building (quarter 2) ----
    void SimulateQ2(WorldSimulation& global, WorldController& world) override;
    void CommenceNewActions(WorldSimulation& global, WorldController& world);
    void GiveBuildPoints(WorldSimulation& global, WorldController& world);
    using Candidates = std::array<std::vector<std::pair<float, ZoneController*>>, kBuilderKinds>;
    /// The weighted zones open to the project for each builder kind, in the world's order, into the lists
    /// (emptied first).
    void ComputeApplicableZones(const WorldSimulation& global, ZoneAction& action, Candidates& candidates) const;
    Candidates ComputeApplicableZones(const WorldSimulation& global, ZoneAction& action) const
    {
        Candidates candidates;
        ComputeApplicableZones(global, action, candidates);
        return candidates;
    }
    LocalZoneAction& StartAction(
        ZoneAction& action, ZoneController& zone, Builder builder, int32_t start_turn, float initial_points);
    struct ForcedStart {
        LocalZoneAction* started = nullptr;
        std::optional<ProjectInitiatives::Initiative> initiative;
        int32_t candidates = 0;
    };
    ForcedStart ForceBegin(ZoneController& zone, bool ignore_gov_reach, bool ignore_tech_dependencies, bool tags_only,
        bool always_check_intel, bool prioritise_zone_priorities,
        com::korvunworks::foundation::TechVariables::Tab classification, bool applied_techs_only);
    /// Stops a project under construction (the record is removed from the zone's list, so pass a copy or
    /// read nothing from it afterwards); false when it was already stopped or not in the list.
    bool CancelAction(LocalZoneAction& localAction, ZoneController& zone, bool displayNotification);
    void DestroyHammer(const LocalZoneAction& localAction, ZoneController& zone, const std::string& message);
    /// Tells the news the project's headline about the zone, its {name} and {zone} and the zone's name for {0}
    /// filled in; the headline is made only when someone listens, which no one does in a headless game.
    void TellNews(
        const ZoneAction& action, const ZoneController& zone, const std::string& headline, int32_t priority) const;

    // ---- Priorities ----
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void DistributeRandomMapWideTarget(
        std::vector<ZoneActionPriority*> priorities, float totalToDistribute, float maxRand, int32_t reshuffles);
    void ProcessPriorities(WorldSimulation& global, WorldController& world);
    void BeginPriority(ZoneController& zone, ZoneActionPriority& priority);

    /// The chapter "ZoneActions".
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "zone_projects_under_way": each zone's priorities' speeds (the initiatives that hurry a
    /// priority raise them) and whether each project under way was forced, which the chapter above leaves out.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// Started and completed projects per zone ident, this game.
    struct ZoneCounts {
        int32_t started = 0;
        int32_t completed = 0;
    };
    std::map<std::string, ZoneCounts> counts;

    WorldController& world;
    ProjectInitiatives* initiatives = nullptr;
    /// Whether a development-aid team stands in the zone (the tokens answer; none without them).
    std::function<bool(const ZoneController&)> hasAidBuilder;
    std::deque<ZoneAction> actions;
    std::array<int32_t, kBuilderKinds> global_builder_pool {};
    std::array<int32_t, kBuilderKinds> max_builders_per_build_family {};
    std::array<int32_t, kBuilderKinds> max_builders_per_action_family {};
    std::array<korvun::engine::CountSet<std::string>, kBuilderKinds> active_build_families;
    std::array<korvun::engine::CountSet<std::string>, kBuilderKinds> active_action_families;
    korvun::engine::EnumDictionary<int32_t> active_priorities;
    std::shared_ptr<korvun::engine::IRand> rng;

private:
    void HookWorld();
    /// ComputeApplicableZones for a project the pass did not refuse everywhere at once, filling only the lists of
    /// the builder kinds in `kinds` (a bit each, by the kind's number; the other lists are emptied); answers the
    /// kinds whose lists it filled.
    uint32_t WeighOpenZones(const WorldSimulation& global, const ZoneAction& action, ZoneAction::ZonePass& pass,
        Candidates& candidates, uint32_t kinds) const;
    void LowerFamilies(Builder builder, const ZoneAction& action, const char* what);
    LocalActions* OfSimulation(const ZoneSimulate& zone);
    /// Logs a builder kind that does not exist and answers false.
    static bool RefuseUnknownBuilder(const ZoneController& zone, Builder builder);
    /// The record of a zone whose index does not find it: searched for, else throws.
    const LocalActions& SearchedOf(const ZoneController& zone) const;

    /// Forgets the kept tag matches of the open zones whose tags or core type changed since they were kept, and
    /// all of them when the catalogue or the zones changed; the pass over the open zones that follows may use them.
    void RefreshTagMatches();
    /// Reads, for the pass over the zones that follows, what every project asks of a zone alike: the zones open
    /// to building and the action families each holds or is building.
    void GatherZoneFacts();
    /// The project's action family by number, as GatherZoneFacts numbered the families; -1 without one.
    int32_t FamilyNumberOf(const ZoneAction& action) const;
    /// Writes the zone's entries of the families it holds and builds anew from its record: the kept lists' entries
    /// are cleared, the lists read again (the held ones only when `heldChanged`, the running ones from
    /// `m_runningFamilies`), and their entries set; each family the zone came to lack or ceased to lack counts a
    /// change.
    void WriteFamiliesHeld(size_t z, const LocalActions& local, bool heldChanged);
    /// What the pass under way keeps for the project: by zone index its tag matches (as ZonePass::tagMatches) and
    /// whether each zone holds or is building its family (as ZonePass::familyHeld), none outside a pass, for a project
    /// outside the catalogue or, the families, without one; and the zones the pass weighs for it, in the world's
    /// order: the zones in which its family is neither held nor under construction and whose tags it matches
    /// (GatherZonesToWeigh), of which the pass weighs the open ones (`m_zoneOpen`); the open zones for a project
    /// without a family; and every zone outside a pass.
    struct KeptForProject {
        std::span<int8_t> tagMatches;
        std::span<const uint8_t> familyHeld;
        std::span<ZoneController* const> zones;
    };
    KeptForProject KeptFor(const ZoneAction& action) const;
    /// Reads, for the choice of projects that follows, how many builders of each kind every project's build and
    /// action families hold: they change only once projects start.
    void CountFamilyBuilders();
    /// Forgets the kept applied flags when the card, its reading or the catalogue changed since they were found.
    void CheckAppliedFlags() const;
    /// AppliedFlagsOf for flags not yet found in a pass, or outside one.
    std::span<const bool* const> FindAppliedFlags(const ZoneAction& action) const;
    /// Whether every zone refuses the project (at `a` in the catalogue) at once, as the card's kept flag that refused
    /// it when the pass last asked still reads false.
    bool RefusedAgainAtOnce(size_t a, const ZoneAction& action) const
    {
        if (a >= m_appliedFlags.size()) return false;
        const AppliedFlags& kept = m_appliedFlags[a];
        return kept.refusing != nullptr && !*kept.refusing && kept.action == &action
            && kept.flags.size() == action.techs_required.size()
            && kept.namedWhenRefused == action.actions_prohibited.size() + action.actions_required.size();
    }
    /// Keeps the flag that refused the project (at `a`) when the pass asked (none where nothing or something else
    /// refused it) for RefusedAgainAtOnce.
    void KeepRefusingFlag(size_t a, const ZoneAction& action, const bool* refusing) const;
    /// Writes a family's count of builders of the kind (`k`) into the project's build (or action) family's set,
    /// and into the numbered counts where they were read from the set as it stood.
    void SetFamilyBuilders(size_t k, bool build, const ZoneAction& action, int32_t count);

    std::vector<std::unique_ptr<LocalActions>> m_zones;
    /// The lists each project's zones are weighed into, kept so a turn allocates none.
    Candidates m_candidates;
    /// Sheets read into the catalogue so far: the kept name lookups belong to one reading.
    uint32_t m_sheetsRead = 0;
    /// Each project's named projects by its place in the catalogue (none until looked up), and the reading and
    /// catalogue size they were looked up in.
    mutable std::vector<std::optional<std::vector<const ZoneAction*>>> m_namedProjects;
    mutable std::pair<uint32_t, size_t> m_namedProjectsFor { 0, 0 };
    mutable std::set<std::string> m_missingTechsLogged;
    /// The card's applied flags of each project's required initiatives by its place in the catalogue (a null flag
    /// is asked by name), with the project they were found for (none until looked up); and the card, its reading
    /// and the catalogue's reading and size they were found in.
    struct AppliedFlags {
        const ZoneAction* action = nullptr;
        std::vector<const bool*> flags;
        /// The flag that refused the project everywhere when the pass last asked (ZonePass::refusingFlag), and the
        /// count of projects the project's rules named then: while it reads false, and the rules name as many, the
        /// project is refused again at once, since every flag before it reads a value too and can only refuse.
        const bool* refusing = nullptr;
        size_t namedWhenRefused = 0;
    };
    mutable std::vector<AppliedFlags> m_appliedFlags;
    mutable const ProjectInitiatives* m_appliedFlagsCard = nullptr;
    mutable uint32_t m_appliedFlagsReading = 0;
    mutable std::pair<uint32_t, size_t> m_appliedFlagsCatalogue { 0, 0 };
    /// Whether the kept flags were checked against the card, its reading and the catalogue for the pass over the
    /// zones under way, in which none of them changes, so its questions need not check again.
    bool m_appliedFlagsChecked = false;
    /// Tag matches of every project in every zone, by project then zone: tags are sheet data, so they are
    /// kept across turns.
    mutable std::vector<int8_t> m_tagMatches;
    /// Each zone's tags and core type as the kept matches saw them.
    std::vector<std::pair<std::vector<std::string>, int32_t>> m_tagsSeen;
    bool m_tagMatchesFresh = false;
    /// Action families by number, and each project's (-1 without one), kept while the catalogue keeps its size.
    std::unordered_map<std::string, int32_t> m_familyIds;
    std::vector<int32_t> m_familyOfAction;
    /// This pass's zones open to building, in the world's order, and by zone index whether each is open.
    std::vector<ZoneController*> m_openZones;
    std::vector<uint8_t> m_zoneOpen;
    /// By family then zone index, whether the zone holds the family (kHeld) and builds a project of it (kRunning),
    /// kept from turn to turn: a zone's entries are written again when its held families or its running projects
    /// differ from those they were written from, and all of them when the zones or the catalogue change.
    std::vector<uint8_t> m_familyHeld;
    /// The zones the entries were written for, by index.
    std::vector<const ZoneController*> m_familyHeldZones;
    /// By family number, a count of the changes to the zones that lack the family (neither hold nor build it), as
    /// the entries above are written.
    std::vector<uint32_t> m_familyLackChanges;
    /// A zone's held families its entries were written from before, while they are written again.
    std::vector<int32_t> m_heldBefore;
    /// By the project's place in the catalogue, the zones in the world's order, open or not, that lack its family and
    /// whose tags it matches, kept from turn to turn: gathered again once its family's count of changes above moves,
    /// every project's once the open zones' tags or core type differ from those the matches saw, and none kept once
    /// the zones or the catalogue change.
    struct KeptZones {
        std::vector<ZoneController*> zones;
        uint32_t lackChanges = 0;
        bool gathered = false;
    };
    mutable std::vector<KeptZones> m_zonesToWeigh;
    /// Gathers into the kept list the zones that lack the family (by number) of the project, a project of the
    /// catalogue, and whose tags it matches. Out of line: KeptFor asks for the list far more often than it is
    /// gathered, and takes no registers for the gathering.
    [[gnu::noinline]] void GatherZonesToWeigh(const ZoneAction& action, size_t family, KeptZones& kept) const;
    /// Each zone's held action families by number, kept while the zone's set makes no change (a zone's families
    /// change only when one of its projects completes or is destroyed), and its running projects' families by
    /// number, in the order it runs them: what its entries above were written from.
    struct HeldFamilies {
        const void* set = nullptr;
        uint32_t changes = 0;
        int32_t count = -1;
        std::vector<int32_t> ids;
        std::vector<int32_t> running;
    };
    std::vector<HeldFamilies> m_heldFamilies;
    /// A zone's running projects' families as this pass reads them, to compare with those kept (and, once its
    /// entries are written from them, those they were written from before).
    std::vector<int32_t> m_runningFamilies;
    bool m_zoneFactsFresh = false;
    /// Every build and action family name by number, each project's two (by its place in the catalogue), kept
    /// while the catalogue keeps its size; and this turn's builders of each kind by family number.
    std::unordered_map<std::string, int32_t> m_familyNameIds;
    std::vector<std::pair<int32_t, int32_t>> m_familyNamesOfAction;
    std::array<std::vector<int32_t>, kBuilderKinds> m_buildFamilyBuilders;
    std::array<std::vector<int32_t>, kBuilderKinds> m_actionFamilyBuilders;
    /// The changes and entries of each kind's two family counts when they were last read by family number;
    /// none before the first reading of the numbers in force.
    using CountsRead = std::optional<std::pair<uint32_t, int32_t>>;
    std::array<CountsRead, kBuilderKinds> m_buildFamiliesRead;
    std::array<CountsRead, kBuilderKinds> m_actionFamiliesRead;
};

} // namespace korvun::game::projects
