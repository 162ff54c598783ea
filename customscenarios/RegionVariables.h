#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's the region's starting counts of controlled zones, intel, structures and depots ("region.json"). The
/// field names are those of the world's own variables, onto which a game copies them by name.
class RegionVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "region.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

} // namespace com::korvunworks::foundation
