/*
 * Drives scripted scenario events through a test rig and checks the dialog that each one raises. A
 * large table pairs an official scenario with an EventCase, whose arrange step fires a named
 * trigger or edits region or zone state before the event is judged. The helpers return closures
 * instead of acting at once, because no world exists while the table is being built. Two further
 * tests use the rig directly: one fires the lamp events twice to see them repeat, the other looks
 * at which idents a launch registers.
 */
#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"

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

// Turns the enum value into a named scenario and then into launch data. The result can go to
// RunEventCase or straight into a ScriptedEventsRig constructor, and both uses occur below.
std::shared_ptr<game::LaunchData> PlayedAs(OfficialScenario official)
{
    return game::test::ScenarioLaunch(game::test::NamedOfficialScenario(official));
}

// Builds an arrange step that runs the optional state step first and fires the trigger last, so
// whatever the state prepares is in place when the trigger arrives. The zone is given by name
// because its controller can only be looked up once a rig exists. A null zone name fires the
// trigger with a null zone, as the region-wide events here do, such as start_drought.
Arrange Triggered(const char* trigger, const char* zone, Arrange state = {})
{
    // Captures by value because the closure is stored in the table and runs long after this call
    // has returned; references to the parameters would dangle. For the two char pointers only the
    // pointer is copied, so callers must pass strings that live long enough, as literals do.
    return [=](ScriptedEventsRig& rig) {
        // The default argument is an empty std::function, and calling an empty one throws
        // std::bad_function_call, hence the test.
        if (state) state(rig);
        rig.events.Trigger(trigger, zone == nullptr ? nullptr : &rig.Zone(zone));
    };
}

/// Only the one zone holds the site the event looks for.
Arrange OnlyZone(const char* zone, std::function<void(game::ZoneSimulate&, bool)> mark)
{
    // Calls mark for every zone in the world, passing true for the named zone and false for the
    // others. The false calls matter as well: they let mark clear a site that another zone might
    // hold, so the event has one candidate. With "Delta", the gunship row sets
    // scenario_strike_has_heli on Delta and resets it everywhere else.
    return [=](ScriptedEventsRig& rig) {
        for (game::ZoneController* each : rig.fixture.world->zones)
            mark(each->local(), each == &rig.Zone(zone));
    };
}

// Keeps the scenario beside the case, since an EventCase does not say which launch it belongs to
// and RunEventCase takes the two as separate arguments.
struct ScenarioCase {
    OfficialScenario scenario;
    EventCase c;
};

