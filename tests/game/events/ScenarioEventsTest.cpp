/*
 * Loads scripted events from a scenario file, plays turns over a fixture world and checks which
 * scripts register, fire, fail or get switched off. The scripts' outcomes write to region and zone
 * fields, and the tests read those fields as proof that an outcome ran. Events have to be loaded
 * before turns are played, and a trigger is raised before the pass meant to answer it. The last
 * test leaves the events aside and runs LuaScript directly against small limits.
 */
#include "game/events/ScenarioEvents.h"

#include "game/events/GameEvents.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"

#include <gtest/gtest.h>

#include "game/events/LuaScript.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace korvun {
namespace {

using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioChecksum;
using com::korvunworks::foundation::ScenarioChecksumKey;
using game::Simulator;
using game::test::FixtureWorld;

/// A relief convoy paid when its trigger fires, a census that only has an outcome (so it is never
/// registered), a market tax whose blank region condition leaves it a local one, and a lottery whose random
/// numbers are kept in the region's funds.
const char* const kEventsFile = R"json({ "version": 1, "events": [
  { "name": "relief_convoy", "trigger": "Convoy_Arrived", "maxfire": 2, "recent_event_and_dec_counter": 0,
    "outcome": "global.dollar_currency = global.dollar_currency + 10 return true" },
  { "name": "census", "outcome": "return true" },
  { "name": "market_tax", "global": "  ", "local": "return zone.ident == 'Delta'", "maxfire": 1,
    "recent_event_and_dec_counter": 0, "outcome": "zone.simulation.local_autospawn = 7 return true" },
  { "name": "lottery", "global": "return true", "maxfire": -1, "recent_event_and_dec_counter": 0,
    "outcome": "local r = random(2, 1, 10) global.dollar_currency = r[1] * 100 + r[2] return true" } ] })json";

// Each test starts with kEventsFile on disk and a scenario that matches it, but nothing is loaded
// until the test calls LoadScenarioEvents, so the file or its checksum can still be changed.
class ScenarioEventsFile : public testing::Test {
protected:
    ScenarioEventsFile()
    {
        std::ofstream(folder.Path() / "events.json", std::ios::binary) << kEventsFile;
        scenario.path = folder.Path().string();
        scenario.meta.title = "Relief";
        scenario.events.filename = "events.json";
        scenario.events.hash = ScenarioChecksum(kEventsFile, ScenarioChecksumKey());
    }
    /// Makes `text` the scenario's events file, with its checksum.
    void UseEventsFile(const std::string& text)
    {
        // Replaces the file written by the constructor. The hash is renewed with it, as the old
        // one would get the new text refused.
        std::ofstream(folder.Path() / "events.json", std::ios::binary | std::ios::trunc) << text;
        scenario.events.hash = ScenarioChecksum(text, ScenarioChecksumKey());
    }
    // Plays one turn. The global turn number is set first, so that the events are simulated under
    // the turn given.
    void Pass(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        events.SimulateQ1(fixture.Region(), *fixture.world);
    }

    test_support::LogCapture log;
    FixtureWorld fixture;
    // Built from the fixture's world, so the fixture must be declared before it. Destruction runs
    // in reverse order, which lets the events go while the world still exists.
    GameEvents events { *fixture.world };
    test_support::TempFolder folder { "scenario-events" };
    Scenario scenario;
};

TEST_F(ScenarioEventsFile, ScriptEventsRegisterByTheSnippetsTheyHaveAndFireThroughThem)
{
    LoadScenarioEvents(events, scenario);
    EXPECT_EQ(events.lookup.count("census"), 0u) << "an outcome alone, with no trigger, is never asked";
    // The convoy is the one event in the file with a trigger, so it alone waits in this list.
    ASSERT_EQ(events.eventsPendingTrigger.size(), 1u);
    EXPECT_EQ(events.eventsPendingTrigger.front()->ident, "relief_convoy");
    BaseGameEvents::Bundle* tax = events.Find("market_tax");
    ASSERT_NE(tax, nullptr);
    EXPECT_TRUE(tax->hasLocal);
    EXPECT_FALSE(tax->hasGlobal) << "white space is no condition";

    Pass(1);
    EXPECT_EQ(events.EventCount("market_tax"), 1);
    // The tax's local condition holds for Delta alone, and its outcome writes 7 into the zone it
    // fired for.
    EXPECT_EQ(fixture.Zone("Delta").local().local_autospawn, 7);
    // The lottery overwrites the funds with r[1] * 100 + r[2] instead of adding to them. With
    // draws from 1 to 10 the result lies between 1 * 100 + 1 = 101 and 10 * 100 + 10 = 1010.
    const float firstDraw = fixture.Region().dollar_currency;
    Pass(2);
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, firstDraw) << "seed 1 every time: the same two numbers";
    EXPECT_GE(firstDraw, 101.0f);
    EXPECT_LE(firstDraw, 1010.0f);

    // The file spells the trigger Convoy_Arrived, so the match ignores case. The returned 1 agrees
    // with the one event waiting for it.
    EXPECT_EQ(events.Trigger("CONVOY_ARRIVED"), 1);
    Pass(3);
    EXPECT_EQ(events.EventCount("relief_convoy"), 1);
    // A lottery draw after the convoy in this turn would wipe out the 10, so the sum also requires
    // the convoy's outcome to come later.
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, firstDraw + 10.0f);
}

