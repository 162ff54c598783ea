/*
 * Loads the initiatives a launch allows from its sheet, answers lookups by ident, flips padlocks,
 * and saves and restores their state. `AddTo` builds the card, fills it, joins it to the zone
 * projects and hands it to the world, where `Of` finds it again. `InitFromSheet` makes a `Tech`
 * for each accepted row and keeps it in `m_owned`; the tabs, `m_order`, `m_soldiers` and
 * `m_lookup` hold plain pointers to those objects, so they are rebuilt together. A saved game is
 * loaded onto a card whose sheet has already been read, because `Serialize` finds each saved
 * initiative by its ident.
 */
#include "game/initiatives/TechCard.h"

#include "game/initiatives/CardProjectInitiatives.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/world/InitiativesCardRecord.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::ui {

using com::korvunworks::foundation::MetaVariables;
using korvun::engine::Context;
using korvun::engine::CSVContainer;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// `Of` looks the card up under this key and `AddTo` files it under the same one; if the two
// differed, `AddTo` would not find the card already in place.
constexpr const char* kKind = "TechCard";

using game::launch_queries::SameIdent;

/// Whether the `level` list lets the row onto the map.
bool LevelAllows(const std::vector<std::string>& level, std::string_view map)
{
    // An exclusion wins over every other entry, so it is checked first: {"all", "!desert"} refuses
    // the map "desert" although "all" alone would admit it.
    for (const std::string& entry : level)
        if (entry.size() > 1 && entry[0] == '!' && SameIdent(std::string_view(entry).substr(1), map)) return false;
    // The loop above has already refused a map that the lone exclusion names, so {"!desert"}
    // admits "coast" here, as an empty list does.
    if (level.empty() || (level.size() == 1 && level[0].find('!') != std::string::npos)) return true;
    return std::any_of(level.begin(), level.end(),
        [map](const std::string& entry) { return SameIdent(entry, "all") || SameIdent(entry, map); });
}

/// Whether the `partner` list lets the row into the governor's game.
bool PartnerAllows(const std::vector<std::string>& partner, std::string_view governor)
{
    if (partner.empty()) return true;
    // A list made up entirely of exclusions asks for no particular governor, so {"!a", "!b"}
    // passes; the governors it names are turned away separately by `PartnerExcludes`. One plain
    // entry turns it into a list of those admitted: {"!a", "b"} passes for "b" but not for "c".
    if (std::all_of(partner.begin(), partner.end(),
            [](const std::string& entry) { return entry.find('!') != std::string::npos; }))
        return true;
    return std::any_of(partner.begin(), partner.end(),
        [governor](const std::string& entry) { return SameIdent(entry, "all") || SameIdent(entry, governor); });
}

bool PartnerExcludes(const std::vector<std::string>& partner, std::string_view governor)
{
    return std::any_of(partner.begin(), partner.end(), [governor](const std::string& entry) {
        // The length check skips a bare "!", which names nobody.
        return entry.size() > 1 && entry[0] == '!' && SameIdent(std::string_view(entry).substr(1), governor);
    });
}

} // namespace

// The text is a literal, so the pointer stays valid for good; a value outside the four tabs gives
// "?".
const char* TechCard::TabName(Tab tab)
{
    switch (tab) {
    case TechCard::Tab::Government:
        return "Government";
    case TechCard::Tab::Civilian:
        return "Civilian";
    case TechCard::Tab::Military:
        return "Military";
    case TechCard::Tab::Multiplayer:
        return "Multiplayer";
    }
    return "?";
}

TechCard::TechCard(game::WorldController& world_controller)
    : world(&world_controller)
    , m_outlets(std::make_unique<game::WaitingInitiativeOutlets>(&world_controller))
{
    // `GetTab` indexes the array by the enum's value, so each slot has to carry the tab whose
    // value equals its index.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i].ident = static_cast<Tab>(i);
}

// Defined here because the header only forward-declares `ProjectInitiatives`, and destroying
// `m_projectsAnswer` needs the complete type.
TechCard::~TechCard() = default;

TechCard* TechCard::Of(const game::WorldController& world)
{
    const game::PendingSystem* place = game::PendingPlace(world, kKind);
    return place != nullptr ? place->BuiltAs<TechCard>() : nullptr;
}

