#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/TechVariables.h"
#include "customscenarios/ZoneActionVariables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {

/// A scenario's own initiatives ("techs.csv") and zone projects ("actions.csv"); its own file
/// "initiatives.json" carries nothing. The lists get neither initial values nor sanitising: their records keep
/// their constructor values and what the sheets give.
class InitiativeVariables : public ScenarioVariables {
public:
    static constexpr std::string_view TECHS_FILE_NAME = "techs.csv";
    static constexpr std::string_view ACTIONS_FILE_NAME = "actions.csv";

    std::optional<std::string> GetFilename() const override { return "initiatives.json"; }
    /// "initiatives.json", then the initiatives sheet, then the zone-project sheet; each step runs whatever
    /// the earlier ones gave, and the last failure is the answer. An empty list removes its sheet.
    Task Save(const std::string& scenarioRoot) override;
    /// The same three reads; a missing sheet leaves its list as it was, rows are appended (load into a fresh
    /// group), and the first row with errors ends its sheet's read.
    Task Load(const std::string& scenarioRoot) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;
    /// Each row of the initiatives sheet, then of the zone-project sheet, naming the sheet and the row's line.
    Error<> CheckPlayable(const std::string& scenarioFolder) const override;

    std::vector<TechVariables> techs;
    std::vector<ZoneActionVariables> actions;
};

} // namespace com::korvunworks::foundation
