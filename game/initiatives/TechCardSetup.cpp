/*
 * Prepares the initiatives for a new game, in two phases driven by `Setup`. The spawning phase
 * changes costs, prerequisites and appearance for the governor and marks initiatives to be funded
 * from the start. The secondary phase applies the marked ones, scales the costs, optionally
 * shuffles the hexes and then sets padlocks and staff discounts. The small helpers find
 * initiatives by ident and edit them in place, so later steps build on the values earlier ones
 * left behind.
 */
#include "game/initiatives/TechCard.h"

#include "game/zoneprojects/ZoneActions.h"

#include "game/app/tables/Launcher.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"

#include <algorithm>
#include <initializer_list>

namespace korvun::ui {

using com::korvunworks::foundation::HexBackground;
using korvun::engine::Log;
using Category = TechCard::Category;

namespace {

constexpr int32_t kCasual = game::Difficulty::Casual, kNormal = game::Difficulty::Normal,
                  kBrutal = game::Difficulty::Brutal, kMegaBrutal = game::Difficulty::MegaBrutal;

constexpr const char* kFacilitatorFlavour = "Request permanent deployment of a Coalition Facilitator Unit.\n\nProvides "
                                            "bribes to Insurgents during combat, slowly causing them to disband.";
constexpr const char* kNationalTankFlavour
    = "Slowly train a permanent National Soldier Tank unit.\n\nTanks are powerful in combat but can't enter difficult "
      "terrain, support other soldiers or gather intel. They cause significant disruption to civilian life.";
constexpr const char* kCoalitionTankFlavour
    = "Request temporary deployment of an international Coalition Soldier Tank unit.\n\nTanks are powerful in combat "
      "but can't enter difficult terrain, support other soldiers or gather intel. They cause significant disruption "
      "to civilian life.";

// The order matters: the Civil Engineer's discount in `Setup` alternates along this list.
const std::initializer_list<const char*> kRoads { "dirt_roads_1", "dirt_roads_2", "main_roads_1", "main_roads_2",
    "highways_1", "highways_2" };
const std::initializer_list<const char*> kWires { "telecoms_1", "telecoms_2", "electricity_1", "electricity_2" };

/// Governor's extra cost: its value by difficulty from Casual up (nothing below Casual).
int32_t ByDifficulty(int32_t difficulty, int32_t casual, int32_t normal, int32_t brutal)
{
    if (difficulty < kCasual) return 0;
    if (difficulty == kCasual) return casual;
    // Whatever lies above Casual and is not Normal takes the last value, so Mega Brutal is charged
    // like Brutal.
    return difficulty == kNormal ? normal : brutal;
}

} // namespace

// ---- Small rules, each on one initiative found by ident ----

namespace {

// Changes the base cost, which `ScrambleTechs` and the tab's percentage discount work on later. An
// 8 raised by 2 becomes 10, and then 19 if its category is among the expensive ones.
void AddCost(const TechCard& card, std::initializer_list<const char*> idents, float change)
{
    for (const char* ident : idents)
        card.Find(ident, [change](game::Tech& tech) { tech.dollar_cost_to_do += change; });
}

// Replaces the base cost, whatever was added before. A cost of 0 stays 0, since `ScrambleTechs`
// passes over free initiatives.
void SetCost(const TechCard& card, std::initializer_list<const char*> idents, float cost)
{
    for (const char* ident : idents)
        card.Find(ident, [cost](game::Tech& tech) { tech.dollar_cost_to_do = cost; });
}

// Collects in a field of its own, which the price takes off after the tab's percentages. Unlike a
// change through `AddCost`, it is not scaled by `ScrambleTechs`, and it cannot push a normal price
// below zero.
void Discount(const TechCard& card, const char* ident, float discount)
{
    card.Find(ident, [discount](game::Tech& tech) { tech.dollar_cost_discount += discount; });
}

void Padlock(const TechCard& card, std::initializer_list<const char*> idents)
{
    for (const char* ident : idents)
        card.Find(ident, [](game::Tech& tech) { tech.padlock = true; });
}

/// Funded from the start, free of corruption and inflation.
void PreFund(game::Tech& tech)
{
    tech.base_corruption_change = 0.0f;
    tech.inflation_modifier = 0.0f;
    // This is just a mark. `PreEvolve` applies the initiative in the later phase, so corruption
    // and inflation have to be cleared by then.
    tech.preevolve = true;
}

void PreFund(const TechCard& card, std::initializer_list<const char*> idents)
{
    for (const char* ident : idents)
        card.Find(ident, [](game::Tech& tech) { PreFund(tech); });
}

void DropPrerequisite(const TechCard& card, const char* ident, const char* prerequisite)
{
    card.Find(ident, [&card, prerequisite](game::Tech& tech) { tech.RemoveDependency(card.Find(prerequisite)); });
}

void TankUpgrade(const TechCard& card, std::initializer_list<const char*> idents)
{
    // Counts positions in the list so that the log can say which entry was not found.
    int32_t index = 0;
    for (const char* ident : idents) {
        game::Tech* tech = card.Find(ident);
        if (tech == nullptr) {
            Log::Info("A tech at index '{0}' could not be given military attachment upgrade for tank commander. May "
                      "have been disabled",
                index++);
            continue;
        }
        ++index;
        using Attachment = game::Tech::AttachmentType;
        if (tech->give_attachments != Attachment::None)
            Log::Warning("Tech '{0}' already has an attachment '{1}'. Overriding it now with '{2}'", tech->ident,
                tech->give_attachments, Attachment::Tank);
        // An earlier attachment is replaced, not combined, hence the warning above.
        tech->give_attachments = Attachment::Tank;
        // A manpower change below 1 marks the national units, and this one test picks the hex
        // colour, icon and text together. The cost is left alone, so callers set it separately.
        const bool national = tech->int_manpower_change < 1;
        tech->hex_style = national ? HexBackground::Type::governor_hex : HexBackground::Type::governor_hex_blue;
        tech->tech_icon = national ? "techicons/military_tank" : "techicons/military_tankInt";
        tech->flavour = national ? kNationalTankFlavour : kCoalitionTankFlavour;
    }
}

// Turns an existing initiative into a facilitator while its ident, grid location and prerequisites
// stay as they were. Cost and corruption are set outright, so earlier additions to them are lost.
void FacilitatorReplacement(
    const TechCard& card, const char* ident, int32_t number, float cost, float corruption, const char* corner)
{
    card.Find(ident, [=](game::Tech& tech) {
        tech.tech_corner = corner;
        tech.dollar_cost_to_do = cost;
        tech.base_corruption_change = corruption;
        tech.name = "Deploy Coalition Facilitator " + std::to_string(number);
        tech.flavour = kFacilitatorFlavour;
        tech.tech_icon = "techicons/military_facilitator";
    });
}

} // namespace

// ---- The set-up phases ----

void TechCard::Setup(game::WorldSimulation& global, game::WorldController& world_controller, game::LoadPhase phase)
{
    // May be null. The rules that depend on the launch are then skipped, while those that depend
    // on the region still run.
    const game::LaunchData* launch = world_controller.launchdata.get();
    const bool instructor = launch != nullptr && game::launch_queries::HasStaff(*launch, "Instructor");
    // A tutorial game padlocks what it does not teach yet; its steps take the padlocks off one by one.
    tutorialEnabled = launch != nullptr && launch->tutorialMode != game::TutorialMode::None;
    if (phase == game::LoadPhase::SpawningPrimary) {
        hasPerkDeficitFunding = global.allow_funds_overdraft;
        if (launch != nullptr) {
            // The governor's rules come first, so the Omnigovernor scenario adds to or replaces
            // what they left.
            GovernorRules(global, game::launch_queries::PartnerIdent(*launch), instructor);
            if (game::launch_queries::IsScenarioNamed(*launch, "Omnigovernor")) OmnigovernorRules(instructor);
            // From Brutal up the Azure Dam's restoration is dearer. The map table is asked last: a launch without
            // a map must not build it.
            if (game::RulesDifficulty(global) >= kBrutal && launch->meta != nullptr
                && launch->meta == &game::Launcher::AzureDam())
                AddCost(*this, { "dam_start" }, 2.0f);
        }
        // Comes before the funding below, which clears the corruption change. A school initiative
        // that is also funded from the start therefore ends at 0 and not at -0.075.
        if (global.edu_removes_corruption) {
            for (const char* ident : { "school_regeneration", "school_supplies", "school_expansion", "literacy_drive" })
                Find(ident, [](Tech& tech) { tech.base_corruption_change = -0.075f; });
        }
        if (global.pre_evolve_civ_initiatives > 0) {
            PreFundCivilianInitiatives(global);
            // The request is used up, so running this phase again does not fund a second set.
            global.pre_evolve_civ_initiatives = 0;
        }
        const char* teams[] = { "anti-corruption_1", "anti-corruption_2", "anti-corruption_3", "anti-corruption_4" };
        // Capped at the four teams in the list: a value of 6 funds four, and zero or less funds
        // none.
        for (int32_t i = 0; i < std::min(global.preevolve_ac_teams, 4); ++i)
            Find(teams[i], [](Tech& tech) { PreFund(tech); });
        return;
    }
    if (phase != game::LoadPhase::Secondary) return;
    // Runs before the shuffle, so the initiatives funded from the start are applied under the
    // prerequisites they were chosen by.
    PreEvolve(global);
    // Comes after the governor's price changes of the earlier phase, so those are scaled too, and
    // before the flat staff discounts below.
    ScrambleTechs();
    if (launch != nullptr && game::launch_queries::HasCheat(*launch, game::CheatOrdinal::Reshuffle)) ShuffleTechs();
    if (global.lock_air_initiatives) Padlock(*this, { "airstrikes", "surveillance_drones" });
    if (global.lock_security_initiatives)
        Padlock(*this, { "local_militia", "local_police_recruitment", "local_police_expansion" });
    if (global.lock_garrison_initiatives) Padlock(*this, { "garrisons" });
    if (launch != nullptr && game::launch_queries::HasStaff(*launch, "AttorneyGeneral")) {
        Discount(*this, "local_militia", 1.0f);
        Discount(*this, "local_police_recruitment", 3.0f);
        Discount(*this, "local_police_expansion", 5.0f);
    }
    if (launch != nullptr && game::launch_queries::HasStaff(*launch, "CivilEngineer")) {
        float discount = 2.0f;
        for (const char* road : kRoads) {
            Discount(*this, road, discount);
            // Gives 2, 1, 2, 1, 2, 1 along the roads, so the first stage of each road type gets
            // the larger discount. The exact comparison works because the variable holds nothing
            // but these two constants.
            discount = discount == 2.0f ? 1.0f : 2.0f;
        }
    }
    // The first civilian purchase then counts as n = 0 in `ComputeInflation` and adds no base
    // inflation. The government and military counts are not reset.
    global.recent_num_civ_tech = 0.0f;
}

void TechCard::PreEvolve(game::WorldSimulation& global)
{
    // Stores the second value of the progress pair in a byte, clamped first: 300 becomes 255 and a
    // negative value 0, where a bare cast would wrap around.
    if (m_projects != nullptr)
        for (Tech* tech : m_order)
            tech->num_actions_available = static_cast<uint8_t>(
                std::clamp(m_projects->ComputeTechProgress(tech->ident).second, 0, int32_t { UINT8_MAX }));
    // Walks a copy, so the loop stays valid even if applying an initiative changes `m_order`.
    for (Tech* tech : std::vector<Tech*>(m_order)) {
        if (!tech->preevolve) continue;
        // Skipped so that the effects are not added a second time.
        if (tech->is_applied) {
            Log::Warning("Tech '{0}' preevolve is true, but the tech has already been applied!", tech->ident);
            continue;
        }
        Log::Info("Preevolve applying tech '{0}'", tech->ident);
        // `Apply` raises the recent count of the initiative's tab, so the three counts are saved
        // and put back. Three marked initiatives in one tab, starting from n = 0 with both factors
        // at 1, then add 0.09 temporary inflation each, where a growing count would give 0.09,
        // 0.36 and 0.81. The inflation itself stays.
        const float civ = global.recent_num_civ_tech, gov = global.recent_num_gov_tech,
                    mil = global.recent_num_mil_tech;
        // Applied as free, so no money is taken, but it still enters the replay, the history and
        // the count of evolved initiatives.
        Apply(*tech, 1, true, true, true);
        global.recent_num_civ_tech = civ;
        global.recent_num_gov_tech = gov;
        global.recent_num_mil_tech = mil;
    }
}

// At most one branch runs, and an ident that matches none leaves the initiatives unchanged. The
// rules have to run in the spawning phase, because `Setup` applies the marked initiatives and
// scales the costs in the next one.
void TechCard::GovernorRules(game::WorldSimulation& global, std::string_view governor, bool instructor)
{
    using game::launch_queries::SameIdent;
    const int32_t difficulty = game::RulesDifficulty(global);
    if (SameIdent(governor, "General")) {
        // The news line joins with the interface.
        UnlockMillitaryTechs();
        AddCost(*this, { "procurement_team", "pr_and_media_team", "strategic_communications" }, 4.0f);
        AddCost(*this, { "district_representatives", "outreach_office" }, 2.0f);
        AddCost(*this, { "civil_support", "civil_integration", "civil_assistance", "human_terrain_system" }, 3.0f);
    } else if (SameIdent(governor, "Smuggler")) {
        AddCost(*this,
            { "anti-corruption_1", "anti-corruption_2", "anti-corruption_3", "anti-corruption_4", "corruption_purge_1",
                "corruption_purge_2", "procurement_team" },
            3.0f);
        if (instructor) DropPrerequisite(*this, "cut_corners", "deploy_us_soldiers_1");
    } else if (SameIdent(governor, "Warlord")) {
        // Sets the mark without `PreFund`, so the militia is free but keeps its corruption and
        // inflation.
        Find("local_militia", [](Tech& tech) { tech.preevolve = true; });
        AddCost(*this, { "local_police_recruitment" }, 5.0f);
        SetCost(*this,
            { "deploy_national_soldiers_1", "deploy_national_soldiers_2", "deploy_national_soldiers_3",
                "deploy_national_soldiers_4", "national_replacement_1", "national_replacement_2",
                "national_replacement_3", "national_replacement_4", "national_replacement_5" },
            0.0f);
        AddCost(*this, { "deploy_coalition_soldiers_2" }, 2.0f);
        AddCost(*this, { "deploy_coalition_soldiers_3", "coalition_replacement_2" }, 3.0f);
        AddCost(*this, { "deploy_coalition_soldiers_4", "coalition_replacement_3" }, 4.0f);
        AddCost(*this, { "deploy_coalition_soldiers_5", "coalition_replacement_4" }, 5.0f);
    } else if (SameIdent(governor, "TankCommander")) {
        // Adds 1 on Casual, 3 on Normal and 4 above that to the listed initiatives.
        const auto m = static_cast<float>(ByDifficulty(difficulty, 1, 3, 4));
        SetCost(*this, { "national_travel_logistics" }, 6.0f);
        AddCost(*this,
            { "deploy_national_soldiers_1", "deploy_national_soldiers_2", "deploy_us_soldiers_1",
                "coalition_replacement_1", "coalition_replacement_2", "national_replacement_1", "airstrikes",
                "surveillance_drones", "garrisons" },
            m);
        AddCost(*this, kRoads, -2.0f);
        // The list matches the soldiers whose price was just raised; the air and garrison
        // initiatives get dearer without becoming tanks.
        TankUpgrade(*this,
            { "deploy_national_soldiers_1", "deploy_national_soldiers_2", "deploy_us_soldiers_1",
                "coalition_replacement_1", "coalition_replacement_2", "national_replacement_1" });
    } else if (SameIdent(governor, "ProjectManager")) { // the Development Director's ident
        PreFund(*this, { "infrastructure_discussions", "services_discussions", "development_discussions" });
        AddCost(*this, kRoads, -1.0f);
        AddCost(*this, kWires, -1.0f);
        const auto m = static_cast<float>(ByDifficulty(difficulty, 1, 3, 5));
        AddCost(*this,
            { "deploy_us_soldiers_1", "deploy_coalition_soldiers_2", "national_replacement_1",
                "national_replacement_2" },
            m);
        // The third stage costs 3 more than the extra above, so on Normal it rises by 3 + 3 = 6.
        AddCost(*this, { "deploy_coalition_soldiers_3", "national_replacement_3" }, m + 3.0f);
    } else if (SameIdent(governor, "Billionaire")) {
        FacilitatorReplacement(*this, "deploy_us_soldiers_1", 1, 12.0f, 0.06f, "techoverlays/corner_one");
        FacilitatorReplacement(*this, "deploy_coalition_soldiers_2", 2, 13.0f, 0.08f, "techoverlays/corner_two");
        FacilitatorReplacement(*this, "deploy_coalition_soldiers_3", 3, 15.0f, 0.08f, "techoverlays/corner_three");
        // The bribe's change is -1 up to Casual, 0 on Normal and 1 on Brutal. On Mega Brutal the
        // next line makes it 1 + 2 = 3.
        float change = difficulty <= kCasual ? -1.0f : (difficulty == kNormal ? 0.0f : 1.0f);
        if (difficulty >= kMegaBrutal) change += 2.0f;
        AddCost(*this, { "billionaire_no_intel_bribe" }, change);
    }
}

// Combines rules much like those of several governors, with its own amounts: roads drop by 3 here,
// against 2 or 1 in `GovernorRules`.
void TechCard::OmnigovernorRules(bool instructor)
{
    // The pay-day bar and the open window's refresh join with the interface.
    if (m_grid != nullptr) LoadTaxonomy(currentTab, true);
    UnlockMillitaryTechs();
    AddCost(*this, { "district_representatives", "outreach_office" }, 2.0f);
    AddCost(*this, { "pr_and_media_team", "strategic_communications" }, 4.0f);
    AddCost(*this,
        { "civil_support", "civil_integration", "civil_assistance", "human_terrain_system", "anti-corruption_1",
            "anti-corruption_2", "anti-corruption_3", "anti-corruption_4", "corruption_purge_1", "corruption_purge_2" },
        3.0f);
    if (instructor) DropPrerequisite(*this, "cut_corners", "deploy_us_soldiers_1");
    Find("local_militia", [](Tech& tech) { tech.preevolve = true; });
    AddCost(*this, { "local_police_recruitment" }, 5.0f);
    // The second of these also becomes a tank below. `TankUpgrade` does not touch the cost, so its
    // base cost stays 0.
    SetCost(*this,
        { "deploy_national_soldiers_1", "deploy_national_soldiers_2", "deploy_national_soldiers_3",
            "deploy_national_soldiers_4" },
        0.0f);
    AddCost(*this, { "deploy_coalition_soldiers_2" }, 2.0f);
    AddCost(*this, { "deploy_coalition_soldiers_3" }, 3.0f);
    AddCost(*this, { "deploy_coalition_soldiers_4", "procurement_team" }, 4.0f);
    AddCost(*this, kRoads, -3.0f);
    AddCost(*this, kWires, -1.0f);
    SetCost(*this, { "national_travel_logistics" }, 6.0f);
    TankUpgrade(*this,
        { "deploy_national_soldiers_2", "deploy_us_soldiers_1", "coalition_replacement_1", "coalition_replacement_2",
            "national_replacement_1" });
}

// Marks the requested number of civilian initiatives at random, in passes that follow the
// prerequisites. What one pass funds can open further initiatives for the next. Nothing is applied
// here; `PreEvolve` does that later.
void TechCard::PreFundCivilianInitiatives(game::WorldSimulation& global)
{
    const auto met = [](const Tech& tech) {
        const auto& all = tech.required_initiatives_and_techs;
        const auto& any = tech.required_initiatives_or_techs;
        if (all.empty() && any.empty()) return true;
        const auto funded = [](const Tech* r) { return r != nullptr && r->preevolve; };
        // The test for an empty list is needed because `all_of` is true for one. Without it, an
        // initiative with nothing but alternative prerequisites would count as open before any of
        // them was funded.
        return (!all.empty() && std::all_of(all.begin(), all.end(), funded))
            || std::any_of(any.begin(), any.end(), funded);
    };
    int32_t remaining = global.pre_evolve_civ_initiatives;
    // A pass asks for at least one initiative, so as many passes as there are initiatives to fund
    // are enough.
    for (int32_t pass = 0; pass < global.pre_evolve_civ_initiatives; ++pass) {
        korvun::engine::RandomPicker<Tech*> picker;
        int32_t candidates = 0;
        for (Tech* tech : m_order) {
            if (tech->preevolve || tech->tab_classification != Tab::Civilian) continue;
            const Category c = tech->category;
            // Roads, power and telecoms are left out, as is the discussion with the ident below,
            // so they are not funded by this draw.
            if (c == Category::electric || c == Category::main_roads || c == Category::minor_roads
                || c == Category::telecom || c == Category::highway || tech->ident == "infrastructure_discussions")
                continue;
            if (!met(*tech)) continue;
            picker.Add(tech, 1.0f);
            ++candidates;
        }
        // With nothing left to draw, the count requested is not reached, but the initiatives
        // already marked stay funded.
        if (candidates < 1) {
            Log::Warning("Tech selection pre-evolve group is less than 1. This shouldn't happen. Total is too high or "
                         "dependencies set up incorrectly.");
            return;
        }
        // Bounded by what is still to be funded and by what is open now. With 5 remaining and 3
        // candidates, the upper limit is 3, and the rest waits for later passes.
        const int32_t count = korvun::engine::Rand1::Int(1, std::min(remaining, candidates));
        // The candidates were gathered before this draw, so an initiative opened by it has to wait
        // for the next pass.
        for (int32_t i = 0; i < count; ++i)
            if (Tech* drawn = picker.Pop()) PreFund(*drawn);
        remaining -= count;
        if (remaining < 1) {
            Log::Info("Pre-evolved the civilian initiatives in {0} passes.", pass + 1);
            return;
        }
    }
}

} // namespace korvun::ui
