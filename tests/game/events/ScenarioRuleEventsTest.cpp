/*
 * Runs scenario events that change region values and checks what each one leaves behind. Most
 * tests are tables of EventCase rows: an arrange closure gives the region a known start, the case
 * names the turn, and a check closure compares the changed field. Rows on both sides of a limit
 * show when an event starts, stops or skips a turn. The evolution rules are also applied directly
 * by bit number, which leaves out the draw. The last test covers a map that lacks needed zones and
 * confirms that these events are absent from a default launch.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/Utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;
using Arrange = std::function<void(ScriptedEventsRig&)>;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

std::shared_ptr<game::LaunchData> PlayedAs(OfficialScenario official)
{
    return game::test::ScenarioLaunch(game::test::NamedOfficialScenario(official));
}

// Sets rebel_auth_mod to 1 along with the difficulty, which gives AuthModRaisedBy a fixed base to
// measure from. The optional step runs last and can therefore override either value.
Arrange Difficulty(int32_t difficulty, Arrange more = {})
{
    return [=](ScriptedEventsRig& rig) {
        rig.Region().difficulty = difficulty;
        rig.Region().rebel_auth_mod = 1;
        if (more) more(rig);
    };
}

// Expects the base of 1 set by Difficulty plus a single step, so the two helpers belong together.
// The steps are small, about 0.0006 and 0.0002, but still far above the tolerance of
// EXPECT_FLOAT_EQ near 1, so an unchanged value fails.
std::function<void(ScriptedEventsRig&)> AuthModRaisedBy(float step)
{
    return [=](ScriptedEventsRig& rig) { EXPECT_FLOAT_EQ(rig.Region().rebel_auth_mod, 1.0f + step); };
}

TEST(ScenarioRuleEventsTest, TheImmortalFortressRampsTheInsurgentsReputationDamageOverItsWindow)
{
    // The divisors are the lengths of the windows, both ends included. Turns 25 to 439 are 439 -
    // 25 + 1 = 415 turns, so steps of 0.25 / 415 add up to 0.25 over the whole window. On Casual,
    // turns 100 to 649 are 550 turns and add up to 0.125. Moving either end of a window means
    // changing its divisor too.
    const std::vector<EventCase> cases {
        { "Mega Brutal from turn 25", "immortal_fortress_rebel_auth_rampup", Difficulty(3), true, nullptr, nullptr,
            nullptr, AuthModRaisedBy(0.25f / 415.0f), 25 },
        { "Mega Brutal not at turn 24", "immortal_fortress_rebel_auth_rampup", Difficulty(3), false, nullptr, nullptr,
            nullptr, {}, 24 },
        { "Mega Brutal to turn 439", "immortal_fortress_rebel_auth_rampup", Difficulty(3), true, nullptr, nullptr,
            nullptr, AuthModRaisedBy(0.25f / 415.0f), 439 },
        { "Mega Brutal not at turn 440", "immortal_fortress_rebel_auth_rampup", Difficulty(3), false, nullptr, nullptr,
            nullptr, {}, 440 },
        { "Casual from turn 100", "immortal_fortress_rebel_auth_rampup", Difficulty(0), true, nullptr, nullptr, nullptr,
            AuthModRaisedBy(0.125f / 550.0f), 100 },
        { "Casual to turn 649", "immortal_fortress_rebel_auth_rampup", Difficulty(0), true, nullptr, nullptr, nullptr,
            AuthModRaisedBy(0.125f / 550.0f), 649 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, PlayedAs(OfficialScenario::ImmortalFortress));
}

// Puts the region into a known state for both the wave test and the embassy test. The two output
// fields, auto_spawn_rebels and rebel_max_strength_local, start at zero, so whatever a check finds
// there was added afterwards.
Arrange Insurgency(int32_t difficulty, float stability, int32_t rebels, bool peace = false)
{
    return [=](ScriptedEventsRig& rig) {
        rig.Region().difficulty = difficulty;
        rig.Region().SetStability(stability);
        rig.Region().rebel_rebel = rebels;
        // With nobody travelling or hiding, the rebels argument alone sets the size of the crowd.
        rig.Region().rebel_rebel_traveling = 0;
        rig.Region().rebel_rebel_hiding = 0;
        rig.Region().insurgency_started = true;
        rig.Region().peace_complete = peace;
        rig.Region().auto_spawn_rebels = 0;
        rig.Region().rebel_max_strength_local = 0;
    };
}

std::function<void(ScriptedEventsRig&)> Spawns(int32_t rebels)
{
    return [=](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().auto_spawn_rebels, rebels); };
}

TEST(ScenarioRuleEventsTest, TheInsurgentTideSendsItsWavesSmallerWhenTheMapIsCrowded)
{
    // The first wave comes on multiples of 43, shown by turns 43 and 86, and turn 44 stays quiet.
    // The crowd shrinks it: 40 insurgents bring 2 more, 100 bring only 1. The second wave fires at
    // turn 46 but not at 43, so the two idents keep separate rhythms. The peace row also uses turn
    // 43, when a wave would otherwise be due.
    const std::vector<EventCase> cases {
        { "Casual, calm, 40 insurgents", "insurgent_tide_spawn_rebels_1", Insurgency(0, 0.6f, 40), true, nullptr,
            nullptr, nullptr, Spawns(2), 43 },
        { "Casual, calm, 100 insurgents", "insurgent_tide_spawn_rebels_1", Insurgency(0, 0.6f, 100), true, nullptr,
            nullptr, nullptr, Spawns(1), 86 },
        { "the first wave only every 43 turns", "insurgent_tide_spawn_rebels_1", Insurgency(0, 0.6f, 0), false, nullptr,
            nullptr, nullptr, {}, 44 },
        { "no wave after the peace", "insurgent_tide_spawn_rebels_1", Insurgency(0, 0.6f, 0, true), false, nullptr,
            nullptr, nullptr, {}, 43 },
        { "Brutal, unsettled, empty", "insurgent_tide_spawn_rebels_2", Insurgency(2, 0.5f, 0), true, nullptr, nullptr,
            nullptr, Spawns(6), 46 },
        { "the second wave only every 46 turns", "insurgent_tide_spawn_rebels_2", Insurgency(2, 0.5f, 0), false,
            nullptr, nullptr, nullptr, {}, 43 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, PlayedAs(OfficialScenario::InsurgentTide));
}

TEST(ScenarioRuleEventsTest, TheEmbassyEvacuationRampsTheInsurgencyOnItsDifficultysTurns)
{
    // Insurgency resets this field to zero, so 0.12 is the amount of one step.
    const auto raised = [](ScriptedEventsRig& rig) { EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, 0.12f); };
    // The turns separate the rhythms of the difficulties. Brutal fires at 30 and not at 31. Casual
    // fires at 32, which is 4 x 8, but not at 36, which divides by 4 and leaves 4 when divided by
    // 8.
    const std::vector<EventCase> cases {
        { "Brutal on an even turn", "embassy_ramping_insurgency", Insurgency(2, 0, 0), true, nullptr, nullptr, nullptr,
            raised, 30 },
        { "Brutal on an odd turn", "embassy_ramping_insurgency", Insurgency(2, 0, 0), false, nullptr, nullptr, nullptr,
            {}, 31 },
        { "Casual every eighth turn", "embassy_ramping_insurgency", Insurgency(0, 0, 0), true, nullptr, nullptr,
            nullptr, raised, 32 },
        { "Casual not on the fourth", "embassy_ramping_insurgency", Insurgency(0, 0, 0), false, nullptr, nullptr,
            nullptr, {}, 36 },
        { "not before the insurgency", "embassy_ramping_insurgency",
            [](ScriptedEventsRig& rig) {
                // Calls the returned closure at once and only then clears the flag, because
                // Insurgency itself sets it to true. Difficulty and turn match the first row,
                // which fires, so the flag is the one difference.
                Insurgency(2, 0, 0)(rig);
                rig.Region().insurgency_started = false;
            },
            false, nullptr, nullptr, nullptr, {}, 30 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c, PlayedAs(OfficialScenario::EmbassyEvacuation));
}

// One list feeds both the sheet that locks these initiatives and the loop that expects them
// unlocked, so the two cannot drift apart.
const char* const kEvolutionIdents[] = { "e1a87200-8d0b-449c-8f93-21aa5add6bdf", "da85a107-ac6e-4b77-8a73-b8ba9c77c29b",
    "da804c07-35d3-4655-a9a5-3dd44f87524e", "1c241006-e0f8-4536-b342-f2435cafd855",
    "41c9aaf2-2252-4696-92dc-17d312bbcdd5", "e710776e-f2d9-4b81-963d-7d7c03c0f6c0" };

TEST(ScenarioRuleEventsTest, TheLongWarsInsurgencyEvolvesANewTacticAndUnlocksItsInitiatives)
{
    const EventCase first { "the first evolution at once", "long_war_rebel_evolution",
        [](ScriptedEventsRig& rig) {
            // Starts with the header and gains one row per ident, each with its padlock at TRUE,
            // so that finding it open later means the event opened it.
            std::string sheet = "ident,tab_classification,padlock,category,dollar_cost_to_do\n";
            for (const char* ident : kEvolutionIdents)
                sheet += std::string(ident) + ",Military,TRUE,Basic,5\n";
            test::JoinCard(rig, game::test::CardRig::Quoted(sheet));
            rig.Region().scenario_perk_list = 0;
        },
        true, "Insurgency Evolved", "scenario_rebeltank", nullptr,
        [](ScriptedEventsRig& rig) {
            // Counts bits and names none, because the draw decides which tactic comes. Starting
            // from an empty list, a single firing must add exactly one.
            EXPECT_EQ(Utils::CountSetBits(rig.Region().scenario_perk_list), 1);
            EXPECT_NE(rig.fixture.world->dialogs.back().text.find("Insurgents have developed a new tactic: "),
                std::string::npos);
            EXPECT_NE(rig.fixture.world->dialogs.back().text.find("Initiatives unlocked."), std::string::npos);
            const ui::TechCard& card = *ui::TechCard::Of(*rig.fixture.world);
            // All six must be open after this first evolution, whichever tactic was drawn.
            for (const char* ident : kEvolutionIdents)
                EXPECT_FALSE(card.Find(ident)->padlock) << ident;
        },
        10 };
    test::RunEventCase(first, PlayedAs(OfficialScenario::TheArtOfWar));
    // 0b111111 has six bits set, which stands for six evolutions already made. Turn 5000 lies far
    // beyond turns 10 and 20, where an empty list does evolve, so the full list is what keeps the
    // event quiet.
    const EventCase sixth { "no seventh evolution", "long_war_rebel_evolution",
        [](ScriptedEventsRig& rig) { rig.Region().scenario_perk_list = 0b111111; }, false, nullptr, nullptr, nullptr,
        {}, 5000 };
    test::RunEventCase(sixth, PlayedAs(OfficialScenario::TheArtOfWar));
    const EventCase later { "after turn 19 the first tactic is never drawn", "long_war_rebel_evolution",
        [](ScriptedEventsRig& rig) { rig.Region().scenario_perk_list = 0; }, true, "Insurgency Evolved",
        "scenario_rebeltank", nullptr,
        [](ScriptedEventsRig& rig) {
            // Bit 0 is the first tactic. The next check still requires one bit, so the event must
            // draw a different tactic and not skip its turn.
            EXPECT_EQ(rig.Region().scenario_perk_list & 1, 0);
            EXPECT_EQ(Utils::CountSetBits(rig.Region().scenario_perk_list), 1);
        },
        20 };
    // The draw may differ between runs, so one pass could miss bit 0 by luck; repeating it makes a
    // wrong draw more likely to show.
    for (int32_t run = 0; run < 5; ++run)
        test::RunEventCase(later, PlayedAs(OfficialScenario::TheArtOfWar));
}

TEST(ScenarioRuleEventsTest, EachEvolutionChangesItsRule)
{
    // Ties the bit passed to ApplyInsurgentEvolution to a predicate over the region. The predicate
    // takes the region as const, so it can inspect the result but not alter its fields.
    struct Row {
        int32_t bit;
        std::function<bool(const game::WorldSimulation&)> changed;
    };
    const std::vector<Row> rows {
        { 0, [](const game::WorldSimulation& r) { return r.invasion_shock == 2; } }, // floor(12 x 0.2)
        { 1, [](const game::WorldSimulation& r) { return r.rebel_strength_mod == 2.0f; } },
        { 3, [](const game::WorldSimulation& r) { return r.gov_perception_max == 0.0f; } }, // before turn 600
        { 4, [](const game::WorldSimulation& r) { return r.attack_mission_cooldown == 8; } },
        { 6, [](const game::WorldSimulation& r) { return r.rebel_bonus_on_cap; } },
        { 7,
            [](const game::WorldSimulation& r) {
                // One evolution can touch several fields, and this row passes only if all four
                // have moved. From a start of 1, intel_change_mod loses 0.3 and intel_decay_mod
                // ends at 2. The float comparison is exact, so the expected value is written as
                // the same subtraction.
                return r.enter_no_intel_rebel_spawn == 1 && r.lose_intel_rebel_adjacent
                    && r.intel_change_mod == 1.0f - 0.3f && r.intel_decay_mod == 2.0f;
            } },
        { 9, [](const game::WorldSimulation& r) { return r.rebel_lethal; } },
        { 11, [](const game::WorldSimulation& r) { return r.max_flee_destinations == 2; } },
        { 14, [](const game::WorldSimulation& r) { return r.stabilise_rebel_spawn_num == 1; } },
        { 15, [](const game::WorldSimulation& r) { return r.int_withdraw_cost_mod == 1.5f; } },
    };
    for (const Row& row : rows) {
        // A new rig for each row keeps the effects of one evolution out of the next check.
        ScriptedEventsRig rig(PlayedAs(OfficialScenario::TheArtOfWar));
        game::WorldSimulation& region = rig.Region();
        // Fixed starting values give the predicates something to measure from: the cooldown goes
        // from 11 to 8, and the withdraw cost from 1 to 1.5.
        region.invasion_shock = 12;
        region.rebel_strength_mod = 1;
        region.gov_perception_max = 0;
        region.attack_mission_cooldown = 11;
        region.rebel_bonus_on_cap = false;
        region.enter_no_intel_rebel_spawn = 0;
        region.lose_intel_rebel_adjacent = false;
        region.intel_change_mod = 1;
        region.intel_decay_mod = 1;
        region.rebel_lethal = false;
        region.max_flee_destinations = 1;
        region.stabilise_rebel_spawn_num = 0;
        region.int_withdraw_cost_mod = 1;
        // Set before the evolution is applied because the outcome can depend on the turn; 100 is
        // well below the 600 mentioned in the table. The call goes through Simulator and not
        // through the rig.
        game::Simulator::SetGameturn(100);
        rig.events.ApplyInsurgentEvolution(row.bit);
        EXPECT_TRUE(row.changed(region)) << "evolution " << row.bit;
    }
}

TEST(ScenarioRuleEventsTest, TheRedRouteWithoutItsRoadsZonesSendsNothingAndSaysWhy)
{
    // Declared before the case because the check captures it by reference, and it has to be
    // listening when the event runs.
    test_support::LogCapture log;
    // The event is expected to fire even though it can send nothing; the single warning is the
    // visible result. Turn 21 here and turn 20 in the next case mark the first turn it may run.
    const EventCase c { "a map without Victor", "red_route_send_1", {}, true, nullptr, nullptr, nullptr,
        [&](ScriptedEventsRig&) {
            EXPECT_EQ(log.CountContaining("Warning", "The red route needs the zones Victor and Alpha"), 1);
        },
        21 };
    test::RunEventCase(c, PlayedAs(OfficialScenario::RedRoute));
    const EventCase early { "not before turn 21", "red_route_send_1", {}, false, nullptr, nullptr, nullptr, {}, 20 };
    test::RunEventCase(early, PlayedAs(OfficialScenario::RedRoute));

    // No launch data is given, so none of the six scenario idents used above may be registered.
    ScriptedEventsRig floodPlains;
    for (const char* ident : { "immortal_fortress_rebel_auth_rampup", "long_war_rebel_evolution", "red_route_send_1",
             "embassy_ramping_insurgency", "insurgent_tide_spawn_rebels_1", "insurgent_tide_spawn_rebels_2" })
        EXPECT_EQ(floodPlains.events.lookup.count(ident), 0u) << ident << " outside its scenario";
}

} // namespace
} // namespace korvun
