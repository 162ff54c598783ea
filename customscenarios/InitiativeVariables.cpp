#include "customscenarios/InitiativeVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

ScenarioVariables::Task InitiativeVariables::Save(const std::string& scenarioRoot)
{
    return ScenarioVariables::Save(scenarioRoot);
}

ScenarioVariables::Task InitiativeVariables::Load(const std::string& scenarioRoot)
{
    return ScenarioVariables::Load(scenarioRoot);
}

std::vector<ScenarioVariables*> InitiativeVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    for (TechVariables& tech : techs)
        entries.push_back(&tech);
    for (ZoneActionVariables& action : actions)
        entries.push_back(&action);
    return entries;
}

} // namespace com::korvunworks::foundation
