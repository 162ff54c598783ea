#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <string>

namespace com::korvunworks::foundation {

/// One zone project of a scenario: a row of its "actions.csv".
class ZoneActionVariables : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

} // namespace com::korvunworks::foundation
