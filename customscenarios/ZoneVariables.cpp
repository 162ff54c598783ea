/*
 * Gives each zone record its field list and its editor table, and handles all zones of a scenario
 * as one list kept in "zones.json". Reflect() binds names to members, Attributes() binds the same
 * names to widgets, limits and help, and the two meet only by name in
 * AttributeBundleGenerator::AttributesOf(). The list record passes initial values and sanitising
 * on to its entries, hands out pointers to them for walks over the records, and returns copies for
 * lookups by index. A zone is known only by its position in the list, so reordering the entries
 * gives their settings to other zones.
 */
#include "customscenarios/ZoneVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

#include <filesystem>
#include <string>

namespace com::korvunworks::foundation {

// The names given here are the keys looked up in Attributes(). A name that differs from its row by
// one letter gets the empty attribute list, so the field has no widget, initial value or
// sanitising, and the lookup raises no error. The order here is also the order of the form,
// because Extract() walks the fields and not the table.
void ZoneVariables::Reflect(eng::Fields& fields)
{
    fields.Add("real_zone_name", real_zone_name);
    fields.Add("zone_control", zone_control);
    // The "Population" heading sits in this field's row, so it appears just above this widget and
    // the fields down to full_intel follow under it. A field of that group moved ahead of this one
    // would land above the heading.
    fields.Add("initial_population", initial_population);
    fields.Add("gov_perception", gov_perception);
    fields.Add("hostile_perception", hostile_perception);
    fields.Add("gov_support_perc", gov_support_perc);
    // Labelled "Hostile Supporters Modifier" in the form; several labels differ from the field
    // names, so look a field up by its name here.
    fields.Add("taliban_bias", taliban_bias);
    fields.Add("full_intel", full_intel);
    fields.Add("attack_priority_mod", attack_priority_mod);
    // Labelled "Insurgent Fighters", in the "Combat" group that attack_priority_mod opens.
    fields.Add("r2rr", r2rr);
    // Opens the "Government Structures" group, which ends with has_blockade.
    fields.Add("start_with_garrison", start_with_garrison);
    fields.Add("has_vip", has_vip);
    fields.Add("has_blockade", has_blockade);
    // Opens "Insurgent Structures", which runs down to start_with_cave.
    fields.Add("has_rebel_base", has_rebel_base);
    fields.Add("has_minefield", has_minefield);
    fields.Add("has_stronghold", has_stronghold);
    fields.Add("has_ambush", has_ambush);
    fields.Add("has_large_ambush", has_large_ambush);
    fields.Add("has_opium_farm", has_opium_farm);
    fields.Add("has_arms_factory", has_arms_factory);
    fields.Add("has_training_camp", has_training_camp);
    fields.Add("has_fanatical_outpost", has_fanatical_outpost);
    fields.Add("has_rogue_outpost", has_rogue_outpost);
    fields.Add("has_smuggling_post", has_smuggling_post);
    fields.Add("has_tunnel", has_tunnel);
    fields.Add("start_with_cave", start_with_cave);
    // Opens "Neutral Structures", which holds this field and has_oil_derrick.
    fields.Add("has_control_point", has_control_point);
    fields.Add("has_oil_derrick", has_oil_derrick);
    // Opens "Depots", which takes in the rest of the fields.
    fields.Add("has_tank_depot", has_tank_depot);
    fields.Add("has_urban_specialist", has_urban_specialist);
    fields.Add("has_rural_specialist", has_rural_specialist);
    fields.Add("has_remote_specialist", has_remote_specialist);
}

// A row is found by scanning for its field name and the first match wins, so the order of rows
// does not affect the form and a second row for the same field would be ignored. Within a row,
// GetBundles() puts headings ahead of the input and finds the help text wherever it stands.
const AttributeTable& ZoneVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once, on the first call, and shared by all records. The lookup returns references into
    // this table, so it must outlive the call.
    static const AttributeTable s_table {
        { "real_zone_name", { Text("Zone Name", 20), Help("Give this zone a custom name.") } },
        { "zone_control",
            { DropdownAttribute::Of<sources::ZoneControl>("Initial Control"),
                Help("Who has control of the Zone at the start of the game.") } },
        { "initial_population",
            { Section("Population"), Integer("Number of People", 100, 2000, 80000),
                Help("Number of people in this Zone.") } },
        { "gov_perception",
            { Float("Government Perception Level", 0.0f, 0.0f, 20.0f),
                Help("Changes how easily the Neutral population turn into Supporters in this Zone.") } },
        { "hostile_perception",
            { Float("Hostile Perception Level", 0.0f, 0.0f, 20.0f),
                Help("Changes how easily the Neutral population turn into Hostiles in this Zone.") } },
        { "gov_support_perc",
            { Float("Government Supporters Modifier", 0.0f, 0.0f, 0.0024f),
                Help("Increases how much of the Zone population are Supporters.") } },
        { "taliban_bias",
            { Float("Hostile Supporters Modifier", 0.0f, 0.0f, 3.0f),
                Help("Increases how much of the Zone population is Hostile.") } },
        { "full_intel", { Toggle("Full Intel"), Help("Zone begins game with Full Intel.") } },
        { "attack_priority_mod",
            { Section("Combat"), Float("Attack Priority", 0.0f, 0.0f, 0.5f),
                Help("Increase the attack priority of this zone for Insurgents.") } },
        { "r2rr", { Integer("Insurgent Fighters", 0, 0, 8), Help("Number of Insurgent Fighters in this Zone.") } },
        { "start_with_garrison",
            { Section("Government Structures"), Toggle("Garrison"), CustomLoader(),
                Help("Provides combat support to nearby Soldiers. <i>Can be destroyed by Insurgents.</i>") } },
        { "has_vip",
            { Toggle("Embassy"),
                Help("Game will be lost if destroyed by Insurgents. <i>Blocks HQ placement in this zone.</i>") } },
        { "has_blockade",
            { Toggle("Blockade"), CustomLoader(),
                Help("Prevents Insurgents from fleeing this Zone. <i>Can be destroyed by Insurgents.</i>") } },
        { "has_rebel_base",
            { Section("Insurgent Structures"), Toggle("Insurgent Camp"),
                Help("Allows Insurgents to spawn nearby. <i>Can be destroyed by Soldiers or Airstrikes.</i>") } },
        { "has_minefield",
            { Toggle("Minefield"), CustomLoader(),
                Help("Dramatically increases travel time of Soldiers moving through this Zone. <i>Can be destroyed by "
                     "Soldiers.</i>") } },
        { "has_stronghold",
            { Toggle("Insurgent Stronghold"), CustomLoader(),
                Help("Increases local Insurgent strength. <i>Prevents Insurgents from fleeing this Zone. Can be "
                     "destroyed by Soldiers.</i>") } },
        { "has_ambush",
            { Toggle("Ambush"), CustomLoader(),
                Help("Spawns a small number of Insurgent fighters when Soldiers enter this Zone.") } },
        { "has_large_ambush",
            { Toggle("Large Ambush"), CustomLoader(),
                Help("Spawns a large number of Insurgent fighters when Soldiers enter this Zone.") } },
        { "has_opium_farm",
            { Toggle("Opium Lab"), CustomLoader(),
                Help("Increases Insurgent Capability over time. <i>Can be destroyed by Soldiers.</i>") } },
        { "has_arms_factory",
            { Toggle("Arms Cache"), CustomLoader(),
                Help("Increases regional Insurgent combat strength. <i>Can be destroyed by Soldiers.</i>") } },
        { "has_training_camp",
            { Toggle("Training Complex"), CustomLoader(),
                Help("Regularly Spawns Insurgents over time. <i>Can be destroyed by Soldiers.</i>") } },
        { "has_fanatical_outpost",
            { Toggle("Fanatical Outpost"), CustomLoader(),
                Help("Prevents Insurgents from fleeing in this Zone. <i>Automatically destroyed when defeating "
                     "Insurgents.</i>") } },
        { "has_rogue_outpost",
            { Toggle("Rogue Outpost"), CustomLoader(),
                Help("Peace decisions will not appear until this structure is destroyed by Soldiers.") } },
        { "has_smuggling_post",
            { Toggle("Smuggling Post"), CustomLoader(),
                Help("Corruption Risk will increase until this structure is destroyed by Soldiers.") } },
        { "has_tunnel", { Toggle("Tunnel"), CustomLoader(), Help("Insurgents can travel through Tunnels.") } },
        { "start_with_cave",
            { Toggle("Cave"), CustomLoader(), Help("Insurgents will occupy Caves, before fleeing from a Zone.") } },
        { "has_control_point",
            { Section("Neutral Structures"), Toggle("Control Point"), CustomLoader(),
                Help("Peace is automatically achieved when all Zones containing these structures are not Insurgent "
                     "controlled and have Full Intel.") } },
        { "has_oil_derrick",
            { Toggle("Oil Derrick"), CustomLoader(),
                Help("Generates funds for the Operation in Neutral Zones with full Intel. Increases Insurgent "
                     "Capability in Insurgent controlled zones.") } },
        { "has_tank_depot",
            { Section("Depots"), Toggle("Tank Depot"), CustomLoader(),
                Help("Grants a Tank Attachment when captured by a Soldier. <i>Tanks are powerful combat units that "
                     "can't enter Remote Zones, support other Soldiers or gather Intel. They raise local "
                     "Hostility.</i>") } },
        { "has_urban_specialist",
            { Toggle("Urban Specialist Depot"), CustomLoader(),
                Help("Grants a Urban Specialist Attachment when captured by a Soldier. <i>Increases effectiveness in "
                     "Urban Zones.</i>") } },
        { "has_rural_specialist",
            { Toggle("Rural Specialist Depot"), CustomLoader(),
                Help("Grants a Rural Specialist Attachment when captured by a Soldier.  <i>Increases effectiveness in "
                     "Rural Zones.</i>") } },
        { "has_remote_specialist",
            { Toggle("Remote Specialist Depot"), CustomLoader(),
                Help("Grants a Remote Specialist Attachment when captured by a Soldier.  <i>Increases effectiveness in "
                     "Remote Zones.</i>") } },
    };
    return s_table;
}