TEST(ScenarioMessageEventsTest, EachMessageShowsInItsScenarioOnItsTriggerOrState)
{
    // The values of a case are positional: case name, event ident, arrange step, whether the event
    // should fire, dialog title, image, zone, an extra check, then the turn. Values left off the
    // end take their defaults. Several turns sit right on a limit: omnigovernor_welcome is
    // expected at turn 6 and not at turn 5, so moving a number by one changes what the row proves.
    const std::vector<ScenarioCase> cases {
        { OfficialScenario::SouthernTropics,
            { "the medic welcomed", "southern_tropics_governor_welcome", {}, true, "Governor chosen",
                "scenario_governor_medic", nullptr, {}, 6 } },
        { OfficialScenario::SouthernTropics,
            { "a soldier infected", "southern_tropics_infected_unit",
                Triggered("soldier_infected", "Bravo",
                    [](ScriptedEventsRig& rig) {
                        // Adds the initiative with its padlock set to TRUE before the trigger
                        // fires, so the check afterwards sees a real change from locked to
                        // unlocked. The ident in this row must stay equal to the one in the check,
                        // which dereferences the result of Find directly.
                        test::JoinCard(rig,
                            game::test::CardRig::Quoted(
                                "ident,tab_classification,padlock,category,dollar_cost_to_do\n"
                                "ef69ce48-169f-4795-aab2-02f3f3149980,Military,TRUE,Basic,5\n"));
                    }),
                true, "Soldier Infected", "scenario_southerntropics", "Bravo",
                [](ScriptedEventsRig& rig) {
                    EXPECT_FALSE(
                        ui::TechCard::Of(*rig.fixture.world)->Find("ef69ce48-169f-4795-aab2-02f3f3149980")->padlock)
                        << "the treatment initiative is unlocked";
                } } },
        { OfficialScenario::SouthernTropics,
            { "a soldier treated", "southern_tropics_infected_unit_cleared", Triggered("soldier_cleared", "Bravo"),
                true, "Soldier Treated", "scenario_southerntropics", "Bravo" } },
        { OfficialScenario::SouthernTropics,
            { "the fever spreads", "southern_tropics_infected_cross", Triggered("soldier_infected_cross", "Charlie"),
                true, "Soldier spreads Southern Fever", "scenario_southerntropics", "Charlie" } },
        { OfficialScenario::FlyingFortress,
            { "the gunship patrols", "flying_fury_arrived",
                OnlyZone("Delta", [](game::ZoneSimulate& s, bool here) { s.scenario_strike_has_heli = here; }), true,
                "Helicopter Gunship patrolling", "scenario_eyeinthesky", "Delta" } },
        { OfficialScenario::FlyingFortress,
            { "the gunship ready", "flying_fury_ready", Triggered("flying_fury_ready", nullptr), true,
                "Helicopter Gunship ready to relocate", "scenario_eyeinthesky", nullptr } },
        { OfficialScenario::RedRoute,
            { "no Victor on this map", "red_route_intro", {}, false, nullptr, nullptr, nullptr, {}, 29 } },
        { OfficialScenario::RedRoute,
            { "a truck destroyed", "red_route_attacked", Triggered("truck_destroyed", "Echo"), true,
                "Convoy under attack!", "scenario_RedRoute", "Echo" } },
        { OfficialScenario::CovertOps,
            { "a turret deployed", "defence_grid_turret_deployed",
                OnlyZone("Alpha", [](game::ZoneSimulate& s, bool here) { s.scenario_defense_has_sentry = here; }), true,
                "Sentry Turret Deployed in", "scenario_defencegrid", "Alpha" } },
        { OfficialScenario::CovertOps,
            { "a turret out of power", "defence_grid_turret_destroyed", Triggered("turret_destroyed", "Alpha"), true,
                "Self-Destruct initiated in", "explosion", "Alpha" } },
        { OfficialScenario::OnlyExperts,
            { "the board welcomed", "only_experts_welcome", {}, true, "Governor chosen", "governor_privatecontractor",
                nullptr, {}, 6 } },
        { OfficialScenario::Omnigovernor,
            { "the omnigovernor welcomed", "omnigovernor_welcome", {}, true, "Governor chosen", "governor_omnigovernor",
                nullptr, {}, 6 } },
        { OfficialScenario::Omnigovernor,
            { "no welcome at turn 5", "omnigovernor_welcome", {}, false, nullptr, nullptr, nullptr, {}, 5 } },
        { OfficialScenario::MadTanx,
            { "four derricks held", "madtanx_maxtanks",
                [](ScriptedEventsRig& rig) { rig.Region().num_gov_oil_derricks = 4; }, true, "Tanks fully fuelled!",
                "scenario_madtanx", nullptr } },
        { OfficialScenario::MadTanx,
            { "every derrick lost", "madtanx_badtanks",
                [](ScriptedEventsRig& rig) {
                    rig.Region().num_gov_oil_derricks = 0;
                    rig.Region().insurgency_started = true;
                },
                true, "Tanks weakened!", "scenario_madtanx", nullptr, {}, 201 } },
        { OfficialScenario::MadTanx,
            { "every derrick lost early", "madtanx_badtanks",
                [](ScriptedEventsRig& rig) {
                    // Same state as the row before, with only the turn changed from 201 to 200.
                    // Together the two rows place the limit: turn 200 is still too early, 201 is
                    // the first turn shown to fire.
                    rig.Region().num_gov_oil_derricks = 0;
                    rig.Region().insurgency_started = true;
                },
                false, nullptr, nullptr, nullptr, {}, 200 } },
        { OfficialScenario::SecretInsurgents,
            { "the insurgents change tactics", "secret_insurgents_tactics_explain",
                [](ScriptedEventsRig& rig) { rig.Region().insurgency_started = true; }, true,
                "Insurgents changing tactics", "scenario_shadowwar", nullptr, {}, 201 } },
        { OfficialScenario::OilControl,
            { "the oil burns", "oil_fire", [](ScriptedEventsRig& rig) { rig.Region().insurgency_started = true; }, true,
                "Oil rains from the skies", "scenario_oilandthunder", nullptr } },
        { OfficialScenario::OilControl,
            { "the derricks secured", "oil_secured", Triggered("oilcontrol_secured", nullptr), true,
                "Oil Derricks secured", "scenario_oilandthunder", nullptr } },
        { OfficialScenario::OilControl,
            { "the reputation tip at turn 21", "explain_authority_oilcontrol",
                [](ScriptedEventsRig& rig) { rig.OpenGameScreen(); }, true,
                "Tip: The Reputation bar shows how long until you lose", "scenario_oilandthunder", nullptr,
                [](ScriptedEventsRig& rig) { EXPECT_TRUE(rig.ScreenShows(game::RegionBar::Reputation)); }, 21 } },
        { OfficialScenario::OilControl,
            { "reputation at 7.9", "low_authority_oilcontrol",
                [](ScriptedEventsRig& rig) {
                    game::WorldSimulation& region = rig.Region();
                    // Set before the next statement so that any effect it has on the reputation is
                    // already part of the localAuthority() reading.
                    region.starting_authority = 80;
                    // Shifts one term so that the total lands on 7.9 whatever the other terms add
                    // up to. If localAuthority() reads 50 while int_support_authority is 3, the
                    // new value is 7.9 - 50 + 3 = -39.1, a drop of 42.1, which takes the total
                    // from 50 to 7.9. This holds as long as the total moves one for one with this
                    // term.
                    region.int_support_authority = 7.9f - region.localAuthority() + region.int_support_authority;
                },
                true, "URGENT: Reputation low!", "scenario_oilandthunder", nullptr,
                [](ScriptedEventsRig& rig) {
                    // The expected text says 7 although the reputation is 7.9, so the fraction is
                    // dropped and not rounded up to 8. The text is read from the newest dialog,
                    // and the stream prints it whole on a mismatch.
                    EXPECT_NE(rig.fixture.world->dialogs.back().text.find("you have 7 months left"), std::string::npos)
                        << rig.fixture.world->dialogs.back().text;
                } } },
        { OfficialScenario::Genie,
            { "the lamp rumoured", "lamp_rumoured", Triggered("lamp_rumoured", nullptr), true,
                "Insurgents rumoured to control Lamp", "cave", nullptr,
                [](ScriptedEventsRig& rig) {
                    // The arrange step put this name into the trigger set, so its absence here
                    // shows that handling the event also used up the trigger.
                    EXPECT_FALSE(rig.events.triggers.Contains("lamp_rumoured")) << "re-armed for the next lamp";
                },
                30, 1 } },
        { OfficialScenario::Genie,
            { "an archaeologist in danger", "archaeologist_danger", Triggered("archaeologist_danger", "Foxtrot"), true,
                "Archaeologists under attack in", "rebelfighting", "Foxtrot" } },
        { OfficialScenario::Genie,
            { "an archaeologist killed", "archaeologist_killed", Triggered("archaeologist_killed", "Foxtrot"), true,
                "Archaeologists killed in", "rebelfighting", "Foxtrot" } },
        { OfficialScenario::Genie,
            { "the lamp rubbed", "first_lamp_pickup", Triggered("first_lamp_pickup", nullptr), true,
                "The Genie awakes...", "scenario_genie", nullptr } },
        { OfficialScenario::BeforeTheStorm,
            { "the survey missed", "missed_seismic_decision", Triggered("missed_seismic_decision", "Charlie"), true,
                "Failed to collect geological data", "authority", "Charlie" } },
        { OfficialScenario::BeforeTheStorm,
            { "the geologist welcomed", "governor_geologist", {}, true, "Governor chosen", "governor_geologist",
                nullptr, {}, 6 } },
        { OfficialScenario::BeforeTheStorm,
            { "the data crunched", "devil_peak_is_coming",
                [](ScriptedEventsRig& rig) { rig.Region().negotiation_peace_perc = 0.99f; }, true,
                "Devil's Peak is going to erupt!", "event_eruption", nullptr } },
        { OfficialScenario::WingCommander,
            { "no satellites after turn 40", "get_intel_satellite", {}, true, "URGENT: Intel required", "newintel",
                nullptr, {}, 41 } },
        { OfficialScenario::Drought,
            { "a drought begins", "drought_start", Triggered("start_drought", nullptr), true, "A drought has begun",
                "scenario_drought", nullptr } },
        { OfficialScenario::Drought,
            { "the drought ends", "drought_end", Triggered("end_drought", nullptr), true, "The drought has ended",
                "scenario_drought", nullptr } },
        { OfficialScenario::Plague,
            { "no plague building, no outbreak", "plague_spawned",
                OnlyZone("Bravo", [](game::ZoneSimulate& s, bool) { s.full_intel = true; }), false } },
        { OfficialScenario::Plague,
            { "nothing fires the spread", "plague_outbreak", {}, false, nullptr, nullptr, nullptr, {}, 30, 20 } },
        { OfficialScenario::Plague,
            { "field operatives in danger", "doctor_danger", Triggered("doctor_danger", "Delta"), true,
                "Field Operatives under attack!", "rebelfighting", "Delta" } },
        { OfficialScenario::Plague,
            { "field operatives killed", "doctor_killed", Triggered("doctor_killed", "Delta"), true,
                "Field Operatives killed in", "rebelfighting", "Delta" } },
        { OfficialScenario::Plague,
            { "the plague costs reputation", "plague_reputation_getting_low",
                [](ScriptedEventsRig& rig) { rig.Region().auth_change_plague = -20; }, true,
                "PAX-12 impacting your Reputation", "scenario_plague", nullptr } },
    };
    // Several rows share an ident, such as madtanx_badtanks at turns 201 and 200, so the case name
    // is what tells them apart.
    for (const ScenarioCase& sc : cases)
        test::RunEventCase(sc.c, PlayedAs(sc.scenario));
}

