#pragma once

#include "customscenarios/Scenario.h"
#include "eng/io/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

/// Sets a group's fields from a JSON text, as its file would.
inline void SetFromJson(com::korvunworks::foundation::ScenarioVariables& group, const std::string& json)
{
    eng::Fields fields;
    group.Reflect(fields);
    const eng::IoResult read = eng::FieldsFromJsonText(fields, json);
    EXPECT_FALSE(read.HasError()) << read.ErrorText();
}

} // namespace korvun::game::test
