/*
 * Runs initiative commands one at a time through Apply on a small world, then compares world
 * fields and recorded outlet calls with fixed expectations. CommandRig builds a card from a short
 * sheet for commands that touch world fields or outlets, while ZoneCommandRig brings a fixture
 * world with zones for commands that work on the map. Both hand the card a RecordingOutlets and
 * keep a raw pointer to it, so a check can read what the command asked of the outlets. Starting
 * values must go in after the rig is built and before Apply, because building sets up the state
 * they overwrite. Table cases build a fresh rig each time, which keeps one command's effect out of
 * the next.
 */
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/initiatives/RecordingOutlets.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/CSVContainer.h"
#include "game/world/Neighbour.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::CardRig;
using test::RecordingOutlets;
using Ability = RecordingOutlets::AbilityType;
using Attachment = RecordingOutlets::AttachmentType;

// Picks the lobby state a command meets. Coop and Versus both get a lobby and metadata and differ
// only in the versus flag, so a command that needs just a lobby runs under both, as the
// versus_tunnel_1 row under Coop shows.
enum class Match { Single, Coop, Versus };

/// A card with one initiative carrying the command, and the three initiatives the roles grant.
struct CommandRig {
    // The command is spliced into the order row as it stands, so it has to be free of commas and
    // line breaks. The three rows after it have an empty command: a role command can look them up
    // by name and apply them without setting off a further command.
    CommandRig(const std::string& command, Match match)
        : rig("ident,tab_classification,custom_command,give_attachments,dollar_cost_discount\n"
              "order,Military,"
            + command
            + ",Tank,0\n"
              "airstrikes,Military,,,0\nsurveillance_drones,Military,,,0\ngarrisons,Military,,,0\n")
    {
        // The launch data is filled in before Run, since the command consults it while being
        // applied. Single skips this block and keeps what CardRig set up.
        if (match != Match::Single) {
            rig.launch->lobbyID = 7;
            rig.launch->multiplayerMetadata = [&] {
                MultiplayerMetadata made;
                made.versus = match == Match::Versus;
                return made;
            }();
        }
        // The card takes ownership, so the raw pointer has to be read before the move, which
        // leaves owned null. It stays valid as long as the card keeps these outlets; the tests
        // here never set others on it.
        auto owned = std::make_unique<RecordingOutlets>();
        outlets = owned.get();
        rig.card.SetOutlets(std::move(owned));
    }
    // The 1 means apply; the revert test further down passes -1 to the same method.
    void Run() { rig.Get("order").Apply(rig.region(), rig.card, 1, false); }
    CardRig rig;
    RecordingOutlets* outlets = nullptr;
};

using Message = RecordingOutlets::Message;

