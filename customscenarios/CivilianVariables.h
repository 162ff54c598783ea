#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's reputation, support, economy, peace, corruption and expert rules ("civilian.json"). The field names are
/// those of the world's own variables, onto which a game copies them by name.
class CivilianVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "civilian.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

} // namespace com::korvunworks::foundation
