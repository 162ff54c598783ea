/*
 * Defines the two supply plane cards of the airdrop scenario, air_drop and starting_drop. Each is
 * a single method that answers a condition or fills in the card, depending on which flag is set
 * when it is called. An option's action takes an outcome: false only writes its title and text,
 * true also applies the effect and reports the delivery. air_drop weighs its packages by how often
 * they were shown and chosen, while starting_drop picks units with equal chances. Both draw from
 * the decision's stored seed.
 */
#include "game/decisions/AirDropDecisions.h"

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/CarrierPlane.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/MetaVariables.h"
#include "customscenarios/TechVariables.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Rand;
using korvun::engine::RandomPicker;
using korvun::engine::SortedPicker;
using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// The supply plane's packages fall into four lists: civilian or military, taken once or again and again.
enum class DropList { CivilianOnce, CivilianRepeat, MilitaryOnce, MilitaryRepeat };

/// The ordinary form of a package's effect.
struct Package {
    // Identifies the card option and is a separate name from the initiatives below: the option
    // "healthcare" funds "core_health_care" and others, which are looked up on the TechCard.
    const char* ident;
    // Decides whether the package competes as civilian or military, and whether having been chosen
    // before cuts its weight.
    DropList list;
    const char* title;
    const char* request;
    std::vector<const char*> initiatives; ///< Funded in this order.
};

/// The civilian packages that fund initiatives, in the order the card's candidates are made.
const std::vector<Package>& FundingPackages()
{
    // Static because the option actions keep references to these entries after air_drop has
    // returned. The order matters as well: jitters are drawn in it, so moving an entry changes
    // which packages a given seed favours.
    static const std::vector<Package> packages {
        { "healthcare", DropList::CivilianOnce, "Health", "Request civilian aid.",
            { "medical_supplies", "core_health_care", "expanded_health_care", "personal_health_program" } },
        { "education", DropList::CivilianOnce, "Education", "Request civilian aid.",
            { "school_regeneration", "literacy_drive", "school_supplies", "school_expansion" } },
        { "water", DropList::CivilianOnce, "Water Systems", "Request civilian aid.",
            { "water_supplies", "water_expansion", "basic_sanitation", "advanced_sanitation" } },
        { "rural_support", DropList::CivilianOnce, "Rural Outreach", "Request civilian aid.",
            { "livestock_development", "rural_outreach_1", "rural_outreach_2" } },
        { "urban_support", DropList::CivilianOnce, "Urban Outreach", "Request civilian aid.",
            { "development_bank", "urban_outreach_1", "urban_outreach_2" } },
        { "remote_outreach", DropList::CivilianOnce, "Remote Outreach", "Request civilian aid.",
            { "remote_outreach_1", "remote_outreach_2", "remote_subsidies" } },
        { "jobs", DropList::CivilianOnce, "Jobs", "Request civilian aid.",
            { "land_rights", "vocational_training", "export_agencies" } },
        { "dirt_roads", DropList::CivilianOnce, "Trail Infrastructure", "Request civilian aid.",
            { "dirt_roads_1", "dirt_roads_2" } },
        { "main_roads", DropList::CivilianOnce, "Road Infrastructure", "Request civilian aid.",
            { "main_roads_1", "main_roads_2" } },
        { "highways", DropList::CivilianOnce, "Highway Infrastructure", "Request civilian aid.",
            { "highways_1", "highways_2" } },
        { "telecoms", DropList::CivilianOnce, "Telecoms", "Request civilian aid.", { "telecoms_1", "telecoms_2" } },
        { "security", DropList::CivilianOnce, "Security", "Request civilian aid.",
            { "local_police_recruitment", "local_police_expansion" } },
    };
    return packages;
}

/// A unit the plane brings: its option, its party and its single attachment.
struct UnitDelivery {
    const char* ident;
    const char* title;
    Partisan party;
    AttachmentType attachment;
};