TEST_F(ScenarioEventsFile, AnEventsFileWhoseChecksumDoesNotMatchIsNotRead)
{
    // The file on disk is still the good one; the foreign hash alone has to keep it from being
    // read.
    scenario.events.hash = ScenarioChecksum("changed", ScenarioChecksumKey());
    LoadScenarioEvents(events, scenario);
    EXPECT_TRUE(events.lookup.empty());
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error",
        "Checksum does not match, ignoring file: Relief (" + (folder.Path() / "events.json").string() + ")"));
}

/// Scripts that run away or fail, between two good events that count their own firings.
const char* const kBadScriptsFile = R"json({ "version": 1, "events": [
  { "name": "first_good", "global": "return true", "maxfire": -1, "recent_event_and_dec_counter": 0,
    "outcome": "global.expert_build_cost = global.expert_build_cost + 1 return true" },
  { "name": "zone_reader", "local": "while true do local z = world.zones end return true", "maxfire": -1,
    "recent_event_and_dec_counter": 0, "outcome": "return true" },
  { "name": "plain_loop", "trigger": "loop_armed", "global": "local n = 0 while true do n = n + 1 end return true",
    "maxfire": -1,
    "recent_event_and_dec_counter": 0, "outcome": "return true" },
  { "name": "broken_max", "local": "asked = (asked or 0) + 1 return math.max(1, end2) == 2", "maxfire": -1,
    "recent_event_and_dec_counter": 0, "outcome": "return true" },
  { "name": "last_good", "global": "return true", "maxfire": -1, "recent_event_and_dec_counter": 0,
    "outcome": "global.turns_since_last_seismic_activity = global.turns_since_last_seismic_activity + 1 return true" } ] })json";

TEST_F(ScenarioEventsFile, RunawayAndFailingScriptsAreStoppedOnceWithTheirReasonAndTheGameGoesOn)
{
    UseEventsFile(kBadScriptsFile);
    LoadScenarioEvents(events, scenario);
    // The starting values are taken from the fixture, so the later checks measure just what the
    // scripts added.
    const int32_t costBefore = fixture.Region().expert_build_cost;
    const int32_t seismicBefore = fixture.Region().turns_since_last_seismic_activity;
    // The two runaways start in different turns, so only their budgets stop them, never the turn's time.
    for (int32_t turn = 1; turn <= 4; ++turn) {
        // Raised before the pass, so plain_loop is first asked in turn 2, after zone_reader has
        // had its run in turn 1.
        if (turn == 2) events.Trigger("loop_armed");
        Pass(turn);
    }
    // Four turns with one firing in each, and each firing adds 1 to the build cost. The event
    // stands before the bad scripts in the file, and last_good stands after them.
    EXPECT_EQ(events.EventCount("first_good"), 4);
    EXPECT_EQ(fixture.Region().expert_build_cost, costBefore + 4);
    EXPECT_EQ(events.EventCount("last_good"), 4) << "the scripts before it leave it its turn";
    EXPECT_EQ(fixture.Region().turns_since_last_seismic_activity, seismicBefore + 4);
    for (const char* bad : { "zone_reader", "plain_loop", "broken_max" })
        EXPECT_EQ(events.EventCount(bad), 0) << bad;

    struct Reason {
        const char* snippet;
        const char* error; ///< The whole line after "Lua runtime exception thrown: ".
    };
    // The events object was given no limits of its own, so the 1000000 in these messages is the
    // budget a run gets by default.
    const std::vector<Reason> reasons {
        { "zone_reader.local",
            "events.json: zone_reader.local:8: the script ran past its budget of 1000000 "
            "instructions" },
        { "plain_loop.global",
            "events.json: plain_loop.global:8: the script ran past its budget of 1000000 "
            "instructions" },
        { "broken_max.local", "events.json: broken_max.local:8: attempt to compare number with nil" },
    };
    for (const Reason& reason : reasons) {
        SCOPED_TRACE(reason.snippet);
        // broken_max fails in all four turns, yet a single line is expected for it.
        EXPECT_EQ(log.CountContaining("Error", reason.snippet), 1) << "logged once, however often it fails";
        EXPECT_TRUE(log.Contains("Error", std::string("Lua runtime exception thrown: ") + reason.error))
            << ::testing::PrintToString(log.At("Error"));
    }
    // Just the two endless loops are switched off. A script that raises an error stays in use,
    // which the broken_max check below confirms.
    for (const char* stopped : { "zone_reader.local", "plain_loop.global" })
        EXPECT_TRUE(log.Contains("Warning",
            "The script 'events.json: " + std::string(stopped)
                + "' was stopped by its bounds and is switched off for the rest of the game."))
            << stopped;
    EXPECT_EQ(log.CountContaining("Warning", "broken_max"), 0) << "a failing comparison is asked again";
    // The broken_max snippet adds 1 to the Lua global asked before its comparison fails, so asked
    // counts the attempts: four turns give 4. Asking for each zone would give four times the
    // number of zones. Reading it from another snippet works because the scripts share their
    // globals.
    EXPECT_EQ(events.EvaluateLua(nullptr, "return asked == 4", fixture.Region(), *fixture.world, nullptr, 1, "count"),
        std::optional<bool>(true))
        << "once a turn, not once for every zone: after its failure it is not asked again in that turn";
}

