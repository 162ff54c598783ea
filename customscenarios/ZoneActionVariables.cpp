#include "customscenarios/ZoneActionVariables.h"

#include "eng/core/Fields.h"
#include "foundation/core/Log.h"

#include <algorithm>

namespace com::korvunworks::foundation {

using korvun::engine::Log;

void ZoneActionVariables::Reflect(eng::Fields& fields)
{
    fields.Add("short_name", short_name).Column();
    fields.Add("name", name).Column();
    fields.Add("news_title_success", news_title_success).Column();
    fields.Add("news_title_destroyed", news_title_destroyed).Column();
    fields.Add("cost_to_build", cost_to_build).Column();
    fields.Add("priority_type", priority_type).Column();
    fields.Add("local_intel_req", local_intel_req).Column();
    fields.Add("min_gov_reach_req", min_gov_reach_req).Column();
    fields.Add("local_gov_perception_change", local_gov_perception_change).Column();
    fields.Add("local_hostile_perception_gov_change", local_hostile_perception_gov_change).Column();
    fields.Add("local_global_gov_perception_max_change", local_global_gov_perception_max_change).Column();
    fields.Add("local_global_hostile_perception_max_change", local_global_hostile_perception_max_change).Column();
    fields.Add("local_new_intel_rating_change", local_new_intel_rating_change).Column();
    fields.Add("local_new_intel_bonus_change", local_new_intel_bonus_change).Column();
    fields.Add("local_build_point_bonus_change", local_build_point_bonus_change).Column();
    fields.Add("local_road_network_change", local_road_network_change).Column();
    fields.Add("police_mod_on_security_change", police_mod_on_security_change).Column();
    fields.Add("local_rebel_kill_on_destroy_count", local_rebel_kill_on_destroy_count).Column();
    fields.Add("destroy_chance", destroy_chance).Column();
    fields.Add("gov_reach_rand_spread", gov_reach_rand_spread).Column();
    fields.Add("max_fire_cap", max_fire_cap).Column();
    fields.Add("ident", ident).Column();
    fields.Add("number_of_simple_builders", number_of_simple_builders).Column();
    fields.Add("priority_amount", priority_amount).Column();
    fields.Add("disabled", disabled).Column();
    fields.Add("parent_tech", parent_tech).Column();
    fields.Add("action_family", action_family).Column();
    fields.Add("build_family", build_family).Column();
    fields.Add("priority_target", priority_target).Column();
    fields.Add("tech_icon", tech_icon).Column();
    fields.Add("local_hostile_supporter_req", local_hostile_supporter_req).Column();
    fields.Add("local_neutral_supporter_req", local_neutral_supporter_req).Column();
    fields.Add("local_urban_req", local_urban_req).Column();
    fields.Add("local_city_req", local_city_req).Column();
    fields.Add("local_farm_req", local_farm_req).Column();
    fields.Add("local_mountain_req", local_mountain_req).Column();
    fields.Add("local_desert_req", local_desert_req).Column();
    fields.Add("local_grassland_req", local_grassland_req).Column();
    fields.Add("local_forest_req", local_forest_req).Column();
    fields.Add("actions_required", actions_required).Column();
    fields.Add("techs_required", techs_required).Column();
    fields.Add("actions_prohibited", actions_prohibited).Column();
    fields.Add("minimum_time_to_do", minimum_time_to_do).Column();
    fields.Add("base_terrain_have_either", base_terrain_have_either).Column();
    fields.Add("base_terrain_have_not", base_terrain_have_not).Column();
    fields.Add("terrain_detail_have_all", terrain_detail_have_all).Column();
    fields.Add("terrain_detail_have_not", terrain_detail_have_not).Column();
    fields.Add("connection_have_either", connection_have_either).Column();
    fields.Add("connection_have_not", connection_have_not).Column();
    fields.Add("tag_have_all", tag_have_all).Column();
    fields.Add("tag_have_not", tag_have_not).Column();
    fields.Add("local_global_urban_civilian_terrain_mod_change", local_global_urban_civilian_terrain_mod_change)
        .Column();
    fields.Add("local_global_rural_civilian_terrain_mod_change", local_global_rural_civilian_terrain_mod_change)
        .Column();
    fields.Add("max_build_points", max_build_points);
    fields.Add("core_zone_have_either", core_zone_have_either);
    fields.Add("core_zone_have_not", core_zone_have_not);
}

const AttributeTable& ZoneActionVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

void ZoneActionVariables::PostCSVLoad(korvun::engine::CSVContainer& csv, int row)
{
    max_build_points = cost_to_build / static_cast<float>(std::max(minimum_time_to_do, 1));
    core_zone_have_not = ParseCoreZoneCategory(csv, row, "core_zone_have_not");
    core_zone_have_either = ParseCoreZoneCategory(csv, row, "core_zone_have_either");
}

std::vector<sources::CoreZoneType::Type> ZoneActionVariables::ParseCoreZoneCategory(
    const korvun::engine::CSVContainer& csv, int row, std::string_view column)
{
    std::vector<sources::CoreZoneType::Type> kinds;
    std::vector<std::string> items;
    if (!csv.TryParse(row, column, items)) return kinds;
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<sources::CoreZoneType::Type> {});
    for (const std::string& item : items) {
        if (const std::optional<int64_t> kind = names.ValueOf(item, true))
            kinds.push_back(static_cast<sources::CoreZoneType::Type>(*kind));
        else
            Log::Warning("Could not parse '{0}' into a CoreZoneType from column '{1}'", item, column);
    }
    return kinds;
}

} // namespace com::korvunworks::foundation