// Four kinds of unit for each of the two parties, eight in all, from which starting_drop offers
// three. The coalition idents are also used by air_drop, so a renamed ident has to be changed in
// both places.
const std::vector<UnitDelivery>& StartingDeliveries()
{
    static const std::vector<UnitDelivery> deliveries {
        { "coalition_urban", "Coalition Urban Specialist", Partisan::International, AttachmentType::UrbanSpecialist },
        { "coalition_rural", "Coalition Rural Specialist", Partisan::International, AttachmentType::RuralSpecialist },
        { "coalition_remote", "Coalition Remote Specialist", Partisan::International,
            AttachmentType::RemoteSpecialist },
        { "coalition_tank", "Coalition Tank", Partisan::International, AttachmentType::Tank },
        { "national_urban", "National Urban Specialist", Partisan::National, AttachmentType::UrbanSpecialist },
        { "national_rural", "National Rural Specialist", Partisan::National, AttachmentType::RuralSpecialist },
        { "national_remote", "National Remote Specialist", Partisan::National, AttachmentType::RemoteSpecialist },
        { "national_tank", "National Tank", Partisan::National, AttachmentType::Tank },
    };
    return deliveries;
}

} // namespace

// Both rows hold the same values, with a repeat interval of 0 and a deadline of 20. The turn
// spacing of air_drop is not set here but in its own condition_global check.
const MethodTable<AirDropDecisions, VeskoDecisionAttribute>& AirDropDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<AirDropDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(
            AirDropDecisions, air_drop, -1, 1, true, 0, 20, false, std::nullopt, "airdrop", true, std::nullopt, 1.0f),
        KORVUN_METHOD(AirDropDecisions, starting_drop, -1, 1, true, 0, 20, false, std::nullopt, "airdrop", true,
            std::nullopt, 1.0f),
    };
    return table;
}

bool AirDropDecisions::OnAirdropScenario() const
{
    // The launch data is tested first, so launch() is not called in a world without any; such a
    // world counts as another scenario and enables neither card.
    return world.launchdata && world.launch().IsScenario(OfficialScenario::Airdrop);
}

// Called only once an effect has been applied, with outcome true. Calling it while an option is
// merely being described would announce a delivery that has not taken place.
void AirDropDecisions::SupportDelivered()
{
    ResultGood(DecisionOutcomeTitle("Support Delivered"),
        DecisionOutcomeDescription("The supply plane delivered the requested support."));
}

// Lists each initiative as a "Fund" line and, when outcome is true, applies it. Both happen inside
// the Find callback, so an ident for which the callback is not run adds neither text nor effect.
void AirDropDecisions::FundDropInitiatives(bool outcome, const std::vector<const char*>& idents)
{
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
    // With no card there is nothing to look initiatives up on, so no line is written and nothing
    // is funded.
    if (card == nullptr) return;
    for (const char* ident : idents)
        card->Find(ident, [this, card, outcome](Tech& tech) {
            Flavour("Fund {0}", { Locale::T(tech.name) });
            if (outcome) card->Apply(tech, +1, true, true, true);
        });
}

// Makes the action for an option that brings one unit; an empty attachment means a plain soldier.
// The action keeps the title as a bare pointer, so callers must pass a literal or a string from a
// static table, never the text of a temporary.
DecisionTheme::OptionAction AirDropDecisions::UnitDropOption(
    const char* title, bool national, std::optional<AttachmentType> attachment)
{
    const Partisan party = national ? Partisan::National : Partisan::International;
    return [this, title, party, attachment](bool outcome) {
        OptionTitle(title);
        Flavour("Request military reinforcements");
        // The tank has wording of its own; other units put their title into the sentence, as in
        // "Deploy a Coalition Soldier."
        if (attachment == AttachmentType::Tank)
            Flavour("Deploy an All-Terrain Tank Unit.");
        else
            Flavour("Deploy a {0}.", { Locale::T(title) });
        if (!outcome) return;
        // The supply plane flies the unit in to the card's zone; a world without aircraft queues it instead.
        ZoneController* dropZone = zone != nullptr ? zone : world.nexusZone;
        if (dropZone == nullptr
            || CarrierPlane::Send(world, *dropZone, party, attachment.value_or(AttachmentType::None)) == nullptr) {
            // The plane takes AttachmentType::None for a plain soldier, whereas SpawnTrainee takes
            // a list, which is left empty in that case. Keeping the two forms apart avoids
            // queueing a unit with None as an attachment.
            if (attachment)
                world.SpawnTrainee(1, party, 0, { *attachment }, -1, 0);
            else
                world.SpawnTrainee(1, party, 0, {}, -1, 0);
        }
        SupportDelivered();
    };
}