TechCard* TechCard::AddTo(game::WorldController& world)
{
    if (TechCard* existing = Of(world)) return existing;
    auto card = std::make_unique<TechCard>(world);
    // Without launch data the card still joins the world, but holds no initiatives.
    if (world.launchdata) card->InitWithLauncher(*world.launchdata);
    // Taken before the move below, which leaves `card` empty.
    TechCard* joined = card.get();
    if (auto* projects = game::projects::ZoneActions::Of(world)) joined->JoinProjects(*projects);
    if (world.AdoptPending(kKind, std::move(card))) return joined;
    Log::Warning("The world's order has no place for the initiatives card; it takes no turns.");
    return nullptr;
}

void TechCard::JoinProjects(game::projects::ZoneActions& projects)
{
    // A copy, because the outlets that hold this pool are destroyed when `m_outlets` is replaced
    // below.
    const game::BuilderPool gained = m_outlets->global_builder_pool();
    auto joined = std::make_unique<game::ProjectPoolOutlets>(projects, world);
    // Added to the pool rather than assigned, so builders the projects already have are kept.
    for (size_t i = 0; i < gained.size(); ++i)
        joined->global_builder_pool()[i] += gained[i];
    m_outlets = std::move(joined);
    // Made once and reused, so a repeated join hands over the same object; it refers back to this
    // card.
    if (!m_projectsAnswer) m_projectsAnswer = std::make_unique<CardProjectInitiatives>(*this);
    projects.JoinInitiatives(*m_projectsAnswer);
    m_projects = &projects;
}

// For callers that cannot work without a running simulation: it throws instead of returning null,
// both when there is no world and when the world has no simulation yet.
game::WorldSimulation& TechCard::region() const
{
    if (world == nullptr || world->simulation == nullptr)
        throw std::logic_error("the initiatives card has no region to act on");
    return *world->simulation;
}

// ---- Loading ----

void TechCard::InitWithLauncher(const game::LaunchData& launch)
{
    std::optional<CSVContainer> sheet;
    const auto* scenario = launch.scenario.get();
    // Only an unofficial scenario with its own initiative lab reads the sheet from a file path,
    // where a failure is reported and leaves `sheet` empty. Official scenarios and all other
    // launches read a packaged asset.
    if (scenario != nullptr && scenario->meta.hasInitiativeLab) {
        if (scenario->meta.officialScenario == MetaVariables::OfficialScenario::None) {
            CSVContainer::Result read = CSVContainer::CreateFromPath(launch.initiatives_sheet, true, 0);
            if (read.HasError())
                Log::Error("{0} with file path: '{1}'", read.ErrorText(), launch.initiatives_sheet);
            else
                sheet = read.GetValue();
        } else {
            sheet = CSVContainer::CreateFromAsset(launch.initiatives_sheet, true, 0);
        }
    } else {
        sheet = CSVContainer::CreateFromAsset(launch.initiatives_sheet, true, 1);
    }
    // A sheet that could not be read has already said why; the card then holds no initiatives.
    if (!sheet) sheet.emplace();
    InitFromSheet(*sheet, launch);
}

