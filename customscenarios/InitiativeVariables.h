#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/TechVariables.h"
#include "customscenarios/ZoneActionVariables.h"

#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// A scenario's own initiatives ("techs.csv") and zone projects ("actions.csv"); its own file
/// "initiatives.json" carries nothing.
class InitiativeVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "initiatives.json"; }
    Task Save(const std::string& scenarioRoot) override;
    Task Load(const std::string& scenarioRoot) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;

    std::vector<TechVariables> techs;
    std::vector<ZoneActionVariables> actions;
};

} // namespace com::korvunworks::foundation
