/*
 * Checks the ordered list of display tags that a scenario derives from its meta record and its
 * overview choices.
 */
#include "customscenarios/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::Governor;
using com::korvunworks::foundation::Map;
using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
namespace sources = com::korvunworks::foundation::sources;

TEST(ScenarioTags, OnlyTheLanguageWhenNothingElseIsChosen)
{
    Scenario scenario(MetaVariables("x"), "/r");
    EXPECT_EQ(scenario.GetTags(), (std::vector<std::string> { "English" }));
}

// Governor and region each add two tags, a fixed label followed by the display name, so HERAT
// appears as "Region", "Southern Desert". Category and language add their display name alone,
// giving six tags.
TEST(ScenarioTags, CategoryLanguageGovernorAndRegionInThatOrder)
{
    Scenario scenario(MetaVariables("x"), "/r");
    scenario.meta.category = sources::ScenarioCategory::Type::SciFi;
    scenario.meta.scenario_language = sources::Language::Type::SimplifiedChinese;
    scenario.overview.scenario_governor_selection = Governor::Type::Warlord;
    scenario.overview.scenario_map_selection = Map::Type::HERAT;
    EXPECT_EQ(scenario.GetTags(),
        (std::vector<std::string> {
            "Sci-Fi", "Chinese (Simplified)", "Governor", "Warlord", "Region", "Southern Desert" }));
}

} // namespace
