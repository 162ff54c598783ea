#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// The starting state of one zone of a scenario's region; entry i is the zone of index i.
class ZoneVariables : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
};

/// The per-zone settings of a scenario ("zones.json").
class AllZonesVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "zones.json"; }
    void AssignInitialValues(const AttributeBundleGenerator& generator) override;
    void SanitiseValues(const AttributeBundleGenerator& generator) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;
    void Reflect(eng::Fields& fields) override;

    /// The entry of a zone index; empty outside the list.
    std::optional<ZoneVariables> GetZoneVariables(int32_t index) const;

    std::vector<ZoneVariables> zones;
};

} // namespace com::korvunworks::foundation