// Drops the previous reading, then filters the rows, files those kept, and resolves prerequisites
// last. Pointers to initiatives obtained before the call are no longer valid after it; `Readings`
// lets a holder notice the change.
void TechCard::InitFromSheet(CSVContainer& sheet, const game::LaunchData& launch)
{
    for (TechTab& tab : tabs)
        tab.techs.clear();
    m_owned.clear();
    m_order.clear();
    m_soldiers.clear();
    m_lookup.clear();
    ++m_readings;
    m_no_corr_or_inflat = game::launch_queries::HasCheat(launch, game::CheatOrdinal::No_corr_or_inflat);

    // Sets, because several perks may name the same initiative. They are consulted only where
    // perks decide, further down.
    std::set<std::string> enable, disable;
    for (const game::Perk* perk : game::Perk::All()) {
        enable.insert(perk->force_enable_initiative.begin(), perk->force_enable_initiative.end());
        disable.insert(perk->force_disable_initiative.begin(), perk->force_disable_initiative.end());
    }
    const std::string map = launch.meta != nullptr ? launch.meta->ident : std::string();
    const std::string governor = launch.partner != nullptr ? launch.partner->ident : std::string();
    const bool perksDecide = launch.isChallengeCampaign() || launch.isMultiplayer();

    std::vector<Tech*> withRequirements;
    for (int row = 0; row < sheet.Count(); ++row) {
        auto tech = std::make_unique<Tech>();
        // A column that fails to load is only a warning; the row goes on with what was read and
        // still has to pass the checks below.
        for (const auto& error : sheet.Load(row, *tech))
            Log::Warning("Initiatives sheet row {0}: {1}", row, error.ErrorText());
        if (tech->disabled) continue;
        const int32_t tab = static_cast<int32_t>(tech->tab_classification);
        // The tab number indexes `tabs` further down, so a value outside the array must not get
        // past this point.
        if (tech->ident.empty() || tab < 0 || tab >= static_cast<int32_t>(tabs.size())) {
            Log::Warning("Initiatives sheet row {0} is skipped: ident '{1}', tab {2}.", row, tech->ident, tab);
            continue;
        }
        // Comes before the perk and campaign rules, so an initiative that excludes this governor
        // stays out even when a perk force-enables it.
        if (PartnerExcludes(tech->partner, governor)) continue;
        const bool mapFlag = LevelAllows(tech->level, map);
        const std::string& force = tech->campaign_force;
        bool available = false;
        // Where perks decide, the order is perk lists, then `campaign_force`, then the hide flag
        // and map. A row with `force_hide` set that a perk enables is therefore available in a
        // challenge campaign, yet hidden in a plain campaign, where perks are not asked. Being
        // both enabled and disabled by perks logs an error and leaves the row out.
        if (perksDecide || (launch.isScenario() && tech->ident == "cave_combat_tactics")) {
            const bool enabled = enable.contains(tech->ident), disabled = disable.contains(tech->ident);
            if (enabled && disabled)
                Log::Error("Trying to both force enable and force disable tech {0} with a perk", tech->ident);
            else if (enabled || disabled)
                available = enabled;
            else if (force == "enable" || force == "exclusive_enable")
                available = true;
            else if (force == "disable" || force == "exclusive_disable")
                available = false;
            else
                available = !tech->force_hide && mapFlag;
        } else if (force == "exclusive_enable" || force == "exclusive_disable") {
            // The "exclusive" values count only where perks decide; in other launches both of
            // them, even "exclusive_enable", keep the row out.
            available = false;
        } else {
            available = !tech->force_hide && mapFlag;
        }
        // The governor list still applies after a forced enable, so no perk or `campaign_force`
        // value can override it.
        if (!available || !PartnerAllows(tech->partner, governor)) continue;
        Tech* kept = tech.get();
        m_owned.push_back(std::move(tech));
        // Only noted for now: a prerequisite may stand further down the sheet and cannot be found
        // until every row is in.
        if (!kept->required_initiatives_and.empty() || !kept->required_initiatives_or.empty())
            withRequirements.push_back(kept);
        // Owned by the card, but without a place in a tab, `m_order` or the lookup. `Find`
        // therefore does not return it, and `Serialize` does not save it.
        if (kept->sub_classification == "perktechrand") continue;
        tabs[static_cast<size_t>(tab)].techs.push_back(kept);
        const auto [entry, inserted] = m_lookup.try_emplace(kept->ident, kept);
        if (inserted) {
            m_order.push_back(kept);
        } else {
            // A later row of the same ident takes the earlier one's place in the lookup.
            std::replace(m_order.begin(), m_order.end(), entry->second, kept);
            entry->second = kept;
        }
    }
    // Runs over the finished `m_order`, so a row replaced by a later one of the same ident is not
    // gathered.
    for (Tech* tech : m_order)
        if (tech->nat_manpower_change > 0 || tech->int_manpower_change > 0) m_soldiers.push_back(tech);
    for (TechTab& tab : tabs) {
        // Stable, so initiatives sharing a grid location keep their sheet order.
        std::stable_sort(tab.techs.begin(), tab.techs.end(),
            [](const Tech* a, const Tech* b) { return a->grid_location < b->grid_location; });
        Log::Verbose("Loaded {0} initiatives for tab '{1}'.", tab.techs.size(), std::string(TabName(tab.ident)));
    }
    // Keeps one slot per ident, null when `Find` knows none, so an "and" prerequisite that was
    // filtered out still blocks its initiative instead of vanishing.
    const auto resolve = [this](const std::vector<std::string>& idents) {
        std::vector<Tech*> resolved;
        for (const std::string& ident : idents)
            resolved.push_back(Find(ident));
        return resolved;
    };
    for (Tech* tech : withRequirements)
        tech->LoadDependencies(resolve(tech->required_initiatives_and), resolve(tech->required_initiatives_or));
    // Has to follow the loop above, which would otherwise fill the lists again. With both lists
    // empty the initiative counts as having its prerequisites met.
    if (game::launch_queries::HasStaff(launch, "Instructor")) {
        if (Tech* instructed = Find("deploy_national_soldiers_1"))
            instructed->LoadDependencies({}, {});
        else
            Log::Warning("Could not find deploy_national_soldiers_1 for Instructor staff.");
    }
    ComputeAllDependencies();
}

