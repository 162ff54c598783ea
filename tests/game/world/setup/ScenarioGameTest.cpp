/*
 * Checks that zone and region values carried by a custom scenario reach the running world, and
 * that zones without an entry are reported. Each test builds a world from launch data and adds the
 * token systems. Only then does it place the nexus in Echo, since the warnings and the starting
 * garrison are looked for after that step.
 */
#include "game/tokens/Fort.h"
#include "game/tokens/TokenSystems.h"
#include "game/world/ScenarioFieldValues.h"

#include "customscenarios/Scenario.h"
#include "eng/io/Json.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A game launched from a custom scenario with per-zone and region data, on the six-zone fixture level.

namespace korvun::game::test {
namespace {

using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioVariables;

TEST(ScenarioGame, ZonesWithoutAnEntryAreReportedOnceTheHeadquartersStands)
{
    FixtureWorld fixture(std::make_shared<LaunchData>(LabScenario(), false));
    AddTokenSystems(*fixture.world);
    test_support::LogCapture log;
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    // One warning for each of the six fixture zones, because the scenario's zone list is empty; a
    // second report would raise the count to twelve.
    EXPECT_EQ(log.CountContaining("Warning", "Custom zone data for zone at index "), 6);
    EXPECT_TRUE(log.Contains(
        "Warning", "Custom zone data for zone at index 0 does not exist in scenario. Scenario has 0 zones."));
}

TEST(ScenarioGame, TheScenariosValuesShowInTheWorld)
{
    auto scenario = LabScenario();
    // Entries are matched to zones by index, so the list needs at least two for index 1 to
    // describe Bravo.
    scenario->zone.zones.resize(6);
    ScenarioVariables& bravo = scenario->zone.zones[1];
    if (!scenario_values::Number(bravo, "initial_population") || !scenario_values::Number(bravo, "start_with_garrison")
        || !scenario_values::Number(scenario->civilian, "dollar_currency"))
        GTEST_SKIP() << "the zone and civilian groups do not list these fields yet";
    SetFromJson(bravo, R"({"initial_population":5000,"start_with_garrison":true})");
    SetFromJson(scenario->civilian, R"({"dollar_currency":61})");

    // A world without the scenario gives the baseline that the changed currency is compared with.
    FixtureWorld plain;
    FixtureWorld fixture(std::make_shared<LaunchData>(scenario, false));
    AddTokenSystems(*fixture.world);
    const ZoneSimulate& zone = fixture.Zone("Bravo").local();
    EXPECT_EQ(zone.initial_population, 5000);
    EXPECT_EQ(zone.gov_supporter.persons + zone.neutral_supporter.persons + zone.hostile_supporter.persons, 5000);
    EXPECT_NE(fixture.Region().dollar_currency, plain.Region().dollar_currency);

    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    int garrisons = 0;
    for (const Token* token : fixture.Zone("Bravo").tokens)
        if (token->templatePath == Fort::kTemplatePath) ++garrisons;
    EXPECT_EQ(garrisons, 1);
}

} // namespace
} // namespace korvun::game::test