// Table test: each row names a command, the match it runs in, the state to set first and the check
// to make afterwards. A command can appear in several rows, for instance versus_defense, which
// sends a message in Versus and nothing in Single.
TEST(TechCommandsTest, EachCommandChangesWhatItNamesOnApply)
{
    // The two std::function fields let rows mix hand-written lambdas with the closures the helpers
    // below return, although each closure has its own type.
    struct Case {
        const char* command;
        Match match;
        // Receives the rig's world after construction, so its values replace whatever the fixture
        // started with.
        std::function<void(WorldSimulation&)> before;
        std::function<void(CommandRig&)> check;
    };
    const auto none = [](WorldSimulation&) {};
    // Compares the whole list, so a second message fails the check as surely as a missing one. The
    // closure captures by value because the parameter is gone once the helper has returned.
    const auto sends = [](Message expected) {
        return [expected](CommandRig& r) { EXPECT_EQ(r.outlets->sent, std::vector<Message> { expected }); };
    };
    // Compares the final value, not the difference, so expected has to include the starting value:
    // a next_plague_spread_turn of 3 is expected to end at 13, ten turns later. The railgun rows
    // show why the start matters: from the largest int32 the target count becomes 7, while from 7
    // it drops to 4.
    const auto adds = [](int32_t WorldSimulation::*field, int32_t expected) {
        return [field, expected](CommandRig& r) { EXPECT_EQ(r.rig.region().*field, expected); };
    };
    // Float counterpart of adds, also checking the end value, with gtest's tolerance for rounding.
    // The scenario_defense_battery rows fit a factor of 1.5 rounded to a whole number with halves
    // going up: 5 gives 7.5 and then 8, 3 gives 4.5 and then 5, 7 gives 10.5 and then 11.
    // Truncation would miss all three, and rounding halves to even would give 4 and 10 for the
    // last two.
    const auto reaches = [](float WorldSimulation::*field, float expected) {
        return [field, expected](CommandRig& r) { EXPECT_FLOAT_EQ(r.rig.region().*field, expected); };
    };
    const auto sets
        = [](bool WorldSimulation::*field) { return [field](CommandRig& r) { EXPECT_TRUE(r.rig.region().*field); }; };
    const std::vector<Case> cases {
        { "spawn_expert", Match::Single, none,
            [](CommandRig& r) {
                // Tank is the value in the order row's give_attachments column, so this also
                // covers the path from the sheet to the outlet. The spawn_doctor row uses the same
                // sheet yet expects FieldOperative.
                EXPECT_EQ(
                    r.outlets->experts, (std::vector<RecordingOutlets::Trainee> { { 1, false, 5, Attachment::Tank } }));
            } },
        { "opium_enable_super_drones", Match::Single, none, adds(&WorldSimulation::drones_additional_zones, 1) },
        { "coop_airstrike_role", Match::Single, none,
            [](CommandRig& r) {
                // A role command has two effects: the flag on the world, and the matching
                // initiative being applied although only order was applied directly. The match is
                // Single, so neither effect needs a lobby.
                EXPECT_TRUE(r.rig.region().coop_airstrike_commander);
                EXPECT_TRUE(r.rig.Get("airstrikes").is_applied);
            } },
        { "coop_drone_role", Match::Single, none,
            [](CommandRig& r) {
                EXPECT_TRUE(r.rig.region().coop_drone_commander);
                EXPECT_TRUE(r.rig.Get("surveillance_drones").is_applied);
            } },
        { "coop_garrison_role", Match::Single, none,
            [](CommandRig& r) {
                EXPECT_TRUE(r.rig.region().coop_fort_commander);
                EXPECT_TRUE(r.rig.Get("garrisons").is_applied);
            } },
        { "coop_airstrike", Match::Coop, none,
            [](CommandRig& r) {
                // Here the airstrike commander flag has not been set by the row, and the expected
                // calls include the RequestAirstrike ability. The vector comparison fixes the
                // order of the three calls as well as their content.
                EXPECT_EQ(r.rig.region().coop_airstrike_count, 1);
                EXPECT_EQ(r.outlets->offset, std::vector<Ability> { Ability::Airstrike });
                EXPECT_EQ(r.outlets->unlocked,
                    (std::vector<std::pair<Ability, bool>> { { Ability::Airstrike, false },
                        { Ability::RequestAirstrike, true }, { Ability::RequestAirstrike, false } }));
            } },
        { "coop_drone", Match::Coop, [](WorldSimulation& g) { g.coop_drone_commander = true; },
            [](CommandRig& r) {
                // With the commander flag set beforehand, the same kind of command leaves offset
                // empty and touches only the Drone ability itself, with no request ability
                // involved.
                EXPECT_EQ(r.rig.region().coop_drone_count, 1);
                EXPECT_TRUE(r.outlets->offset.empty());
                EXPECT_EQ(r.outlets->unlocked, (std::vector<std::pair<Ability, bool>> { { Ability::Drone, false } }));
            } },
        { "coop_fort", Match::Versus, none,
            [](CommandRig& r) {
                // In Versus the command makes the player fort commander and leaves the count at 0,
                // whereas the Coop rows for airstrike and drone raise their counts to 1. The
                // Single row that follows expects no unlock at all.
                EXPECT_TRUE(r.rig.region().coop_fort_commander);
                EXPECT_EQ(r.rig.region().coop_fort_count, 0);
                EXPECT_EQ(r.outlets->unlocked,
                    (std::vector<std::pair<Ability, bool>> { { Ability::Fort, true }, { Ability::Fort, false } }));
            } },
        { "coop_fort", Match::Single, none, [](CommandRig& r) { EXPECT_TRUE(r.outlets->unlocked.empty()); } },
        { "versus_defense", Match::Versus, none, sends({ "VersusReceiveDefense", { 1.1f } }) },
        { "versus_weapon_1", Match::Versus, none, sends({ "VersusReceiveWeaponTraining", { 0.8f } }) },
        { "versus_weapon_2", Match::Versus, none, sends({ "VersusReceiveWeaponTraining", { 0.6f } }) },
        { "versus_propaganda_1", Match::Versus, none, sends({ "VersusReceivePropaganda", { 1.2f } }) },
        { "versus_propaganda_2", Match::Versus, none, sends({ "VersusReceivePropaganda", { 1.4f } }) },
        { "versus_recruitdrive", Match::Versus, none, sends({ "VersusReceiveGraveyardSpeed", { 1.4f } }) },
        { "versus_morale", Match::Versus, none, sends({ "VersusReceiveCampCapability", { 0.001f, 1.5f } }) },
        { "versus_camp", Match::Versus, none, sends({ "VersusReceiveCampReach", {} }) },
        { "versus_strong_camps", Match::Versus, none, sends({ "VersusReceiveStrongCamp", { 0.4f } }) },
        { "versus_defense", Match::Single, none, [](CommandRig& r) { EXPECT_TRUE(r.outlets->sent.empty()); } },
        { "versus_insurgentfunding_1", Match::Versus, none,
            [](CommandRig& r) {
                // These commands act on both sides: a message goes out through the outlets, and
                // the charge modifier changes in the world that applied the command. Level 1
                // expects 0.005 and level 3 expects 0.01.
                EXPECT_EQ(
                    r.outlets->sent, (std::vector<Message> { { "VersusReceiveInsurgentFunding", { 2.0f, 0.0f } } }));
                EXPECT_FLOAT_EQ(r.rig.region().versus_camp_charge_mod, 0.005f);
            } },
        { "versus_insurgentfunding_3", Match::Versus, none,
            [](CommandRig& r) {
                EXPECT_EQ(
                    r.outlets->sent, (std::vector<Message> { { "VersusReceiveInsurgentFunding", { 4.0f, 0.1f } } }));
                EXPECT_FLOAT_EQ(r.rig.region().versus_camp_charge_mod, 0.01f);
            } },
        { "versus_insurgentfunding_5", Match::Versus, none,
            sends({ "VersusReceiveInsurgentFunding", { 6.0f, 0.3f } }) },
        { "versus_insurgentfunding_3", Match::Single, none,
            [](CommandRig& r) {
                // Without a lobby both halves are skipped, the local modifier included, not just
                // the message.
                EXPECT_TRUE(r.outlets->sent.empty());
                EXPECT_FLOAT_EQ(r.rig.region().versus_camp_charge_mod, 0.0f);
            } },
        { "versus_cave_2", Match::Versus, none, adds(&WorldSimulation::versus_cave_card_max, 1) },
        { "versus_cave_2", Match::Single, none, adds(&WorldSimulation::versus_cave_card_max, 0) },
        { "versus_tunnel_1", Match::Coop, none, adds(&WorldSimulation::versus_tunnel_card_max, 2) },
        { "versus_tunnel_2", Match::Versus, none, adds(&WorldSimulation::versus_tunnel_card_max, 1) },
        { "versus_ambush_3", Match::Versus, none, adds(&WorldSimulation::versus_ambush_card_max, 1) },
        { "versus_garrison_1", Match::Versus, none, adds(&WorldSimulation::versus_takeover_card_max, 1) },
        { "versus_mine_2", Match::Versus, none, adds(&WorldSimulation::versus_mine_card_max, 1) },
        { "int_to_nat_support_boost", Match::Single, [](WorldSimulation& g) { g.int_soldier_support_nat_mod = 0.5f; },
            reaches(&WorldSimulation::int_soldier_support_nat_mod, 1.5f) },
        { "funding_reshuffle", Match::Single,
            [](WorldSimulation& g) {
                // Both fields get explicit starting values so the results do not hang on fixture
                // defaults: the income cap falls by 0.1 from 0.42 to 0.32, and the tax modifier
                // goes from 0 to 0.6.
                g.max_authority_income = 0.42f;
                g.stability_tax_mod = 0.0f;
            },
            [](CommandRig& r) {
                EXPECT_FLOAT_EQ(r.rig.region().max_authority_income, 0.32f);
                EXPECT_FLOAT_EQ(r.rig.region().stability_tax_mod, 0.6f);
            } },
        { "coalition_surge", Match::Single,
            [](WorldSimulation& g) {
                g.int_soldier_train_time = 4;
                g.int_withdraw_cost_mod = 1.0f;
            },
            [](CommandRig& r) {
                // The 8 depends on the train time of 4 set above, so changing that start means
                // changing this number too. Attachment is None even though the sheet row lists
                // Tank.
                EXPECT_EQ(r.outlets->trainees,
                    (std::vector<RecordingOutlets::Trainee> { { 2, false, 8, Attachment::None } }));
                EXPECT_FLOAT_EQ(r.rig.region().int_withdraw_cost_mod, 1.2f);
            } },
        { "scenario_southern_civ_1", Match::Single, none, adds(&WorldSimulation::scenario_southern_civ_treatment, 1) },
        { "scenario_southern_civ_2", Match::Single, none, adds(&WorldSimulation::scenario_southern_civ_treatment, 2) },
        { "scenario_strike_insurgent_1", Match::Single, none, adds(&WorldSimulation::scenario_strike_casualties, 1) },
        { "scenario_strike_insurgent_2", Match::Single, none, adds(&WorldSimulation::scenario_strike_casualties, 3) },
        { "scenario_southern_mil_1", Match::Single, none, sets(&WorldSimulation::scenario_southern_hq_treatment) },
        { "scenario_southern_mil_2", Match::Single, none, sets(&WorldSimulation::scenario_southern_soldier_ppe) },
        { "scenario_southern_mil_3", Match::Single, none,
            sets(&WorldSimulation::scenario_southern_garrison_treatment) },
        { "neighbourhood_development", Match::Single, none, adds(&WorldSimulation::expert_additional_zones, 1) },
        { "neighbourhood_development_upgrade", Match::Single, none,
            adds(&WorldSimulation::expert_additional_zones, 2) },
        { "neighbourhood_development_upgrade_plus", Match::Single, none,
            adds(&WorldSimulation::expert_additional_zones, 3) },
        { "expert_hot_wheels", Match::Single, [](WorldSimulation& g) { g.expert_travel_boost = 0.0f; },
            reaches(&WorldSimulation::expert_travel_boost, 1.0f) },
        { "scenario_defense_detonate", Match::Single, none, sets(&WorldSimulation::scenario_defense_explosive) },
        { "scenario_defense_battery", Match::Single,
            [](WorldSimulation& g) { g.scenario_defense_turn_counter_max = 5; },
            reaches(&WorldSimulation::scenario_defense_turn_counter_max, 8.0f) },
        { "scenario_defense_battery", Match::Single,
            [](WorldSimulation& g) { g.scenario_defense_turn_counter_max = 3; },
            reaches(&WorldSimulation::scenario_defense_turn_counter_max, 5.0f) },
        { "scenario_defense_battery", Match::Single,
            [](WorldSimulation& g) { g.scenario_defense_turn_counter_max = 7; },
            reaches(&WorldSimulation::scenario_defense_turn_counter_max, 11.0f) },
        { "scenario_red_all_terrain", Match::Single,
            [](WorldSimulation& g) { g.convoy_rural_speed_perc = g.convoy_remote_speed_perc = 1.0f; },
            [](CommandRig& r) {
                // The two road types rise by different amounts from the same start of 1.0, so
                // swapping the fields in the command would fail here.
                EXPECT_FLOAT_EQ(r.rig.region().convoy_rural_speed_perc, 1.3f);
                EXPECT_FLOAT_EQ(r.rig.region().convoy_remote_speed_perc, 1.4f);
            } },
        { "scenario_red_off_road", Match::Single,
            [](WorldSimulation& g) {
                g.convoy_rural_speed_perc = g.convoy_remote_speed_perc = g.convoy_urban_speed_perc = 1.0f;
            },
            [](CommandRig& r) {
                // Unlike scenario_red_all_terrain, this command has a price: urban speed falls
                // from 1.0 to 0.6 while rural and remote speeds rise.
                EXPECT_FLOAT_EQ(r.rig.region().convoy_rural_speed_perc, 1.2f);
                EXPECT_FLOAT_EQ(r.rig.region().convoy_remote_speed_perc, 1.4f);
                EXPECT_FLOAT_EQ(r.rig.region().convoy_urban_speed_perc, 0.6f);
            } },
        { "scenario_red_large", Match::Single, none, adds(&WorldSimulation::convoy_num_trucks_mod, 2) },
        { "scenario_red_control", Match::Single, none, sets(&WorldSimulation::scenario_red_control) },
        { "coalition_pmc", Match::Single, none, sets(&WorldSimulation::extend_int_with_money) },
        { "expert_cutpay", Match::Single, [](WorldSimulation& g) { g.expert_retrain_cost = 10.0f; },
            [](CommandRig& r) {
                // The command sets the timer to 100 and raises the cost from 10 to 15, so both
                // halves are checked in one row.
                EXPECT_EQ(r.rig.region().expert_retrain_timer, 100);
                EXPECT_FLOAT_EQ(r.rig.region().expert_retrain_cost, 15.0f);
            } },
        { "scenario_strike_building", Match::Single, none, sets(&WorldSimulation::scenario_strike_buildings) },
        { "boost_soldier_travel_speed", Match::Single, [](WorldSimulation& g) { g.soldier_travel_diff_mod = 2.0f; },
            reaches(&WorldSimulation::soldier_travel_diff_mod, 1.7f) },
        { "boost_soldier_strength", Match::Single, [](WorldSimulation& g) { g.soldier_strength_mod = 1.0f; },
            reaches(&WorldSimulation::soldier_strength_mod, 2.12f) },
        { "spawn_doctor", Match::Single, none,
            [](CommandRig& r) {
                EXPECT_EQ(r.outlets->experts,
                    (std::vector<RecordingOutlets::Trainee> { { 1, false, 20, Attachment::FieldOperative } }));
            } },
        { "reduce_plague_impact", Match::Single, [](WorldSimulation& g) { g.next_plague_spread_turn = 3; },
            adds(&WorldSimulation::next_plague_spread_turn, 13) },
        { "instant_rebel_base_discovery", Match::Single, none, sets(&WorldSimulation::instant_rebel_base_discovery) },
        { "railgun_activate", Match::Single, [](WorldSimulation& g) { g.railgun_targets = 2147483647; },
            adds(&WorldSimulation::railgun_targets, 7) },
        { "railgun_activate", Match::Single, [](WorldSimulation& g) { g.railgun_targets = 7; },
            adds(&WorldSimulation::railgun_targets, 4) },
        { "begin_quarantine", Match::Single, none, sets(&WorldSimulation::quarantine_started) },
    };
    // The world is rebuilt for each row, which is why the three neighbourhood_development rows can
    // expect 1, 2 and 3 rather than running totals.
    for (const Case& c : cases) {
        // The checks sit in lambdas shared by many rows, so a failing line alone would not tell
        // which command was running.
        SCOPED_TRACE(c.command);
        CommandRig r(c.command, c.match);
        c.before(r.rig.region());
        r.Run();
        c.check(r);
    }
}

