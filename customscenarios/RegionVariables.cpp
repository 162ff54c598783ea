/*
 * Names, describes and checks the settings of a scenario's region group. Reflect ties each field
 * to its name, Attributes pairs the same names with titles, numbers and help texts, and
 * CheckCounts repeats the names of the counts for its errors, so a renamed count must change in
 * all three. CheckCounts changes nothing and is reached through Scenario::CheckCountsFit, which
 * skips it while the region lab is off. The numbers in the table are fixed, whereas CheckCounts
 * measures against the map at hand, so the two limits are independent.
 */
#include "customscenarios/RegionVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace com::korvunworks::foundation {

// Works in two passes: each count alone against the zones, then the pairs that compete for the
// same places. The first breach in list order is the one reported. A count equal to the number of
// zones passes.
Error<> RegionVariables::CheckCounts(int32_t zones, const std::string& where) const
{
    struct Count {
        const char* name;
        int32_t value;
    };
    // Holds copies of the values with the names used in the message. The default of 6 for
    // starting_intel_zones is tested like a chosen value, so a map of 5 zones refuses it. The
    // float max_num_rebel_base is not among the counts compared.
    const Count counts[] = { { "initial_gov_zones", initial_gov_zones },
        { "starting_intel_zones", starting_intel_zones }, { "initial_rebel_zones", initial_rebel_zones },
        { "num_caves_start", num_caves_start }, { "num_caves_start_urban", num_caves_start_urban },
        { "num_forts_start", num_forts_start }, { "num_vips_start", num_vips_start },
        { "num_tank_depos", num_tank_depos }, { "num_specialist_depos", num_specialist_depos } };
    const std::string bound = "more than the " + std::to_string(zones) + " zones of the map";
    for (const Count& count : counts)
        if (count.value > zones)
            return Error<>(where + ": \"" + count.name + "\" is " + std::to_string(count.value) + ", " + bound);
    // Places two counts share; each count alone already fits, so the sum cannot overflow.
    const std::pair<Count, Count> shared[]
        = { { { "num_forts_start", num_forts_start }, { "num_vips_start", num_vips_start } },
              { { "initial_gov_zones", initial_gov_zones }, { "initial_rebel_zones", initial_rebel_zones } } };
    // With 7 zones, 4 stable and 4 insurgent zones pass the first loop one by one but are refused
    // here, because 4 + 4 = 8.
    for (const auto& [first, second] : shared) {
        // A negative count is raised to 0 so that it cannot make room for its partner: -3 and 7
        // count as 7, not 4.
        const int64_t together = static_cast<int64_t>(std::max(first.value, 0)) + std::max(second.value, 0);
        if (together > zones)
            return Error<>(where + ": \"" + first.name + "\" " + std::to_string(first.value) + " and \"" + second.name
                + "\" " + std::to_string(second.value) + " together are " + std::to_string(together) + ", " + bound
                + " (a zone holds one of them)");
    }
    return Error<>::none();
}

// The strings are the keys that tie a field to its row in Attributes and to the world's variable
// of that name, so a new field needs the same spelling in each.
void RegionVariables::Reflect(eng::Fields& fields)
{
    fields.Add("disable_map_features", disable_map_features);
    fields.Add("initial_gov_zones", initial_gov_zones);
    fields.Add("starting_intel_zones", starting_intel_zones);
    fields.Add("initial_rebel_zones", initial_rebel_zones);
    fields.Add("start_with_full_intel", start_with_full_intel);
    fields.Add("random_hq_placement", random_hq_placement);
    fields.Add("max_num_rebel_base", max_num_rebel_base);
    fields.Add("num_caves_start", num_caves_start);
    fields.Add("num_caves_start_urban", num_caves_start_urban);
    fields.Add("num_forts_start", num_forts_start);
    fields.Add("num_vips_start", num_vips_start);
    fields.Add("num_tank_depos", num_tank_depos);
    fields.Add("num_specialist_depos", num_specialist_depos);
    fields.Add("intel_change_mod", intel_change_mod);
    fields.Add("intel_decay_mod", intel_decay_mod);
}

// The first number of each Integer or Float row, and the flag of each Toggle, equals the field's
// initialiser in the class. Change both together: Scenario::CreateNew assigns initial values
// through the generator, while a plainly constructed group starts from the initialisers.
const AttributeTable& RegionVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once, on the first call, and shared by all instances; the language makes that first
    // call thread-safe. The returned reference therefore outlives the object it was asked from.
    static const AttributeTable s_table {
        { "disable_map_features",
            { Section("Starting Variables"), Toggle("Disable Region Features", false),
                Help("Disable any default special Region features. <i>e.g. Caves, Dam, Poppy Fields.</i>") } },
        { "initial_gov_zones",
            { Integer("Government Control", 0, 0, 10), Help("Number of Stable Zones at the start of the game.") } },
        { "starting_intel_zones",
            { Integer("Zones With Intel", 6, 0, 7),
                Help("Number of Zones at the start of the game with Full Intel.") } },
        { "initial_rebel_zones",
            { Integer("Insurgent Control", 0, 0, 10),
                Help("Number of Zones controlled by Insurgents at the start of the game.") } },
        { "start_with_full_intel", { Toggle("Regional Survey", false), Help("Start with full intel.") } },
        { "random_hq_placement",
            { Section("Structures & Depots"), Toggle("Random HQ Placement", false),
                Help("HQ placed automatically at the start of the game.") } },
        { "max_num_rebel_base",
            { Float("Insurgent Camps", 1.0f, 1.0f, 2.0f), Advanced(),
                Help("Number of Insurgent Camps in the Region. <i>Allows Insurgents to spawn nearby. Can be "
                     "destroyed by Soldiers or Airstrikes.</i>") } },
        { "num_caves_start",
            { Integer("Caves", 0, 0, 10),
                Help("Number of Caves in the Region. <i>Insurgents will occupy Caves, before fleeing from a "
                     "Zone.</i>") } },
        { "num_caves_start_urban",
            { Integer("Catacombs", 0, 0, 3), Help("Number of Urban Zones with Caves in the Region.") } },
        { "num_forts_start",
            { Integer("Garrisons", 0, 0, 4),
                Help("Number of Garrisons in the Region. <i>Provides combat support to nearby Soldiers. Can be "
                     "destroyed by Insurgents.</i>") } },
        { "num_vips_start",
            { Integer("Embassies", 0, 0, 1),
                Help("Number of Embassies in the Region. <i>Game will be lost if destroyed by Insurgents. Blocks "
                     "HQ placement in this zone.</i>") } },
        { "num_tank_depos",
            { Integer("Tank Depots", 0, 0, 2),
                Help("Number of Tank Depots in the Region. <i>Grants a Tank Attachment when captured by a "
                     "Soldier.</i>") } },
        { "num_specialist_depos",
            { Integer("Specialist Depots", 0, 0, 2), Help("Number of Specialist Depots in the Region.") } },
        { "intel_change_mod",
            { Section("Intel"), Float("Rate", 1.0f, 0.5f, 1.5f), Help("Change the speed of Intel.") } },
        { "intel_decay_mod",
            { Float("Intel Decay", 1.0f, 1.0f, 5.0f), Help("Increase the rate that Intel decreases in Zones.") } },
    };
    return s_table;
}

} // namespace com::korvunworks::foundation
