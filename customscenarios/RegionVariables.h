#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's starting counts of controlled zones, intel, structures and depots ("region.json"). The field
/// names are those of the world's own variables, onto which a game copies them by name.
class RegionVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "region.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;
    /// Refuses counts a map of `zones` zones cannot hold: each names zones or a zone's places (a garrison and an
    /// embassy share a zone's fort place; a zone starts stable or insurgent, not both). The error names `where`,
    /// the field, its value and the bound. Counts below zero take nothing away from the map and pass.
    Error<> CheckCounts(int32_t zones, const std::string& where) const;

    bool disable_map_features = false;
    int32_t initial_gov_zones = 0;
    int32_t starting_intel_zones = 6;
    int32_t initial_rebel_zones = 0;
    bool start_with_full_intel = false;
    bool random_hq_placement = false;
    float max_num_rebel_base = 1.0f;
    int32_t num_caves_start = 0;
    int32_t num_caves_start_urban = 0;
    int32_t num_forts_start = 0;
    int32_t num_vips_start = 0;
    int32_t num_tank_depos = 0;
    int32_t num_specialist_depos = 0;
    float intel_change_mod = 1.0f;
    float intel_decay_mod = 1.0f;
};

} // namespace com::korvunworks::foundation