TEST(TechCommandsTest, CommandsWithoutAnEffectSaySoAndChangeNothing)
{
    // Versus is used so that a missing lobby cannot be the reason nothing is sent.
    for (const char* command : { "versus_gunrunning_1", "versus_landgrab_2", "versus_recruit_3", "annual_budget_corp",
             "monster_damage", "garrisons_kill_insurgents" }) {
        CommandRig r(command, Match::Versus);
        // Created after the rig, so warnings logged while the card is built are not counted, and
        // once per command, so counts do not carry over.
        test_support::LogCapture log;
        r.Run();
        // The expected text includes the quotes around the command, which ties the single warning
        // to the full name and not to a longer one that starts the same way.
        EXPECT_EQ(log.CountContaining("Warning", std::string("Unknown custom_command '") + command + "'"), 1)
            << command;
        EXPECT_TRUE(r.outlets->sent.empty()) << command;
    }
}

TEST(TechCommandsTest, ARoleWithoutItsInitiativeKeepsTheFlagAndSaysWhy)
{
    // The sheet leaves out surveillance_drones, the initiative this role applies, so the lookup
    // has to fail.
    CardRig rig("ident,tab_classification,custom_command\norder,Military,coop_drone_role\n");
    test_support::LogCapture log;
    rig.Get("order").Apply(rig.region(), rig.card, 1, false);
    // The flag is expected even though the lookup failed: a missing initiative must not stop the
    // role itself from being granted.
    EXPECT_TRUE(rig.region().coop_drone_commander);
    EXPECT_EQ(log.CountContaining("Warning", "custom_command 'coop_drone_role' failed, cannot find tech"), 1);
}

