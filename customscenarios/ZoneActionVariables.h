#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/TechVariables.h"
#include "customscenarios/sources/CoreZoneType.h"
#include "foundation/data/CSVContainer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {

/// One zone project of a scenario: a row of its "actions.csv". The sheet columns are the fields listed with
/// Column(), in file order; the build points and the core zone kinds are derived or read on load only.
class ZoneActionVariables : public ScenarioVariables, public korvun::engine::IExcelCreatable {
public:
    ZoneActionVariables() = default;
    ZoneActionVariables(const ZoneActionVariables&) = default;
    ZoneActionVariables& operator=(const ZoneActionVariables&) = default;
    ZoneActionVariables(ZoneActionVariables&&) = default;
    ZoneActionVariables& operator=(ZoneActionVariables&&) = default;
    ~ZoneActionVariables() override = default;

    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    /// After a sheet row has filled the columns: the build points per turn and the core zone kinds.
    void PostCSVLoad(korvun::engine::CSVContainer& csv, int row) override;
    /// The core zone kinds named in a cell of the row, skipping (with a warning) the items that name none; empty
    /// when the sheet has no such column.
    static std::vector<sources::CoreZoneType::Type> ParseCoreZoneCategory(
        const korvun::engine::CSVContainer& csv, int row, std::string_view column);

    std::string short_name;
    std::string name;
    std::string news_title_success;
    std::string news_title_destroyed;
    float cost_to_build = 0.0f;
    TechVariables::ZoneActionPriorityType priority_type = TechVariables::ZoneActionPriorityType::None;
    bool local_intel_req = false;
    float min_gov_reach_req = 0.0f;
    float local_gov_perception_change = 0.0f;
    float local_hostile_perception_gov_change = 0.0f;
    float local_global_gov_perception_max_change = 0.0f;
    float local_global_hostile_perception_max_change = 0.0f;
    float local_new_intel_rating_change = 0.0f;
    float local_new_intel_bonus_change = 0.0f;
    float local_build_point_bonus_change = 0.0f;
    float local_road_network_change = 0.0f;
    float police_mod_on_security_change = 0.0f;
    int32_t local_rebel_kill_on_destroy_count = 0;
    float destroy_chance = 0.0f;
    int32_t gov_reach_rand_spread = 1;
    int32_t max_fire_cap = 2147483647;
    /// The zone project's ident.
    std::string ident;
    int32_t number_of_simple_builders = 1;
    float priority_amount = 1.0f;
    /// The row is left out of the game's zone projects.
    bool disabled = false;
    /// Ident of the initiative (a "techs.csv" row or a standard initiative) that the project belongs to.
    std::string parent_tech;
    std::string action_family;
    std::string build_family;
    std::string priority_target;
    std::string tech_icon;
    float local_hostile_supporter_req = 0.0f;
    float local_neutral_supporter_req = 0.0f;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_urban_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_city_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_farm_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_mountain_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_desert_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_grassland_req = korvun::engine::Requirement::Optional;
    /// Terrain requirement (`Requirement`).
    korvun::engine::Requirement local_forest_req = korvun::engine::Requirement::Optional;
    std::vector<std::string> actions_required;
    std::vector<std::string> techs_required;
    std::vector<std::string> actions_prohibited;
    /// Minimum rollout time; also divides `cost_to_build` into `max_build_points` on load.
    int32_t minimum_time_to_do = 3;
    std::vector<std::string> base_terrain_have_either;
    std::vector<std::string> base_terrain_have_not;
    std::vector<std::string> terrain_detail_have_all;
    std::vector<std::string> terrain_detail_have_not;
    std::vector<std::string> connection_have_either;
    std::vector<std::string> connection_have_not;
    std::vector<std::string> tag_have_all;
    std::vector<std::string> tag_have_not;
    float local_global_urban_civilian_terrain_mod_change = 0.0f;
    float local_global_rural_civilian_terrain_mod_change = 0.0f;

    /// The rollout's points per turn, from `cost_to_build` and `minimum_time_to_do` on load.
    float max_build_points = 0.0f;
    /// Core zone kinds read from optional sheet columns of those names; the sheet never stores them.
    std::vector<sources::CoreZoneType::Type> core_zone_have_either;
    std::vector<sources::CoreZoneType::Type> core_zone_have_not;
};

} // namespace com::korvunworks::foundation
