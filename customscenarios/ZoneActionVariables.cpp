/*
 * Describes a zone project to the rest of the program in two ways and completes its data after a
 * sheet row is read. The reflected names tie each member to its sheet column, and the attribute
 * table uses the same names to attach labels, ranges and help text to a subset of them. Loading
 * has two steps: the columns are filled first, then PostCSVLoad derives the build rate from them
 * and reads the two core zone lists straight from the row. Those three results are reflected
 * without being marked as columns.
 */
#include "customscenarios/ZoneActionVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "customscenarios/sources/ZoneActionPriority.h"

#include "eng/core/Fields.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace com::korvunworks::foundation {

namespace {

/// How often a project may be rolled out: a cap, so any count plays, up to the sheet's own "no cap" (a row
/// without the column).
std::shared_ptr<const IntegerAttribute> RolloutAmount()
{
    // Both bounds are the full int32_t range, so no count a sheet can hold falls outside them,
    // however large or negative. The 99 is the number the help text of the max_fire_cap row
    // presents as "no limit".
    auto amount = std::make_shared<IntegerAttribute>(
        "Rollout Amount", 99, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1, 40);
    // The playable range is narrower than the bounds above: it starts at 0, so a negative count is
    // within the bounds yet not playable. The upper end converts to double without loss, since a
    // double holds every int32_t exactly. It has to be set here, while the object is still
    // mutable; callers only receive a pointer to const.
    amount->playable = { 0.0, static_cast<double>(std::numeric_limits<int32_t>::max()) };
    return amount;
}

} // namespace

using korvun::engine::Log;

// The quoted name is the key that the sheet and the table in Attributes() go by, so renaming a
// member is harmless while its string stays the same, but changing a string means changing the
// matching key in that table too. A new sheet field needs Column(); without it the field is
// reflected but not treated as a column.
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
    // These last three carry no Column() because PostCSVLoad fills them: the first is computed
    // from two other fields, the other two are parsed from text into enum lists.
    fields.Add("max_build_points", max_build_points);
    fields.Add("core_zone_have_either", core_zone_have_either);
    fields.Add("core_zone_have_not", core_zone_have_not);
}

// Covers only part of the reflected fields; ident, parent_tech, the terrain requirements and
// others have no row here. A Section entry belongs to the row of a single field, so removing or
// moving that row takes its heading along: "Rollout Actions", for instance, hangs on
// local_gov_perception_change.
const AttributeTable& ZoneActionVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once, on the first call, and shared by every instance, so the returned reference stays
    // valid and nothing in the table may depend on the state of one object.
    static const AttributeTable s_table {
        { "short_name",
            { Section("Overview"), Text("Name", "", 25, kSymbolsAllowed),
                Help("The name that appears over a Zone when the Initiative rolls out.") } },
        { "name",
            { Text("Completed Name", "{name} Completed", 35, kSymbolsAllowed),
                Help("This will appear on the Zone Overview screen in-game.") } },
        { "news_title_success",
            { Text("News Headline: Success", "{name} built in {zone}", 50, kSymbolsAllowed),
                Help("The news headline that appears when the Initiative rolls out.") } },
        { "news_title_destroyed",
            { Text("News Headline: Destroyed", "{name} destroyed in {zone}", 50, kSymbolsAllowed),
                Help("The news headline that appears when the Zone Action is destroyed by Insurgents.") } },
        { "cost_to_build",
            { Float("Rollout Time", 10.0f, 4.0f, 30.0f),
                Help("Modify how long this Initiative takes to rollout in a Zone.") } },
        { "priority_type",
            { Dropdown<sources::ZoneActionPriority>("Concern Type"),
                Help("Set the Concern type this Initiative fulfils.") } },
        { "local_intel_req",
            { Section("Rollout Requirements"), Toggle("Enable Local Intel Requirement", true),
                Help("Require a Zone to have Full Intel for this Initiative to be rolled out.") } },
        { "min_gov_reach_req",
            { Float("Government Restricted Rollout", 0.0f, 0.0f, 20.0f),
                Help("Set the minimum amount of government influence required for this Intiative to rollout in a "
                     "Zone.") } },
        { "local_gov_perception_change",
            { Section("Rollout Actions"), Float("Local Support level", 0.65f, -1.0f, 3.0f),
                Help("Changes Neutral population into Supporters in a Zone.") } },
        { "local_hostile_perception_gov_change",
            { Float("Local Hostility Support Level", -1.8f, -3.0f, 3.0f),
                Help("Changes Neutral population into Hostile population in a Zone.") } },
        { "local_global_gov_perception_max_change",
            { Float("Support Level", 0.0f, -0.1f, 0.25f), Help("Changes Neutral population into Supporters.") } },
        { "local_global_hostile_perception_max_change",
            { Float("Hostility Level", 0.0f, -0.25f, 0.1f),
                Help("Changes Neutral population into Hostile population.") } },
        { "local_new_intel_rating_change",
            { Float("Local Intel Speed", 0.0f, 0.0f, 1.0f), Help("Change the speed of Intel gathering in a Zone.") } },
        { "local_new_intel_bonus_change",
            { Float("Regional Intel Speed", 0.0f, 0.0f, 5.0f),
                Help("Change the speed of Intel gathering across all Zones.") } },
        { "local_build_point_bonus_change",
            { Float("Rollout Time Bonus", 0.0f, 0.0f, 1.0f),
                Help("Change how long Initiatives take to rollout in a Zone.") } },
        { "local_road_network_change",
            { Float("Upgrade Roads", 0.0f, 0.0f, 1.0f), Help("Upgrade Road level in a Zone.") } },
        { "police_mod_on_security_change",
            { Float("Security Level", 0.0f, 0.0f, 10.0f), Help("Adjust Security Level in a Zone.") } },
        { "local_rebel_kill_on_destroy_count",
            { Section("Insurgent"), Integer("Kill Insurgents", 0, 0, 20),
                Help("When this Initiative is destroyed, the specified number of Insurgents will be killed.") } },
        { "destroy_chance",
            { Float("Destruction Chance", 0.005f, 0.025f, 0.2f),
                Help("The chance that Insurgents will choose this Initiative for destruction.") } },
        { "gov_reach_rand_spread",
            { Integer("Rollout Focus", 1, 1, 100),
                Help("The chance this Initiative will be rolled out in a Zone that is far away from government "
                     "control.") } },
        { "max_fire_cap",
            { RolloutAmount(),
                Help("Number of times this initiative can be rolled out across the region. <i>99 = no limit.</i>") } },
    };
    return s_table;
}