TEST(TechCommandsTest, ResettingTheCostClearsOnlyItsOwnDiscountAndNothingRunsOnRevert)
{
    CardRig rig("ident,tab_classification,custom_command\nreset,Civilian,reset_tech_cost\nother,Civilian,\n"
                "strike,Civilian,scenario_strike_insurgent_2\n");
    // The discounts are written straight to the initiatives, as this sheet has no column for them.
    // Two different values make it plain which one was cleared.
    rig.Get("reset").dollar_cost_discount = 3.0f;
    rig.Get("other").dollar_cost_discount = 2.0f;
    rig.Get("reset").Apply(rig.region(), rig.card, 1, false);
    EXPECT_FLOAT_EQ(rig.Get("reset").dollar_cost_discount, 0.0f);
    EXPECT_FLOAT_EQ(rig.Get("other").dollar_cost_discount, 2.0f);
    // Applying this command adds 3 in the table test. With -1 the count stays at 0, so a revert
    // neither runs the command again nor subtracts its effect.
    rig.Get("strike").Apply(rig.region(), rig.card, -1, false);
    EXPECT_EQ(rig.region().scenario_strike_casualties, 0);
}

// ---- Commands that reach the zones ----

/// The fixture world with a card of one initiative carrying the command, its outlets recorded.
struct ZoneCommandRig {
    // The card is built on the fixture's world, so fixture has to be declared before card: members
    // are initialised in declaration order and destroyed in reverse, which also lets the card go
    // before the world it refers to.
    explicit ZoneCommandRig(const std::string& command)
        : card(*fixture.world)
    {
        korvun::engine::CSVContainer csv(
            CardRig::Quoted("ident,tab_classification,custom_command\norder,Civilian," + command + "\n"),
            "test initiatives", true, 0);
        card.InitFromSheet(csv, *fixture.world->launchdata);
        auto owned = std::make_unique<RecordingOutlets>();
        outlets = owned.get();
        card.SetOutlets(std::move(owned));
        // Starts with full intel cleared in all zones, so Known begins at 0 and a test marks just
        // the zones it wants known.
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = false;
    }
    void Run() { card.Find("order")->Apply(fixture.Region(), card, 1, false); }
    // Counts over the whole map, so a test notices a zone revealed by mistake as well as one left
    // out.
    int32_t Known() const
    {
        int32_t known = 0;
        for (const ZoneController* zone : fixture.world->zones)
            known += zone->simulation->full_intel ? 1 : 0;
        return known;
    }
    test::FixtureWorld fixture;
    ui::TechCard card;
    RecordingOutlets* outlets = nullptr;
};

