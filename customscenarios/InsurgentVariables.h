#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's insurgency start, combat, fleeing and camp rules ("insurgent.json"). The field names are those of the
/// world's own variables, onto which a game copies them by name.
class InsurgentVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "insurgent.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

} // namespace com::korvunworks::foundation