// Tests the flags in a fixed order and answers the first one set. The condition checks return a
// bool; presenting the card returns no value, as its result is the title, text and options added
// on the way.
std::optional<bool> AirDropDecisions::air_drop()
{
    if (condition_enable) return OnAirdropScenario();
    if (condition_global) {
        const int32_t turn = Simulator::gameturn();
        // True on whole multiples of the delay: for a delay of D, turns D, 2D, 3D and so on. The
        // first test keeps out turn 0, which the remainder alone would let through.
        return turn >= GameDecisions::AIRDROP_DELAY && turn % GameDecisions::AIRDROP_DELAY == 0;
    }
    // Limits the card to a single zone, the nexus, so the other zones do not each raise one on the
    // same turn.
    if (condition_local) return zone == world.nexusZone;
    if (present_decision) {
        WorldSimulation& region = global();
        DecisionTitle("Supply plane incoming...");
        DecisionDescription("An air drop is imminent. What support does {operation} request?");
        DecisionIcon("scenario_airdrop");

        // The pickers below store positions in this vector, not the blocks themselves. Nothing may
        // be inserted, removed or reordered once weighing has begun, or a position would point to
        // another package.
        std::vector<std::pair<DropList, std::unique_ptr<OptionBlock>>> candidates;
        const auto candidate = [this, &candidates](DropList list, const char* ident, OptionAction action) {
            candidates.emplace_back(list, CreateOption(ident, std::move(action)));
        };
        const auto funding = [this](const Package& package) {
            // Captures the package by reference, so only packages that outlive this call may be
            // passed in; the table and prTeam are both static for that reason.
            return [this, &package](bool outcome) {
                OptionTitle(package.title);
                Flavour(package.request);
                FundDropInitiatives(outcome, package.initiatives);
                if (outcome) SupportDelivered();
            };
        };
        for (const Package& package : FundingPackages())
            candidate(package.list, package.ident, funding(package));
        candidate(DropList::CivilianRepeat, "reputation", [this](bool outcome) {
            OptionTitle("Reputation boost");
            Flavour("Request press coverage.");
            // The amount in the text and the one added below are written separately, so a change
            // to one has to be made in the other. The same goes for the funds and the garrison
            // counts.
            Flavour("Gain {0} Reputation.", { std::to_string(20) });
            if (!outcome) return;
            global().auth_change_other += 20.0f;
            SupportDelivered();
        });
        // Has the same shape as the table's entries and takes the thirteenth jitter, right after
        // their twelve, because the reputation option made in between belongs to the repeat list.
        static const Package prTeam { "pr_team", DropList::CivilianOnce, "PR Team", "Request civilian aid.",
            { "pr_and_media_team", "strategic_communications" } };
        candidate(prTeam.list, prTeam.ident, funding(prTeam));
        candidate(DropList::CivilianRepeat, "supplies", [this](bool outcome) {
            OptionTitle("Discretionary Funds");
            Flavour("Request funds for day-to-day operations.");
            Flavour("Gain {0}.", { Locale::Money(25) });
            if (!outcome) return;
            global().dollar_currency += 25.0f;
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "coalition_urban",
            UnitDropOption("Coalition Urban Specialist", false, AttachmentType::UrbanSpecialist));
        candidate(DropList::MilitaryOnce, "coalition_rural",
            UnitDropOption("Coalition Rural Specialist", false, AttachmentType::RuralSpecialist));
        candidate(DropList::MilitaryOnce, "coalition_remote",
            UnitDropOption("Coalition Remote Specialist", false, AttachmentType::RemoteSpecialist));
        candidate(
            DropList::MilitaryOnce, "coalition_tank", UnitDropOption("Coalition Tank", false, AttachmentType::Tank));
        candidate(
            DropList::MilitaryOnce, "coalition_soldier", UnitDropOption("Coalition Soldier", false, std::nullopt));
        // A plain national soldier is a candidate only while the region has three or fewer; with
        // four the option is not even created.
        if (region.total_nat_soldiers <= 3)
            candidate(DropList::MilitaryRepeat, "nat_soldier", UnitDropOption("National Soldier", true, std::nullopt));
        candidate(DropList::MilitaryOnce, "advanced_weaponry", [this](bool outcome) {
            OptionTitle("Advanced Weapons");
            Flavour("Request military equipment and resources.");
            Flavour("Significantly increase soldier combat strength.");
            if (!outcome) return;
            // Multiplies what is already there, so a modifier of 1.2 becomes 1.8; later changes to
            // the modifier build on that.
            global().soldier_strength_mod *= 1.5f;
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "sniper_support", [this](bool outcome) {
            OptionTitle("Sniper Support");
            Flavour("Request military equipment and resources.");
            Flavour("Fleeing insurgents take 1 casualty for every soldier and garrison assisting in the fight.");
            if (!outcome) return;
            global().rebel_flee_kill = true;
            SupportDelivered();
        });
        // One option with two stages: the first delivery starts the airstrikes, a later one funds
        // their faster rotation. It is created apart from the others because its count of past
        // choices has to be read before it may join the candidates.
        auto airstrikes = CreateOption("airstrikes", [this](bool outcome) {
            // Looked up each time the action runs, so title, text and effect agree with the state
            // at that moment. If the airstrikes were already applied by other means, even a first
            // choice brings the upgrade.
            const bool upgrade = IsInitiativeApplied("airstrikes");
            OptionTitle(upgrade ? "Rapid Air Rotation" : "Airstrikes");
            Flavour("Request targeted air support.");
            if (upgrade)
                FundDropInitiatives(outcome, { "rapid_air_rotation", "rapid_air_rotation_2" });
            else {
                Flavour("Pilots will begin airstrikes and bombing runs against Insurgent fighters.");
                // Applied without a "Fund" line, as the sentence above already describes the
                // effect.
                if (outcome) ApplyDropInitiative("airstrikes");
            }
            if (outcome) SupportDelivered();
        });
        // Chosen never or once, it is offered; chosen twice, both stages are used up and the block
        // is discarded.
        if (airstrikes->numChosen() <= 1) candidates.emplace_back(DropList::MilitaryRepeat, std::move(airstrikes));
        candidate(DropList::MilitaryRepeat, "garrisons", [this](bool outcome) {
            OptionTitle("Garrisons");
            Flavour("Request fortifications.");
            Flavour("{0} Garrisons will be constructed", { std::to_string(2) });
            if (!outcome) return;
            shared.SpawnGarrisons(2);
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "combat_support", [this](bool outcome) {
            OptionTitle("Coordinated Fireteams");
            Flavour("Request military equipment and resources.");
            Flavour("Soldiers can support while fighting.");
            if (!outcome) return;
            global().soldiers_support_while_fighting = true;
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "amphibious_equipment", [this](bool outcome) {
            OptionTitle("Amphibious Support");
            Flavour("Request military equipment and resources.");
            Flavour("Soldiers can move and support across rivers");
            if (!outcome) return;
            // Supporting across a river and moving across it are separate flags, and the option's
            // text promises both, so they are set together.
            global().soldiers_support_over_water = true;
            global().soldiers_traverse_water = true;
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "stronger_garrisons", [this](bool outcome) {
            OptionTitle("Advanced Garrisons");
            Flavour("Request improvements to fortifications.");
            // Runs before the outcome test so that the funding lines also appear while the option
            // is only described. Moved below the return, they would vanish from the card.
            FundDropInitiatives(outcome, { "civil_support", "security_checkpoints", "combat_reinforcements" });
            Flavour("{0} Garrison will be constructed", { std::to_string(1) });
            if (!outcome) return;
            shared.SpawnGarrisons(1);
            SupportDelivered();
        });
        candidate(DropList::MilitaryRepeat, "stronger_nat_soldiers", [this](bool outcome) {
            OptionTitle("Improved Weapons");
            Flavour("Request military equipment and resources.");
            Flavour("Significantly increases National soldiers' combat strength.");
            if (!outcome) return;
            // Added, unlike the factor in advanced_weaponry, and the package can be taken again:
            // from 1.0, two deliveries give 5.0.
            global().nat_soldier_strength_mult += 2.0f;
            SupportDelivered();
        });
        candidate(DropList::MilitaryRepeat, "decrease_insurgent_capability", [this](bool outcome) {
            OptionTitle("MOAB Strike");
            Flavour("Request targeted air support.");
            Flavour("Use a GBU-43/B MOAB strike to demolish the Insurgent capability.");
            if (!outcome) return;
            global().rebel_max_strength_local -= 7.0f;
            // Finds the zone with the highest rebel_rebel. The comparison is strict, so the
            // earlier zone wins a tie. With no zones the target is null, but the loop body does
            // not run either, so it is not dereferenced there.
            ZoneController* target = world.zones.empty() ? nullptr : world.zones.front();
            for (ZoneController* z : world.zones)
                if (z->local().rebel_rebel > target->local().rebel_rebel) target = z;
            // Takes off at most 6 and no more than the zone has: a zone with 4 gives 4, one with 9
            // gives 6.
            if (target != nullptr)
                target->local().r2rr -= static_cast<float>(std::min(target->local().rebel_rebel.get(), 6));
            SupportDelivered();
        });
        candidate(DropList::MilitaryOnce, "translators", [this](bool outcome) {
            OptionTitle("Military-Civilian Cooperation");
            Flavour("Request military equipment and resources.");
            FundDropInitiatives(
                outcome, { "interpreters_&_guides", "human_terrain_system", "civil_assistance", "civil_integration" });
            if (outcome) SupportDelivered();
        });
        // Works in two stages as the airstrikes do. Note the two idents: "drones" is the card
        // option, "surveillance_drones" the initiative whose state selects the stage.
        auto drones = CreateOption("drones", [this](bool outcome) {
            const bool upgrade = IsInitiativeApplied("surveillance_drones");
            OptionTitle(upgrade ? "Enhanced Drones" : "Surveillance Drones");
            if (upgrade) {
                Flavour("Request targeted air support.");
                FundDropInitiatives(outcome, { "rapid_drone_rotation", "fuel_and_endurance", "combat_sensors" });
            } else {
                Flavour("Request use of Unmanned Aerial Vehicles to provide surveillance capability and track threats "
                        "on the ground.");
                if (outcome) ApplyDropInitiative("surveillance_drones");
            }
            if (outcome) SupportDelivered();
        });
        if (drones->numChosen() <= 1) candidates.emplace_back(DropList::MilitaryRepeat, std::move(drones));

        // Every jitter is drawn from the card's seed, so the card shows the same packages whenever it is rebuilt.
        Rand rand(decision() != nullptr ? decision()->persistentSeed : 0);
        // Both pickers are handed the generator that also draws the jitters, so adding or removing
        // a draw anywhere in this part changes what later draws give for the same seed.
        SortedPicker<size_t> civilianOptions(rand);
        SortedPicker<size_t> militaryOptions(rand);
        // Goes through the candidates list by list rather than in creation order, so which jitter
        // a package gets depends on its list and on its place within that list.
        for (const DropList list :
            { DropList::CivilianOnce, DropList::CivilianRepeat, DropList::MilitaryOnce, DropList::MilitaryRepeat })
            for (size_t i = 0; i < candidates.size(); ++i) {
                if (candidates[i].first != list) continue;
                const OptionBlock& block = *candidates[i].second;
                const float r = rand.RandomFloat(0.0f, 1.0f);
                // Each earlier showing costs a whole point while the jitter spans only one, so
                // packages shown less often rank higher and the jitter mainly settles equal
                // counts. With a jitter of 0.3, two showings give 998.3 and none gives 1000.3.
                float weight = r + 1000.0f - static_cast<float>(block.numShown());
                // A one-time package keeps its weight if never chosen and falls to 0 after one
                // choice. It is not removed, so it remains in the picker behind those with
                // positive weight.
                if (list == DropList::CivilianOnce || list == DropList::MilitaryOnce)
                    weight *= 1.0f - static_cast<float>(block.numChosen());
                const bool civilian = list == DropList::CivilianOnce || list == DropList::CivilianRepeat;
                (civilian ? civilianOptions : militaryOptions).Add(i, weight);
            }
        // Moves the block out of the vector and leaves a null pointer behind, so each index may be
        // offered only once. That holds because an index goes into one picker and is popped before
        // it is offered.
        const auto offer = [this, &candidates](size_t index) { AddOption(std::move(candidates[index].second)); };
        // At Normal or below, up to and including turn 149, the card is sure to have one civilian
        // and one military package as long as both pickers have any. Otherwise all options come
        // from the common pool and may be of one kind.
        if (RulesDifficulty(region) <= Difficulty::Normal && Simulator::gameturn() <= 149) {
            if (civilianOptions.Count() > 0) offer(civilianOptions.Pop());
            if (militaryOptions.Count() > 0) offer(militaryOptions.Pop());
        }
        // Built only after the guaranteed picks, so it receives what is left in the two pickers.
        // Filled earlier, it would still hold the offered indices, whose blocks are already gone.
        SortedPicker<size_t> rest(rand);
        rest.AddRange(civilianOptions);
        rest.AddRange(militaryOptions);
        // Fills the card up to three options: one more after two guaranteed picks, three without
        // them. It stops sooner if the pool runs out.
        while (CountOptions() <= 2 && rest.Count() > 0)
            offer(rest.Pop());
        // From turn 50, presenting the card adds 0.006 to the modifier, capped at 0.5. Starting
        // from 0, the cap is reached on the 84th time, as 83 steps give 0.498.
        if (Simulator::gameturn() >= 50)
            region.no_progress_auth_mod = std::min(0.5f, region.no_progress_auth_mod + 0.006f);
    }
    return std::nullopt;
}

// Answers the same flags as air_drop, but condition_global is false on every turn, so this card
// has no turn schedule of its own.
std::optional<bool> AirDropDecisions::starting_drop()
{
    if (condition_enable) return OnAirdropScenario();
    if (condition_global) return false;
    if (condition_local) return zone == world.nexusZone;
    if (present_decision) {
        DecisionTitle("Supply plane incoming...");
        DecisionDescription("An air drop is imminent. What support does {operation} request?");
        DecisionIcon("scenario_airdrop");
        std::vector<std::unique_ptr<OptionBlock>> blocks;
        // An action is made for all eight units, though only three are shown; the titles come from
        // the static table, so the pointers the actions keep stay valid.
        for (const UnitDelivery& unit : StartingDeliveries())
            blocks.push_back(CreateOption(
                unit.ident, UnitDropOption(unit.title, unit.party == Partisan::National, unit.attachment)));
        Rand rand(decision() != nullptr ? decision()->persistentSeed : 0);
        RandomPicker<size_t> picker(rand);
        // Equal weights give each unit the same chance, with no regard to earlier showings or
        // choices, unlike the weighing in air_drop.
        for (size_t i = 0; i < blocks.size(); ++i)
            picker.Add(i, 1.0f);
        // Popping takes an index out of the picker, so the three options are different units and
        // no block is moved twice.
        for (int32_t n = 0; n < 3 && picker.Count() > 0; ++n)
            AddOption(std::move(blocks[picker.Pop()]));
    }
    return std::nullopt;
}

// Applies one initiative in the same way as FundDropInitiatives but writes no text and takes no
// outcome. Callers must describe the effect themselves and call this only when the outcome is
// true.
void AirDropDecisions::ApplyDropInitiative(const char* ident)
{
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
    if (card != nullptr) card->Find(ident, [card](Tech& tech) { card->Apply(tech, +1, true, true, true); });
}

} // namespace korvun::game