TEST(TechCommandsTest, OilDerricksInHeldZonesWinSupportHalvedWhereInsurgentsAre)
{
    ZoneCommandRig r("oil_derrick_support");
    // One row per zone, all applied by a single Run. derrick, fullIntel, held and insurgents are
    // the inputs, and boost is the expected change in support.
    struct Case {
        const char* zone;
        bool derrick, fullIntel, held;
        int32_t insurgents;
        float boost;
    };
    // Alpha gets the halved figure of 5 because insurgents are present, and Bravo gets 4 without
    // full intel. Charlie has a derrick but is not held, and Delta is held but has no derrick, so
    // both get 0: the two conditions are needed together.
    const std::vector<Case> cases { { "Alpha", true, true, true, 2, 5.0f }, { "Bravo", true, false, true, 0, 4.0f },
        { "Charlie", true, true, false, 0, 0.0f }, { "Delta", false, true, true, 0, 0.0f } };
    for (const Case& c : cases) {
        ZoneSimulate& local = r.fixture.Zone(c.zone).local();
        if (c.derrick) local.genericBuildingsPresent.Add(WorldSimulation::kOilDerrickBuilding);
        local.full_intel = c.fullIntel;
        // The zone stores who controls it from the rebels' side, hence the negation of held.
        local.zone_rebel_control = !c.held;
        local.rebel_rebel = c.insurgents;
        // Both modifiers start at 1.0 so that a gain and a loss can be read from the same base.
        local.gov_perception_local_mod = 1.0f;
        local.hostile_perception_local_gov_mod = 1.0f;
    }
    r.Run();
    for (const Case& c : cases) {
        const ZoneSimulate& local = r.fixture.Zone(c.zone).local();
        // The same boost is added for one group and taken away for the other. For Alpha that is 1
        // + 5 = 6 here and 1 - 5 = -4 on the next line, so the result is not clamped at zero.
        EXPECT_FLOAT_EQ(local.gov_perception_local_mod, 1.0f + c.boost) << c.zone;
        EXPECT_FLOAT_EQ(local.hostile_perception_local_gov_mod, 1.0f - c.boost) << c.zone;
    }
}

