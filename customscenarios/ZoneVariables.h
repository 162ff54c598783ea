#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/sources/ZoneControl.h"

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

    std::string real_zone_name;
    sources::ZoneControl::Type zone_control = sources::ZoneControl::Type::Neutral;
    int32_t initial_population = 100;
    float gov_perception = 0.0f;
    float hostile_perception = 0.0f;
    float gov_support_perc = 0.0f;
    float taliban_bias = 0.0f;
    bool full_intel = false;
    float attack_priority_mod = 0.0f;
    int32_t r2rr = 0;
    bool start_with_garrison = false;
    bool has_vip = false;
    bool has_blockade = false;
    bool has_rebel_base = false;
    bool has_minefield = false;
    bool has_stronghold = false;
    bool has_ambush = false;
    bool has_large_ambush = false;
    bool has_opium_farm = false;
    bool has_arms_factory = false;
    bool has_training_camp = false;
    bool has_fanatical_outpost = false;
    bool has_rogue_outpost = false;
    bool has_smuggling_post = false;
    bool has_tunnel = false;
    bool start_with_cave = false;
    bool has_control_point = false;
    bool has_oil_derrick = false;
    bool has_tank_depot = false;
    bool has_urban_specialist = false;
    bool has_rural_specialist = false;
    bool has_remote_specialist = false;
};

/// The per-zone settings of a scenario ("zones.json").
class AllZonesVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "zones.json"; }
    void AssignInitialValues(const AttributeBundleGenerator& generator) override;
    void SanitiseValues(const AttributeBundleGenerator& generator) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;
    /// Its own fields, then each entry of its list.
    Error<> CheckPlayable(const std::string& scenarioFolder) const override;
    void Reflect(eng::Fields& fields) override;

    /// The entry of a zone index; empty outside the list.
    std::optional<ZoneVariables> GetZoneVariables(int32_t index) const;

    std::vector<ZoneVariables> zones;
};

} // namespace com::korvunworks::foundation