Error<> AllZonesVariables::CheckPlayable(const std::string& scenarioFolder) const
{
    // GetFilename() is dereferenced unchecked, which holds because this class always returns a
    // name; an override that returned none would break it. The lambda labels an entry by its
    // position, so the fourth zone is reported as "zones[3]".
    return CheckPlayableWithList((std::filesystem::path(scenarioFolder) / *GetFilename()).string(), zones,
        [](size_t i) { return "zones[" + std::to_string(i) + "]"; });
}

// The whole list is one field here. The fields of the single zones are reached through
// GetSubVariables().
void AllZonesVariables::Reflect(eng::Fields& fields)
{
    fields.Add("zones", zones);
}

// Resets the entries in place and leaves their number as it is; an empty list stays empty.
void AllZonesVariables::AssignInitialValues(const AttributeBundleGenerator& generator)
{
    for (ZoneVariables& entry : zones)
        entry.AssignInitialValues(generator);
}

// Entries are corrected but not added, dropped or moved, so index i still means the same zone
// afterwards.
void AllZonesVariables::SanitiseValues(const AttributeBundleGenerator& generator)
{
    for (ZoneVariables& entry : zones)
        entry.SanitiseValues(generator);
}

// The pointers lead into `zones` itself, in index order. Adding or removing entries may move the
// storage, so fetch them again after any such change.
std::vector<ScenarioVariables*> AllZonesVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    // Must bind by reference: a copy would make the stored pointer dangle after each pass.
    for (ZoneVariables& entry : zones)
        entries.push_back(&entry);
    return entries;
}

// Returns a copy, so changing the result does not change the scenario; edit `zones` for that.
std::optional<ZoneVariables> AllZonesVariables::GetZoneVariables(int32_t index) const
{
    // With three zones, 0 to 2 pass, while -1 and 3 give an empty result. The sign is tested
    // before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= zones.size()) return std::nullopt;
    return zones[static_cast<size_t>(index)];
}

} // namespace com::korvunworks::foundation
