/*
 * Builds launch data in memory around one official scenario value and asks IsScenarioNamed whether
 * a given name means that scenario. LaunchOf supplies the launches for the table of cases, while
 * the last test passes a null scenario to cover a game started without one.
 */
#include "game/world/LaunchQueries.h"

#include "customscenarios/Scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using korvun::game::LaunchData;
using korvun::game::launch_queries::IsScenarioNamed;
using korvun::game::launch_queries::OfficialScenario;

LaunchData LaunchOf(OfficialScenario official)
{
    auto scenario = std::make_shared<Scenario>();
    scenario->meta.officialScenario = official;
    return LaunchData(scenario, false);
}

TEST(LaunchQueriesScenarioNames, RulesFindTheOfficialScenarioByItsName)
{
    struct Case {
        OfficialScenario launched;
        std::string name;
        bool named;
    };
    // The match is exact to the letter case, so "wingcommander" does not name WingCommander. None
    // never counts as named, not even by the text "None", and a name that belongs to no scenario
    // gives false.
    const std::vector<Case> cases {
        { OfficialScenario::OnlyExperts, "OnlyExperts", true },
        { OfficialScenario::OnlyExperts, "FlyingFortress", false },
        { OfficialScenario::InsurgentTide, "InsurgentTide", true },
        { OfficialScenario::UltraMegaBrutal, "UltraMegaBrutal", true },
        { OfficialScenario::WingCommander, "wingcommander", false },
        { OfficialScenario::None, "None", false },
        { OfficialScenario::None, "OnlyExperts", false },
        { OfficialScenario::Plague, "NoSuchScenario", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsScenarioNamed(LaunchOf(c.launched), c.name), c.named) << c.name;
}

TEST(LaunchQueriesScenarioNames, AGameWithoutScenarioIsNoneOfThem)
{
    const LaunchData launch(nullptr, false);
    EXPECT_FALSE(IsScenarioNamed(launch, "OnlyExperts"));
    EXPECT_FALSE(IsScenarioNamed(launch, "None"));
}

} // namespace