// Triggers one event for Bravo and then again for Echo, and expects a dialog for each with its own
// zone. This covers two things the table does not: the event can repeat within one game, and the
// second message does not keep the zone of the first.
TEST(ScenarioMessageEventsTest, EachLampSiteFoundAnnouncesItselfAndCallsAnArchaeologist)
{
    for (const char* ident : { "lamp_discovered", "lamp_insurgents" }) {
        SCOPED_TRACE(ident);
        ScriptedEventsRig rig(PlayedAs(OfficialScenario::Genie));
        // Narrows the rig to the event under test. A dialog from another event would upset the
        // exact count and the indexes used below.
        test::KeepOnly(rig.events, ident);
        // The fixture world has no training bar: each trainee asked for is reported as not trained.
        test_support::LogCapture log;
        // Leaves out dialogs that exist before the first trigger. The same number then serves as
        // the index of the first new dialog, and before + 1 as that of the second.
        const size_t before = rig.fixture.world->dialogs.size();
        rig.events.Trigger(ident, &rig.Zone("Bravo"));
        rig.Pass(30);
        // Comes only after the first Pass, so the Bravo trigger has had its chance to be handled
        // before the same ident is triggered again.
        rig.events.Trigger(ident, &rig.Zone("Echo"));
        rig.Pass(40);
        // Has to be an ASSERT: with fewer than two new dialogs, the indexing below would read past
        // the end of the vector.
        ASSERT_EQ(rig.fixture.world->dialogs.size(), before + 2);
        EXPECT_EQ(rig.fixture.world->dialogs[before].zone, &rig.Zone("Bravo"));
        EXPECT_EQ(rig.fixture.world->dialogs[before + 1].zone, &rig.Zone("Echo"));
        EXPECT_EQ(rig.fixture.world->dialogs[before].image, "cave");
        // The warnings make the training requests countable: two sites with one trainee each give
        // 2. The capture is created inside the loop, so it covers the two triggers of a single
        // ident.
        EXPECT_EQ(log.CountContaining("Warning", "No deployment to train 1 soldier(s) of party 2"), 2)
            << "one specialist trainee per lamp";
    }
}

// Reads the lookup straight after construction, without passing a turn, so registration must
// already be done when the rig is built. The positive count comes first, since the zero counts
// would also hold for an empty lookup.
TEST(ScenarioMessageEventsTest, AScenarioRegistersOnlyItsOwnMessages)
{
    ScriptedEventsRig madTanx(PlayedAs(OfficialScenario::MadTanx));
    EXPECT_EQ(madTanx.events.lookup.count("madtanx_maxtanks"), 1u);
    EXPECT_EQ(madTanx.events.lookup.count("oil_fire"), 0u) << "another scenario's oil";
    // Built without launch data, so it stands for the fixture's default launch, where neither of
    // the scenario idents checked below may appear.
    ScriptedEventsRig floodPlains;
    EXPECT_EQ(floodPlains.events.lookup.count("madtanx_maxtanks"), 0u);
    EXPECT_EQ(floodPlains.events.lookup.count("lamp_discovered"), 0u);
}

} // namespace
} // namespace korvun
