/*
 * Writes the zone sheet as CSV text: ZoneSheetCsv builds the header and one row per zone, and
 * SheetRow quotes and joins the cells of both in the same way.
 */
#include "tools/mapgen/ZoneSheet.h"

#include "tools/mapgen/ZoneShapesSvg.h"

#include "foundation/data/CSVWriter.h"

namespace korvun::mapgen {

const std::vector<std::string>& ZoneSheetColumns()
{
    // The order here must match the order of the cells in ZoneSheetCsv, because nothing ties a
    // value to its column but its position. A new column needs a change in both places.
    static const std::vector<std::string> columns { "ident", "real_zone_name", "tags", "num_hexes",
        "initial_population", "gov_support_perc", "hostile_support_perc", "taliban_bias", "road_assessment",
        "security_level", "has_militairy_hq", "attack_priority_starting_mod" };
    return columns;
}

std::string SheetRow(const std::vector<std::string>& cells)
{
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        row += '"';
        row += korvun::engine::CSVTextBuilder::EscapeAsValue(cells[i]);
        row += '"';
    }
    row += '\n';
    return row;
}

std::string ZoneSheetCsv(const GeneratedMap& map)
{
    std::string text = SheetRow(ZoneSheetColumns());
    for (const MapZone& zone : map.zones) {
        std::string tags;
        // All tags share one cell, joined by a comma and a space; the quotes around the cell keep
        // those commas from splitting it.
        for (const std::string& tag : zone.sketch.tags)
            tags += (tags.empty() ? "" : ", ") + tag;
        const ZoneSheetNumbers& n = zone.sketch.sheet;
        text += SheetRow({ zone.sketch.ident, zone.sketch.name, tags, std::to_string(zone.num_hexes),
            std::to_string(n.initial_population), ShortestText(n.gov_support_perc),
            ShortestText(n.hostile_support_perc), ShortestText(n.taliban_bias), ShortestText(n.road_assessment),
            ShortestText(n.security_level), n.has_militairy_hq ? "true" : "false",
            ShortestText(n.attack_priority_starting_mod) });
    }
    return text;
}

} // namespace korvun::mapgen
