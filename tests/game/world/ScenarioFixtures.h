#pragma once

#include "customscenarios/Scenario.h"
#include "eng/io/Json.h"
#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace korvun::game::test {

/// A custom scenario whose region, civilian and zone labs are on, so a game applies those groups.
inline std::shared_ptr<com::korvunworks::foundation::Scenario> LabScenario()
{
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->meta.uniqueDir = "Coastline";
    scenario->meta.title = "Coastline";
    scenario->meta.hasRegionLab = true;
    scenario->meta.hasCivilianLab = true;
    scenario->meta.hasZoneLab = true;
    return scenario;
}

/// A scenario that names only which official scenario it is, so the rules keyed on that name apply.
inline std::shared_ptr<com::korvunworks::foundation::Scenario> NamedOfficialScenario(
    com::korvunworks::foundation::MetaVariables::OfficialScenario official)
{
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->meta.officialScenario = official;
    return scenario;
}

/// The fixture's new game started as the given scenario.
inline std::shared_ptr<LaunchData> ScenarioLaunch(std::shared_ptr<com::korvunworks::foundation::Scenario> scenario)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->scenario = std::move(scenario);
    return launch;
}

/// Sets a group's fields from a JSON text, as its file would.
inline void SetFromJson(com::korvunworks::foundation::ScenarioVariables& group, const std::string& json)
{
    eng::Fields fields;
    group.Reflect(fields);
    const eng::IoResult read = eng::FieldsFromJsonText(fields, json);
    EXPECT_FALSE(read.HasError()) << read.ErrorText();
}

} // namespace korvun::game::test
