#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's soldier, structure, airstrike and tank rules ("military.json"). The field names are those of the
/// world's own variables, onto which a game copies them by name.
class MilitaryVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "military.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

} // namespace com::korvunworks::foundation