// Stores a snapshot: `can_be_researched` does not follow later changes to `is_applied` by itself,
// so this must run again after them.
void TechCard::ComputeAllDependencies()
{
    for (Tech* tech : m_order)
        tech->can_be_researched = tech->AreDependenciesMet();
}

// ---- Lookups ----

TechCard::Tech* TechCard::Find(std::string_view ident) const
{
    // The match is exact, including upper and lower case.
    const auto found = m_lookup.find(ident);
    return found == m_lookup.end() ? nullptr : found->second;
}

// Runs the action only when the ident is found; a missing one is logged as information, since a
// filtered-out initiative is an ordinary case.
TechCard::Tech* TechCard::Find(std::string_view ident, const std::function<void(Tech&)>& action) const
{
    Tech* tech = Find(ident);
    if (tech == nullptr)
        Log::Info("Tech with ident {0} not found. May have been disabled or spelled incorrectly.", std::string(ident));
    else
        action(*tech);
    return tech;
}

// False means either not applied or not in play; only the second leaves a warning.
bool TechCard::IsApplied(std::string_view ident) const
{
    if (const Tech* tech = Find(ident)) return tech->is_applied;
    Log::Warning("Can't determine whether tech '{0}' is applied, tech does not exist.", std::string(ident));
    return false;
}

// Counts the flags as they stand now, walking all of `m_order`, whereas `NumEvolved` reads a
// stored counter.
int32_t TechCard::NumApplied(Tab tab) const
{
    return static_cast<int32_t>(std::count_if(m_order.begin(), m_order.end(),
        [tab](const Tech* tech) { return tech->tab_classification == tab && tech->is_applied; }));
}

// ---- Padlocks ----

void TechCard::PadlockTech(std::string_view ident, bool doLock)
{
    if (Tech* tech = Find(ident)) {
        // Sets the flag alone; a hex already on show is redrawn by `ForceReloadTechUI`.
        tech->padlock = doLock;
        return;
    }
    Log::Info("Cannot padlock tech '{0}' to {1}, tech does not exist. Tech may have been disabled", std::string(ident),
        doLock);
}

void TechCard::PadlockTech(Tech* tech, bool doLock)
{
    if (tech == nullptr) {
        Log::Info("Cannot padlock tech null to {0}. Tech may have been disabled", doLock);
        return;
    }
    tech->padlock = doLock;
}

// Idents the sheet filter left out are merely logged, so the list may name initiatives this game
// lacks.
void TechCard::UnlockMillitaryTechs()
{
    for (const char* ident :
        { "deploy_us_soldiers_1", "deploy_national_soldiers_1", "coalition_replacement_1", "national_replacement_1" })
        PadlockTech(ident, false);
    if (world != nullptr && world->launchdata
        && world->launchdata->IsScenario(MetaVariables::OfficialScenario::SecretInsurgents))
        PadlockTech("6c53bc40-dd21-4e61-80ad-973cfcbbd5d3", false);
}

void TechCard::UnlockInsurgentTechs()
{
    for (const char* ident : { "insurgent_funding_1_rebel", "rapid_assault_1_rebel", "caves_1_rebel" })
        PadlockTech(ident, false);
}