TEST(LuaScriptBounds, ATurnsScriptsShareOneAllowanceOfInstructionsAndTime)
{
    struct BoundCase {
        std::string name;
        game::LuaScript::Limits limits;
        int32_t runs; ///< Endless loops run one after the other in one turn.
        // Compared as a whole with what the runs returned, so it needs one entry for each run.
        std::vector<game::LuaResult::Stop> stops;
    };
    using Stop = game::LuaResult::Stop;
    // A run may use 20,000 instructions and a turn 50,000. Two runs spend 40,000, the third finds
    // 10,000 left and ends on the turn's allowance, and the fourth finds nothing left. The hour
    // keeps time out of the result.
    game::LuaScript::Limits byCount;
    byCount.instructions = 20'000;
    byCount.instructionsPerTurn = 50'000;
    byCount.timePerTurn = std::chrono::hours(1);
    // The copy keeps the budget of 20,000 for a run. Stop::Time is therefore seen only if the
    // clock is read often enough for 5 milliseconds to pass before that budget is used up.
    game::LuaScript::Limits byTime = byCount;
    byTime.instructionsPerTurn = 1'000'000;
    byTime.timePerTurn = std::chrono::milliseconds(5);
    // A clock that moves one millisecond at every reading, so the time bound trips at the same place always.
    auto ticks = std::make_shared<int64_t>(0);
    // The counter is shared through the pointer, so copies of these limits advance the same clock
    // and the loop below can set it back for each case.
    byTime.monotonicNow = [ticks] { return std::chrono::milliseconds(++*ticks); };
    const std::vector<BoundCase> cases {
        { "the budget stops each run; the third finds the turn's instructions spent", byCount, 4,
            { Stop::Budget, Stop::Budget, Stop::TurnAllowance, Stop::TurnAllowance } },
        { "the time bound stops a run that the counts would let go on", byTime, 2,
            { Stop::Time, Stop::TurnAllowance } },
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        *ticks = 0;
        game::LuaScript lua(c.limits);
        std::vector<Stop> stops;
        // No BeginTurn between the runs, so they draw on one allowance. In the time case the
        // second run reports TurnAllowance, because the first has already spent the turn's time.
        for (int32_t run = 0; run < c.runs; ++run)
            stops.push_back(lua.Run("loop", "local n = 0 while true do n = n + 1 end").stop);
        EXPECT_EQ(stops, c.stops);
        // The fake clock is not set back here and already stands past the 5 milliseconds, so the
        // next script can succeed only if time is counted anew from this call.
        lua.BeginTurn();
        const game::LuaResult next = lua.Run("next turn", "return 1 + 1 == 2");
        EXPECT_TRUE(next.IsTrue()) << "a new turn has a new allowance: " << next.message;
    }
}

} // namespace
} // namespace korvun
