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

#include <fstream>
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
    void Pass(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        events.SimulateQ1(fixture.Region(), *fixture.world);
    }

    test_support::LogCapture log;
    FixtureWorld fixture;
    GameEvents events { *fixture.world };
    test_support::TempFolder folder { "scenario-events" };
    Scenario scenario;
};

TEST_F(ScenarioEventsFile, ScriptEventsRegisterByTheSnippetsTheyHaveAndFireThroughThem)
{
    LoadScenarioEvents(events, scenario);
    EXPECT_EQ(events.lookup.count("census"), 0u) << "an outcome alone, with no trigger, is never asked";
    ASSERT_EQ(events.eventsPendingTrigger.size(), 1u);
    EXPECT_EQ(events.eventsPendingTrigger.front()->ident, "relief_convoy");
    BaseGameEvents::Bundle* tax = events.Find("market_tax");
    ASSERT_NE(tax, nullptr);
    EXPECT_TRUE(tax->hasLocal);
    EXPECT_FALSE(tax->hasGlobal) << "white space is no condition";

    Pass(1);
    EXPECT_EQ(events.EventCount("market_tax"), 1);
    EXPECT_EQ(fixture.Zone("Delta").local().local_autospawn, 7);
    const float firstDraw = fixture.Region().dollar_currency;
    Pass(2);
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, firstDraw) << "seed 1 every time: the same two numbers";
    EXPECT_GE(firstDraw, 101.0f);
    EXPECT_LE(firstDraw, 1010.0f);

    EXPECT_EQ(events.Trigger("CONVOY_ARRIVED"), 1);
    Pass(3);
    EXPECT_EQ(events.EventCount("relief_convoy"), 1);
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, firstDraw + 10.0f);
}

TEST_F(ScenarioEventsFile, AnEventsFileWhoseChecksumDoesNotMatchIsNotRead)
{
    scenario.events.hash = ScenarioChecksum("changed", ScenarioChecksumKey());
    LoadScenarioEvents(events, scenario);
    EXPECT_TRUE(events.lookup.empty());
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error",
        "Checksum does not match, ignoring file: Relief (" + (folder.Path() / "events.json").string() + ")"));
}

} // namespace
} // namespace korvun