TEST(TechCommandsTest, ShrinkingTheOpiumTradeCutsEveryZonesProduction)
{
    ZoneCommandRig r("opium_reduce_size");
    // The pair tells scaling from subtraction: 0.8 times 0.35 is 0.28, and a zone at 0 stays at 0
    // instead of going negative.
    r.fixture.Zone("Alpha").local().opium_production = 0.8f;
    r.fixture.Zone("Bravo").local().opium_production = 0.0f;
    r.Run();
    EXPECT_FLOAT_EQ(r.fixture.Zone("Alpha").local().opium_production, 0.28f);
    EXPECT_FLOAT_EQ(r.fixture.Zone("Bravo").local().opium_production, 0.0f);
}

TEST(TechCommandsTest, EachIntelPurchaseRevealsMoreZonesNextToKnownOnes)
{
    struct Case {
        int32_t boughtBefore, revealed;
    };
    // The number of zones revealed depends on earlier purchases but not one for one: none or one
    // before gives 1, two gives 2, and seven gives 5.
    for (const Case& c : std::vector<Case> { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 7, 5 } }) {
        ZoneCommandRig r("wing_commander_intel");
        ZoneController& known = r.fixture.Zone("Echo");
        // Echo is the only known zone at the start, which makes it the one place the first
        // discovery can spread from.
        known.local().full_intel = true;
        r.fixture.Region().wing_commander_num_intel_techs_bought = c.boughtBefore;
        r.Run();
        // The 1 is Echo itself. With two earlier purchases, for example, two zones are revealed
        // and three are known.
        EXPECT_EQ(r.Known(), 1 + c.revealed) << c.boughtBefore;
        // Each revealed zone must also be shown through the outlets, once, so this count matches
        // the new zones without Echo.
        EXPECT_EQ(static_cast<int32_t>(r.outlets->shown.size()), c.revealed) << c.boughtBefore;
        EXPECT_EQ(r.fixture.Region().wing_commander_num_intel_techs_bought, c.boughtBefore + 1);
        // The first zone revealed lies next to the one known before.
        ASSERT_FALSE(r.outlets->shown.empty());
        // The assertion above has to come first, since front on an empty vector is undefined. A
        // link counts only if it leads to Echo with a weight above zero; being listed as a
        // neighbour is not enough.
        bool besideKnown = false;
        for (const Neighbour& link : r.outlets->shown.front()->neighbours)
            besideKnown = besideKnown || (link.Zone() == &known && link.weight() > 0.0f);
        EXPECT_TRUE(besideKnown) << c.boughtBefore;
    }
}

TEST(TechCommandsTest, AnIntelDiscoveryOnAFullyKnownMapRevealsAndShowsNothing)
{
    ZoneCommandRig r("wing_commander_intel");
    // Undoes the clearing done by the rig, so no zone is left to find. The command then has to
    // finish normally and leave shown empty.
    for (ZoneController* zone : r.fixture.world->zones)
        zone->local().full_intel = true;
    r.Run();
    EXPECT_TRUE(r.outlets->shown.empty());
}

} // namespace
} // namespace korvun::game
