#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <array>
#include <cstdint>
#include <string>

namespace com::korvunworks::foundation::sources {

/// The official map a scenario is played on; Any leaves it to the default map. The names are the map idents.
enum class MapType : int32_t {
    Any = 0,
    FLOODPLAINS = 1,
    KHOST = 2,
    HERAT = 3,
    BADGHIS = 4,
    NANGAHAR = 5,
    ASADABAD = 6,
    AZUREDAM = 7,
    OPIUM = 8,
    BLACKGOLD = 9,
    ERUPTION = 10,
};
ENG_ENUM(MapType, "Map.Type", { "Any", 0 }, { "FLOODPLAINS", 1 }, { "KHOST", 2 }, { "HERAT", 3 }, { "BADGHIS", 4 },
    { "NANGAHAR", 5 }, { "ASADABAD", 6 }, { "AZUREDAM", 7 }, { "OPIUM", 8 }, { "BLACKGOLD", 9 }, { "ERUPTION", 10 })

/// The official regions a scenario can be played on ("Region"); the member names are the map idents.
class Map : public DropdownDataSource<MapType> {
public:
    using Type = MapType;

    Map();

    /// The resource path of each region's map data, indexed by the value; empty for Any.
    std::array<std::string, 11> mapDataPaths;
};

} // namespace com::korvunworks::foundation::sources
