/*
 * Checks the events about money and oil, using tables of EventCase that RunEventCase plays on a
 * prepared rig. The money rows set funds, deadlines and the golden age right at and just beside
 * their limits. The oil rows run with launch data for the oil map, switch the oil rule on and then
 * set who holds a zone. A last check uses a default rig to show that the oil events do not exist
 * on another map.
 */
#include "game/events/GameEvents.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "customscenarios/Scenario.h"

#include "tests/game/events/EventCaseRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

// Sets both values together because the warnings depend on both: -30 gives no warning while
// overdraft is off, yet -0.5 is enough for the first one while it is on.
std::function<void(ScriptedEventsRig&)> Funds(bool overdraft, float money)
{
    return [=](ScriptedEventsRig& rig) {
        rig.Region().allow_funds_overdraft = overdraft;
        rig.Region().dollar_currency = money;
    };
}

/// The game is played as that official scenario from now on (only the events ask).
void PlayedAs(ScriptedEventsRig& rig, OfficialScenario official)
{
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->meta.officialScenario = official;
    rig.fixture.world->launchdata->scenario = scenario;
}

TEST(MoneyEventsTest, TheMoneyWarningsFollowTheFundsTheDeadlineAndTheGoldenAge)
{
    // The limits are inclusive and are tested from both sides. Funds of exactly -20 count as
    // significant and -19.9 do not; a deadline or golden age of 30 has been reached on turn 30,
    // while 31 has not. A deadline of 0 means none, so that row looks as late as turn 500, where
    // any real deadline that small would have passed.
    const std::vector<EventCase> cases {
        { "funds below nothing with overdraft", "negative_money", Funds(true, -0.5f), true, "Negative funds",
            "inflation", nullptr },
        { "negative funds without overdraft", "negative_money", Funds(false, -30), false },
        { "exactly -20", "very_negative_money", Funds(true, -20), true, "Significant negative funds", "inflation",
            nullptr },
        { "-19.9 is not significant", "very_negative_money", Funds(true, -19.9f), false },
        { "-30 without overdraft", "very_negative_money", Funds(false, -30), false },
        { "the deadline reached", "budget_deadline_hit",
            [](ScriptedEventsRig& rig) { rig.Region().budget_deadline = 30; }, true, "Budget Frozen!", "inflation",
            nullptr },
        { "before the deadline", "budget_deadline_hit",
            [](ScriptedEventsRig& rig) { rig.Region().budget_deadline = 31; }, false },
        { "no deadline at all", "budget_deadline_hit", [](ScriptedEventsRig& rig) { rig.Region().budget_deadline = 0; },
            false, nullptr, nullptr, nullptr, {}, 500 },
        { "the deadline in the airdrop scenario", "budget_deadline_hit",
            [](ScriptedEventsRig& rig) {
                // The same deadline fires in an earlier row, so the silence here comes from the
                // Airdrop scenario alone.
                rig.Region().budget_deadline = 30;
                PlayedAs(rig, OfficialScenario::Airdrop);
            },
            false },
        { "the golden age over", "golden_age_ends", [](ScriptedEventsRig& rig) { rig.Region().golden_age_turns = 30; },
            true, "Subprime Mortgage Crisis", "inflation", nullptr },
        { "the golden age runs on", "golden_age_ends",
            [](ScriptedEventsRig& rig) { rig.Region().golden_age_turns = 31; }, false },
        { "the collapse waits for a trigger nothing fires", "subprime_collapse",
            [](ScriptedEventsRig& rig) { rig.Region().golden_age_turns = 40; }, false },
        { "the collapse once triggered in the golden age", "subprime_collapse",
            [](ScriptedEventsRig& rig) {
                // Same golden age as the row above, still running on turn 30. Only the explicit
                // trigger is added, and that makes the difference.
                rig.Region().golden_age_turns = 40;
                rig.events.Trigger("subprime_collapse");
            },
            true, "Subprime Collapse", "inflation", nullptr },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

/// An oil map game with its derricks' rules on.
std::shared_ptr<game::LaunchData> OilMap()
{
    return game::test::FixtureLaunch(1, nullptr, game::Launcher::BlackGold());
}

// Serves directly as the preparation of the intro rows and as the first step of the others.
// Choosing the oil map and enabling the oil rule are separate, and the firing rows have both.
void OilOn(ScriptedEventsRig& rig)
{
    rig.Region().oil_enabled = true;
}

/// Insurgents hold the zone and no soldier stands there; every other zone is the government's.
std::function<void(ScriptedEventsRig&)> DerrickSeized(const char* zone, const char* trigger)
{
    return [=](ScriptedEventsRig& rig) {
        OilOn(rig);
        // Every zone is written, not just the seized one, so no control flag or soldier left by
        // the fixture can affect the result. The trigger comes last, once the whole picture is in
        // place.
        for (game::ZoneController* each : rig.fixture.world->zones) {
            each->local().zone_rebel_control = each == &rig.Zone(zone);
            each->local().num_int_soldiers = 0;
            each->local().num_nat_soldiers = 0;
        }
        rig.events.Trigger(trigger, &rig.Zone(zone));
    };
}

TEST(MoneyEventsTest, TheOilMessagesComeOnlyOnTheOilMap)
{
    const std::vector<EventCase> cases {
        { "the oil introduced after turn 14", "oil_intro", OilOn, true, "Secure the Oil", "scenario_oilrigs", nullptr,
            {}, 15 },
        { "not at turn 14", "oil_intro", OilOn, false, nullptr, nullptr, nullptr, {}, 14 },
        { "insurgents turn on the derricks", "oil_rebel_raid",
            [](ScriptedEventsRig& rig) {
                OilOn(rig);
                // This raid row fires no trigger; the turns since the insurgency started have to
                // bring the event by themselves.
                rig.Region().turns_since_insurgency_started = 13;
            },
            true, "Insurgent Raids", "rebelsymbol", nullptr },
        { "a derrick seized", "oil_rebel_control", DerrickSeized("Charlie", "oil_rebel_control"), true,
            "Insurgents seize Oil Derrick in", "scenario_oilrigs", "Charlie" },
        { "a seized derrick with soldiers there", "oil_rebel_control",
            [](ScriptedEventsRig& rig) {
                // The helper returns a function, which is called here at once. The soldier must be
                // added afterwards, because the helper sets the soldiers of every zone to zero and
                // would wipe him out again.
                DerrickSeized("Charlie", "oil_rebel_control")(rig);
                rig.Zone("Charlie").local().num_nat_soldiers = 1;
            },
            false },
        { "a derrick held long", "oil_rebel_control_2", DerrickSeized("Foxtrot", "oil_rebel_control_2"), true,
            "Urgent: Insurgents control Oil Derrick in", "scenario_oilrigs", "Foxtrot" },
        { "a derrick never known", "oil_no_intel",
            [](ScriptedEventsRig& rig) {
                OilOn(rig);
                // Both flags are cleared so that the zone is neither known nor held by insurgents
                // when the trigger arrives.
                rig.Zone("Delta").local().full_intel = false;
                rig.Zone("Delta").local().zone_rebel_control = false;
                rig.events.Trigger("oil_no_intel", &rig.Zone("Delta"));
            },
            true, "Oil Derricks require Intel", "scenario_oilrigs", "Delta" },
    };
    // OilMap is called for each row, so every case gets launch data of its own.
    for (const EventCase& c : cases)
        test::RunEventCase(c, OilMap());

    // Built without the oil launch data. The idents are looked up rather than played, which shows
    // that the events were never set up here.
    ScriptedEventsRig floodPlains;
    for (const char* ident :
        { "oil_intro", "oil_rebel_raid", "oil_rebel_control", "oil_rebel_control_2", "oil_no_intel" })
        EXPECT_EQ(floodPlains.events.lookup.count(ident), 0u) << ident << " off the oil map";
}

} // namespace
} // namespace korvun