// ---- The world's order ----

void TechCard::SimulateQ0(game::WorldSimulation& global, game::WorldController& world_controller)
{
    // Fades inflation before the purchase below, so what that purchase adds is not faded in the
    // same turn.
    DecayInflation(global);
    // The payday bar and the open window's refresh join with the interface.
    if (global.dollar_currency > 20.0f && world_controller.launchdata
        && game::launch_queries::HasStaff(*world_controller.launchdata, "ImpulsiveShopper")
        && korvun::engine::Rand::Default().Chance(0.1f)) {
        // Charged at the normal price and able to cause corruption. The result is null when no
        // initiative in the three tabs qualifies, hence the check in the log line.
        const Tech* bought
            = ApplyRandomTechFromTab({ Tab::Civilian, Tab::Military, Tab::Government }, false, false, true);
        Log::Info("Impulsive Shopper bought tech '{0}'", bought != nullptr ? bought->ident : std::string("null"));
    }
}

// One path serves saving and loading: the record is filled from the card, `record.Serialize`
// passes it through the context, and only the loading phase copies it back. The steps after that
// depend on their order.
void TechCard::Serialize(Context& context, Phase phase)
{
    game::InitiativesCardRecord record;
    record.totalEvolved = totalTechsEvolved;
    record.totalDevolved = totalTechsDevolved;
    record.groups = init_group_1;
    record.shuffleSeed = shuffleSeed;
    record.tabs.clear();
    for (const TechTab& tab : tabs)
        record.tabs.push_back({ tab.num_evolved, tab.num_devolved });
    for (const Tech* tech : m_order)
        record.initiatives.push_back(tech->Record());
    // History is saved by ident because pointers mean nothing in another session; each entry must
    // point to an initiative.
    for (const auto& purchase : history)
        record.history.push_back({ purchase.gameturn, purchase.tech->ident });
    for (const Category category : expensive_techs)
        record.expensiveCategories.push_back(static_cast<int32_t>(category));
    record.Serialize(context, phase);
    if (phase != Phase::Loading) return;
    totalTechsEvolved = record.totalEvolved;
    totalTechsDevolved = record.totalDevolved;
    init_group_1 = record.groups;
    shuffleSeed = record.shuffleSeed;
    // A resumed game skips the set-up that shuffled the sheet's layout, so the saved seed shuffles it again.
    if (shuffleSeed != -1) ShuffleTechs();
    for (size_t i = 0; i < record.tabs.size(); ++i) {
        // Surplus saved tabs are reported and ignored; when fewer were saved, the remaining tabs
        // keep their present counters.
        if (i >= tabs.size()) {
            Log::Error(
                "Reading or writing more tech tabs than expected, at index {0} of {1} tabs.", i, record.tabs.size());
            continue;
        }
        tabs[i].num_evolved = record.tabs[i].evolved;
        tabs[i].num_devolved = record.tabs[i].devolved;
    }
    for (const game::InitiativesCardRecord::Initiative& saved : record.initiatives) {
        // The sheet filter may now leave out an initiative the save contains; its state is dropped
        // with a warning and the rest still load.
        if (Tech* tech = Find(saved.ident))
            tech->Restore(saved);
        else
            Log::Warning("Could not deserialize tech '{0}' it's not in the game but was serialized", saved.ident);
    }
    // For saves older than V7 the history is left as it stands instead of being replaced.
    if (context.version >= SerializationVersion::V7) {
        history.clear();
        for (const game::InitiativesCardRecord::Purchase& purchase : record.history) {
            if (Tech* found = Find(purchase.ident))
                history.push_back({ purchase.gameturn, found });
            else
                Log::Warning("Could not locate tech: {0}", purchase.ident);
        }
    }
    // Waits until every initiative is restored, since each answer depends on the applied flags of
    // others.
    ComputeAllDependencies();
    if (context.version >= SerializationVersion::V13) {
        // The saved categories must be in place before `ScrambleTechs` raises their costs.
        expensive_techs.clear();
        for (const int32_t category : record.expensiveCategories)
            expensive_techs.insert(static_cast<Category>(category));
        ScrambleTechs();
    }
}

} // namespace korvun::ui