// Must run after the columns of the same row have been filled, because it reads cost_to_build and
// minimum_time_to_do from the members and not from the sheet.
void ZoneActionVariables::PostCSVLoad(korvun::engine::CSVContainer& csv, int row)
{
    // Cost spread over the minimum time: a cost of 10 with a time of 4 gives 2.5. A time of 0 or
    // less counts as 1, which avoids dividing by zero and leaves the rate equal to the cost. The
    // value is not refreshed here if either input changes later.
    max_build_points = cost_to_build / static_cast<float>(std::max(minimum_time_to_do, 1));
    // Both lists are assigned, not appended to, so loading again replaces the earlier content. The
    // two calls are independent of each other and may run in either order.
    core_zone_have_not = ParseCoreZoneCategory(csv, row, "core_zone_have_not");
    core_zone_have_either = ParseCoreZoneCategory(csv, row, "core_zone_have_either");
}

// Turns one cell of the row into core zone kinds, keeping the order of the cell and any
// duplicates. The column name is used for the lookup and again in the warning, so a bad entry can
// be traced to its column.
std::vector<sources::CoreZoneType::Type> ZoneActionVariables::ParseCoreZoneCategory(
    const korvun::engine::CSVContainer& csv, int row, std::string_view column)
{
    std::vector<sources::CoreZoneType::Type> kinds;
    std::vector<std::string> items;
    // A cell that can't be parsed gives an empty list without a warning, so the caller can't tell
    // it from a cell that lists nothing.
    if (!csv.TryParse(row, column, items)) return kinds;
    // The tag object holds no data; its type alone selects the name table of the CoreZoneType
    // enum.
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<sources::CoreZoneType::Type> {});
    for (const std::string& item : items) {
        // An unknown name is logged and skipped without giving up the rest: of three entries with
        // the middle one unknown, the first and third are still returned. The optional is tested
        // for presence, not for its number, so a kind whose value is 0 is accepted as well.
        if (const std::optional<int64_t> kind = names.ValueOf(item, true))
            kinds.push_back(static_cast<sources::CoreZoneType::Type>(*kind));
        else
            Log::Warning("Could not parse '{0}' into a CoreZoneType from column '{1}'", item, column);
    }
    return kinds;
}

} // namespace com::korvunworks::foundation
