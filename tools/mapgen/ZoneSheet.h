#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include <string>
#include <vector>

namespace korvun::mapgen {

/// The columns of the zone sheet, in order: the zone's ident and tags, then the zone state's sheet fields.
const std::vector<std::string>& ZoneSheetColumns();

/// One sheet row as the data-sheet rules write it: every cell double-quoted, quotes doubled, LF ended.
std::string SheetRow(const std::vector<std::string>& cells);

/// The zone sheet: a header row and one row per zone in the scene's zone order.
std::string ZoneSheetCsv(const GeneratedMap& map);

} // namespace korvun::mapgen
