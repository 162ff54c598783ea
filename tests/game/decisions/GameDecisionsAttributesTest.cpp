/*
 * Checks the static table of built-in decisions against expectations kept here by hand, so a
 * changed limit or a moved entry fails a test. The military run is located inside the table and
 * compared field by field. Launches with different official scenarios then show whether a card is
 * registered and, if so, whether its global condition holds. Finally the whole table is compared
 * with a fixed list of names, and an ordinary rig must register its decisions in that same order,
 * with gaps allowed.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/shell/LaunchData.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/DecisionsRig.h"

#include "customscenarios/Scenario.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace korvun::game {
namespace {

/// A decision's eleven limits as the engine reads them.
struct AttributeRow {
    // The first row's name also marks where the military run starts in the table, so a new first
    // decision must become the first row too.
    const char* ident;
    int32_t maxfire;
    int32_t recent_event_and_dec_counter;
    bool reset_event_counter;
    int32_t repeat_interval;
    int32_t deadline;
    bool do_not_serialize;
    std::optional<std::string> trigger;
    const char* token;
    bool kibana;
    // Three rows share the "narrative" mutex, and those three are also the ones with a speed
    // modifier of 1.5; the rest hold no mutex and 1.0.
    std::optional<std::string> mutex;
    float mutex_speed_mod;
};

// The military decisions, in the order they are declared.
const AttributeRow kMilitaryRows[] = {
    { "tank_depot_collected", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "specialist_depot_collected_rural", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "specialist_depot_collected_remote", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "specialist_depot_collected_urban", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "auto_fort_placement", -1, 4, false, 0, 20, false, std::nullopt, "nat_soldier", true, std::nullopt, 1.0f },
    { "nat_soldier_down", -1, 1, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "afghan_air", 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f },
    { "nat_soldier_deserting", 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f },
    { "expert_ready", -1, 0, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "int_soldier_withdraw", 0, 0, false, 0, 20, true, std::nullopt, "int_soldier", true, std::nullopt, 1.0f },
    { "warlord_soldier_withdraw", 0, 0, false, 0, 20, true, std::nullopt, "nat_soldier", true, std::nullopt, 1.0f },
    { "surge_happening", 1, 5, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "iraq_military_resources", 1, 6, true, 0, 20, false, std::nullopt, "int_soldier", true, "narrative", 1.5f },
    { "collateral_risk_question", -1, 5, true, 40, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "airstrike_collateral_damage", -1, 0, true, 0, 21, false, std::nullopt, "default", true, std::nullopt, 1.0f },
};

// Walks the table and the rows side by side from the first match on, so the rows must be unbroken
// in the table: a decision slipped in between shifts what follows and fails from that point.
TEST(GameDecisionsAttributesTest, TheMilitaryDecisionsFollowThePeaceProcessInOrderWithTheirLimits)
{
    const auto& table = GameDecisions::Table().Entries();
    size_t at = 0;
    while (at < table.size() && table[at].ident != kMilitaryRows[0].ident)
        ++at;
    // A fatal check, because the lines below index the table with this position; if the search ran
    // to the end, they would read past the last entry.
    ASSERT_LT(at, table.size()) << "the first military decision is declared";
    // The position is unsigned, so at 0 the "at - 1" below would wrap round to a huge index
    // instead of giving -1.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(table[at - 1].ident, "taliban_peace_final") << "they follow the peace process";
    for (const AttributeRow& row : kMilitaryRows) {
        SCOPED_TRACE(row.ident);
        ASSERT_LT(at, table.size());
        EXPECT_EQ(table[at].ident, row.ident);
        const VeskoDecisionAttribute& meta = table[at].meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent_event_and_dec_counter);
        EXPECT_EQ(meta.reset_event_counter, row.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, row.repeat_interval);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_EQ(meta.do_not_serialize, row.do_not_serialize);
        EXPECT_EQ(meta.trigger, row.trigger);
        EXPECT_EQ(meta.token, row.token);
        EXPECT_EQ(meta.kibana, row.kibana);
        EXPECT_EQ(meta.mutex, row.mutex);
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, row.mutex_speed_mod);
        ++at;
    }
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;

// Two outcomes are told apart: a scenario may keep a decision from being registered at all, or let
// it register and have its global condition refuse it. MadTanx does the first to surge_happening,
// Omnigovernor the second to expert_ready.
TEST(GameDecisionsAttributesTest, OfficialScenariosLeaveOutOrSilenceTheMilitaryCardsTheyHaveNoPlaceFor)
{
    struct Case {
        MetaVariables::OfficialScenario scenario;
        const char* ident;
        bool registered;
        bool regionAllows; ///< Asked only when registered.
    };
    // The last two rows use the same card and the same region, so the scenario alone turns the
    // answer: refused in FlyingFortress, allowed in Plague.
    const Case cases[] = {
        { MetaVariables::OfficialScenario::MadTanx, "surge_happening", false, false },
        { MetaVariables::OfficialScenario::OilControl, "iraq_military_resources", false, false },
        { MetaVariables::OfficialScenario::Omnigovernor, "expert_ready", true, false },
        { MetaVariables::OfficialScenario::Airdrop, "collateral_risk_question", true, false },
        { MetaVariables::OfficialScenario::FlyingFortress, "airstrike_collateral_damage", true, false },
        { MetaVariables::OfficialScenario::Plague, "airstrike_collateral_damage", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        test::ArmedDecisionsRig rig;
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.officialScenario = c.scenario;
        rig.World().launchdata->scenario = scenario;
        rig.Region().has_airstrike = true;
        rig.Region().airstrike_count = 1;
        // A strike that hit civilians, so only the scenario decides whether the card about it may come.
        rig.Local("Alpha").airstrike_collateral_hit = 1;
        // Repeats the registration now that the scenario is in the launch data; without it the
        // lookup below would see the decisions chosen when the rig was built.
        rig.RegisterAgain();
        BaseGameDecisions::Decision* decision = rig.decisions->Find(c.ident);
        // A null result is the expected answer for the unregistered rows, so presence is settled
        // here, before the pointer is used.
        ASSERT_EQ(decision != nullptr, c.registered);
        if (decision != nullptr) {
            EXPECT_EQ(rig.decisions->MeetsGlobalCondition(*decision), c.regionAllows);
        }
        // Cleared while the rig is alive: the local scenario is declared after the rig and so is
        // destroyed before it.
        rig.World().launchdata->scenario = nullptr;
    }
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

/// Every built-in decision in the order the turn weighs them and the "GameDecisions" chapter writes their records:
/// a saved game or a replay made before the themes were split reads back against this order.
const char* const kRegistrationOrder[] = {
    "taliban_contact",
    "taliban_peace_issue_1",
    "taliban_peace_issue_2",
    "taliban_peace_issue_3",
    "taliban_peace_issue_4",
    "taliban_peace_issue_5",
    "taliban_peace_final",
    "tank_depot_collected",
    "specialist_depot_collected_rural",
    "specialist_depot_collected_remote",
    "specialist_depot_collected_urban",
    "auto_fort_placement",
    "nat_soldier_down",
    "afghan_air",
    "nat_soldier_deserting",
    "expert_ready",
    "int_soldier_withdraw",
    "warlord_soldier_withdraw",
    "surge_happening",
    "iraq_military_resources",
    "collateral_risk_question",
    "airstrike_collateral_damage",
    "ngo_approach_start",
    "diplomacy_foreign_rival",
    "democracy_begin",
    "elections_held",
    "hoarding_money",
    "womens_rights_1",
    "womens_rights_2",
    "refugee_resettlement_1",
    "refugee_resettlement_2",
    "prison_reform",
    "corrupt_official",
    "police_chief_abuse",
    "warlord_decision",
    "journalist_kidnap",
    "journalist_embed",
    "build_power_station",
    "build_hospital",
    "build_university",
    "build_museum",
    "build_park",
    "build_juice_factory",
    "build_pistachio_production",
    "breeding_program",
    "fund_a_sport",
    "import_tv",
    "luxury_hotel",
    "earthquake",
    "flood",
    "drought",
    "mudslide",
    "rural_infestation",
    "field_ambushes",
    "archeology",
    "bombing_statues",
    "tribal_arms_deal",
    "soldier_frisking",
    "underground_cell",
    "campaign_care_package",
    "campaign_bank_grant",
    "campaign_refugees",
    "convoy_damage",
    "wildlife_impacted",
    "dam_emergency_repairs",
    "construction_blackout",
    "drivers_suspicion",
    "driver_skimming_review",
    "heavy_truck_disruption",
    "opium_demand_compensation",
    "opium_farmers_under_threat",
    "opium_warlord_1",
    "opium_warlord_2",
    "opium_normal_farmers_struggling",
    "opium_international_pressure",
    "opium_smugglers",
    "opium_kingpin",
    "opium_addiction_rising",
    "opium_soldier_using_opium",
    "opium_bank_facilitating_trade",
    "oil_sandworms",
    "oil_company_demands",
    "oil_rights",
    "oil_equipment_damaged",
    "eruption_evacuation",
    "eruption_study",
    "eruption_mine",
    "taliban_contact_coop",
    "taliban_peace_issue_1_coop",
    "taliban_peace_issue_2_coop",
    "taliban_peace_issue_3_coop",
    "taliban_peace_issue_4_coop",
    "taliban_peace_issue_5_coop",
    "taliban_peace_final_coop",
    "air_drop",
    "starting_drop",
    "wish",
    "tunnel_bunker_buster",
    "embassy_evacuation",
    "seismic_investigation",
};

TEST(GameDecisionsAttributesTest, EveryBuiltInDecisionKeepsItsPlaceInTheRegistrationOrder)
{
    const auto& table = GameDecisions::Table().Entries();
    // Equal sizes are required first, because the loop uses one index for both and would run off
    // the list if the table were longer.
    ASSERT_EQ(table.size(), std::size(kRegistrationOrder));
    for (size_t at = 0; at < table.size(); ++at)
        EXPECT_EQ(table[at].ident, kRegistrationOrder[at]) << "at " << at;

    // A game registers what its map and launch admit, never out of that order (the rig's own bench decision
    // aside).
    test::DecisionsRig rig;
    const auto builtIn = [](const std::string& ident) {
        return std::find(std::begin(kRegistrationOrder), std::end(kRegistrationOrder), ident)
            != std::end(kRegistrationOrder);
    };
    // "next" is the place in the list from which the following match is sought, and it never moves
    // back; "seen" counts the built-in decisions met.
    size_t next = 0;
    size_t seen = 0;
    for (const auto& decision : rig.decisions->decisions) {
        if (!builtIn(decision->ident)) continue;
        // Skips names that this game left out. If taliban_contact is followed by
        // tank_depot_collected, next goes from 1 to 7, matches and becomes 8; a later
        // taliban_peace_final, at 6, would then not be found before the end.
        while (next < std::size(kRegistrationOrder) && decision->ident != kRegistrationOrder[next])
            ++next;
        ASSERT_LT(next, std::size(kRegistrationOrder)) << decision->ident << " is out of order";
        // Stepping past the match also makes a decision registered twice fail, as its second copy
        // is sought beyond its own place.
        ++next;
        ++seen;
    }
    // Without this count the loop would pass for a game that registered nothing; at least 51 of
    // the 100 names must have turned up.
    EXPECT_GT(seen, 50u) << "an ordinary game registers most of them";
}

} // namespace
} // namespace korvun::game
